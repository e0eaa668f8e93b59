// The right-triangle solver against trigonometry: every pair of known quantities, the most recent pair,
// units, the triangles with no solution, the pending solve, the angle as its tangent and the reset.
#include "numeric/triangle_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "numeric/calc.h"
#include "numeric/primitives.h"
#include "numeric/register_text.h"
#include "numeric/scientific.h"
#include "numeric/unit_table.h"
#include "numeric/units.h"

namespace torvane {
namespace {

constexpr std::uint8_t kInch = kUnitDecimalInch + 1;
constexpr std::uint8_t kMm = kUnitMillimetre + 1;
constexpr std::uint8_t kFeet = kUnitDecimalFeet + 1;

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

// The engine's square root and arctangent are good to about ten significant digits, well beyond the eight
// the display shows: lengths are compared to 1e-8 of their size, angles to 1e-6 degrees.
void ExpectLength(double actual, double expected) {
    EXPECT_NEAR(actual, expected, 1e-8 * std::max(1.0, std::fabs(expected)));
}
void ExpectDegrees(double actual, double expected) {
    EXPECT_NEAR(actual, expected, 1e-6);
}

// One quantity keyed in: a length for 16..18, degrees for the angle.
struct Keyed {
    int r;
    const char* value;
    std::uint8_t unit = kUnitNone;
};

class TriangleSolverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadScientificConstants(c);
        LoadUnitDefinitions(c);
    }

    void Key(const Keyed& k) {
        c.reg(eRegX) = test::Num(k.value, k.unit);
        if (k.r == eRegAngle) {
            EnterAngle(c);
        } else {
            TriangleStep(c, k.r, SideOrigin::Keyed);
        }
    }
    // A plain press of r's key: the value it leaves in X.
    double Ask(int r) {
        TriangleStep(c, r, SideOrigin::Plain);
        return Number(eRegX);
    }
    double Number(int r) const { return std::stod(test::Value(c.reg(r))); }
    double AngleDegrees() {
        StoredAngle(c);
        return Number(eRegX);
    }
    std::uint8_t Unit(int r) const { return c.reg(r).flags & kUnitMask; }
    // The error kind f raised, 0 for none.
    template <class F>
    int ErrorOf(F&& f) {
        try {
            f();
        } catch (const CalcAbort& abort) {
            c.giSaveDepth = 0;
            return abort.kind;
        }
        return 0;
    }

    Calc c;
};

struct SolveCase {
    const char* name;
    std::vector<Keyed> keyed;
    int asked;
    double angle, adjacent, opposite, hypotenuse;  // degrees and lengths
};

TEST_F(TriangleSolverTest, SolvesEveryPairOfKnownQuantities) {
    const double atan43 = Degrees(std::atan2(4.0, 3.0));
    const double root3 = std::sqrt(3.0);
    const SolveCase cases[] = {
        {"adjacent and opposite",
         {{eRegAdjacent, "3"}, {eRegOpposite, "4"}},
         eRegHypotenuse,
         atan43,
         3,
         4,
         5},
        {"opposite and hypotenuse",
         {{eRegHypotenuse, "5"}, {eRegOpposite, "4"}},
         eRegAdjacent,
         atan43,
         3,
         4,
         5},
        {"adjacent and hypotenuse",
         {{eRegHypotenuse, "5"}, {eRegAdjacent, "3"}},
         eRegOpposite,
         atan43,
         3,
         4,
         5},
        {"opposite and angle", {{eRegOpposite, "1"}, {eRegAngle, "30"}}, eRegHypotenuse, 30, root3, 1, 2},
        {"adjacent and angle", {{eRegAdjacent, "2"}, {eRegAngle, "60"}}, eRegOpposite, 60, 2, 2 * root3, 4},
        {"angle and hypotenuse", {{eRegAngle, "30"}, {eRegHypotenuse, "2"}}, eRegAdjacent, 30, root3, 1, 2},
        {"45 degrees and a hypotenuse of 1",
         {{eRegHypotenuse, "1"}, {eRegAngle, "45"}},
         eRegOpposite,
         45,
         std::sqrt(0.5),
         std::sqrt(0.5),
         1},
        {"a negative angle gives a negative opposite",
         {{eRegAdjacent, "2"}, {eRegAngle, "-30"}},
         eRegHypotenuse,
         -30,
         2,
         -2 / root3,
         4 / root3},
        {"the most recent two: a new opposite replaces the old",
         {{eRegOpposite, "4"}, {eRegAdjacent, "3"}, {eRegOpposite, "8"}},
         eRegHypotenuse,
         Degrees(std::atan2(8.0, 3.0)),
         3,
         8,
         std::sqrt(73.0)},
        {"asking for the previous solves from the newest and the oldest",
         {{eRegOpposite, "5"}, {eRegAdjacent, "12"}, {eRegHypotenuse, "20"}},
         eRegAdjacent,
         Degrees(std::atan2(5.0, std::sqrt(375.0))),
         std::sqrt(375.0),
         5,
         20},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c = Calc{};
        SetUp();
        for (const auto& entry : k.keyed) Key(entry);
        Ask(k.asked);
        EXPECT_EQ(test::Form(c.reg(eRegX)), test::Form(c.reg(k.asked)));
        ExpectLength(Number(eRegAdjacent), k.adjacent);
        ExpectLength(Number(eRegOpposite), k.opposite);
        ExpectLength(Number(eRegHypotenuse), k.hypotenuse);
        ExpectDegrees(AngleDegrees(), k.angle);
        EXPECT_FALSE(c.gtKnownSides.bSolvePending);
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

TEST_F(TriangleSolverTest, ThreeFourFiveIsExactAndMarksWhatItSolved) {
    Key({eRegAdjacent, "3"});
    Key({eRegOpposite, "4"});
    ExpectLength(Ask(eRegHypotenuse), 5);
    EXPECT_EQ(test::Value(c.reg(eRegAngle)), "1.33333333333");
    EXPECT_TRUE(c.gbHypotenuseSolved);
    EXPECT_TRUE(c.gbAngleSolved);
    EXPECT_FALSE(c.gbAdjacentSolved);
    EXPECT_FALSE(c.gbOppositeSolved);
    EXPECT_EQ(test::Value(c.reg(eRegAdjacent)), "3");
    EXPECT_EQ(test::Value(c.reg(eRegOpposite)), "4");
}

TEST_F(TriangleSolverTest, SidesCarryTheirUnits) {
    // A plain side takes the unit of the other one.
    Key({eRegAdjacent, "3", kInch});
    Key({eRegOpposite, "4"});
    ExpectLength(Ask(eRegHypotenuse), 5);
    EXPECT_EQ(Unit(eRegHypotenuse), kInch);
    EXPECT_EQ(Unit(eRegOpposite), kInch);
    EXPECT_EQ(Unit(eRegAngle), kUnitNone);

    // Mixed units: the opposite's millimetres.
    c = Calc{};
    SetUp();
    Key({eRegAdjacent, "1", kInch});
    Key({eRegOpposite, "25.4", kMm});
    Ask(eRegHypotenuse);
    ExpectLength(Number(eRegHypotenuse), 25.4 * std::sqrt(2.0));
    EXPECT_EQ(Unit(eRegHypotenuse), kMm);
    ExpectDegrees(AngleDegrees(), 45);

    // Feet are held in inches: 3 ft and a plain 4 (taken as feet) give 5 ft.
    c = Calc{};
    SetUp();
    Key({eRegAdjacent, "36", kFeet});
    Key({eRegOpposite, "4"});
    ExpectLength(Ask(eRegHypotenuse), 60);
    EXPECT_EQ(Unit(eRegHypotenuse), kFeet);

    // An angle and a hypotenuse in millimetres.
    c = Calc{};
    SetUp();
    Key({eRegAngle, "30"});
    Key({eRegHypotenuse, "10", kMm});
    Ask(eRegOpposite);
    ExpectLength(Number(eRegOpposite), 5);
    EXPECT_EQ(Unit(eRegOpposite), kMm);
    EXPECT_EQ(Unit(eRegAdjacent), kMm);
}

TEST_F(TriangleSolverTest, NoTriangleIsMathAndChangesNothing) {
    const struct {
        const char* name;
        std::vector<Keyed> keyed;
        int asked;
    } cases[] = {
        {"an opposite longer than the hypotenuse",
         {{eRegHypotenuse, "3"}, {eRegOpposite, "5"}},
         eRegAdjacent},
        {"an adjacent longer than the hypotenuse",
         {{eRegHypotenuse, "3"}, {eRegAdjacent, "5"}},
         eRegOpposite},
        {"a zero adjacent leaves the angle undefined",
         {{eRegAdjacent, "0"}, {eRegOpposite, "4"}},
         eRegHypotenuse},
        {"a zero angle with an opposite", {{eRegOpposite, "1"}, {eRegAngle, "0"}}, eRegAdjacent},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c = Calc{};
        SetUp();
        for (const auto& entry : k.keyed) Key(entry);
        std::vector<std::string> before;
        for (int r = eRegAngle; r <= eRegHypotenuse; ++r) before.push_back(test::Form(c.reg(r)));
        EXPECT_EQ(ErrorOf([&] { Ask(k.asked); }), kErrMath);
        for (int r = eRegAngle; r <= eRegHypotenuse; ++r)
            EXPECT_EQ(test::Form(c.reg(r)), before[r - eRegAngle]);
        EXPECT_TRUE(c.gtKnownSides.bSolvePending);
    }
}

TEST_F(TriangleSolverTest, SolvesOnlyWhenPendingAndWithTwoKnown) {
    // One quantity: nothing to solve from.
    Key({eRegAdjacent, "3"});
    EXPECT_EQ(Ask(eRegHypotenuse), 0);
    EXPECT_FALSE(c.gbHypotenuseSolved);

    // The quantity keyed last is shown, not solved.
    Key({eRegOpposite, "4"});
    EXPECT_EQ(Ask(eRegOpposite), 4);
    EXPECT_TRUE(c.gtKnownSides.bSolvePending);

    // A solve consumes the pending state: the next missing quantity is shown as solved before.
    ExpectLength(Ask(eRegHypotenuse), 5);
    c.reg(eRegAngle) = test::Num("7");
    EXPECT_EQ(Ask(eRegAngle), 7);
    EXPECT_FALSE(c.gbAngleSolved);

    // A recalled value does nothing more.
    Key({eRegAdjacent, "6"});
    c.reg(eRegX) = c.reg(eRegHypotenuse);
    TriangleStep(c, eRegHypotenuse, SideOrigin::Recalled);
    EXPECT_TRUE(c.gtKnownSides.bSolvePending);
    ExpectLength(Number(eRegHypotenuse), 5);
}

TEST_F(TriangleSolverTest, RecordsTheLastThreeDistinctQuantities) {
    const struct {
        std::vector<int> keyed;
        std::int16_t newest, previous, oldest;
    } cases[] = {
        {{eRegAdjacent}, eRegAdjacent, kNotKnown, kNotKnown},
        {{eRegAdjacent, eRegAdjacent}, eRegAdjacent, kNotKnown, kNotKnown},
        {{eRegAdjacent, eRegOpposite, eRegAdjacent}, eRegAdjacent, eRegOpposite, kNotKnown},
        {{eRegAdjacent, eRegOpposite, eRegAdjacent, eRegHypotenuse},
         eRegHypotenuse,
         eRegAdjacent,
         eRegOpposite},
        {{eRegAngle, eRegAdjacent, eRegOpposite, eRegAngle}, eRegAngle, eRegOpposite, eRegAdjacent},
    };
    for (const auto& k : cases) {
        c.gtKnownSides = KnownSides{};
        for (const int r : k.keyed) {
            LoadSmall(c, eRegX, r);
            RecordSide(c, r);
            EXPECT_EQ(test::Value(c.reg(r)), std::to_string(r));
        }
        EXPECT_EQ(c.gtKnownSides.newest, k.newest);
        EXPECT_EQ(c.gtKnownSides.previous, k.previous);
        EXPECT_EQ(c.gtKnownSides.oldest, k.oldest);
    }
}

TEST_F(TriangleSolverTest, AnglesAreHeldAsTheirTangent) {
    const struct {
        const char* typed;
        std::uint8_t unit;
        double shown;
        bool positive;
    } cases[] = {
        {"30", kUnitNone, 30, true},
        {"30", kUnitDegrees, 30, true},
        {"12.51", kUnitDms, 12.51, true},
        {"120", kUnitNone, 120, true},
        {"-30", kUnitNone, -30, false},
        {"-89.5", kUnitNone, -89.5, false},
        {"90", kUnitNone, 90, true},
        {"0", kUnitNone, 0, false},
        // Beyond what a tangent can tell apart.
        {"200", kUnitNone, 200, true},
        {"-120", kUnitNone, -120, false},
        {"300", kUnitDegrees, 300, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        Key({eRegAngle, k.typed, k.unit});
        EXPECT_EQ(c.gbAnglePositive, k.positive);
        EXPECT_EQ(Unit(eRegAngle), kUnitNone);
        EXPECT_EQ(Unit(eRegLastAngle), k.unit);
        EXPECT_EQ(test::Form(c.reg(eRegLastAngle)), test::Form(c.reg(eRegAngle)));
        ExpectDegrees(AngleDegrees(), k.shown);
        EXPECT_EQ(Unit(eRegX), kUnitDegrees);
        ComplementaryAngle(c);
        ExpectDegrees(Number(eRegX), 90 - k.shown);
        EXPECT_EQ(Unit(eRegX), kUnitDegrees);
        EXPECT_EQ(c.gtKnownSides.newest, eRegAngle);
    }
    Key({eRegAngle, "90"});
    EXPECT_EQ(test::Value(c.reg(eRegAngle)), "1000000000");
}

TEST_F(TriangleSolverTest, SolvingTheAngleForgetsItWasTypedPositive) {
    Key({eRegAngle, "120"});
    Key({eRegAdjacent, "1"});
    Key({eRegHypotenuse, "2"});
    Ask(eRegAngle);
    EXPECT_FALSE(c.gbAnglePositive);
    ExpectDegrees(AngleDegrees(), 60);
}

TEST_F(TriangleSolverTest, ResetKeepsTheLastAngleKnown) {
    Key({eRegAngle, "30", kUnitDegrees});
    Key({eRegHypotenuse, "9"});
    ResetTriangle(c);
    EXPECT_EQ(c.gtKnownSides.newest, eRegAngle);
    EXPECT_EQ(c.gtKnownSides.previous, kNotKnown);
    EXPECT_EQ(Unit(eRegAngle), kUnitNone);
    Key({eRegAdjacent, "2"});
    ExpectLength(Ask(eRegOpposite), 2 / std::sqrt(3.0));

    c = Calc{};
    SetUp();
    ResetTriangle(c);
    EXPECT_EQ(c.gtKnownSides.newest, kNotKnown);
    EXPECT_FALSE(c.gtKnownSides.bSolvePending);
}

}  // namespace
}  // namespace torvane
