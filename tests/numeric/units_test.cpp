// Units: conversion between units and through the density, the dimension rules of the unit-aware operations
// with their unit-mix marks, the density shown in another unit, and the normalisation of finished entries.
#include "numeric/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <string>

#include "numeric/arithmetic.h"
#include "numeric/calc.h"
#include "numeric/primitives.h"
#include "numeric/register_text.h"
#include "numeric/unit_table.h"

namespace torvane {
namespace {

constexpr int kNoError = 0;

class UnitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadUnitDefinitions(c);
        c.reg(eWeightPerCubic) = test::Num("490", kUnitPoundPerCubicFoot);
    }

    void Set(int r, const char* text, std::uint8_t unit = kUnitNone) { c.reg(r) = test::Num(text, unit); }
    std::uint8_t Unit(int r) const { return static_cast<std::uint8_t>(c.reg(r).flags & kUnitMask); }
    std::string Form(int r) const { return test::Form(c.reg(r)); }
    std::string Value(int r) const { return test::Value(c.reg(r)); }

    // Runs f and returns the error kind it raised, 0 for none.
    template <typename F>
    int Run(F f) {
        try {
            f();
        } catch (const CalcAbort& abort) {
            return abort.kind;
        }
        return kNoError;
    }

    Calc c;
};

// ---- Conversion ----

struct ConvertCase {
    const char* name;
    const char* x;
    std::uint8_t unit;
    std::uint8_t target;
    int error;
    const char* form;  // exact result "digits@decimal"
    std::uint8_t expectedUnit;
};

TEST_F(UnitsTest, ConvertXBetweenUnits) {
    const ConvertCase cases[] = {
        {"1 inch to mm is 25.4", "1", kUnitInch + 1, kUnitMillimetre, kNoError, "254000000000@75", 13},
        {"25.4 mm to inch is 1", "25.4", kUnitMillimetre + 1, kUnitInch, kNoError, "100000000000@76", 5},
        {"100 mm to cm is exactly 10", "100", kUnitMillimetre + 1, kUnitCentimetre, kNoError,
         "100000000000@75", 17},
        {"100 mm to m is exactly 0.1", "100", kUnitMillimetre + 1, kUnitMetre, kNoError, "100000000000@77",
         21},
        {"1 square cm to mm is 100", "1", kUnitCentimetre + 2, kUnitMillimetre, kNoError, "100000000000@74",
         14},
        {"1 cubic inch to m", "1", kUnitInch + 3, kUnitMetre, kNoError, "163870640000@81", 23},
        {"target given with a dimension is reduced to its family", "1", kUnitInch + 1, kUnitMillimetre + 2,
         kNoError, "254000000000@75", 13},
        {"2 square feet held as 288 to inch", "288", kUnitFeet + 2, kUnitInch, kNoError, "288000000000@74",
         6},
        {"inch to decimal inch keeps the number", "2.5", kUnitInch + 1, kUnitDecimalInch, kNoError,
         "250000000000@76", 33},
        {"2 cubic feet to kg at 490 lb per cubic foot", "3456", kUnitFeet + 3, kUnitKilogram, kNoError,
         "444520522600@74", kUnitKilogram},
        {"980 lb to feet is 2 cubic feet", "980", kUnitPound, kUnitFeet, kNoError, "345600000000@73", 11},
        {"1 ton to pounds", "1", kUnitTon, kUnitPound, kNoError, "200000000000@73", kUnitPound},
        {"1 ton to metric tons", "1", kUnitTon, kUnitMetricTon, kNoError, "907184740000@77", kUnitMetricTon},
        {"2000 grams to kg is exactly 2", "2000", kUnitGram, kUnitKilogram, kNoError, "200000000000@76",
         kUnitKilogram},
        {"1 kg to grams is exactly 1000", "1", kUnitKilogram, kUnitGram, kNoError, "100000000000@73",
         kUnitGram},
        {"a linear foot to kg is DIM", "24", kUnitFeet + 1, kUnitKilogram, kErrDim, "", 0},
        {"a square inch to pounds is DIM", "4", kUnitInch + 2, kUnitPound, kErrDim, "", 0},
        {"a weight to an angle is DIM", "5", kUnitPound, kUnitDegrees, kErrDim, "", 0},
        {"a length to an angle is DIM", "5", kUnitInch + 1, kUnitDms, kErrDim, "", 0},
        {"a plain number is never converted", "12", kUnitNone, kUnitMillimetre, kNoError, "120000000000@75",
         0},
        {"an angle is never converted", "30", kUnitDegrees, kUnitMillimetre, kNoError, "300000000000@75",
         kUnitDegrees},
        {"target 0 does nothing", "3", kUnitInch + 1, kUnitNone, kNoError, "300000000000@76", 5},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c.giSaveDepth = 0;  // an error leaves the save stack as it was; the key cycle empties it
        Set(eRegX, k.x, k.unit);
        Set(eRegY, "7.5", kUnitGram);
        const Register y = c.reg(eRegY);
        ASSERT_EQ(Run([&] { ConvertX(c, k.target); }), k.error);
        if (k.error != kNoError) continue;
        EXPECT_EQ(Form(eRegX), k.form);
        EXPECT_EQ(Unit(eRegX), k.expectedUnit);
        EXPECT_EQ(test::Form(c.reg(eRegY)), test::Form(y));
        EXPECT_EQ(c.reg(eRegY).flags, y.flags);
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

TEST_F(UnitsTest, FactorsAreParsedFromTheirTexts) {
    Calc fresh;  // not loaded: the first use loads them
    EXPECT_EQ(test::Form(UnitFactor(fresh, kUnitMillimetre)), "254000000000@75");
    EXPECT_EQ(test::Form(UnitFactor(fresh, kUnitMetre)), "254000000000@78");
    EXPECT_EQ(test::Form(UnitFactor(fresh, kUnitMetricTon)), "283495231250@81");
    EXPECT_EQ(test::Form(UnitFactor(fresh, kUnitTon)), "320000000000@72");
    EXPECT_TRUE(fresh.gbUnitFactorsLoaded);
}

// An exact fraction in lowest terms.
struct Fraction {
    std::uint64_t numerator;
    std::uint64_t denominator;
    bool operator==(const Fraction&) const = default;
};

Fraction Reduced(std::uint64_t numerator, std::uint64_t denominator) {
    const std::uint64_t g = std::gcd(numerator, denominator);
    return {numerator / g, denominator / g};
}

// A register's exact value: its twelve digits times 10^(65 - decimal).
Fraction ExactValue(const Register& r) {
    std::uint64_t digitsValue = 0;
    for (const char d : r.mantissa) digitsValue = digitsValue * 10 + static_cast<std::uint64_t>(d - '0');
    std::uint64_t scale = 1;
    for (int e = 65 - r.decimal; e > 0; --e) digitsValue *= 10;
    for (int e = r.decimal - 65; e > 0; --e) scale *= 10;
    return Reduced(digitsValue, scale);
}

// Every factor of the unit table against its definition. The base units are the inch and the avoirdupois
// ounce; the international yard and pound agreement of 1959 fixes 1 inch = 25.4 mm and 1 pound =
// 0.45359237 kg exactly, with 16 ounces to the pound, 2000 pounds to the (short) ton, 1000 kg to the metric
// ton and 12 inches to the foot. Inverse units hold ounces per unit.
TEST_F(UnitsTest, EveryFactorIsExactlyItsDefinition) {
    constexpr std::uint64_t kPoundInKgTimes1e8 = 45359237;  // 0.45359237 kg
    const struct {
        std::uint8_t code;
        Fraction definition;
    } definitions[] = {
        {kUnitNone, {1, 1}},
        {kUnitInch, {1, 1}},
        {kUnitFeet, {1, 1}},  // held in inches
        {kUnitMillimetre, Reduced(254, 10)},
        {kUnitCentimetre, Reduced(254, 100)},
        {kUnitMetre, Reduced(254, 10000)},
        {kUnitDecimalFeet, {1, 1}},
        {kUnitFractionFeet, {1, 1}},
        {kUnitDecimalInch, {1, 1}},
        {kUnitFractionInch, {1, 1}},
        {kUnitTon, {2000 * 16, 1}},                   // ounces per ton
        {kUnitPound, {16, 1}},                        // ounces per pound
        {kUnitPoundPerCubicFoot, Reduced(1728, 16)},  // lb/ft^3 in one oz/in^3
        {kUnitMetricTon, Reduced(kPoundInKgTimes1e8, 16ULL * 100000000 * 1000)},
        {kUnitKilogram, Reduced(kPoundInKgTimes1e8, 16ULL * 100000000)},
        {kUnitDegrees, {1, 1}},
        {kUnitGram, Reduced(kPoundInKgTimes1e8 * 1000, 16ULL * 100000000)},
        {kUnitDms, {1, 1}},
    };
    for (const UnitDef& row : kUnitTable) {
        if (row.code == kNoUnit) continue;
        SCOPED_TRACE(static_cast<int>(row.code));
        const auto* definition = std::find_if(std::begin(definitions), std::end(definitions),
                                              [&](const auto& d) { return d.code == row.code; });
        ASSERT_NE(definition, std::end(definitions)) << "no definition for this unit";
        const Fraction factor = ExactValue(UnitFactor(c, row.code));
        EXPECT_EQ(factor.numerator, definition->definition.numerator) << row.factor;
        EXPECT_EQ(factor.denominator, definition->definition.denominator) << row.factor;
    }
}

TEST_F(UnitsTest, APlainOperandTakingAFeetUnitIsHeldInInches) {
    const struct {
        const char* plain;
        std::uint8_t unit;
        const char* held;
    } cases[] = {
        {"1", kUnitFeet + 1, "12"},
        {"3", kUnitDecimalFeet + 2, "432"},
        {"-2", kUnitFractionFeet + 3, "-3456"},
        {"1", kUnitInch + 1, "1"},
        {"7", kUnitMillimetre + 1, "7"},
        {"0", kUnitFeet + 1, "0"},
        {"5", kUnitPound, "5"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.plain);
        Set(eRegX, "9", k.unit);
        Set(eRegY, k.plain);
        TakeUnitOf(c, eRegY, eRegX);
        EXPECT_EQ(Value(eRegY), k.held);
        EXPECT_EQ(Unit(eRegY), k.unit);
        EXPECT_EQ(Value(eRegX), "9");
        EXPECT_EQ(c.giSaveDepth, 0);
    }
    Set(eRegX, "2", kUnitInch + 1);  // a register that has a unit keeps it
    Set(eRegY, "9", kUnitFeet + 1);
    TakeUnitOf(c, eRegX, eRegY);
    EXPECT_EQ(Value(eRegX), "2");
    EXPECT_EQ(Unit(eRegX), kUnitInch + 1);
}

TEST_F(UnitsTest, ConvertRegisterKeepsXAndConvertYToXKeepsYsDimension) {
    Set(eRegX, "9", kUnitGram);
    Set(eRegDiameter, "2", kUnitInch + 1);
    ConvertRegister(c, eRegDiameter, kUnitMillimetre);
    EXPECT_EQ(Value(eRegDiameter), "50.8");
    EXPECT_EQ(Unit(eRegDiameter), kUnitMillimetre + 1);
    EXPECT_EQ(Value(eRegX), "9");
    EXPECT_EQ(Unit(eRegX), kUnitGram);

    Set(eRegX, "3", kUnitInch + 1);
    Set(eRegY, "980", kUnitPound);  // through the density into a volume of X's family
    ConvertYToX(c);
    EXPECT_EQ(Value(eRegY), "3456");
    EXPECT_EQ(Unit(eRegY), kUnitInch + 3);
    EXPECT_EQ(Value(eRegX), "3");
    EXPECT_EQ(Unit(eRegX), kUnitInch + 1);
    EXPECT_EQ(c.giSaveDepth, 0);
}

TEST_F(UnitsTest, FeetValuesScaleByTwelveAndItsPowers) {
    const struct {
        const char* x;
        std::uint8_t unit;
        const char* inches;
    } cases[] = {
        {"5", kUnitFeet + 1, "60"}, {"2", kUnitDecimalFeet + 2, "288"}, {"2", kUnitFractionFeet + 3, "3456"},
        {"5", kUnitInch + 1, "5"},  // not a feet unit
        {"5", kUnitFeet, "5"},      // a feet family without dimension
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.x);
        Set(eRegX, k.x, k.unit);
        Set(eRegY, "4");
        FeetToInches(c);
        EXPECT_EQ(Value(eRegX), k.inches);
        EXPECT_EQ(Unit(eRegX), k.unit);
        EXPECT_EQ(Value(eRegY), "4");
        InchesToFeet(c);
        EXPECT_EQ(Value(eRegX), k.x);
    }
}

TEST_F(UnitsTest, UnitQueries) {
    Set(eRegX, "1", kUnitFractionInch + 2);
    EXPECT_EQ(UnitOf(c, eRegX), kUnitFractionInch);
    EXPECT_EQ(DimensionOf(c, eRegX), 2);
    EXPECT_TRUE(InchFamily(c, eRegX));
    EXPECT_FALSE(FeetFamily(c, eRegX));
    EXPECT_FALSE(IsExtended(c, eRegX));
    SetDimension(c, eRegX, 3);
    EXPECT_EQ(Unit(eRegX), kUnitFractionInch + 3);

    Set(eRegX, "-1", kUnitKilogram);
    EXPECT_EQ(UnitOf(c, eRegX), kUnitKilogram);
    EXPECT_EQ(DimensionOf(c, eRegX), kDimensionWeight);
    EXPECT_TRUE(IsWeight(c, eRegX));
    EXPECT_TRUE(IsExtended(c, eRegX));
    SetDimension(c, eRegX, 1);  // codes from 40 keep their class
    EXPECT_EQ(Unit(eRegX), kUnitKilogram);
    SetUnit(c, eRegX, kUnitCentimetre + 1);
    EXPECT_TRUE(MetricFamily(c, eRegX));
    EXPECT_TRUE(IsNegative(c, eRegX));  // the sign survives

    Set(eRegX, "1", kUnitDms);
    EXPECT_TRUE(IsAngle(c, eRegX));
    EXPECT_FALSE(IsWeight(c, eRegX));
    EXPECT_EQ(DimensionOf(c, eRegX), 0);
}

TEST_F(UnitsTest, DegreesMarks) {
    const struct {
        std::uint8_t unit;
        std::uint8_t marked;
        std::uint8_t toggled;
    } cases[] = {
        {kUnitNone, kUnitDegrees, kUnitDms},  {kUnitDegrees, kUnitDegrees, kUnitDms},
        {kUnitDms, kUnitDms, kUnitDegrees},   {kUnitInch + 1, kUnitInch + 1, kUnitInch + 1},
        {kUnitPound, kUnitPound, kUnitPound},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.unit));
        Set(eRegX, "12.51", k.unit);
        MarkDegrees(c);
        EXPECT_EQ(Unit(eRegX), k.marked);
        Set(eRegX, "12.51", k.unit);
        ToggleDegreesDms(c);
        EXPECT_EQ(Unit(eRegX), k.toggled);
        EXPECT_EQ(Value(eRegX), "12.51");  // only the form changes
    }
}

TEST_F(UnitsTest, WeightBeforeASquareRootBecomesItsVolume) {
    Set(eRegX, "980", kUnitPound);
    WeightToVolume(c);
    EXPECT_EQ(Value(eRegX), "3456");
    EXPECT_EQ(Unit(eRegX), kUnitFeet + 3);
    Set(eRegX, "4", kUnitInch + 2);
    WeightToVolume(c);
    EXPECT_EQ(Unit(eRegX), kUnitInch + 2);
}

// ---- The stored density shown in another unit ----

struct DensityCase {
    const char* stored;
    std::uint8_t storedCode;
    std::uint8_t shownCode;
    const char* shown;
};

TEST_F(UnitsTest, DensityShownInEachWeightPerVolumeCode) {
    const DensityCase cases[] = {
        {"490", kUnitPoundPerCubicFoot, kUnitPound, "0.283564814814"},
        {"490", kUnitPoundPerCubicFoot, kUnitMetricTon, "7.84904705321"},
        {"490", kUnitPoundPerCubicFoot, kUnitKilogram, "7849.04705321"},
        {"490", kUnitPoundPerCubicFoot, kUnitPoundPerCubicFoot, "490"},
        {"0.283564814814", kUnitPound, kUnitPoundPerCubicFoot, "489.999999998"},
        {"7.85", kUnitMetricTon, kUnitPoundPerCubicFoot, "490.059490524"},
        {"7.85", kUnitMetricTon, kUnitKilogram, "7850"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.stored) + " in " + std::to_string(k.shownCode));
        Set(eWeightPerCubic, k.stored, k.storedCode);
        const Register stored = c.reg(eWeightPerCubic);
        Set(eRegY, "1.5");
        DensityInCode(c, k.shownCode);
        EXPECT_EQ(Value(eRegX), k.shown);
        EXPECT_EQ(Unit(eRegX), k.shownCode);
        EXPECT_EQ(c.reg(eWeightPerCubic), stored);
        EXPECT_EQ(Value(eRegY), "1.5");
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

// A full cycle of shown codes leaves the stored density alone, so the last press shows 490 again.
TEST_F(UnitsTest, DensityCycleReturnsTo490) {
    for (const std::uint8_t code : {kUnitPound, kUnitMetricTon, kUnitKilogram, kUnitPoundPerCubicFoot}) {
        DensityInCode(c, code);
    }
    EXPECT_EQ(Form(eRegX), "490000000000@74");
    EXPECT_EQ(Unit(eRegX), kUnitPoundPerCubicFoot);
}

// ---- Dimension rules of the unit-aware operations ----

struct RuleCase {
    const char* name;
    int code;
    const char* x;
    std::uint8_t xUnit;
    const char* y;
    std::uint8_t yUnit;
    int error;
    const char* form;
    std::uint8_t unit;
};

TEST_F(UnitsTest, DimensionRulesOfTheOperations) {
    const RuleCase cases[] = {
        // Multiply.
        {"3 in x 4 in is 12 square inches", kOpMultiply, "3", 5, "4", 5, kNoError, "120000000000@75", 6},
        {"3 x 4 in: a plain X takes Y's unit", kOpMultiply, "3", 0, "4", 5, kNoError, "120000000000@75", 5},
        {"4 in x 3 keeps inches", kOpMultiply, "4", 5, "3", 0, kNoError, "120000000000@75", 5},
        {"3 x 4 is plain", kOpMultiply, "3", 0, "4", 0, kNoError, "120000000000@75", 0},
        {"5 mm x 2 in converts Y to mm", kOpMultiply, "5", 13, "2", 5, kNoError, "254000000000@74", 14},
        {"0 in x 5 in is a zero area", kOpMultiply, "0", 5, "5", 5, kNoError, "000000000000@76", 6},
        {"square inches x square inches is DIM", kOpMultiply, "2", 6, "3", 6, kErrDim, "", 0},
        {"cubic x linear is DIM", kOpMultiply, "2", 7, "3", 5, kErrDim, "", 0},
        {"2 x 30 degrees", kOpMultiply, "2", 0, "30", kUnitDegrees, kNoError, "600000000000@75",
         kUnitDegrees},
        {"3 lb x 2", kOpMultiply, "3", kUnitPound, "2", 0, kNoError, "600000000000@76", kUnitPound},
        {"degrees x degrees is DIM", kOpMultiply, "30", kUnitDegrees, "30", kUnitDegrees, kErrDim, "", 0},
        {"pounds x inches is DIM", kOpMultiply, "2", kUnitPound, "3", 5, kErrDim, "", 0},
        {"square of 3 in", kOpSquare, "3", 5, "0", 0, kNoError, "900000000000@76", 6},
        {"square of an area is DIM", kOpSquare, "2", 6, "0", 0, kErrDim, "", 0},
        // Divide.
        {"12 sq in / 3 in is 4 in", kOpDivide, "12", 6, "3", 5, kNoError, "400000000000@76", 5},
        {"12 in / 3 in is plain 4", kOpDivide, "12", 5, "3", 5, kNoError, "400000000000@76", 0},
        {"10 sq cm / 10 mm is 10 cm", kOpDivide, "10", 18, "10", 13, kNoError, "100000000000@75", 17},
        {"1 / 3 in is DIM", kOpDivide, "1", 0, "3", 5, kErrDim, "", 0},
        {"3 in / 1 sq in is DIM", kOpDivide, "3", 5, "1", 6, kErrDim, "", 0},
        {"1 ton / 500 lb is plain 4", kOpDivide, "1", kUnitTon, "500", kUnitPound, kNoError,
         "400000000000@76", 0},
        {"980 lb / 2 cu ft is plain 1", kOpDivide, "980", kUnitPound, "3456", 11, kNoError, "100000000000@76",
         0},
        {"2 cu ft / 980 lb is plain 1", kOpDivide, "3456", 11, "980", kUnitPound, kNoError, "100000000000@76",
         0},
        {"980 lb / 2 ft is 1 square foot", kOpDivide, "980", kUnitPound, "24", 9, kNoError, "144000000000@74",
         10},
        {"2 ft / 3 lb is DIM", kOpDivide, "24", 9, "3", kUnitPound, kErrDim, "", 0},
        {"an area / a weight is DIM", kOpDivide, "288", 10, "3", kUnitPound, kErrDim, "", 0},
        {"2 / 1 lb is DIM", kOpDivide, "2", 0, "1", kUnitPound, kErrDim, "", 0},
        {"10 lb / 4 keeps pounds", kOpDivide, "10", kUnitPound, "4", 0, kNoError, "250000000000@76",
         kUnitPound},
        {"45 degrees / 2 keeps degrees", kOpDivide, "45", kUnitDegrees, "2", 0, kNoError, "225000000000@75",
         kUnitDegrees},
        {"90 deg / 45 dms is plain 2", kOpDivide, "90", kUnitDegrees, "45", kUnitDms, kNoError,
         "200000000000@76", 0},
        {"30 deg / 3 in is DIM", kOpDivide, "30", kUnitDegrees, "3", 5, kErrDim, "", 0},
        {"3 in / 30 deg is DIM", kOpDivide, "3", 5, "30", kUnitDegrees, kErrDim, "", 0},
        // Add and subtract.
        {"5 in + 2 mm converts Y to inches", kOpAdd, "5", 5, "2", 13, kNoError, "507874015748@76", 5},
        {"0 + 3 in: a zero takes the other's unit", kOpAdd, "0", 0, "3", 5, kNoError, "300000000000@76", 5},
        {"3 in + 0", kOpAdd, "3", 5, "0", 0, kNoError, "300000000000@76", 5},
        {"3 + 2 in is DIM", kOpAdd, "3", 0, "2", 5, kErrDim, "", 0},
        {"3 in + 2 cubic in is DIM", kOpAdd, "3", 5, "2", 7, kErrDim, "", 0},
        {"1/2 frac in + 1 frac ft is frac ft", kOpAdd, "0.5", 37, "12", 29, kNoError, "125000000000@75", 29},
        {"1 m + 5 mm", kOpAdd, "1", 21, "5", 13, kNoError, "100500000000@76", 21},
        {"1000 lb + 1 ton", kOpAdd, "1000", kUnitPound, "1", kUnitTon, kNoError, "300000000000@73",
         kUnitPound},
        {"30 deg + 15 dms", kOpAdd, "30", kUnitDegrees, "15", kUnitDms, kNoError, "450000000000@75",
         kUnitDegrees},
        {"30 deg + 3 in is DIM", kOpAdd, "30", kUnitDegrees, "3", 5, kErrDim, "", 0},
        {"1 ft - 6 in keeps its leading zero", kOpSubtract, "12", 25, "6", 33, kNoError, "060000000000@75",
         25},
        {"2 in - 5 in", kOpSubtract, "2", 5, "5", 5, kNoError, "-300000000000@76", 5},
        {"3 lb - 2 in is DIM", kOpSubtract, "3", kUnitPound, "2", 5, kErrDim, "", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c.giSaveDepth = 0;
        Set(eRegX, k.x, k.xUnit);
        Set(eRegY, k.y, k.yUnit);
        ASSERT_EQ(Run([&] { UnitOperate(c, k.code); }), k.error);
        if (k.error != kNoError) continue;
        EXPECT_EQ(Form(eRegX), k.form);
        EXPECT_EQ(Unit(eRegX), k.unit);
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

struct MixCase {
    const char* name;
    int code;
    std::uint8_t xUnit;
    std::uint8_t yUnit;
    std::uint8_t flags;
};

TEST_F(UnitsTest, UnitMixIsRecordedForProductsQuotientsAndMixedSums) {
    constexpr std::uint8_t both = kKeyUnitResult | kKeySameUnits;
    const MixCase cases[] = {
        {"inch x inch", kOpMultiply, 5, 5, both},
        {"decimal inch x fractional inch", kOpMultiply, 33, 37, both},
        {"inch x feet", kOpMultiply, 5, 9, kKeyUnitResult},
        {"mm x inch", kOpMultiply, 13, 5, kKeyUnitResult},
        {"mm x cm: both metric", kOpMultiply, 13, 17, 0},
        {"plain x inch", kOpMultiply, 0, 5, 0},
        {"sq ft / ft", kOpDivide, 10, 9, both},
        {"plain add records nothing", kOpAdd, 5, 5, 0},
        {"mixed add of inch and inch", kOpAddMixed, 5, 5, both},
        {"mixed add of mm and inch", kOpAddMixed, 13, 5, kKeyUnitResult},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c.gbyKeyFlags = kKeyOperand;
        Set(eRegX, "2", k.xUnit);
        Set(eRegY, "1", k.yUnit);
        UnitOperate(c, k.code);
        EXPECT_EQ(c.gbyKeyFlags, kKeyOperand | k.flags);
    }
}

// ---- Normalisation of a finished entry ----

struct EntryCase {
    const char* name;
    const char* digits;  // register 2's twelve digits
    int decimalCount;    // register 2's decimal byte: 0 no point, n = point and n - 1 digits after it
    std::uint8_t unit;
    bool negative;
    bool feet, inch, point, dms, overflow;
    const char* inches;
    const char* numerator;
    const char* denominator;
    const char* value;
    std::uint8_t expectedUnit;
    int linearDecimal;  // 1 set, 0 cleared, kKept left as it was
};

constexpr int kKept = -1;

TEST_F(UnitsTest, NormaliseEntryComposesTheFields) {
    const EntryCase cases[] = {
        {"1234", "000000001234", 0, 0, false, false, false, false, false, false, "  ", "  ", "  ", "1234", 0,
         kKept},
        {"12.5", "000000000125", 2, 0, false, false, false, true, false, false, "  ", "  ", "  ", "12.5", 0,
         kKept},
        {"12 point", "000000000012", 1, 0, false, false, false, true, false, false, "  ", "  ", "  ", "12", 0,
         kKept},
        {"2.5 mm", "000000000025", 2, 13, false, false, false, true, false, false, "  ", "  ", "  ", "2.5",
         13, kKept},
        {"5 Feet 6 Inch 3/8", "000000000005", 0, 9, false, true, true, false, false, false, " 6", " 3", " 8",
         "66.375", 29, 0},
        {"-5 Feet 6", "000000000005", 0, 9, true, true, false, false, false, false, " 6", "  ", "  ", "-66",
         29, 0},
        {"-0 Feet 6 keeps its sign", "000000000000", 0, 9, true, true, false, false, false, false, " 6", "  ",
         "  ", "-6", 29, 0},
        {"5 Feet alone", "000000000005", 0, 9, false, true, false, false, false, false, "  ", "  ", "  ",
         "60", 25, 1},
        {"5.5 Feet", "000000000055", 2, 9, false, true, false, true, false, false, "  ", "  ", "  ", "66", 25,
         1},
        {"2.5 Inch", "000000000025", 2, 5, false, false, true, true, false, false, "  ", "  ", "  ", "2.5",
         33, 1},
        {"3 bar 4 is three quarters", "000000000000", 0, 5, false, false, true, false, false, false, "  ",
         " 3", " 4", "0.75", 37, 0},
        {"-3/4", "000000000000", 0, 5, true, false, true, false, false, false, "  ", " 3", " 4", "-0.75", 37,
         0},
        {"3 Inch 1 takes the display denominator", "000000000003", 0, 5, false, false, true, false, false,
         false, "  ", " 1", "  ", "3.0625", 37, 0},
        {"2 Feet Feet is 288 square inches", "000000000002", 0, 10, false, true, false, false, false, false,
         "  ", "  ", "  ", "288", 10, kKept},
        {"12.3036 DMS is 12.51 degrees", "000000000012", 1, 46, false, false, false, true, true, false, "30",
         "36", "  ", "12.51", 48, kKept},
        {"1.7575 DMS taken as typed", "000000000001", 1, 46, false, false, false, true, true, false, "75",
         "75", "  ", "2.27083333333", 48, kKept},
        {"-12.3036 DMS", "000000000012", 1, 46, true, false, false, true, true, false, "30", "36", "  ",
         "-12.51", 48, kKept},
        {"-0.30 DMS keeps its sign", "000000000000", 1, 46, true, false, false, true, true, false, "30", "  ",
         "  ", "-0.5", 48, kKept},
        {"1234567.89 past the digit limit", "000001234567", 1, 0, false, false, false, true, false, true,
         "89", "  ", "  ", "1234567.89", 0, kKept},
        {"1234567.8: one decimal past the limit", "000001234567", 1, 0, false, false, false, true, false,
         true, " 8", "  ", "  ", "1234567.8", 0, kKept},
        {"1234567.8 Feet", "000001234567", 1, 9, false, true, false, true, false, true, " 8", "  ", "  ",
         "14814813.6", 25, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c = Calc{};
        c.gixDenominatorAccuracy = 3;
        c.gbEntering = true;
        Register entry = test::Reg(std::string(k.digits) + "@0", k.unit);
        entry.decimal = static_cast<std::uint8_t>(k.decimalCount);
        if (k.negative) entry.flags |= kSignBit;
        c.reg(eRegEntry) = entry;
        EntryBuffer& e = c.gtEntry;
        e.gbEntryFeet = k.feet;
        e.gbEntryInch = k.inch;
        e.gbEntryPoint = k.point;
        e.gbEntryDms = k.dms;
        e.gbEntryOverflow = k.overflow;
        e.gsEntryInches = k.inches;
        e.gsEntryNumerator = k.numerator;
        e.gsEntryDenominator = k.denominator;
        const Calc start = c;

        for (const bool before : {false, true}) {
            c = start;
            c.gbLinearDecimal = before;
            ASSERT_EQ(Run([&] { NormaliseEntry(c); }), kNoError);
            EXPECT_EQ(Value(eRegX), k.value);
            EXPECT_EQ(Unit(eRegX), k.expectedUnit);
            EXPECT_EQ(c.reg(eRegNormal), c.reg(eRegX));
            EXPECT_EQ(c.gbLinearDecimal, k.linearDecimal == kKept ? before : k.linearDecimal == 1);
            EXPECT_EQ(c.giSaveDepth, 0);
            EXPECT_EQ(c.reg(eRegEntry), entry);  // the entry register is only read
        }
    }
}

TEST_F(UnitsTest, NormaliseEntryExactForms) {
    auto keyed = [&](const char* form, std::uint8_t unit, bool feet, bool inch) {
        c.gbEntering = true;
        c.reg(eRegEntry) = test::Reg(form, unit);
        c.gtEntry.gbEntryFeet = feet;
        c.gtEntry.gbEntryInch = inch;
    };
    // 5 Feet 6 Inch 3/8 is held as 66.375 inches.
    keyed("000000000005@0", kUnitFeet + 1, true, true);
    c.gtEntry.gsEntryInches = " 6";
    c.gtEntry.gsEntryNumerator = " 3";
    c.gtEntry.gsEntryDenominator = " 8";
    NormaliseEntry(c);
    EXPECT_EQ(Form(eRegX), "663750000000@75");
    EXPECT_EQ(Unit(eRegX), kUnitFractionFeet + 1);

    // 12 degrees 30 minutes 36 seconds.
    c.gtEntry = EntryBuffer{};
    keyed("000000000012@1", kUnitDegrees, false, false);
    c.gtEntry.gbEntryDms = true;
    c.gtEntry.gsEntryInches = "30";
    c.gtEntry.gsEntryNumerator = "36";
    NormaliseEntry(c);
    EXPECT_EQ(Form(eRegX), "125100000000@75");
    EXPECT_EQ(Unit(eRegX), kUnitDms);

    // The entry's digits are read as they stand: leading zeros stay, the decimal byte counts the decimals.
    c.gtEntry = EntryBuffer{};
    keyed("000000000125@2", kUnitNone, false, false);
    NormaliseEntry(c);
    EXPECT_EQ(Form(eRegX), "000000000125@66");
}

struct AccuracyCase {
    const char* name;
    int accuracy;
    bool fine;
    const char* numerator;
    const char* denominator;
    int expectedAccuracy;
    const char* value;
};

TEST_F(UnitsTest, TypedDenominatorRaisesTheAccuracy) {
    const AccuracyCase cases[] = {
        {"1/32 at 1/16 raises to 1/32", 3, false, " 1", "32", 4, "0.03125"},
        {"1/99 raises to 1/64 and still divides by 99", 3, false, " 1", "99", 5, "0.010101010101"},
        {"1/8 at 1/16 leaves it", 3, false, " 1", " 8", 3, "0.125"},
        {"1/4 at 1/2 raises to 1/4", 0, false, " 1", " 4", 1, "0.25"},
        {"no denominator takes 1/16", 3, false, " 1", "  ", 3, "0.0625"},
        {"no denominator with the fine fraction takes 1/64", 3, true, " 1", "  ", 3, "0.015625"},
        {"the fine fraction needs no raise for 1/32", 2, true, " 1", "32", 2, "0.03125"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c = Calc{};
        c.gixDenominatorAccuracy = static_cast<std::uint8_t>(k.accuracy);
        c.gbFineFraction = k.fine;
        c.gbEntering = true;
        c.reg(eRegEntry) = test::Reg("000000000000@0", kUnitInch + 1);
        c.gtEntry.gbEntryInch = true;
        c.gtEntry.gsEntryNumerator = k.numerator;
        c.gtEntry.gsEntryDenominator = k.denominator;
        NormaliseEntry(c);
        EXPECT_EQ(c.gixDenominatorAccuracy, k.expectedAccuracy);
        EXPECT_EQ(Value(eRegX), k.value);
        EXPECT_EQ(Unit(eRegX), kUnitFractionInch + 1);
    }
}

TEST_F(UnitsTest, NormaliseEntryDoesNothingWithoutAnEntry) {
    c.gbEntering = false;
    c.reg(eRegEntry) = test::Reg("000000000005@0", kUnitFeet + 1);
    Set(eRegX, "7", kUnitGram);
    const Register before = c.reg(eRegX);
    NormaliseEntry(c);
    EXPECT_EQ(c.reg(eRegX), before);
    EXPECT_EQ(c.reg(eRegNormal), Register{});
}

}  // namespace
}  // namespace torvane
