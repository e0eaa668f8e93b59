#include "numeric/arithmetic.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "numeric/primitives.h"
#include "numeric/register_text.h"
#include "numeric/scientific.h"
#include "numeric/unit_table.h"

namespace torvane {
namespace {

using test::Form;
using test::Num;
using test::Reg;
using test::Value;

// "dddddddddddd@dec" forms are taken exactly, anything else as a decimal number.
Register Any(const char* text) {
    return std::string(text).find('@') != std::string::npos ? Reg(text) : Num(text);
}

class Arithmetic : public ::testing::Test {
  protected:
    Arithmetic() { LoadScientificConstants(c); }

    Calc c;

    void SetXY(const char* x, const char* y) {
        c.reg(eRegX) = Any(x);
        c.reg(eRegY) = Any(y);
    }
    std::string X() const { return Form(c.reg(eRegX)); }
    std::string Y() const { return Form(c.reg(eRegY)); }

    template <class F>
    void ExpectError(int kind, F&& f) {
        test::ExpectCalcError(kind, std::forward<F>(f));
    }
};

struct RawCase {
    const char* x;
    const char* y;
    const char* result;  // X afterwards
    const char* yAfter;  // Y afterwards
};

void RunTable(Calc& c, void (*op)(Calc&), const RawCase* begin, const RawCase* end) {
    for (const RawCase* row = begin; row != end; ++row) {
        SCOPED_TRACE(std::string(row->x) + " , " + row->y);
        c.reg(eRegX) = Any(row->x);
        c.reg(eRegY) = Any(row->y);
        op(c);
        EXPECT_EQ(Form(c.reg(eRegX)), row->result);
        EXPECT_EQ(Form(c.reg(eRegY)), row->yAfter);
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

TEST_F(Arithmetic, AddAlignsAndCarries) {
    const RawCase cases[] = {
        {"0.1", "0.2", "300000000000@77", "200000000000@77"},
        {"999999999999", "1", "100000000000@64", "000000000001@65"},  // thirteen integer digits
        {"5", "-8", "-300000000000@76", "-800000000000@76"},
        {"1", "0.0000000000199", "100000000001@76", "000000000001@76"},  // Y cut at X's last digit
        {"0.25", "100", "100250000000@74", "100000000000@74"},           // X is the smaller one
        {"-000000000000@80", "0", "000000000000@76", "000000000000@76"},
        {"-2.5", "-2.5", "-500000000000@76", "-250000000000@76"},
        {"5", "5", "100000000000@75", "500000000000@76"},
        {"002000000000@74", "3", "500000000000@76", "300000000000@76"},
    };
    RunTable(c, Add, std::begin(cases), std::end(cases));
}

TEST_F(Arithmetic, SubtractBorrowsAndKeepsLeadingZeros) {
    const RawCase cases[] = {
        {"5", "8", "-300000000000@76", "800000000000@76"},
        {"-5", "-8", "300000000000@76", "-800000000000@76"},
        {"1.00000000001", "1", "000000000001@76", "100000000000@76"},
        {"0", "5", "-500000000000@76", "500000000000@76"},
        {"3", "3", "000000000000@76", "300000000000@76"},
        {"-2", "-2", "000000000000@76", "-200000000000@76"},
        {"0.25", "100", "-099750000000@74", "100000000000@74"},
        {"5", "-8", "130000000000@75", "-800000000000@76"},
        {"1", "0.0000000000001", "100000000000@76", "000000000000@76"},
        {"1", "0.00000000001", "099999999999@76", "000000000001@76"},
    };
    RunTable(c, Subtract, std::begin(cases), std::end(cases));
}

TEST_F(Arithmetic, MultiplyTruncatesTheProduct) {
    const RawCase cases[] = {
        {"123456789012", "10", "123456789012@64", "100000000000@75"},
        {"0", "-5", "000000000000@76", "-500000000000@76"},
        {"-0.5", "4", "-200000000000@76", "400000000000@76"},
        {"999999999999", "999999999999", "999999999998@53", "999999999999@65"},
        {"1.5", "1.5", "225000000000@76", "150000000000@76"},
        {"3", "002000000000@74", "600000000000@76", "200000000000@76"},  // Y normalised
        {"3", "0.333333333333", "999999999999@77", "333333333333@77"},
        {"-2", "-3", "600000000000@76", "-300000000000@76"},
        {"0.000123456789012", "0.000123456789012", "152415787531@84", "123456789012@80"},  // ...531|53 cut
        // 1e-52: the smallest
        {"100000000000@102", "100000000000@102", "100000000000@128", "100000000000@102"},
        {"100000000000@102", "100000000000@103", "000000000000@76", "100000000000@103"},  // below it: zero
    };
    RunTable(c, Multiply, std::begin(cases), std::end(cases));
}

TEST_F(Arithmetic, DivideTruncatesTheQuotient) {
    const RawCase cases[] = {
        {"1", "3", "333333333333@77", "300000000000@76"},
        {"2", "3", "666666666666@77", "300000000000@76"},
        {"6", "3", "200000000000@76", "300000000000@76"},
        {"-7", "2", "-350000000000@76", "200000000000@76"},
        {"-6", "-3", "200000000000@76", "-300000000000@76"},
        {"1", "7", "142857142857@77", "700000000000@76"},
        {"100", "8", "125000000000@75", "800000000000@76"},
        {"0", "5", "000000000000@76", "500000000000@76"},
        {"1e-20", "1e20", "100000000000@116", "100000000000@56"},
        {"000000000001@88", "1", "100000000000@99", "100000000000@76"},  // dividend stuck at decimal 88
        {"1", "000000000001@88", "100000000000@53", "000000000001@88"},  // divisor stuck at decimal 88
        // 1e-51 / 10: the smallest
        {"100000000000@127", "100000000000@75", "100000000000@128", "100000000000@75"},
        {"100000000000@127", "100000000000@74", "000000000000@76", "100000000000@74"},  // 1e-51 / 100: zero
    };
    RunTable(c, Divide, std::begin(cases), std::end(cases));
}

// Decimal 0 holds the largest magnitudes (just below 10^77); a result beyond them is the math error, never a
// wrapped or clamped number.
TEST_F(Arithmetic, ResultsBeyondTheLargestMagnitudeRaiseMath) {
    const struct {
        const char* name;
        void (*op)(Calc&);
        const char* x;
        const char* y;
    } cases[] = {
        {"product of 10^40 and 10^40", Multiply, "100000000000@36", "100000000000@36"},
        {"square of 99999999^8", Multiply, "999999920000@13", "999999920000@13"},
        {"quotient of 10^70 by 10^-10", Divide, "100000000000@6", "100000000000@86"},
        {"sum carrying past the first digit", Add, "999999999999@0", "000000000001@0"},
        {"difference of opposite signs", Subtract, "999999999999@0", "-000000000001@0"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        SetXY(k.x, k.y);
        ExpectError(kErrMath, [&] { k.op(c); });
    }
    SetXY("100000000000@38", "100000000000@38");  // 10^38 x 10^38 = 10^76 fits
    Multiply(c);
    EXPECT_EQ(X(), "100000000000@0");
    SetXY("999999999999@1", "000000000001@1");  // a carry into decimal 0 fits
    Add(c);
    EXPECT_EQ(X(), "100000000000@0");
}

TEST_F(Arithmetic, DivideBuildsTheQuotientInItsRegister) {
    SetXY("1", "3");
    Divide(c);
    EXPECT_EQ(Form(c.reg(eRegQuotient)), "333333333333@77");
}

TEST_F(Arithmetic, DivideByAnyZeroRaisesMath) {
    for (const char* zero : {"000000000000@90", "-000000000000@76", "000000000000@40"}) {
        SCOPED_TRACE(zero);
        SetXY("5", zero);
        ExpectError(kErrMath, [&] { Divide(c); });
    }
}

TEST_F(Arithmetic, RawOperationsKeepXsUnitAndOperator) {
    for (auto op : {Add, Subtract, Multiply, Divide}) {
        c.reg(eRegX) = Num("5", kUnitInch | 1);
        c.reg(eRegX).flags2 = 0x21;
        c.reg(eRegY) = Num("8", kUnitMillimetre | 2);
        c.reg(eRegY).flags2 = 0x43;
        op(c);
        EXPECT_EQ(UnitCode(c, eRegX), kUnitInch | 1);
        EXPECT_EQ(c.reg(eRegX).flags2, 0x21);
        EXPECT_EQ(UnitCode(c, eRegY), kUnitMillimetre | 2);
        EXPECT_EQ(c.reg(eRegY).flags2, 0x43);
    }
}

TEST_F(Arithmetic, AddSignedDoubleAndHalf) {
    const struct {
        void (*op)(Calc&);
        const char* x;
        const char* y;
        const char* result;
    } cases[] = {
        {AddSigned, "-2", "3", "-500000000000@76"}, {AddSigned, "2", "-3", "500000000000@76"},
        {AddSigned, "0", "-3", "300000000000@76"},  {Double, "2.5", "9", "500000000000@76"},
        {Half, "7", "9", "350000000000@76"},        {Half, "1", "9", "500000000000@77"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.x) + " , " + row.y);
        SetXY(row.x, row.y);
        row.op(c);
        EXPECT_EQ(X(), row.result);
    }
}

TEST_F(Arithmetic, RoundStepRoundsAtTheScale) {
    const struct {
        const char* value;
        const char* scale;
        const char* halfStep;
        const char* rounded;
    } cases[] = {
        {"2.345", "100", "0.005", "2.35"},
        {"2.344", "100", "0.005", "2.34"},
        {"2.5", "1", "0.5", "3"},
        {"2.4999", "1", "0.5", "2"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.value);
        c.reg(eRegX) = Num(row.scale);
        SaveRegister(c, eRegX);
        SetXY(row.value, row.halfStep);
        RoundStep(c);
        EXPECT_EQ(Value(c.reg(eRegX)), row.rounded);
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

// ---- the dispatcher ----

TEST_F(Arithmetic, TwoOperandCodes) {
    const struct {
        int code;
        const char* result;
    } cases[] = {
        {kOpSubtract, "3"},    {kOpAdd, "7"},          {kOpDivide, "2.5"},
        {kOpMultiply, "10"},   {kOpRawSubtract, "3"},  {kOpRawAdd, "7"},
        {kOpRawDivide, "2.5"}, {kOpRawMultiply, "10"}, {kOpAddMixed, "7"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.code);
        SetXY("5", "2");
        Operate(c, row.code);
        EXPECT_EQ(Value(c.reg(eRegX)), row.result);
    }
}

TEST_F(Arithmetic, SquaresAndHypotenuseCodes) {
    const struct {
        int code;
        const char* x;
        const char* y;
        const char* result;
    } cases[] = {
        {kOpSquare, "7", "0", "49"},
        {kOpSquare, "-3", "0", "9"},
        {kOpReciprocal, "4", "0", "0.25"},
        {kOpSumSquares, "3", "4", "25"},
        {kOpDiffSquares, "5", "3", "16"},
        {kOpDiffSquares, "3", "5", "-16"},
        {kOpLegOrZero, "3", "4", "0"},
        // a difference below 0.0001 in magnitude
        {kOpLeg, "3", "3.00001", "0"},
        // exactly -0.0001
        {kOpLeg, "0", "0.01", "0"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.code) + ": " + row.x + " , " + row.y);
        SetXY(row.x, row.y);
        Operate(c, row.code);
        EXPECT_EQ(Value(c.reg(eRegX)), row.result);
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

// The root codes end in the square root of the combined squares.
TEST_F(Arithmetic, RootCodesTakeTheSquareRootOfTheSquares) {
    const struct {
        int code;
        const char* x;
        const char* y;
        const char* radicand;
    } cases[] = {
        {kOpHypot, "3", "4", "25"},   {kOpLeg, "5", "3", "16"},     {kOpLegOrZero, "5", "4", "9"},
        {kOpHypotOne, "0", "9", "1"}, {kOpHypotOne, "2", "9", "5"}, {kOpLeg, "3", "2.99999", "0.0000599999"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.code) + ": " + row.x + " , " + row.y);
        Calc direct;
        LoadScientificConstants(direct);
        direct.reg(eRegX) = Num(row.radicand);
        SquareRoot(direct);
        SetXY(row.x, row.y);
        Operate(c, row.code);
        EXPECT_EQ(X(), Form(direct.reg(eRegX)));
        EXPECT_EQ(c.giSaveDepth, 0);
    }
}

TEST_F(Arithmetic, SquareLeavesTheOperandInY) {
    SetXY("7", "0");
    Operate(c, kOpSquare);
    EXPECT_EQ(Value(c.reg(eRegY)), "7");
}

TEST_F(Arithmetic, LegOfANegativeDifferenceRaisesMath) {
    const struct {
        const char* x;
        const char* y;
    } cases[] = {{"3", "4"}, {"0", "0.0101"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.x) + " , " + row.y);
        SetXY(row.x, row.y);
        ExpectError(kErrMath, [&] { Operate(c, kOpLeg); });
    }
    SetXY("0", "5");
    ExpectError(kErrMath, [&] { Operate(c, kOpReciprocal); });
}

// The function codes hand X (and Y) to the scientific functions unchanged.
TEST_F(Arithmetic, FunctionCodesReachTheScientificFunctions) {
    const struct {
        int code;
        void (*direct)(Calc&);
        const char* x;
        const char* y;
    } cases[] = {
        {kOpRoot, Root, "27", "3"},
        {kOpPower, Power, "2", "10"},
        {kOpSquareRoot, SquareRoot, "2", "0"},
        {kOpSine, [](Calc& k) { TrigFunction(k, 0); }, "30", "0"},
        {kOpCosine, [](Calc& k) { TrigFunction(k, 1); }, "60", "0"},
        {kOpTangent, [](Calc& k) { TrigFunction(k, 2); }, "45", "0"},
        {kOpArcSine, [](Calc& k) { TrigFunction(k, 3); }, "0.5", "0"},
        {kOpArcCosine, [](Calc& k) { TrigFunction(k, 4); }, "0.5", "0"},
        {kOpArcTangent, [](Calc& k) { TrigFunction(k, 5); }, "1", "0"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.code);
        Calc direct;
        LoadScientificConstants(direct);
        SetXY(row.x, row.y);
        direct.reg(eRegX) = c.reg(eRegX);
        direct.reg(eRegY) = c.reg(eRegY);
        Operate(c, row.code);
        row.direct(direct);
        EXPECT_EQ(Form(c.reg(eRegX)), Form(direct.reg(eRegX)));
        EXPECT_EQ(c.reg(eRegX).flags, direct.reg(eRegX).flags);
    }
    SetXY("0.5", "0");
    Operate(c, kOpArcSine);
    EXPECT_EQ(UnitCode(c, eRegX), kUnitDegrees);
}

TEST_F(Arithmetic, CodesWithoutAnOperationChangeNothing) {
    for (int code : {4, int{kOpEquals}, 7, 20, 21, int{kOpNone}}) {
        SCOPED_TRACE(code);
        SetXY("5", "2");
        const Register x = c.reg(eRegX);
        const Register y = c.reg(eRegY);
        Operate(c, code);
        EXPECT_EQ(c.reg(eRegX), x);
        EXPECT_EQ(c.reg(eRegY), y);
    }
}

// ---- operations on other registers ----

constexpr int kA = 40;
constexpr int kB = 41;

TEST_F(Arithmetic, OperateOnLoadsTheOperands) {
    c.reg(kA) = Num("9");
    c.reg(kB) = Num("2");
    OperateOn(c, kA, kB, kOpRawSubtract);
    EXPECT_EQ(Value(c.reg(eRegX)), "7");
    EXPECT_EQ(Value(c.reg(kA)), "9");
    EXPECT_EQ(Value(c.reg(kB)), "2");

    SetXY("2", "5");
    OperateOn(c, eRegY, eRegX, kOpRawSubtract);  // X and Y trade places
    EXPECT_EQ(Value(c.reg(eRegX)), "3");

    SetXY("2", "5");
    OperateOn(c, kA, eRegX, kOpRawSubtract);  // 9 - 2
    EXPECT_EQ(Value(c.reg(eRegX)), "7");
    EXPECT_EQ(c.giSaveDepth, 0);
}

TEST_F(Arithmetic, OperateOnModifiersGiveAPlainOperandTheOtherUnit) {
    const struct {
        int modifiers;
        std::uint8_t unitA, unitB;
        std::uint8_t afterA, afterB;  // units of the registers afterwards
        std::uint8_t resultUnit;
        const char* valueB;  // b afterwards: a plain 3 that takes a feet unit is held as 36 inches
        const char* sum;
    } cases[] = {
        {0, 0, kUnitInch | 1, 0, kUnitInch | 1, 0, "3", "1"},
        {kOpXTakesYUnit, 0, kUnitInch | 1, kUnitInch | 1, kUnitInch | 1, kUnitInch | 1, "3", "1"},
        {kOpXTakesYUnit, kUnitMillimetre | 1, kUnitInch | 1, kUnitMillimetre | 1, kUnitInch | 1,
         kUnitMillimetre | 1, "3", "1"},
        {kOpYTakesXUnit, kUnitFeet | 1, 0, kUnitFeet | 1, kUnitFeet | 1, kUnitFeet | 1, "36", "34"},
        {kOpYTakesXUnit, 0, kUnitInch | 1, 0, kUnitInch | 1, 0, "3", "1"},
        {kOpXTakesYUnit | kOpYTakesXUnit, 0, kUnitCentimetre | 2, kUnitCentimetre | 2, kUnitCentimetre | 2,
         kUnitCentimetre | 2, "3", "1"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.modifiers);
        c.reg(kA) = Num("-2", row.unitA);
        c.reg(kB) = Num("3", row.unitB);
        OperateOn(c, kA, kB, row.modifiers | kOpRawAdd);
        EXPECT_EQ(Value(c.reg(eRegX)), row.sum);
        EXPECT_EQ(UnitCode(c, eRegX), row.resultUnit);
        EXPECT_EQ(c.reg(kA).flags, kSignBit | row.afterA);
        EXPECT_EQ(c.reg(kB).flags, row.afterB);
        EXPECT_EQ(Value(c.reg(kB)), row.valueB);
        EXPECT_EQ(Value(c.reg(kA)), "-2");
    }
}

TEST_F(Arithmetic, OperateOnMagnitudesClearsBothSigns) {
    c.reg(kA) = Num("-9");
    c.reg(kB) = Num("-2");
    OperateOnMagnitudes(c, kA, kB, kOpRawSubtract);
    EXPECT_EQ(Value(c.reg(eRegX)), "7");
    EXPECT_EQ(Value(c.reg(kA)), "-9");
    EXPECT_EQ(Value(c.reg(kB)), "-2");
}

}  // namespace
}  // namespace torvane
