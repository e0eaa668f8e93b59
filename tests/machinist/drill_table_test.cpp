// The drill table checked by its properties and against published drill charts, and the look-ups, names,
// stepping, diameters, point depths and alpha letters built on it.
#include "machinist/drill_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "numeric/calc.h"
#include "numeric/register_text.h"
#include "numeric/scientific.h"
#include "numeric/unit_table.h"

namespace torvane {
namespace {

constexpr std::uint8_t kInch = kUnitDecimalInch + 1;
constexpr std::uint8_t kMm = kUnitMillimetre + 1;

long long Scaled(double value, double scale) {
    return std::llround(value * scale);
}

// The digits, the decimal byte, the sign and the unit code.
std::string Form(const Register& r) {
    return test::Form(r) + " unit " + std::to_string(r.flags & kUnitMask);
}

bool IsWhole(double value) {
    return value == std::floor(value);
}

TEST(DrillTableTest, HoldsEachKindInItsCount) {
    int counts[4] = {};
    for (const auto& row : DrillRows()) ++counts[static_cast<int>(KindOf(row))];
    EXPECT_EQ(DrillRows().size(), 546u);
    EXPECT_EQ(counts[static_cast<int>(DrillKind::Number)], 97);
    EXPECT_EQ(counts[static_cast<int>(DrillKind::Letter)], 26);
    EXPECT_EQ(counts[static_cast<int>(DrillKind::Fractional)], 163);
    EXPECT_EQ(counts[static_cast<int>(DrillKind::Metric)], 260);
}

// Ascending by inches; a tie only of a number drill before a metric drill, or 1/4 before E.
TEST(DrillTableTest, IsStrictlyOrderedBySizeWithTheTieRule) {
    const auto rows = DrillRows();
    int ties = 0;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const DrillRow& a = rows[i];
        const DrillRow& b = rows[i + 1];
        if (a.dInch == b.dInch) {
            ++ties;
            const bool numberThenMetric = KindOf(a) == DrillKind::Number && KindOf(b) == DrillKind::Metric;
            const bool quarterThenE = KindOf(a) == DrillKind::Fractional && a.iSixtyFourths == 16 &&
                                      a.dInch == 0.25 && b.iCode == 'E';
            EXPECT_TRUE(numberThenMetric || quarterThenE);
        } else {
            EXPECT_LT(a.dInch, b.dInch);
        }
    }
    EXPECT_EQ(ties, 6);
}

TEST(DrillTableTest, MetricRowsHoldTheirMillimetresOver25Point4ToFourDecimals) {
    for (const auto& row : DrillRows()) {
        if (KindOf(row) != DrillKind::Metric) continue;
        SCOPED_TRACE(std::to_string(row.dMetric) + " mm");
        const long long hundredths = Scaled(row.dMetric, 100);
        EXPECT_NEAR(row.dMetric * 100, static_cast<double>(hundredths), 1e-9);
        // inches x 10^4 = hundredths x 1000 / 254, rounded half up.
        const long long expected = (2 * hundredths * 1000 + 254) / (2 * 254);
        EXPECT_EQ(Scaled(row.dInch, 1e4), expected);
        EXPECT_NEAR(row.dInch * 1e4, static_cast<double>(expected), 1e-6);
        EXPECT_EQ(row.iCode, 0);
        EXPECT_EQ(row.iSixtyFourths, 0);
    }
}

TEST(DrillTableTest, FractionalRowsAreExactSixtyFourths) {
    for (const auto& row : DrillRows()) {
        if (KindOf(row) != DrillKind::Fractional) continue;
        SCOPED_TRACE(std::to_string(row.dInch) + " in");
        ASSERT_TRUE(IsWhole(row.dInch * 64));
        EXPECT_EQ(static_cast<long long>(row.dInch * 64) % 64, row.iSixtyFourths);
        EXPECT_EQ(row.dMetric, 0.0);
    }
    const DrillRow& largest = DrillAt(kDrillCount - 1);
    EXPECT_EQ(largest.dInch, 3.5);
    EXPECT_EQ(KindOf(largest), DrillKind::Fractional);
}

TEST(DrillTableTest, GaugeAndLetterLookUpsRoundTrip) {
    for (int gauge = 1; gauge <= 97; ++gauge) {
        SCOPED_TRACE("#" + std::to_string(gauge));
        const int index = DrillByGauge(gauge);
        ASSERT_GE(index, 0);
        EXPECT_LE(index, kLastNumberDrillRow);
        EXPECT_EQ(DrillAt(index).iCode, 128 + gauge);
        EXPECT_EQ(DrillName(index), std::to_string(gauge));
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        SCOPED_TRACE(std::string(1, letter));
        const int index = DrillByLetter(letter);
        ASSERT_GE(index, kFirstLetterDrillRow);
        EXPECT_LE(index, kLastLetterDrillRow);
        EXPECT_EQ(DrillAt(index).iCode, letter);
        EXPECT_EQ(DrillName(index), std::string(1, letter == 'O' ? '0' : letter));
    }
    EXPECT_EQ(DrillByGauge(0), kNoDrill);
    EXPECT_EQ(DrillByGauge(98), kNoDrill);
    EXPECT_EQ(DrillByLetter('a'), kNoDrill);
}

// Inch sizes of number, letter, fractional and metric drills as published charts print them (four decimals).
struct ChartRow {
    const char* chart;
    DrillKind kind;
    const char* drill;  // gauge number, letter, exact inches of a fraction, or millimetres
    double inches;
};

constexpr const char* kSequoia = "Sequoia Brass & Copper, tap drill selector chart";
constexpr const char* kSlashGear = "SlashGear, letter A drill bit (A to Z, #80 to #1)";
constexpr const char* kMetricMech = "metricmech.com drill size chart, UNC tap drills";
constexpr const char* kMmToInches = "mmtoinches.im drill bit size conversion";

const ChartRow kChartRows[] = {
    {kSlashGear, DrillKind::Number, "80", 0.0135},
    {kSequoia, DrillKind::Number, "56", 0.0465},
    {kSequoia, DrillKind::Number, "53", 0.0595},
    {kSequoia, DrillKind::Number, "43", 0.0890},
    {kMetricMech, DrillKind::Number, "36", 0.1065},
    {kSequoia, DrillKind::Number, "29", 0.1360},
    {kSequoia, DrillKind::Number, "15", 0.1800},
    {kSequoia, DrillKind::Number, "8", 0.1990},
    {kMetricMech, DrillKind::Number, "7", 0.2010},
    {kSequoia, DrillKind::Number, "3", 0.2130},
    {kSlashGear, DrillKind::Number, "1", 0.228},
    {kSlashGear, DrillKind::Letter, "A", 0.234},
    {kSequoia, DrillKind::Letter, "F", 0.2570},
    {kSequoia, DrillKind::Letter, "I", 0.2720},
    {kSequoia, DrillKind::Letter, "Q", 0.3320},
    {kMetricMech, DrillKind::Letter, "U", 0.3680},
    {kSequoia, DrillKind::Letter, "W", 0.3860},
    {kSlashGear, DrillKind::Letter, "Z", 0.413},
    {kSequoia, DrillKind::Fractional, "0.15625", 0.1562},
    {kSequoia, DrillKind::Fractional, "0.421875", 0.4219},
    {kSequoia, DrillKind::Fractional, "0.875", 0.8750},
    {kMmToInches, DrillKind::Metric, "2.5", 0.0984},
    {kMmToInches, DrillKind::Metric, "6", 0.2362},
    {kMmToInches, DrillKind::Metric, "6.5", 0.2559},
    {kMmToInches, DrillKind::Metric, "10", 0.3937},
    {kMmToInches, DrillKind::Metric, "12", 0.4724},
};

TEST(DrillTableTest, AgreesWithPublishedCharts) {
    Calc c;
    for (const auto& k : kChartRows) {
        SCOPED_TRACE(std::string(k.chart) + ": " + k.drill);
        int index = kNoDrill;
        switch (k.kind) {
            case DrillKind::Number:
                index = DrillByGauge(std::stoi(k.drill));
                break;
            case DrillKind::Letter:
                index = DrillByLetter(k.drill[0]);
                break;
            case DrillKind::Fractional:
                c.reg(eRegY) = test::Num(k.drill, kInch);
                index = DrillByInch(c, eRegY);
                break;
            case DrillKind::Metric:
                c.reg(eRegY) = test::Num(k.drill, kMm);
                index = DrillByMillimetre(c, eRegY);
                break;
        }
        ASSERT_NE(index, kNoDrill);
        EXPECT_EQ(KindOf(DrillAt(index)), k.kind);
        // The charts print four decimals (5/32, 0.15625, as .1562).
        EXPECT_NEAR(DrillAt(index).dInch, k.inches, 0.00005 + 1e-12);
    }
}

struct LookUpCase {
    const char* name;
    const char* size;
    std::uint8_t unit;
    bool metric;        // the metric preference
    const char* drill;  // its name, or nullptr for a failed look-up
};

class DrillLookUpTest : public ::testing::Test {
  protected:
    void SetUp() override { LoadScientificConstants(c); }
    Calc c;
};

TEST_F(DrillLookUpTest, FindsTheDrillOfThatSizeOrTheLargestBelow) {
    const LookUpCase cases[] = {
        {"a quarter inch is the fraction, not E", "0.25", kInch, false, "1/4"},
        {"negative sizes count by magnitude", "-0.25", kInch, false, "1/4"},
        {"plain 0.25 is millimetres under the metric preference", "0.25", kUnitNone, true, "0_25"},
        {"plain 0.2 metric", "0.2", kUnitNone, true, "0_20"},
        {"0.0079 in is #92, not 0.2 mm", "0.0079", kInch, true, "92"},
        {"a plain whole number is a gauge", "3", kUnitNone, false, "3"},
        {"a gauge under the metric preference too", "3", kUnitNone, true, "3"},
        {"3 inches", "3", kInch, false, "3 "},
        {"between drills gives the one below", "0.24", kInch, false, "B"},
        {"below #97 gives #97", "0.005", kInch, false, "97"},
        {"zero inches gives #97", "0", kInch, false, "97"},
        {"the largest drill", "3.5", kInch, false, "3 1/2"},
        {"above the largest", "4", kInch, false, nullptr},
        {"gauge 0", "0", kUnitNone, false, nullptr},
        {"gauge 98", "98", kUnitNone, false, nullptr},
        {"gauge 127", "127", kUnitNone, true, nullptr},
        {"128 plain is inches, above the largest", "128", kUnitNone, false, nullptr},
        {"a plain fraction is inches", "0.3125", kUnitNone, false, "5/16"},
        {"fractional-inch unit", "0.3125", kUnitFractionInch + 1, false, "5/16"},
        {"feet are held in inches", "3", kUnitDecimalFeet + 1, false, "3 "},
        {"centimetres are millimetres x 10", "0.3", kUnitCentimetre + 1, false, "3_00"},
        {"millimetres of a fractional drill", "6.35", kMm, false, "1/4"},
        {"the largest drill in millimetres", "88.9", kMm, true, "3 1/2"},
        {"above the largest in millimetres", "89", kMm, true, nullptr},
        {"4.8 mm, not #12 of the same inches", "4.8", kMm, true, "4_80"},
        {"#12's own millimetres", "4.8006", kMm, true, "12"},
        {"between 0.2 mm and #92's millimetres", "0.2005", kMm, true, "0_20"},
        {"between 4.8 mm and #12's millimetres", "4.8003", kMm, true, "4_80"},
        {"above #92 and 0.2 mm", "0.21", kMm, true, "0_20"},
        {"below the smallest in millimetres", "0.1", kMm, true, "97"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c.reg(eRegM1) = test::Num(k.size, k.unit);
        const int index = LookUpDrill(c, eRegM1, k.metric);
        if (k.drill == nullptr) {
            EXPECT_EQ(index, kNoDrill);
        } else {
            ASSERT_NE(index, kNoDrill);
            EXPECT_EQ(DrillName(index), k.drill);
        }
    }
}

TEST_F(DrillLookUpTest, LeavesEveryRegisterAsItWas) {
    c.reg(eRegX) = test::Num("7.25", kInch);
    c.reg(eRegY) = test::Num("-2");
    c.reg(eRegM1) = test::Num("4.8003", kMm);
    const auto before = c.gaRegister;
    EXPECT_EQ(DrillName(LookUpDrill(c, eRegM1, false)), "4_80");
    EXPECT_EQ(c.giSaveDepth, 0);
    for (int r = 0; r < kRegisterCount; ++r) {
        // The division's quotient and the save stack's slots are the arithmetic's own scratch.
        if (r == eRegQuotient || (r >= eRegStack && r < eRegChain)) continue;
        EXPECT_EQ(Form(c.reg(r)), Form(before[static_cast<std::size_t>(r)])) << "register " << r;
    }
}

TEST_F(DrillLookUpTest, RefusesAnAreaOrAWeight) {
    c.reg(eRegM1) = test::Num("0.25", kUnitDecimalInch + 2);
    test::ExpectCalcError(kErrDim, [&] { LookUpDrill(c, eRegM1, false); });
    c.giSaveDepth = 0;
    c.reg(eRegM1) = test::Num("0.25", kUnitPound);
    test::ExpectCalcError(kErrDim, [&] { LookUpDrill(c, eRegM1, false); });
}

TEST(DrillSteppingTest, WrapsAtBothEnds) {
    EXPECT_EQ(NextDrill(kDrillCount - 1), 0);
    EXPECT_EQ(NextDrill(kDrillCount + 3), 0);
    EXPECT_EQ(NextDrill(kNoDrill), 0);
    EXPECT_EQ(PreviousDrill(0), kDrillCount - 1);
    EXPECT_EQ(PreviousDrill(1), 0);
    // From a quarter inch upward: E, then 6.4 mm.
    const int quarter = DrillByLetter('E') - 1;
    ASSERT_EQ(DrillName(quarter), "1/4");
    EXPECT_EQ(DrillName(NextDrill(quarter)), "E");
    EXPECT_EQ(DrillName(NextDrill(NextDrill(quarter))), "6_40");
    EXPECT_EQ(DrillName(PreviousDrill(0)), "3 1/2");
}

TEST(DrillNameTest, SpellsEachKind) {
    const struct {
        int index;
        const char* name;
    } cases[] = {
        {0, "97"},       {DrillByLetter('O'), "0"},
        {27, "1/64"},    {380, "1 "},
        {382, "1 1/64"}, {545, "3 1/2"},
        {542, "78_00"},  {6, "0_20"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(DrillName(k.index), k.name);
    }
    Calc c;
    for (const auto& [mm, name] : {std::pair{"2.45", "2_45"}, std::pair{"1.05", "1_05"},
                                   std::pair{"10.25", "10_25"}, std::pair{"3.1", "3_10"}}) {
        SCOPED_TRACE(name);
        c.reg(eRegM1) = test::Num(mm, kMm);
        EXPECT_EQ(DrillName(DrillByMillimetre(c, eRegM1)), name);
    }
}

TEST(DrillDiameterTest, MetricInMillimetresOthersInDecimalInches) {
    Calc c;
    LoadDrillDiameter(c, eRegX, DrillByGauge(92));
    EXPECT_EQ(Form(c.reg(eRegX)), Form(test::Num("0.0079", kInch)));
    LoadDrillDiameter(c, eRegY, DrillByGauge(92) + 1);
    EXPECT_EQ(Form(c.reg(eRegY)), Form(test::Num("0.2", kMm)));
}

class DrillPointTest : public ::testing::Test {
  protected:
    void SetUp() override { LoadScientificConstants(c); }
    double Depth(int index, const char* angle) {
        c.reg(eRegM1) = test::Num(angle);
        DrillPointDepth(c, index, eRegM1);
        return std::stod(test::Value(c.reg(eRegX)));
    }
    Calc c;
};

TEST_F(DrillPointTest, DepthIsDiameterOverTwiceTheTangentOfHalfTheAngle) {
    const double k118 = 1 / (2 * std::tan(59 * std::numbers::pi / 180));
    EXPECT_NEAR(Depth(DrillByLetter('E') - 1, "118"), 0.25 * k118, 1e-10);
    EXPECT_EQ(c.reg(eRegX).flags, kInch);
    EXPECT_NEAR(k118, 0.3004, 0.00005);
    c.reg(eRegY) = test::Num("10", kMm);
    EXPECT_NEAR(Depth(DrillByMillimetre(c, eRegY), "118"), 10 * k118, 1e-9);
    EXPECT_EQ(c.reg(eRegX).flags, kMm);
    EXPECT_NEAR(Depth(545, "90"), 1.75, 1e-10);
    EXPECT_EQ(Depth(kNoDrill, "118"), 0.0);
    EXPECT_EQ(c.reg(eRegX).flags, kInch);
}

TEST_F(DrillPointTest, StraightOrFlatPointsAreErrors) {
    test::ExpectCalcError(kErrTrig, [&] { Depth(0, "180"); });
    c.giSaveDepth = 0;
    test::ExpectCalcError(kErrMath, [&] { Depth(0, "0"); });
}

TEST(AlphaLetterTest, TypedValueChoosesTheLetter) {
    Calc c;
    const struct {
        const char* value;
        std::uint8_t unit;
        int letter;
    } cases[] = {
        {"5", kUnitNone, 5},        {"26", kUnitNone, 26},     {"26.99994", kUnitNone, 26},
        {"26.99996", kUnitNone, 1}, {"2.99995", kUnitNone, 3}, {"2.99994", kUnitNone, 2},
        {"-4.2", kUnitNone, 4},     {"0", kUnitNone, 1},       {"27", kUnitNone, 1},
        {"1e20", kUnitNone, 1},     {"5", kInch, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.value);
        c.reg(eRegM1) = test::Num(k.value, k.unit);
        EXPECT_EQ(AlphaLetterNumber(c, eRegM1), k.letter);
        EXPECT_EQ(c.giSaveDepth, 0);
    }
    EXPECT_EQ(NextLetterNumber(26), 1);
    EXPECT_EQ(NextLetterNumber(1), 2);
    EXPECT_EQ(PreviousLetterNumber(1), 26);
    EXPECT_EQ(PreviousLetterNumber(26), 25);
}

}  // namespace
}  // namespace torvane
