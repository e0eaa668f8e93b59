#include "numeric/primitives.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "numeric/arithmetic.h"
#include "numeric/mantissa.h"
#include "numeric/register_text.h"
#include "numeric/unit_table.h"

namespace torvane {
namespace {

using test::Form;
using test::Num;
using test::Reg;
using test::Value;

constexpr int kR = 40;  // any register outside X and Y

class Primitives : public ::testing::Test {
  protected:
    Calc c;

    void Put(int r, const Register& value) { c.reg(r) = value; }
    std::string FormOf(int r) const { return Form(c.reg(r)); }

    // Runs f, expecting the engine error `kind`.
    template <class F>
    void ExpectError(int kind, F&& f) {
        test::ExpectCalcError(kind, std::forward<F>(f));
    }
};

// ---- ParseText and the value rule ----

struct ParseCase {
    const char* text;
    const char* form;
};

TEST_F(Primitives, ParseTextFollowsTheValueRule) {
    const ParseCase cases[] = {
        {"1", "100000000000@76"},
        {"123.45", "123450000000@74"},
        {"0.00123", "123000000000@79"},
        {"999999999999", "999999999999@65"},
        {"100", "100000000000@74"},
        {"0", "000000000000@77"},
        {"", "000000000000@77"},
        {"-.5", "-500000000000@77"},
        {"0.000123456789012345", "123456789012@80"},
        {"1234567890123", "123456789012@65"},  // a thirteenth digit ends the parse
        {"1.2.3", "120000000000@76"},          // a second point ends the parse
        {"12a3", "120000000000@75"},           // any other character ends the parse
        {"-+7", "700000000000@76"},            // the last sign character wins
        {"-0.05", "-500000000000@78"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        ParseText(c, kR, row.text);
        EXPECT_EQ(FormOf(kR), row.form);
    }
}

TEST_F(Primitives, ParseTextClearsTheUnitAndKeepsTheOperator) {
    Put(kR, Reg("-500000000000@70", kUnitFeet | 1));
    c.reg(kR).flags2 = 0x23;
    ParseText(c, kR, "2");
    EXPECT_EQ(c.reg(kR).flags, 0);
    EXPECT_EQ(c.reg(kR).flags2, 0x23);
}

TEST_F(Primitives, ParsedZeroTakesTheZeroFormAtTheFirstTest) {
    ParseText(c, kR, "0");
    EXPECT_TRUE(IsZero(c, kR));
    EXPECT_EQ(FormOf(kR), "000000000000@77");
    EXPECT_TRUE(ZeroForm(c, kR));
    EXPECT_EQ(FormOf(kR), "000000000000@76");
}

TEST_F(Primitives, LoadConstantRoundsToFifteenDigitsThenCutsToTwelve) {
    const struct {
        double value;
        const char* form;
    } cases[] = {
        {3.14159265358979, "314159265358@76"},
        {2.3, "230000000000@76"},        // 2.2999999999999998 rounds up at fifteen digits
        {0.1 + 0.2, "300000000000@77"},  // 0.30000000000000004
        {2.0 / 3.0, "666666666666@77"},  // 0.666666666666667 cut, not rounded
        {-57.2957795131, "-572957795131@75"},
        {0.000028349523125, "283495231250@81"},
        {1e9, "100000000000@67"},
        {9.9999999999999964, "100000000000@75"},  // the rounding carries into an eleventh integer place
        {-4.5e-40, "-450000000000@116"},
        {0.0, "000000000000@76"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.form);
        Put(kR, Reg("900000000000@70", kUnitMillimetre));
        c.reg(kR).flags2 = 3;
        LoadConstant(c, kR, row.value);
        EXPECT_EQ(FormOf(kR), row.form);
        EXPECT_EQ(UnitCode(c, kR), 0);
        EXPECT_EQ(c.reg(kR).flags2, 3);
    }
}

TEST_F(Primitives, LoadSmallClearsTheRegister) {
    const struct {
        int n;
        const char* form;
    } cases[] = {{0, "000000000000@76"},  {7, "700000000000@76"},   {10, "100000000000@75"},
                 {99, "990000000000@75"}, {100, "100000000000@74"}, {255, "255000000000@74"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.n);
        Put(kR, Reg("-900000000000@70", kUnitInch | 2));
        c.reg(kR).flags2 = 3;
        LoadSmall(c, kR, row.n);
        EXPECT_EQ(FormOf(kR), row.form);
        EXPECT_EQ(c.reg(kR).flags, 0);
        EXPECT_EQ(c.reg(kR).flags2, 31);
    }
}

TEST(Mantissa, LengthCountsTheSignificantDigits) {
    // Either side of every power of ten, against counting the digits one by one.
    for (int k = 0; k <= kDigits; ++k) {
        const std::uint64_t power = mantissa::kPowerOfTen[static_cast<std::size_t>(k)];
        for (const std::uint64_t value : {power - 1, power, power + 1, power * 3 / 2}) {
            int expected = 0;
            for (std::uint64_t rest = value; rest != 0 && expected < kDigits; rest /= 10) ++expected;
            EXPECT_EQ(mantissa::Length(value), expected) << value;
        }
    }
}

TEST_F(Primitives, ClearRegisterAndSetZero) {
    Put(kR, Reg("-123000000000@70", kUnitInch | 1));
    c.reg(kR).flags2 = 0x43;
    SetZero(c, kR);
    EXPECT_EQ(FormOf(kR), "000000000000@76");
    EXPECT_EQ(UnitCode(c, kR), kUnitInch | 1);
    EXPECT_EQ(c.reg(kR).flags2, 0x43);
    ClearRegister(c, kR);
    EXPECT_EQ(FormOf(kR), "000000000000@76");
    EXPECT_EQ(c.reg(kR).flags, 0);
    EXPECT_EQ(c.reg(kR).flags2, 31);
}

// ---- zero and sign tests ----

TEST_F(Primitives, ZeroWithSignBitIsNeitherNegativeNorPositive) {
    Put(kR, Reg("-000000000000@80", kUnitInch | 1));
    EXPECT_TRUE(IsZero(c, kR));
    EXPECT_FALSE(IsNegative(c, kR));
    EXPECT_FALSE(IsPositive(c, kR));
    EXPECT_TRUE(ZeroForm(c, kR));
    EXPECT_EQ(FormOf(kR), "000000000000@76");
    EXPECT_EQ(UnitCode(c, kR), kUnitInch | 1);

    Put(kR, Num("-0.001"));
    EXPECT_TRUE(IsNegative(c, kR));
    EXPECT_FALSE(IsPositive(c, kR));
    EXPECT_FALSE(ZeroForm(c, kR));
    EXPECT_EQ(FormOf(kR), "-100000000000@79");
}

TEST_F(Primitives, SignAndUnitWriters) {
    Put(kR, Num("2", kUnitMillimetre | 1));
    Negate(c, kR);
    EXPECT_TRUE(IsNegative(c, kR));
    Negate(c, kR);
    EXPECT_TRUE(IsPositive(c, kR));
    SetNegative(c, kR);
    EXPECT_EQ(FormOf(kR), "-200000000000@76");
    SetPositive(c, kR);
    EXPECT_EQ(FormOf(kR), "200000000000@76");
    SetSign(c, kR, true);
    EXPECT_EQ(c.reg(kR).flags, kSignBit | kUnitMillimetre | 1);

    Put(kR + 1, Num("-3", kUnitFeet | 2));
    EXPECT_TRUE(SameSign(c, kR, kR + 1));
    CopyUnitKeepSign(c, kR + 1, kR);
    EXPECT_EQ(c.reg(kR + 1).flags, kSignBit | kUnitMillimetre | 1);
    SetPositive(c, kR);
    EXPECT_FALSE(SameSign(c, kR, kR + 1));
    SetUnitCode(c, kR, kUnitPound);
    CopySignAndUnit(c, kR + 1, kR);
    EXPECT_EQ(c.reg(kR + 1).flags, kUnitPound);
}

TEST_F(Primitives, SetOperatorKeepsTheChainMarks) {
    c.reg(kR).flags2 = 0xE0 | 31;
    SetOperator(c, kR, 2);
    EXPECT_EQ(c.reg(kR).flags2, 0xE2);
}

// ---- copies and the save stack ----

TEST_F(Primitives, CopyTakesTheWholeRecord) {
    Put(kR, Num("-1.5", kUnitInch | 1));
    c.reg(kR).flags2 = 0x21;
    // A text built with the other separator: the copy takes it as it is, it does not build its own.
    c.gcDecimalSeparator = ',';
    UpdateDebugText(c, kR);
    c.gcDecimalSeparator = '.';
    Copy(c, kR + 1, kR);
    EXPECT_EQ(c.reg(kR + 1), c.reg(kR));
    EXPECT_EQ(c.reg(kR + 1).debugText, "-1,50000000000 INCH");
}

TEST_F(Primitives, ExchangeXYLeavesTheStackBalanced) {
    Put(eRegX, Num("1"));
    Put(eRegY, Num("-2", kUnitInch | 1));
    ExchangeXY(c);
    EXPECT_EQ(Value(c.reg(eRegX)), "-2");
    EXPECT_EQ(UnitCode(c, eRegX), kUnitInch | 1);
    EXPECT_EQ(Value(c.reg(eRegY)), "1");
    EXPECT_EQ(c.giSaveDepth, 0);
}

TEST_F(Primitives, NinthSaveRaisesError8AndKeepsTheEightSaved) {
    for (int i = 1; i <= 8; ++i) {
        LoadSmall(c, eRegX, i);
        SaveRegister(c, eRegX);
    }
    LoadSmall(c, eRegX, 9);
    ExpectError(kErrStack, [&] { SaveRegister(c, eRegX); });
    EXPECT_EQ(c.giSaveDepth, 8);
    EXPECT_EQ(c.giMaxSaveDepth, 8);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Value(c.reg(eRegStack + i - 1)), std::to_string(i));
    for (int i = 8; i >= 1; --i) {
        RestoreRegister(c, eRegY);
        EXPECT_EQ(Value(c.reg(eRegY)), std::to_string(i));
    }
    EXPECT_EQ(c.giSaveDepth, 0);
    EXPECT_EQ(c.giMaxSaveDepth, 8);
}

TEST_F(Primitives, RestoreFromAnEmptyStackRaisesError8) {
    ExpectError(kErrStack, [&] { RestoreRegister(c, eRegX); });
    EXPECT_EQ(c.giSaveDepth, 0);
}

TEST_F(Primitives, GreatestSaveDepthIsRemembered) {
    SaveRegister(c, eRegX);
    SaveRegister(c, eRegX);
    SaveRegister(c, eRegX);
    RestoreRegister(c, eRegX);
    RestoreRegister(c, eRegX);
    SaveRegister(c, eRegX);
    EXPECT_EQ(c.giSaveDepth, 2);
    EXPECT_EQ(c.giMaxSaveDepth, 3);
}

// ---- comparisons ----

struct CompareCase {
    const char* x;
    const char* y;
    int expected;
};

TEST_F(Primitives, CompareXYWorksOnTheStackAndLeavesXAndY) {
    const CompareCase cases[] = {
        {"200000000000@76", "002000000000@74", 0},  // 2 against 2 held with leading zeros
        {"300000000000@76", "200000000000@76", 1},
        {"200000000000@76", "300000000000@76", 255},
        {"-300000000000@76", "200000000000@76", 255},
        {"200000000000@76", "-300000000000@76", 1},
        {"-200000000000@76", "-300000000000@76", 1},
        {"000000000000@76", "-100000000000@80", 1},
        {"-000000000000@70", "000000000000@76", 0},
        {"100000000000@96", "000000000000@76", 1},    // 1e-20 against 0
        {"100000000000@64", "999999999999@65", 1},    // 1e12 against 999999999999
        {"100000000000@76", "100000000001@76", 255},  // differs in the last digit
        {"999999999999@77", "100000000000@76", 255},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.x) + " vs " + row.y);
        Put(eRegX, Reg(row.x, kUnitInch | 1));
        Put(eRegY, Reg(row.y));
        const Register x = c.reg(eRegX);
        const Register y = c.reg(eRegY);
        EXPECT_EQ(CompareXY(c), row.expected);
        EXPECT_EQ(c.reg(eRegX), x);
        EXPECT_EQ(c.reg(eRegY), y);
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

TEST_F(Primitives, CompareMagnitude) {
    const struct {
        const char* x;
        const char* y;
        int expected;
        const char* xAfter;
        const char* yAfter;
    } cases[] = {
        {"500000000000@74", "000000000000@80", 1, "500000000000@74",
         "000000000000@74"},  // zero Y takes X's decimal
        {"000000000000@79", "500000000000@74", -1, "000000000000@74", "500000000000@74"},  // zero X takes Y's
        {"000000000000@79", "-000000000000@70", 0, "000000000000@79", "000000000000@79"},
        {"005000000000@74", "500000000000@76", 0, "500000000000@76", "500000000000@76"},  // normalised first
        {"-700000000000@76", "500000000000@76", 1, "-700000000000@76", "500000000000@76"},
        {"500000000000@77", "600000000000@77", -1, "500000000000@77", "600000000000@77"},
        {"100000000000@75", "999999999999@76", 1, "100000000000@75", "999999999999@76"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.x) + " vs " + row.y);
        Put(eRegX, Reg(row.x));
        Put(eRegY, Reg(row.y));
        EXPECT_EQ(CompareMagnitude(c), row.expected);
        EXPECT_EQ(FormOf(eRegX), row.xAfter);
        EXPECT_EQ(FormOf(eRegY), row.yAfter);
    }
}

TEST_F(Primitives, RelationsOfXAgainstARegisterKeepY) {
    const struct {
        const char* x;
        const char* r;
        bool eq, ne, lt, le, gt, ge;
    } cases[] = {
        {"2", "5", false, true, true, true, false, false},
        {"5", "5", true, false, false, true, false, true},
        {"7", "5", false, true, false, false, true, true},
        {"-7", "-5", false, true, true, true, false, false},
        {"0", "-0.5", false, true, false, false, true, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.x) + " vs " + row.r);
        Put(eRegX, Num(row.x));
        Put(kR, Num(row.r));
        Put(eRegY, Num("9", kUnitInch | 1));
        const Register y = c.reg(eRegY);
        EXPECT_EQ(Equal(c, kR), row.eq);
        EXPECT_EQ(NotEqual(c, kR), row.ne);
        EXPECT_EQ(Less(c, kR), row.lt);
        EXPECT_EQ(LessOrEqual(c, kR), row.le);
        EXPECT_EQ(Greater(c, kR), row.gt);
        EXPECT_EQ(GreaterOrEqual(c, kR), row.ge);
        EXPECT_EQ(c.reg(eRegY), y);
        EXPECT_EQ(Value(c.reg(eRegX)), Value(Num(row.x)));
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

// ---- shifts and forms ----

TEST_F(Primitives, ShiftsMoveDigitsAndTheDecimal) {
    Put(kR, Reg("012345678901@75"));
    ShiftLeft(c, kR);
    EXPECT_EQ(FormOf(kR), "123456789010@76");
    EXPECT_FALSE(ShiftRight(c, kR));
    EXPECT_EQ(FormOf(kR), "012345678901@75");
    ShiftLeft(c, kR, '7');
    EXPECT_EQ(FormOf(kR), "123456789017@76");

    Put(kR, Reg("-000000000001@70"));
    EXPECT_TRUE(ShiftRight(c, kR));
    EXPECT_EQ(FormOf(kR), "000000000000@76");  // shifted to zero: zero form

    Put(eRegX, Reg("250000000000@76"));
    Times10(c);
    EXPECT_EQ(FormOf(eRegX), "250000000000@75");
    Div10(c);
    Div10(c);
    EXPECT_EQ(FormOf(eRegX), "250000000000@77");
}

TEST_F(Primitives, NormaliseRemovesLeadingZerosUpToDecimal88) {
    const ParseCase cases[] = {
        {"000123000000@76", "123000000000@79"},
        {"000000000001@85", "000000001000@88"},  // stops at 88 with zeros left in front
        {"000000000001@90", "000000000001@90"},
        {"-000000000000@80", "000000000000@76"},
        {"500000000000@60", "500000000000@60"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        Put(kR, Reg(row.text));
        Normalise(c, kR);
        EXPECT_EQ(FormOf(kR), row.form);
    }
}

TEST_F(Primitives, FixedFormPutsTheUnitsDigitFirst) {
    const ParseCase cases[] = {
        {"002000000000@74", "200000000000@76"},
        {"500000000000@77", "050000000000@76"},  // 0.5
        {"123000000000@79", "000123000000@76"},  // 0.00123
        {"000000000000@74", "000000000000@76"},
        {"050000000000@76", "050000000000@76"},
        {"000000000001@76", "000000000001@76"},
        {"000001000000@70", "100000000000@75"},  // 10 held with leading zeros
        {"120000000000@75", "120000000000@75"},
        {"100000000000@91", "000000000000@76"},  // 1e-15 shifts out entirely
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        Put(eRegX, Reg(row.text));
        FixedForm(c);
        EXPECT_EQ(FormOf(eRegX), row.form);
    }
}

TEST_F(Primitives, IntegerPartTruncatesTowardZero) {
    const ParseCase cases[] = {
        {"-375000000000@76", "-300000000000@76"},  // -3.75
        {"900000000000@77", "000000000000@76"},    // 0.9
        {"-900000000000@77", "000000000000@76"},
        {"123456789012@65", "123456789012@65"},  // twelve integer digits
        {"123456789012@60", "123456789012@60"},  // seventeen integer digits
        {"123456789012@70", "123456700000@70"},
        {"003750000000@74", "003000000000@74"},  // 3.75 with leading zeros
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        Put(eRegX, Reg(row.text, kUnitInch | 1));
        IntegerPart(c);
        EXPECT_EQ(FormOf(eRegX), row.form);
        EXPECT_EQ(UnitCode(c, eRegX), kUnitInch | 1);
    }
}

TEST_F(Primitives, IsInteger) {
    const struct {
        const char* form;
        bool integer;
    } cases[] = {
        {"300000000000@76", true},  {"350000000000@76", false}, {"000000000000@76", true},
        {"500000000000@77", false}, {"000000000000@80", true},  {"100000000001@60", true},
        {"003000000000@74", true},  {"123456789012@65", true},  {"123456789012@66", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.form);
        Put(kR, Reg(row.form));
        EXPECT_EQ(IsInteger(c, kR), row.integer);
    }
}

TEST_F(Primitives, AlignDecimalReportsLostDigits) {
    const struct {
        const char* from;
        int target;
        const char* to;
        bool kept;
    } cases[] = {
        {"500000000000@76", 74, "005000000000@74", true}, {"123000000000@74", 76, "300000000000@76", false},
        {"000500000000@76", 78, "050000000000@78", true}, {"000000000000@76", 72, "000000000000@72", true},
        {"100000000000@80", 66, "000000000000@66", true},  // shifted out: a zero at the target
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.from);
        Put(kR, Reg(row.from));
        EXPECT_EQ(AlignDecimal(c, kR, row.target), row.kept);
        EXPECT_EQ(FormOf(kR), row.to);
    }
}

// ---- conversions to and from small integers ----

TEST_F(Primitives, ToSmallInteger) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {{"99.9", 99}, {"7", 7}, {"0.5", 0}, {"0", 0}, {"-12.5", 12}, {"10", 10}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.value);
        Put(eRegX, Num(row.value));
        EXPECT_EQ(ToSmallInteger(c), row.expected);
    }
    Put(eRegX, Num("99.9"));
    ToSmallInteger(c);
    EXPECT_EQ(FormOf(eRegX), "990000000000@75");
}

TEST_F(Primitives, ToSmallIntegerOf100RaisesMath) {
    for (const char* value : {"100", "100.5", "12345"}) {
        SCOPED_TRACE(value);
        Put(eRegX, Num(value));
        ExpectError(kErrMath, [&] { ToSmallInteger(c); });
    }
}

TEST_F(Primitives, ToInt16TakesTheMagnitudeOfAnInteger) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {{"12345", 12345}, {"7", 7}, {"-42", 42}, {"0", 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.value);
        Put(kR, Num(row.value));
        ToInt16(c, kR, 1);
        EXPECT_EQ(c.gaiCursor[1], row.expected);
        EXPECT_EQ(Value(c.reg(kR)), Value(Num(row.value)));
    }
    Put(kR, Num("2.5"));
    ExpectError(kErrMath, [&] { ToInt16(c, kR, 1); });
}

TEST_F(Primitives, ToByte) {
    const struct {
        const char* form;
        int expected;
    } cases[] = {
        {"255000000000@74", 255}, {"000000000000@76", 0}, {"-000000000000@76", 0}, {"300000000000@76", 3}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.form);
        Put(kR, Reg(row.form));
        EXPECT_EQ(ToByte(c, kR), row.expected);
    }
    for (const char* bad : {"-1", "1.5", "-0.5"}) {
        SCOPED_TRACE(bad);
        Put(kR, Num(bad));
        ExpectError(kErrMath, [&] { ToByte(c, kR); });
    }
}

TEST_F(Primitives, FromInt16AndFromByte) {
    CursorSet(c, 2, 42);
    FromInt16(c, kR, 2);
    EXPECT_EQ(FormOf(kR), "000420000000@72");
    CursorSet(c, 2, 0);
    FromInt16(c, kR, 2);
    EXPECT_EQ(FormOf(kR), "000000000000@72");

    const struct {
        int n;
        const char* form;
    } cases[] = {
        {7, "700000000000@76"}, {40, "400000000000@75"}, {255, "255000000000@74"}, {0, "000000000000@76"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.n);
        Put(eRegX, Num("-5"));
        FromByte(c, row.n);
        EXPECT_EQ(FormOf(eRegX), row.form);
    }
}

// ---- cursors ----

TEST_F(Primitives, CursorMidpointRoundsHalvesToEven) {
    const struct {
        int low, high, middle;
    } cases[] = {{0, 3, 2}, {0, 1, 0}, {1, 2, 2}, {2, 3, 2}, {0, 4, 2}, {5, 10, 8}, {-3, 0, -2}, {-1, 0, 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.low) + ".." + std::to_string(row.high));
        CursorSet(c, 0, row.low);
        CursorSet(c, 1, row.high);
        CursorMidpoint(c);
        EXPECT_EQ(c.gaiCursor[2], row.middle);
    }
}

TEST_F(Primitives, CursorArithmeticAndComparisons) {
    CursorSet(c, 0, 5);
    EXPECT_EQ(CursorCompare(c, 0, 3), -1);
    EXPECT_EQ(CursorCompare(c, 0, 5), 0);
    EXPECT_EQ(CursorCompare(c, 0, 7), 1);
    CursorCopy(c, 0, 1);
    CursorAdd(c, 1, 1);
    EXPECT_EQ(c.gaiCursor[1], 6);
    EXPECT_TRUE(CursorAdjacent(c));
    EXPECT_EQ(CursorCompareCursor(c, 1, 0), 1);
    EXPECT_EQ(CursorCompareCursor(c, 0, 1), -1);
    CursorAdd(c, 1, -3);
    EXPECT_EQ(c.gaiCursor[1], 3);
    EXPECT_FALSE(CursorAdjacent(c));
}

// ---- readable register text ----

TEST_F(Primitives, DebugTextLayout) {
    const struct {
        const char* form;
        std::uint8_t unit;
        int r;
        const char* text;
    } cases[] = {
        {"100000000000@76", 0, kR, "1.00000000000 "},
        {"-500000000000@77", 0, kR, "-0.500000000000 "},
        {"123000000000@79", 0, kR, "0.00123000000000 "},
        {"999999999999@65", 0, kR, "999999999999. "},
        {"100000000000@64", 0, kR, "1000000000000. "},
        {"-000000000000@76", 0, kR, "0.00000000000 "},
        {"300000000000@75", kUnitInch | 1, kR, "30.0000000000 INCH"},
        {"200000000000@76", kUnitCentimetre | 2, kR, "2.00000000000 SQ CMETER"},
        {"700000000000@76", kUnitInch | 3, kR, "7.00000000000 CU INCH"},
        {"240000000000@75", kUnitFeet | 1, kR, "24.0000000000 (2.00000000000) FEET"},
        {"130000000000@75", kUnitFeet | 1, kR, "13.0000000000 (1.08333333333) FEET"},
        {"-288000000000@74", kUnitFeet | 2, kR, "-288.000000000 (-2.00000000000) SQ FEET"},
        {"172800000000@73", kUnitDecimalFeet | 3, kR, "1728.00000000 (1.00000000000) CU (DEC.) FEET"},
        {"000000000000@76", kUnitFractionFeet | 1, kR, "0.00000000000 (0.00000000000) (FRAC.) FEET"},
        {"500000000000@76", kUnitPound, kR, "5.00000000000 LB5  "},
        {"450000000000@75", kUnitDegrees, kR, "45.0000000000 "},
        {"490000000000@74", kUnitPoundPerCubicFoot, eWeightPerCubic, "490.000000000 "},
        {"490000000000@74", kUnitInch | 3, eWeightPerCubic, "490.000000000 "},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.form);
        Put(row.r, Reg(row.form, row.unit));
        EXPECT_EQ(DebugText(c, row.r), row.text);
    }
}

TEST_F(Primitives, DebugTextUsesTheLocaleSeparator) {
    c.gcDecimalSeparator = ',';
    ParseText(c, kR, "1.5");
    EXPECT_EQ(c.reg(kR).debugText, "1,50000000000 ");
}

TEST_F(Primitives, DebugTextIsLeftAloneWhileUpdatingIsOff) {
    ParseText(c, kR, "5");
    c.gbUpdateDebug = false;
    ParseText(c, kR, "2");
    SetNegative(c, kR);
    EXPECT_EQ(c.reg(kR).debugText, "5.00000000000 ");
    c.gbUpdateDebug = true;
    SetPositive(c, kR);
    EXPECT_EQ(c.reg(kR).debugText, "2.00000000000 ");
}

// Every primitive that changes a register leaves its readable text current.
TEST_F(Primitives, EveryChangeRebuildsTheDebugText) {
    const std::vector<std::pair<const char*, std::function<void(Calc&)>>> steps = {
        {"ParseText", [](Calc& k) { ParseText(k, eRegX, "-12.5"); }},
        {"LoadConstant", [](Calc& k) { LoadConstant(k, eRegY, 0.25); }},
        {"SetZero", [](Calc& k) { SetZero(k, kR); }},
        {"ClearRegister", [](Calc& k) { ClearRegister(k, kR); }},
        {"ZeroForm", [](Calc& k) { ZeroForm(k, kR + 1); }},
        {"Negate", [](Calc& k) { Negate(k, eRegX); }},
        {"SetUnitCode", [](Calc& k) { SetUnitCode(k, eRegX, kUnitFeet | 1); }},
        {"CopySignAndUnit", [](Calc& k) { CopySignAndUnit(k, eRegY, eRegX); }},
        {"ShiftLeft", [](Calc& k) { ShiftLeft(k, kR + 2); }},
        {"ShiftRight", [](Calc& k) { ShiftRight(k, kR + 2); }},
        {"Normalise", [](Calc& k) { Normalise(k, kR + 2); }},
        {"Times10", [](Calc& k) { Times10(k); }},
        {"Div10", [](Calc& k) { Div10(k); }},
        {"FixedForm", [](Calc& k) { FixedForm(k); }},
        {"IntegerPart", [](Calc& k) { IntegerPart(k); }},
        {"AlignDecimal", [](Calc& k) { AlignDecimal(k, kR + 2, 70); }},
        {"CompareMagnitude", [](Calc& k) { CompareMagnitude(k); }},
        {"ToByte", [](Calc& k) { ToByte(k, kR + 3); }},
        {"FromInt16", [](Calc& k) { FromInt16(k, kR + 4, 0); }},
        {"FromByte", [](Calc& k) { FromByte(k, 12); }},
        {"Add", [](Calc& k) { Add(k); }},
        {"Subtract", [](Calc& k) { Subtract(k); }},
        {"Multiply", [](Calc& k) { Multiply(k); }},
        {"Divide", [](Calc& k) { Divide(k); }},
        {"Half", [](Calc& k) { Half(k); }},
    };
    Put(eRegX, Num("3", kUnitFeet | 1));
    Put(eRegY, Num("-0.75"));
    Put(kR + 1, Reg("-000000000000@80"));
    Put(kR + 2, Reg("000123400000@76"));
    Put(kR + 3, Reg("012000000000@74"));
    CursorSet(c, 0, 77);
    for (int r = 0; r < kRegisterCount; ++r) UpdateDebugText(c, r);
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step(c);
        for (int r = 0; r < kRegisterCount; ++r) {
            if (c.reg(r).debugText != DebugText(c, r)) ADD_FAILURE() << "register " << r << " text is stale";
        }
    }
}

}  // namespace
}  // namespace torvane
