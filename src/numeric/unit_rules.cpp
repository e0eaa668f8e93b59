// The dimension rules of the unit-aware operations: which operand takes which unit, when dimensions must
// match, and the unit of the result.
#include "numeric/arithmetic.h"
#include "numeric/primitives.h"
#include "numeric/units.h"

namespace torvane {

namespace {

// Inch forms count as one family, feet forms as another; every other unit is its own family.
std::uint8_t FamilyGroup(const Calc& c, int r) {
    if (InchFamily(c, r)) return kUnitInch;
    if (FeetFamily(c, r)) return kUnitFeet;
    return UnitOf(c, r);
}

// A weight counts as cubic.
int EffectiveDimension(const Calc& c, int r) {
    return IsWeight(c, r) ? 3 : DimensionOf(c, r);
}

// The unit of X after a product or quotient of dimension d: X's family with d, or a plain number for 0.
void SetResultDimension(Calc& c, int d) {
    SetUnit(c, eRegX, d == 0 ? std::uint8_t{kUnitNone} : static_cast<std::uint8_t>(UnitOf(c, eRegX) + d));
}

void AddOrSubtractWithUnits(Calc& c, bool subtract) {
    if (IsZero(c, eRegX)) {
        CopyUnitKeepSign(c, eRegX, eRegY);
    } else if (IsZero(c, eRegY)) {
        CopyUnitKeepSign(c, eRegY, eRegX);
    }
    if (UnitCode(c, eRegX) == kUnitFractionInch + 1 && UnitCode(c, eRegY) == kUnitFractionFeet + 1) {
        SetUnit(c, eRegX, kUnitFractionFeet + 1);
    }
    if (FamilyGroup(c, eRegX) != FamilyGroup(c, eRegY)) ConvertYToX(c);
    if (EffectiveDimension(c, eRegX) != EffectiveDimension(c, eRegY)) c.CalcError(kErrDim);
    if (subtract) {
        Subtract(c);
    } else {
        Add(c);
    }
}

}  // namespace

void RecordUnitMix(Calc& c) {
    if (DimensionOf(c, eRegX) == 0 || DimensionOf(c, eRegY) == 0) return;
    if (MetricFamily(c, eRegX) && MetricFamily(c, eRegY)) return;
    SetKeyFlags(c, kKeyUnitResult);
    if (FamilyGroup(c, eRegX) == FamilyGroup(c, eRegY)) SetKeyFlags(c, kKeySameUnits);
}

void SubtractWithUnits(Calc& c) {
    AddOrSubtractWithUnits(c, true);
}

void AddWithUnits(Calc& c) {
    AddOrSubtractWithUnits(c, false);
}

void AddMixedWithUnits(Calc& c) {
    RecordUnitMix(c);
    AddWithUnits(c);
}

void MultiplyWithUnits(Calc& c) {
    RecordUnitMix(c);
    if (IsExtended(c, eRegX) || IsExtended(c, eRegY)) {
        // Weights and angles only scale by a plain number.
        if (IsPlain(c, eRegY)) {
            Multiply(c);
        } else if (IsPlain(c, eRegX)) {
            const std::uint8_t unit = UnitCode(c, eRegY);
            Multiply(c);
            SetUnit(c, eRegX, unit);
        } else {
            c.CalcError(kErrDim);
        }
        return;
    }
    if (IsPlain(c, eRegX)) SetUnit(c, eRegX, UnitOf(c, eRegY));
    ConvertYToX(c);
    const int d = DimensionOf(c, eRegX) + DimensionOf(c, eRegY);
    if (d > 3) c.CalcError(kErrDim);
    Multiply(c);
    SetResultDimension(c, d);
}

void SquareWithUnits(Calc& c) {
    Copy(c, eRegY, eRegX);
    MultiplyWithUnits(c);
}

void DivideWithUnits(Calc& c) {
    RecordUnitMix(c);
    int dx = DimensionOf(c, eRegX);
    int dy = DimensionOf(c, eRegY);
    if (IsExtended(c, eRegX) || IsExtended(c, eRegY)) {
        if (IsPlain(c, eRegY)) {
            Divide(c);
            return;
        }
        if (IsAngle(c, eRegX) && IsAngle(c, eRegY)) {
            Divide(c);
            SetUnit(c, eRegX, kUnitNone);
            return;
        }
        if (IsAngle(c, eRegX) || IsAngle(c, eRegY)) c.CalcError(kErrDim);
        if (IsWeight(c, eRegX)) {
            // Into Y's weight unit, or through the density into a volume of Y's family.
            ConvertX(c, UnitOf(c, eRegY));
            dx = 3;
        } else if (dx == 0) {
            c.CalcError(kErrDim);
        }
        dy = EffectiveDimension(c, eRegY);
    }
    if (dx < dy) c.CalcError(kErrDim);
    ConvertYToX(c);
    Divide(c);
    SetResultDimension(c, dx - dy);
}

void UnitOperate(Calc& c, int code) {
    switch (code) {
        case kOpSubtract:
            SubtractWithUnits(c);
            break;
        case kOpAdd:
            AddWithUnits(c);
            break;
        case kOpDivide:
            DivideWithUnits(c);
            break;
        case kOpMultiply:
            MultiplyWithUnits(c);
            break;
        case kOpAddMixed:
            AddMixedWithUnits(c);
            break;
        case kOpSquare:
            SquareWithUnits(c);
            break;
        default:
            Operate(c, code);
            break;
    }
}

}  // namespace torvane
