// Scientific functions: exact results where truncation and the clean-up must meet a round value, tight
// tolerances elsewhere, the error kinds and the units of the results.
#include "numeric/scientific.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "numeric/arithmetic.h"
#include "numeric/calc.h"
#include "numeric/primitives.h"
#include "numeric/register_text.h"
#include "numeric/unit_table.h"

namespace torvane {
namespace {

long double ValueOf(const Register& r) {
    long double v = 0;
    for (char d : r.mantissa) v = v * 10 + (d - '0');
    v *= std::pow(10.0L, 65 - static_cast<int>(r.decimal));
    return (r.flags & kSignBit) != 0 ? -v : v;
}

class ScientificTest : public ::testing::Test {
  protected:
    void SetUp() override { LoadScientificConstants(c); }

    void Set(int r, const char* text, std::uint8_t unit = kUnitNone) { c.reg(r) = test::Num(text, unit); }
    std::string X() const { return test::Value(c.reg(eRegX)); }
    std::uint8_t XUnit() const { return static_cast<std::uint8_t>(c.reg(eRegX).flags & kUnitMask); }
    // Runs the dispatcher code on X (and Y) and returns the error kind it raised, 0 for none.
    int Run(int code) {
        try {
            Operate(c, code);
        } catch (const CalcAbort& abort) {
            return abort.kind;
        }
        return 0;
    }

    Calc c;
};

TEST_F(ScientificTest, ConstantsHoldTheirTwelveDigits) {
    EXPECT_EQ(test::Value(c.reg(eRegLn10)), "2.30258509299");
    EXPECT_EQ(test::Value(c.reg(eRegTenthPower)), "1");
    EXPECT_EQ(test::Value(c.reg(eRegTenthPower + 8)), "6.3095734448");
    EXPECT_EQ(test::Value(c.reg(eRegTenthPower + 9)), "7.94328234724");
    EXPECT_EQ(test::Value(c.gaApproxCoef[2]), "-17.7366138666");
    EXPECT_EQ(test::Value(c.gaApproxCoef[13]), "-2569.55342344");
    EXPECT_EQ(test::Value(c.gaApproxCoef[20]), "0.356705103088");
    EXPECT_EQ(test::Value(c.gaApproxCoef[39]), "1680.13370507");
    EXPECT_EQ(test::Value(c.gaApproxCoef[0]), "0");
    EXPECT_EQ(c.gaApproxCoef[15].mantissa, c.gaApproxCoef[0].mantissa);  // a zero coefficient
}

struct CleanUpCase {
    const char* name;
    const char* input;
    const char* expected;
};

TEST_F(ScientificTest, CleanUpSnapsOnlyNearRoundValues) {
    const CleanUpCase cases[] = {
        {"just below a half", "0.49999999999", "0.5"},
        {"negative just below a half", "-0.49999999999", "-0.5"},
        {"carry into a new digit", "9.99999999999", "10"},
        {"tail of 999975 is enough", "1.23456999975", "1.23457"},
        {"tail of 999974 is left alone", "1.23456999974", "1.23456999974"},
        {"a plain value is left alone", "0.267949192431", "0.267949192431"},
        {"leading zeros are removed first", "0.0000499999999999", "0.00005"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Set(eRegX, k.input);
        ResultCleanUp(c);
        EXPECT_EQ(X(), k.expected);
    }
}

struct ExactCase {
    const char* name;
    int code;
    const char* x;
    const char* y;
    std::uint8_t xUnit;
    const char* expected;
    std::uint8_t expectedUnit;
};

// Results that truncation leaves within reach of the clean-up, so they come out exact.
TEST_F(ScientificTest, RoundResultsComeOutExact) {
    const ExactCase cases[] = {
        {"sin 30", kOpSine, "30", "0", kUnitNone, "0.5", kUnitNone},
        {"sin 90", kOpSine, "90", "0", kUnitNone, "1", kUnitNone},
        {"sin 180", kOpSine, "180", "0", kUnitNone, "0", kUnitNone},
        {"sin -30", kOpSine, "-30", "0", kUnitNone, "-0.5", kUnitNone},
        {"sin 390", kOpSine, "390", "0", kUnitNone, "0.5", kUnitNone},
        {"sin 3630, ten turns on", kOpSine, "3630", "0", kUnitNone, "0.5", kUnitNone},
        {"sin of 30 marked degrees is plain", kOpSine, "30", "0", kUnitDegrees, "0.5", kUnitNone},
        {"sin of 180 marked degrees is plain", kOpSine, "180", "0", kUnitDegrees, "0", kUnitNone},
        {"cos 60", kOpCosine, "60", "0", kUnitNone, "0.5", kUnitNone},
        {"cos 90", kOpCosine, "90", "0", kUnitNone, "0", kUnitNone},
        {"cos 0", kOpCosine, "0", "0", kUnitNone, "1", kUnitNone},
        {"cos of 60 in degrees-minutes-seconds", kOpCosine, "60", "0", kUnitDms, "0.5", kUnitNone},
        {"tan 45", kOpTangent, "45", "0", kUnitNone, "1", kUnitNone},
        {"tan 135", kOpTangent, "135", "0", kUnitNone, "-1", kUnitNone},
        {"tan -45", kOpTangent, "-45", "0", kUnitNone, "-1", kUnitNone},
        {"tan 0", kOpTangent, "0", "0", kUnitNone, "0", kUnitNone},
        {"arcsin 1", kOpArcSine, "1", "0", kUnitNone, "90", kUnitDegrees},
        {"arcsin -1", kOpArcSine, "-1", "0", kUnitNone, "-90", kUnitDegrees},
        {"arccos -1", kOpArcCosine, "-1", "0", kUnitNone, "180", kUnitDegrees},
        {"arccos 1", kOpArcCosine, "1", "0", kUnitNone, "0", kUnitDegrees},
        {"arccos 0", kOpArcCosine, "0", "0", kUnitNone, "90", kUnitDegrees},
        {"arccos of a square a little above 1", kOpArcCosine, "1.00004", "0", kUnitNone, "0", kUnitDegrees},
        {"arctan 1e9", kOpArcTangent, "1000000000", "0", kUnitNone, "90", kUnitDegrees},
        {"arctan -1e9", kOpArcTangent, "-1000000000", "0", kUnitNone, "-90", kUnitDegrees},
        {"arctan 0", kOpArcTangent, "0", "0", kUnitNone, "0", kUnitDegrees},
        {"square root of 4", kOpSquareRoot, "4", "0", kUnitNone, "2", kUnitNone},
        {"square root of 0", kOpSquareRoot, "0", "0", kUnitNone, "0", kUnitNone},
        {"5 to the power 0", kOpPower, "5", "0", kUnitNone, "1", kUnitNone},
        {"0 to the power 3", kOpPower, "0", "3", kUnitNone, "0", kUnitNone},
        {"inch to the power 0 is plain", kOpPower, "3", "0", kUnitInch | 1, "1", kUnitNone},
        {"a result below 1e-51 is zero", kOpPower, "10", "-80", kUnitNone, "0", kUnitNone},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c = Calc{};
        LoadScientificConstants(c);
        Set(eRegX, k.x, k.xUnit);
        Set(eRegY, k.y);
        ASSERT_EQ(Run(k.code), 0);
        EXPECT_EQ(X(), k.expected);
        EXPECT_EQ(XUnit(), k.expectedUnit);
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

// Relative accuracy of e^z when z is held to twelve digits: about |z| units of 1e-11, plus the last steps.
long double PowerTolerance(long double z) {
    return (3 + 2 * std::fabs(z)) * 1e-11L;
}

// True when v shows as `stated` on an eight-digit display: within half a unit of its eighth digit.
bool ShowsAtEightDigits(long double v, long double stated) {
    const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(stated))) - 7);
    return std::fabs(v - stated) < unit / 2;
}

struct NearCase {
    const char* name;
    int code;
    const char* x;
    const char* y;
    long double expected;
    long double relTol;
};

// Results that are not round: twelve truncated digits within a few units of the last place, or within the
// accuracy of the approximation where that is coarser.
TEST_F(ScientificTest, OtherResultsAreWithinTheLastDigits) {
    constexpr long double kDeg = std::numbers::pi_v<long double> / 180;
    // The trigonometric steps each cut at twelve digits.
    constexpr long double kTrig = 5e-11L;
    // The arc sine approximation itself is good to about 9e-9 of its value.
    constexpr long double kArc = 1.5e-8L;
    const NearCase cases[] = {
        {"square root of 2", kOpSquareRoot, "2", "0", std::sqrt(2.0L), PowerTolerance(std::log(2.0L) / 2)},
        {"square root of 0.0002", kOpSquareRoot, "0.0002", "0", std::sqrt(0.0002L),
         PowerTolerance(std::log(0.0002L) / 2)},
        {"square root of 12345678", kOpSquareRoot, "12345678", "0", std::sqrt(12345678.0L),
         PowerTolerance(std::log(12345678.0L) / 2)},
        {"sin 45", kOpSine, "45", "0", std::sin(45 * kDeg), kTrig},
        {"sin 1", kOpSine, "1", "0", std::sin(1 * kDeg), kTrig},
        {"sin 200", kOpSine, "200", "0", std::sin(200 * kDeg), kTrig},
        {"cos 30", kOpCosine, "30", "0", std::cos(30 * kDeg), kTrig},
        {"cos 100", kOpCosine, "100", "0", std::cos(100 * kDeg), kTrig},
        {"tan 30", kOpTangent, "30", "0", std::tan(30 * kDeg), kTrig},
        {"tan 60 through the complement", kOpTangent, "60", "0", std::tan(60 * kDeg), kTrig},
        {"tan -100", kOpTangent, "-100", "0", std::tan(-100 * kDeg), kTrig},
        // 2 - 89.9/45 keeps only nine significant digits.
        {"tan 89.9 near the pole", kOpTangent, "89.9", "0", std::tan(89.9L * kDeg), 5e-9L},
        {"arcsin 0.2", kOpArcSine, "0.2", "0", std::asin(0.2L) / kDeg, kArc},
        {"arcsin 0.9 near 1", kOpArcSine, "0.9", "0", std::asin(0.9L) / kDeg, kArc},
        {"arcsin -0.75", kOpArcSine, "-0.75", "0", std::asin(-0.75L) / kDeg, kArc},
        {"arccos 0.3", kOpArcCosine, "0.3", "0", std::acos(0.3L) / kDeg, kArc},
        {"arccos -0.3", kOpArcCosine, "-0.3", "0", std::acos(-0.3L) / kDeg, kArc},
        {"arctan 0.5", kOpArcTangent, "0.5", "0", std::atan(0.5L) / kDeg, kArc},
        {"arctan -3", kOpArcTangent, "-3", "0", std::atan(-3.0L) / kDeg, kArc},
        {"2 to the power 10", kOpPower, "2", "10", 1024.0L, PowerTolerance(10 * std::log(2.0L))},
        {"2 to the power 0.5", kOpPower, "2", "0.5", std::sqrt(2.0L), PowerTolerance(0.5L * std::log(2.0L))},
        {"10 to the power -3", kOpPower, "10", "-3", 0.001L, PowerTolerance(3 * std::log(10.0L))},
        {"10 to the power 76, the largest decade", kOpPower, "10", "76", 1e76L,
         PowerTolerance(76 * std::log(10.0L))},
        {"10 to the power -50", kOpPower, "10", "-50", 1e-50L, PowerTolerance(50 * std::log(10.0L))},
        {"0.5 to the power -2", kOpPower, "0.5", "-2", 4.0L, PowerTolerance(2 * std::log(2.0L))},
        {"1.5 to the power 2.5", kOpPower, "1.5", "2.5", std::pow(1.5L, 2.5L),
         PowerTolerance(2.5L * std::log(1.5L))},
        {"1e12 to the power 1.2", kOpPower, "1000000000000", "1.2", std::pow(1e12L, 1.2L),
         PowerTolerance(1.2L * std::log(1e12L))},
        {"cube root of 27", kOpRoot, "27", "3", 3.0L, PowerTolerance(std::log(3.0L))},
        {"cube root of -27", kOpRoot, "-27", "3", -3.0L, PowerTolerance(std::log(3.0L))},
        {"fourth root of 0.0625", kOpRoot, "0.0625", "4", 0.5L, PowerTolerance(std::log(2.0L))},
        {"root of degree -2", kOpRoot, "4", "-2", 0.5L, PowerTolerance(std::log(2.0L))},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c = Calc{};
        LoadScientificConstants(c);
        Set(eRegX, k.x);
        Set(eRegY, k.y);
        ASSERT_EQ(Run(k.code), 0);
        const long double got = ValueOf(c.reg(eRegX));
        EXPECT_LE(std::fabs(got - k.expected), k.relTol * std::fabs(k.expected))
            << "got " << X() << " expected " << static_cast<double>(k.expected);
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

struct ShownCase {
    const char* name;
    int code;
    const char* x;
    const char* y;
    long double shown;
    long double relTol;
    std::uint8_t expectedUnit;
};

// Round values that the approximations miss by less than the display shows.
TEST_F(ScientificTest, RoundValuesShowOnTheDisplay) {
    const ShownCase cases[] = {
        {"arcsin 0.5", kOpArcSine, "0.5", "0", 30, 1.5e-8L, kUnitDegrees},
        {"arctan 1", kOpArcTangent, "1", "0", 45, 1.5e-8L, kUnitDegrees},
        {"arccos -0.5", kOpArcCosine, "-0.5", "0", 120, 1.5e-8L, kUnitDegrees},
        {"-8 to the power 3", kOpPower, "-8", "3", -512, PowerTolerance(3 * std::log(8.0L)), kUnitNone},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c = Calc{};
        LoadScientificConstants(c);
        Set(eRegX, k.x);
        Set(eRegY, k.y);
        ASSERT_EQ(Run(k.code), 0);
        const long double got = ValueOf(c.reg(eRegX));
        EXPECT_LE(std::fabs(got - k.shown), k.relTol * std::fabs(k.shown)) << X();
        EXPECT_TRUE(ShowsAtEightDigits(got, k.shown)) << X();
        EXPECT_EQ(XUnit(), k.expectedUnit);
    }
}

struct ErrorCase {
    const char* name;
    int code;
    const char* x;
    std::uint8_t xUnit;
    const char* y;
    std::uint8_t yUnit;
    int error;
};

TEST_F(ScientificTest, ErrorsOfTheFunctions) {
    const std::uint8_t inch = kUnitInch | 1, squareInch = kUnitInch | 2, cubicFeet = kUnitFeet | 3;
    const ErrorCase cases[] = {
        {"tan 90", kOpTangent, "90", 0, "0", 0, kErrTrig},
        {"tan -270", kOpTangent, "-270", 0, "0", 0, kErrTrig},
        {"sin of a length", kOpSine, "30", inch, "0", 0, kErrTrig},
        {"cos of an area", kOpCosine, "30", squareInch, "0", 0, kErrTrig},
        {"tan of a volume", kOpTangent, "30", cubicFeet, "0", 0, kErrTrig},
        {"sin of a weight", kOpSine, "30", kUnitPound, "0", 0, kErrTrig},
        {"arcsin 1.0001", kOpArcSine, "1.0001", 0, "0", 0, kErrTrig},
        {"arcsin -2", kOpArcSine, "-2", 0, "0", 0, kErrTrig},
        {"arcsin of degrees", kOpArcSine, "0.5", kUnitDegrees, "0", 0, kErrTrig},
        {"arccos of degrees-minutes-seconds", kOpArcCosine, "0.5", kUnitDms, "0", 0, kErrTrig},
        {"arctan of degrees", kOpArcTangent, "1", kUnitDegrees, "0", 0, kErrTrig},
        {"arctan of a length", kOpArcTangent, "1", inch, "0", 0, kErrTrig},
        {"arccos 1.0001, square beyond the margin", kOpArcCosine, "1.0001", 0, "0", 0, kErrMath},
        {"square root of -4", kOpSquareRoot, "-4", 0, "0", 0, kErrMath},
        {"square root of -8", kOpSquareRoot, "-8", 0, "0", 0, kErrMath},
        {"exponent carrying a unit", kOpPower, "2", 0, "2", inch, kErrMath},
        {"root degree marked degrees", kOpRoot, "8", 0, "3", kUnitDegrees, kErrMath},
        {"negative base, fractional exponent", kOpPower, "-8", 0, "0.5", 0, kErrMath},
        {"even root of a negative value", kOpRoot, "-16", 0, "4", 0, kErrMath},
        {"result of 150 decades", kOpPower, "10", 0, "150", 0, kErrMath},
        {"result of 80 decades, beyond a register", kOpPower, "10", 0, "80", 0, kErrMath},
        {"zeroth root", kOpRoot, "8", 0, "0", 0, kErrMath},
        {"zero to a negative power", kOpPower, "0", 0, "-2", 0, kErrMath},
        {"square root of a length", kOpSquareRoot, "4", inch, "0", 0, kErrDim},
        {"square root of a volume", kOpSquareRoot, "8", cubicFeet, "0", 0, kErrDim},
        {"square root of degrees", kOpSquareRoot, "4", kUnitDegrees, "0", 0, kErrDim},
        {"square root of a weight", kOpSquareRoot, "4", kUnitPound, "0", 0, kErrDim},
        {"length to the power 4", kOpPower, "2", inch, "4", 0, kErrDim},
        {"area squared", kOpPower, "2", squareInch, "2", 0, kErrDim},
        {"length to a negative power", kOpPower, "2", inch, "-2", 0, kErrDim},
        {"length to a fractional power", kOpPower, "2", inch, "1.5", 0, kErrDim},
        {"length to the power 250", kOpPower, "2", inch, "250", 0, kErrDim},
        {"cube root of an area", kOpRoot, "8", squareInch, "3", 0, kErrDim},
        {"degrees squared", kOpPower, "3", kUnitDegrees, "2", 0, kErrDim},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c = Calc{};
        LoadScientificConstants(c);
        Set(eRegX, k.x, k.xUnit);
        Set(eRegY, k.y, k.yUnit);
        EXPECT_EQ(Run(k.code), k.error);
    }
}

struct UnitCase {
    const char* name;
    int code;
    const char* x;
    std::uint8_t xUnit;
    const char* y;
    long double expected;
    std::uint8_t expectedUnit;
};

TEST_F(ScientificTest, PowersAndRootsCarryTheirUnits) {
    const UnitCase cases[] = {
        {"square root of 16 square inches", kOpSquareRoot, "16", kUnitInch | 2, "0", 4, kUnitInch | 1},
        {"square root of 2 square metres", kOpSquareRoot, "2", kUnitMetre | 2, "0", std::sqrt(2.0L),
         kUnitMetre | 1},
        {"3 inches squared", kOpPower, "3", kUnitInch | 1, "2", 9, kUnitInch | 2},
        {"-2 millimetres cubed", kOpPower, "-2", kUnitMillimetre | 1, "3", -8, kUnitMillimetre | 3},
        {"inches to the power 1", kOpPower, "7", kUnitInch | 1, "1", 7, kUnitInch | 1},
        {"cube root of 27 cubic feet", kOpRoot, "27", kUnitFeet | 3, "3", 3, kUnitFeet | 1},
        {"first root of an area", kOpRoot, "5", kUnitInch | 2, "1", 5, kUnitInch | 2},
        {"plain base keeps no unit", kOpPower, "3", kUnitNone, "2", 9, kUnitNone},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c = Calc{};
        LoadScientificConstants(c);
        Set(eRegX, k.x, k.xUnit);
        Set(eRegY, k.y);
        ASSERT_EQ(Run(k.code), 0);
        EXPECT_LE(std::fabs(ValueOf(c.reg(eRegX)) - k.expected),
                  PowerTolerance(std::log(std::fabs(k.expected))) * std::fabs(k.expected))
            << X();
        EXPECT_EQ(XUnit(), k.expectedUnit);
    }
}

TEST_F(ScientificTest, TangentWithoutErrorGivesTenToTheNinthAtThePole) {
    const struct {
        const char* x;
        const char* expected;
    } cases[] = {{"90", "1000000000"}, {"-90", "-1000000000"}, {"270", "1000000000"}, {"45", "1"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.x);
        Set(eRegX, k.x, kUnitDegrees);
        TangentNoError(c);
        EXPECT_EQ(X(), k.expected);
        EXPECT_EQ(XUnit(), kUnitNone);
    }
}

TEST_F(ScientificTest, LogarithmKeepsYAndExponentialUndoesIt) {
    const char* inputs[] = {"2", "0.001", "7.5", "123456.789", "0.0000000004"};
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        Set(eRegX, input);
        Set(eRegY, "-3.25");
        const long double x = ValueOf(c.reg(eRegX));
        NaturalLog(c);
        EXPECT_LE(std::fabs(ValueOf(c.reg(eRegX)) - std::log(x)),
                  2e-11L * std::max(1.0L, std::fabs(std::log(x))));
        EXPECT_EQ(test::Value(c.reg(eRegY)), "-3.25");
        Exponential(c);
        EXPECT_LE(std::fabs(ValueOf(c.reg(eRegX)) - x), PowerTolerance(std::log(x)) * x) << X();
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

}  // namespace
}  // namespace torvane
