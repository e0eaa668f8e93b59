// The circle of the Diameter key and the bolt-hole circle against trigonometry, with their units.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "numeric/bolt_circle.h"
#include "numeric/calc.h"
#include "numeric/circle.h"
#include "numeric/register_text.h"
#include "numeric/scientific.h"
#include "numeric/triangle_solver.h"
#include "numeric/unit_table.h"
#include "numeric/units.h"

namespace torvane {
namespace {

constexpr std::uint8_t kInch = kUnitDecimalInch + 1;
constexpr std::uint8_t kMm = kUnitMillimetre + 1;
constexpr std::uint8_t kFeet = kUnitDecimalFeet + 1;

class CircleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadScientificConstants(c);
        LoadUnitDefinitions(c);
    }
    std::string X() const { return test::Value(c.reg(eRegX)); }
    std::uint8_t Unit(int r) const { return c.reg(r).flags & kUnitMask; }
    double Number(int r) const { return std::stod(test::Value(c.reg(r))); }
    Calc c;
};

TEST_F(CircleTest, AreaCircumferenceAndRadiusOfTheDiameter) {
    c.reg(eRegDiameter) = test::Num("2", kInch);
    CircleArea(c);
    // 2 squared times pi is cut to twelve digits before the division by 4.
    EXPECT_EQ(X(), "3.14159265357");
    EXPECT_EQ(Unit(eRegX), kUnitDecimalInch + 2);
    CircleCircumference(c);
    EXPECT_EQ(X(), "6.28318530718");
    EXPECT_EQ(Unit(eRegX), kInch);
    CircleRadius(c);
    EXPECT_EQ(X(), "1");
    EXPECT_EQ(Unit(eRegX), kInch);

    c.reg(eRegDiameter) = test::Num("10", kMm);
    CircleArea(c);
    EXPECT_NEAR(Number(eRegX), 25 * std::numbers::pi, 1e-9);
    EXPECT_EQ(Unit(eRegX), kUnitMillimetre + 2);

    // 2 ft held as 24 in: the area is held in square inches, pi square feet.
    c.reg(eRegDiameter) = test::Num("24", kFeet);
    CircleArea(c);
    EXPECT_NEAR(Number(eRegX) / 144, std::numbers::pi, 1e-9);
    EXPECT_EQ(Unit(eRegX), kUnitDecimalFeet + 2);

    c.reg(eRegDiameter) = test::Num("3");
    CircleCircumference(c);
    EXPECT_NEAR(Number(eRegX), 3 * std::numbers::pi, 1e-9);
    EXPECT_EQ(Unit(eRegX), kUnitNone);
}

TEST_F(CircleTest, DiameterFromARadiusIsPositive) {
    c.reg(eRegX) = test::Num("-1.5", kInch);
    DiameterFromRadius(c);
    EXPECT_EQ(test::Value(c.reg(eRegDiameter)), "3");
    EXPECT_EQ(Unit(eRegDiameter), kInch);
    EXPECT_EQ(X(), "-1.5");
    EXPECT_EQ(c.giSaveDepth, 0);
}

class BoltCircleTest : public CircleTest {
  protected:
    // Diameter, bolts, start angle (degrees) and centre offsets.
    void Circle(const char* diameter, std::uint8_t unit, int bolts, const char* angle = "0",
                const char* xoc = "0", const char* yoc = "0", std::uint8_t centreUnit = kUnitNone) {
        c.reg(eRegDiameter) = test::Num(diameter, unit);
        c.reg(eRegBoltCount) = test::Num(std::to_string(bolts));
        c.reg(eRegX) = test::Num(angle);
        EnterAngle(c);
        c.reg(eRegAdjacent) = test::Num(xoc, centreUnit);
        c.reg(eRegOpposite) = test::Num(yoc, centreUnit);
    }
    double HoleX(int hole) {
        BoltHoleX(c, hole);
        return Number(eRegX);
    }
    double HoleY(int hole) {
        BoltHoleY(c, hole);
        return Number(eRegX);
    }
};

TEST_F(BoltCircleTest, SixHolesOnFourInches) {
    Circle("4", kInch, 6);
    BoltSpacing(c);
    EXPECT_EQ(X(), "2");
    EXPECT_EQ(Unit(eRegX), kInch);
    const double r3 = std::sqrt(3.0);
    const double expected[6][2] = {{2, 0}, {1, r3}, {-1, r3}, {-2, 0}, {-1, -r3}, {1, -r3}};
    for (int hole = 0; hole < 6; ++hole) {
        SCOPED_TRACE("hole " + std::to_string(hole + 1));
        EXPECT_NEAR(HoleX(hole), expected[hole][0], 1e-10);
        EXPECT_EQ(Unit(eRegX), kInch);
        EXPECT_NEAR(HoleY(hole), expected[hole][1], 1e-10);
        EXPECT_EQ(Unit(eRegX), kInch);
    }
    BoltHoleX(c, 1);
    EXPECT_EQ(X(), "1");
    BoltHoleY(c, 3);
    EXPECT_EQ(X(), "0");
}

TEST_F(BoltCircleTest, HolesFollowTheTrigonometryOfEveryCircle) {
    const struct {
        const char* name;
        const char* diameter;
        int bolts;
        const char* angle;
        const char* xoc;
        const char* yoc;
    } cases[] = {
        {"8 holes from 22.5 degrees", "4", 8, "22.5", "0", "0"},
        {"5 holes, offset centre", "6.25", 5, "0", "1.5", "-2"},
        {"7 holes from 10 degrees", "3.5", 7, "10", "0", "0"},
        {"3 holes from straight up", "2", 3, "90", "0", "0"},
        {"12 holes from a negative angle", "10", 12, "-15", "-3", "4"},
        {"4 holes from 135 degrees", "1", 4, "135", "0", "0"},
        {"100 holes", "50", 100, "0", "0", "0"},
        {"3 holes from straight down", "2", 3, "270", "0", "0"},
        {"5 holes from -120 degrees", "8", 5, "-120", "1", "1"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Circle(k.diameter, kInch, k.bolts, k.angle, k.xoc, k.yoc, kInch);
        const double d = std::stod(k.diameter);
        const double start = std::stod(k.angle);
        BoltSpacing(c);
        EXPECT_NEAR(Number(eRegX), d * std::sin(std::numbers::pi / k.bolts), 1e-8 * d);
        for (int hole = 0; hole < k.bolts; ++hole) {
            const double theta = (start + 360.0 * hole / k.bolts) * std::numbers::pi / 180;
            EXPECT_NEAR(HoleX(hole), std::stod(k.xoc) + d / 2 * std::cos(theta), 1e-8 * d) << "hole " << hole;
            EXPECT_NEAR(HoleY(hole), std::stod(k.yoc) + d / 2 * std::sin(theta), 1e-8 * d) << "hole " << hole;
            EXPECT_EQ(Unit(eRegX), kInch);
        }
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

TEST_F(BoltCircleTest, ResultsTakeTheDiametersUnit) {
    // A plain centre joins the diameter's inches and stays plain in its register.
    Circle("4", kUnitFractionInch + 1, 4, "0", "1", "-2");
    EXPECT_EQ(HoleX(0), 3);
    EXPECT_EQ(Unit(eRegX), kInch);
    EXPECT_EQ(HoleY(0), -2);
    EXPECT_EQ(Unit(eRegOpposite), kUnitNone);

    // A centre in inches on a diameter in millimetres: millimetres.
    Circle("100", kMm, 4, "0", "1", "0", kInch);
    EXPECT_NEAR(HoleX(0), 75.4, 1e-9);
    EXPECT_EQ(Unit(eRegX), kMm);
    EXPECT_NEAR(HoleX(1), 25.4, 1e-9);
    EXPECT_EQ(Unit(eRegX), kMm);

    // A plain diameter takes the centre's feet: 2 ft radius + 1 ft, held in inches.
    Circle("4", kUnitNone, 2, "0", "12", "0", kFeet);
    EXPECT_EQ(HoleX(0), 36);
    EXPECT_EQ(Unit(eRegX), kFeet);

    // Nothing with a unit: a plain result for the key to tag.
    Circle("4", kUnitNone, 4);
    EXPECT_EQ(HoleX(0), 2);
    EXPECT_EQ(Unit(eRegX), kUnitNone);

    c.gbyKeyFlags = kKeySameUnits | kKeyUnitResult | kKeySecond;
    Circle("4", kInch, 4, "0", "1", "1", kMm);
    HoleX(0);
    EXPECT_EQ(c.gbyKeyFlags, kKeySecond);
}

TEST_F(BoltCircleTest, NoBoltsOrOneBoltHaveNoSpacing) {
    Circle("4", kInch, 0);
    BoltSpacing(c);
    EXPECT_EQ(X(), "0");
    EXPECT_EQ(Unit(eRegX), kInch);
    Circle("4", kInch, 1);
    BoltSpacing(c);
    EXPECT_EQ(X(), "0");
    EXPECT_NEAR(HoleX(0), 2, 1e-12);
}

}  // namespace
}  // namespace torvane
