// The operation dispatcher: operation codes on X and Y, composite operations and operations on other
// registers.
#include "numeric/arithmetic.h"
#include "numeric/primitives.h"
#include "numeric/scientific.h"
#include "numeric/units.h"

namespace torvane {

namespace {

// The unit-aware forms of the four operations: the dimension rules of the units.
void UnitSubtract(Calc& c) {
    SubtractWithUnits(c);
}
void UnitAdd(Calc& c) {
    AddWithUnits(c);
}
void UnitDivide(Calc& c) {
    DivideWithUnits(c);
}
void UnitMultiply(Calc& c) {
    MultiplyWithUnits(c);
}

// Add after recording the unit mix of the operands.
void UnitAddMixed(Calc& c) {
    AddMixedWithUnits(c);
}

// X squared with its unit.
void UnitSquare(Calc& c) {
    Copy(c, eRegY, eRegX);
    UnitMultiply(c);
}

// Y and then X squared, each on the save stack so that the other operand survives.
void SquareBoth(Calc& c) {
    SaveRegister(c, eRegX);
    Copy(c, eRegX, eRegY);
    UnitSquare(c);
    Copy(c, eRegY, eRegX);
    RestoreRegister(c, eRegX);
    SaveRegister(c, eRegY);
    UnitSquare(c);
    RestoreRegister(c, eRegY);
}

// |X| above 0.0001; Y is kept.
bool AboveTenThousandth(Calc& c) {
    SaveRegister(c, eRegY);
    static constexpr ParsedText kTenThousandth = ParseDecimal(".0001");
    LoadParsed(c, eRegY, kTenThousandth);
    const bool above = CompareMagnitude(c) == 1;
    RestoreRegister(c, eRegY);
    return above;
}

// The operands of OperateOn: X <- register a, Y <- register b, whichever of X and Y they are.
void LoadOperands(Calc& c, int a, int b) {
    if (a == eRegY && b == eRegX) {
        ExchangeXY(c);
    } else if (b == eRegX) {
        Copy(c, eRegY, eRegX);
        Copy(c, eRegX, a);
    } else {
        Copy(c, eRegX, a);
        Copy(c, eRegY, b);
    }
}

// With the modifier bits a plain operand takes the other's unit and is written back to its register.
void AdoptUnits(Calc& c, int a, int b, int code) {
    if ((code & kOpXTakesYUnit) != 0 && UnitCode(c, eRegX) == 0) {
        TakeUnitOf(c, eRegX, eRegY);
        Copy(c, a, eRegX);
    }
    if ((code & kOpYTakesXUnit) != 0 && UnitCode(c, eRegY) == 0) {
        TakeUnitOf(c, eRegY, eRegX);
        Copy(c, b, eRegY);
    }
}

}  // namespace

void Operate(Calc& c, int code) {
    switch (code) {
        case kOpSubtract:
            UnitSubtract(c);
            break;
        case kOpAdd:
            UnitAdd(c);
            break;
        case kOpDivide:
            UnitDivide(c);
            break;
        case kOpMultiply:
            UnitMultiply(c);
            break;
        case kOpHypotOne:
            UnitSquare(c);
            LoadSmall(c, eRegY, 1);
            UnitAdd(c);
            SquareRoot(c);
            break;
        case kOpReciprocal:
            Copy(c, eRegY, eRegX);
            LoadSmall(c, eRegX, 1);
            UnitDivide(c);
            break;
        case kOpHypot:
            Operate(c, kOpSumSquares);
            SquareRoot(c);
            break;
        case kOpLeg:
            Operate(c, kOpDiffSquares);
            if (IsNegative(c, eRegX)) {
                if (AboveTenThousandth(c)) c.CalcError(kErrMath);
                SetZero(c, eRegX);
            } else {
                SquareRoot(c);
            }
            break;
        case kOpSumSquares:
            SquareBoth(c);
            UnitAdd(c);
            break;
        case kOpRoot:
            Root(c);
            break;
        case kOpPower:
            Power(c);
            break;
        case kOpDiffSquares:
            SquareBoth(c);
            UnitSubtract(c);
            break;
        case kOpLegOrZero:
            Operate(c, kOpDiffSquares);
            if (IsNegative(c, eRegX)) {
                SetZero(c, eRegX);
            } else {
                SquareRoot(c);
            }
            break;
        case kOpRawSubtract:
            Subtract(c);
            break;
        case kOpRawAdd:
            Add(c);
            break;
        case kOpRawDivide:
            Divide(c);
            break;
        case kOpRawMultiply:
            Multiply(c);
            break;
        case kOpSine:
        case kOpCosine:
        case kOpTangent:
        case kOpArcSine:
        case kOpArcCosine:
        case kOpArcTangent:
            TrigFunction(c, code - kOpSine);
            break;
        case kOpAddMixed:
            UnitAddMixed(c);
            break;
        case kOpSquare:
            UnitSquare(c);
            break;
        case kOpSquareRoot:
            SquareRoot(c);
            break;
        default:
            // Equals, none and the chain's own codes combine nothing.
            break;
    }
}

void OperateOn(Calc& c, int a, int b, int code) {
    LoadOperands(c, a, b);
    AdoptUnits(c, a, b, code);
    Operate(c, code & kOpNone);
}

void OperateOnMagnitudes(Calc& c, int a, int b, int code) {
    LoadOperands(c, a, b);
    AdoptUnits(c, a, b, code);
    SetPositive(c, eRegX);
    SetPositive(c, eRegY);
    Operate(c, code & kOpNone);
}

}  // namespace torvane
