// Scientific functions: exact results where truncation and the clean-up must meet a round value, tight
// tolerances elsewhere, the error kinds and the units of the results.
#include "numeric/scientific.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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
    // The same on a fresh register file with the constants loaded, x and (unless null) y set.
    int RunFresh(int code, const char* x, std::uint8_t xUnit, const char* y, std::uint8_t yUnit = kUnitNone) {
        c = Calc{};
        LoadScientificConstants(c);
        Set(eRegX, x, xUnit);
        if (y != nullptr) Set(eRegY, y, yUnit);
        return Run(code);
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
        ASSERT_EQ(RunFresh(k.code, k.x, k.xUnit, k.y), 0);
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
        {"tan 89.9 near the pole", kOpTangent, "89.9", "0", std::tan(89.9L * kDeg), kTrig},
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
        ASSERT_EQ(RunFresh(k.code, k.x, kUnitNone, k.y), 0);
        const long double got = ValueOf(c.reg(eRegX));
        EXPECT_LE(std::fabs(got - k.expected), k.relTol * std::fabs(k.expected))
            << "got " << X() << " expected " << static_cast<double>(k.expected);
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

// One unit of the last digit the eight-digit display shows for v: 0.0000001 below 10, 0.000001 below 100,
// and so on.
long double LastShownDigit(long double v) {
    const long double magnitude = std::fabs(v);
    const int integerDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    return std::pow(10.0L, integerDigits - 8);
}

struct ReferenceCase {
    int code;
    const char* x;
    const char* reference;
};

// Every trigonometric function and inverse over its domain, near the poles of the tangent and at the limits
// of the inverses, against reference values evaluated independently to 40 digits (mpmath) and recorded here:
// each result is right to within one unit of the last digit the display shows.
TEST_F(ScientificTest, TrigonometryIsRightToTheLastShownDigit) {
    const ReferenceCase cases[] = {
        {kOpSine, "0.0001", "0.000001745329251993443"},
        {kOpSine, "1", "0.01745240643728351"},
        {kOpSine, "10", "0.1736481776669303"},
        {kOpSine, "29.999999", "0.4999999848850052"},
        {kOpSine, "30", "0.5"},
        {kOpSine, "44.9999", "0.7071055470513211"},
        {kOpSine, "45", "0.7071067811865475"},
        {kOpSine, "45.0001", "0.70710801531962"},
        {kOpSine, "60", "0.8660254037844386"},
        {kOpSine, "89", "0.9998476951563912"},
        {kOpSine, "89.9", "0.9999984769132877"},
        {kOpSine, "89.9999", "0.9999999999984769"},
        {kOpSine, "89.99999", "0.9999999999999848"},
        {kOpSine, "89.999999", "0.9999999999999998"},
        {kOpSine, "90", "1.0"},
        {kOpSine, "90.00001", "0.9999999999999848"},
        {kOpSine, "135", "0.7071067811865475"},
        {kOpSine, "179.9999", "0.000001745329251993443"},
        {kOpSine, "180", "4.134064219652798e-43"},
        {kOpSine, "180.0001", "-0.000001745329251993443"},
        {kOpSine, "200", "-0.3420201433256687"},
        {kOpSine, "269.99999", "-0.9999999999999848"},
        {kOpSine, "270", "-1.0"},
        {kOpSine, "359.9999", "-0.000001745329251993443"},
        {kOpSine, "-1", "-0.01745240643728351"},
        {kOpSine, "-45", "-0.7071067811865475"},
        {kOpSine, "-89.99999", "-0.9999999999999848"},
        {kOpSine, "-100", "-0.9848077530122081"},
        {kOpSine, "720.5", "0.008726535498373935"},
        {kOpSine, "123456.789", "-0.3941183636471281"},
        {kOpSine, "100000000", "-0.9848077530122081"},
        {kOpCosine, "0.0001", "0.9999999999984769"},
        {kOpCosine, "1", "0.9998476951563912"},
        {kOpCosine, "10", "0.9848077530122081"},
        {kOpCosine, "29.999999", "0.8660254125110848"},
        {kOpCosine, "30", "0.8660254037844386"},
        {kOpCosine, "44.9999", "0.70710801531962"},
        {kOpCosine, "45", "0.7071067811865475"},
        {kOpCosine, "45.0001", "0.7071055470513211"},
        {kOpCosine, "60", "0.5"},
        {kOpCosine, "89", "0.01745240643728351"},
        {kOpCosine, "89.9", "0.001745328365898309"},
        {kOpCosine, "89.9999", "0.000001745329251993443"},
        {kOpCosine, "89.99999", "0.0000001745329251994321"},
        {kOpCosine, "89.999999", "0.00000001745329251994329"},
        {kOpCosine, "90", "2.067032109826399e-43"},
        {kOpCosine, "90.00001", "-0.0000001745329251994321"},
        {kOpCosine, "135", "-0.7071067811865475"},
        {kOpCosine, "179.9999", "-0.9999999999984769"},
        {kOpCosine, "180", "-1.0"},
        {kOpCosine, "180.0001", "-0.9999999999984769"},
        {kOpCosine, "200", "-0.9396926207859084"},
        {kOpCosine, "269.99999", "-0.0000001745329251994321"},
        {kOpCosine, "270", "2.233876440654988e-41"},
        {kOpCosine, "359.9999", "0.9999999999984769"},
        {kOpCosine, "-1", "0.9998476951563912"},
        {kOpCosine, "-45", "0.7071067811865475"},
        {kOpCosine, "-89.99999", "0.0000001745329251994321"},
        {kOpCosine, "-100", "-0.1736481776669303"},
        {kOpCosine, "720.5", "0.9999619230641713"},
        {kOpCosine, "123456.789", "0.9190596908994051"},
        {kOpCosine, "100000000", "0.1736481776669303"},
        {kOpTangent, "0.0001", "0.000001745329251996102"},
        {kOpTangent, "1", "0.01745506492821759"},
        {kOpTangent, "10", "0.176326980708465"},
        {kOpTangent, "29.999999", "0.5773502459185693"},
        {kOpTangent, "30", "0.5773502691896258"},
        {kOpTangent, "44.9999", "0.9999965093475883"},
        {kOpTangent, "45", "1.0"},
        {kOpTangent, "45.0001", "1.000003490664596"},
        {kOpTangent, "60", "1.732050807568877"},
        {kOpTangent, "89", "57.28996163075942"},
        {kOpTangent, "89.9", "572.9572133542877"},
        {kOpTangent, "89.9999", "572957.7951302414"},
        {kOpTangent, "89.99999", "5729577.951308174"},
        {kOpTangent, "89.999999", "57295779.51308232"},
        {kOpTangent, "90.00001", "-5729577.951308174"},
        {kOpTangent, "135", "-1.0"},
        {kOpTangent, "179.9999", "-0.000001745329251996102"},
        {kOpTangent, "180", "-4.134064219652798e-43"},
        {kOpTangent, "180.0001", "0.000001745329251996102"},
        {kOpTangent, "200", "0.3639702342662024"},
        {kOpTangent, "269.99999", "5729577.951308174"},
        {kOpTangent, "359.9999", "-0.000001745329251996102"},
        {kOpTangent, "-1", "-0.01745506492821759"},
        {kOpTangent, "-45", "-1.0"},
        {kOpTangent, "-89.99999", "-5729577.951308174"},
        {kOpTangent, "-100", "5.67128181961771"},
        {kOpTangent, "720.5", "0.008726867790758789"},
        {kOpTangent, "123456.789", "-0.4288278199443587"},
        {kOpTangent, "100000000", "-5.67128181961771"},
        {kOpArcSine, "0", "0.0"},
        {kOpArcSine, "0.000001", "0.00005729577951309187"},
        {kOpArcSine, "0.1", "5.739170477266786"},
        {kOpArcSine, "0.5", "30.0"},
        {kOpArcSine, "0.7", "44.4270040008057"},
        {kOpArcSine, "0.7071", "44.99945053347444"},
        {kOpArcSine, "0.7072", "45.00755387565854"},
        {kOpArcSine, "0.9", "64.15806723683287"},
        {kOpArcSine, "0.99", "81.89038554400582"},
        {kOpArcSine, "0.999999", "89.91897152479349"},
        {kOpArcSine, "0.99999999", "89.99189715314783"},
        {kOpArcSine, "1", "90.0"},
        {kOpArcSine, "-0.000001", "-0.00005729577951309187"},
        {kOpArcSine, "-0.5", "-30.0"},
        {kOpArcSine, "-0.9", "-64.15806723683287"},
        {kOpArcSine, "-0.999999", "-89.91897152479349"},
        {kOpArcSine, "-1", "-90.0"},
        {kOpArcCosine, "0", "90.0"},
        {kOpArcCosine, "0.000001", "89.99994270422049"},
        {kOpArcCosine, "0.1", "84.26082952273321"},
        {kOpArcCosine, "0.5", "60.0"},
        {kOpArcCosine, "0.7", "45.5729959991943"},
        {kOpArcCosine, "0.7071", "45.00054946652556"},
        {kOpArcCosine, "0.7072", "44.99244612434146"},
        {kOpArcCosine, "0.9", "25.84193276316713"},
        {kOpArcCosine, "0.99", "8.109614455994179"},
        {kOpArcCosine, "0.999999", "0.08102847520651344"},
        {kOpArcCosine, "0.99999999", "0.008102846852166327"},
        {kOpArcCosine, "1", "0.0"},
        {kOpArcCosine, "-0.000001", "90.00005729577951"},
        {kOpArcCosine, "-0.5", "120.0"},
        {kOpArcCosine, "-0.9", "154.1580672368329"},
        {kOpArcCosine, "-0.999999", "179.9189715247935"},
        {kOpArcCosine, "-1", "180.0"},
        {kOpArcTangent, "0", "0.0"},
        {kOpArcTangent, "0.000001", "0.00005729577951306322"},
        {kOpArcTangent, "0.1", "5.710593137499643"},
        {kOpArcTangent, "0.5", "26.56505117707799"},
        {kOpArcTangent, "1", "45.0"},
        {kOpArcTangent, "1.0001", "45.00286464574098"},
        {kOpArcTangent, "2", "63.43494882292201"},
        {kOpArcTangent, "3", "71.56505117707799"},
        {kOpArcTangent, "10", "84.28940686250036"},
        {kOpArcTangent, "100", "89.42706130231651"},
        {kOpArcTangent, "1000", "89.9427042395855"},
        {kOpArcTangent, "100000", "89.99942704220489"},
        {kOpArcTangent, "10000000", "89.99999427042205"},
        {kOpArcTangent, "1000000000", "89.99999994270422"},
        {kOpArcTangent, "-1000000000", "-89.99999994270422"},
        {kOpArcTangent, "100000000000", "89.99999999942704"},
        {kOpArcTangent, "-0.3", "-16.69924423399362"},
        {kOpArcTangent, "-1", "-45.0"},
        {kOpArcTangent, "-1000", "-89.9427042395855"},
        {kOpArcTangent, "-100000", "-89.99942704220489"},
        {kOpArcTangent, "1e50", "90.0"},
        {kOpArcTangent, "-1e70", "-90.0"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.code) + " of " + k.x);
        ASSERT_EQ(RunFresh(k.code, k.x, kUnitNone, nullptr), 0);
        const long double reference = std::strtold(k.reference, nullptr);
        const long double got = ValueOf(c.reg(eRegX));
        EXPECT_LE(std::fabs(got - reference), LastShownDigit(reference))
            << "got " << X() << " reference " << k.reference;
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
        ASSERT_EQ(RunFresh(k.code, k.x, kUnitNone, k.y), 0);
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
        EXPECT_EQ(RunFresh(k.code, k.x, k.xUnit, k.y, k.yUnit), k.error);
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
        ASSERT_EQ(RunFresh(k.code, k.x, k.xUnit, k.y), 0);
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
