// The right-triangle solver on the unit-aware register arithmetic.
#include "numeric/triangle_solver.h"

#include "numeric/arithmetic.h"
#include "numeric/primitives.h"
#include "numeric/scientific.h"
#include "numeric/units.h"

namespace torvane {

namespace {

constexpr int kSides = 4;  // angle, adjacent, opposite, hypotenuse
constexpr int kAdopting = kOpXTakesYUnit | kOpYTakesXUnit;

// The working copy of triangle register r: a solve computes there and commits only when it has finished.
constexpr int Work(int r) {
    return r - eRegAngle + eRegSolverWork;
}

void SetSolved(Calc& c, int r) {
    switch (r) {
        case eRegAngle:
            c.gbAngleSolved = true;
            c.gbAnglePositive = false;
            c.gbAngleKeyed = false;
            break;
        case eRegAdjacent:
            c.gbAdjacentSolved = true;
            break;
        case eRegOpposite:
            c.gbOppositeSolved = true;
            break;
        default:
            c.gbHypotenuseSolved = true;
            break;
    }
}

// Working register of r <- operand a op operand b.
void Compute(Calc& c, int r, int a, int b, int code) {
    OperateOn(c, Work(a), Work(b), code);
    Copy(c, Work(r), eRegX);
}

// The quantities missing from the pair {a, b}, into the working copies; returns the registers computed as
// bits (1 << (r - eRegAngle)).
unsigned ComputeMissing(Calc& c, int a, int b) {
    const auto has = [&](int r) { return a == r || b == r; };
    if (has(eRegOpposite)) {
        if (has(eRegAdjacent)) {
            Compute(c, eRegHypotenuse, eRegOpposite, eRegAdjacent, kOpHypot | kAdopting);
        } else if (has(eRegHypotenuse)) {
            Compute(c, eRegAdjacent, eRegHypotenuse, eRegOpposite, kOpLeg | kAdopting);
        } else {
            Compute(c, eRegAdjacent, eRegOpposite, eRegAngle, kOpDivide);
            Compute(c, eRegHypotenuse, eRegOpposite, eRegAdjacent, kOpHypot | kAdopting);
            return 1u << (eRegAdjacent - eRegAngle) | 1u << (eRegHypotenuse - eRegAngle);
        }
        Compute(c, eRegAngle, eRegOpposite, eRegAdjacent, kOpDivide);
        const int other = has(eRegAdjacent) ? eRegHypotenuse : eRegAdjacent;
        return 1u << (other - eRegAngle) | 1u;
    }
    if (has(eRegAdjacent)) {
        if (has(eRegHypotenuse)) {
            Compute(c, eRegOpposite, eRegHypotenuse, eRegAdjacent, kOpLeg | kAdopting);
            Compute(c, eRegAngle, eRegOpposite, eRegAdjacent, kOpDivide);
            return 1u << (eRegOpposite - eRegAngle) | 1u;
        }
        Compute(c, eRegOpposite, eRegAdjacent, eRegAngle, kOpMultiply);
        Compute(c, eRegHypotenuse, eRegAdjacent, eRegOpposite, kOpHypot | kAdopting);
        return 1u << (eRegOpposite - eRegAngle) | 1u << (eRegHypotenuse - eRegAngle);
    }
    // Angle and hypotenuse: adjacent = hyp / sqrt(angle^2 + 1), opposite = adjacent x angle.
    Copy(c, eRegX, Work(eRegAngle));
    Operate(c, kOpSquare);
    LoadSmall(c, eRegY, 1);
    Operate(c, kOpAdd);
    Operate(c, kOpReciprocal);
    Operate(c, kOpSquareRoot);
    Copy(c, eRegY, Work(eRegHypotenuse));
    Operate(c, kOpMultiply);
    Copy(c, Work(eRegAdjacent), eRegX);
    Compute(c, eRegOpposite, eRegAdjacent, eRegAngle, kOpMultiply);
    return 1u << (eRegAdjacent - eRegAngle) | 1u << (eRegOpposite - eRegAngle);
}

// Marks register r as the newest known quantity.
void MarkKnown(Calc& c, int r) {
    KnownSides& known = c.gtKnownSides;
    known.bSolvePending = true;
    if (r == known.newest) return;
    if (r != known.previous) known.oldest = known.previous;
    known.previous = known.newest;
    known.newest = static_cast<std::int16_t>(r);
}

}  // namespace

void RecordSide(Calc& c, int r) {
    Copy(c, r, eRegX);
    MarkKnown(c, r);
}

void SolveTriangle(Calc& c, int r) {
    Copy(c, eRegX, r);
    KnownSides& known = c.gtKnownSides;
    if (!known.bSolvePending || r == known.newest) return;
    const int a = known.newest;
    const int b = r == known.previous ? known.oldest : known.previous;
    if (a == kNotKnown || b == kNotKnown) return;

    for (int i = 0; i < kSides; ++i) Copy(c, eRegSolverWork + i, eRegAngle + i);
    const unsigned computed = ComputeMissing(c, a, b);
    // Committed only now, so that a pair with no solution leaves every register as it was. The operations
    // may have given a plain known side the unit of the other; that is committed too.
    for (int i = 0; i < kSides; ++i) {
        Copy(c, eRegAngle + i, eRegSolverWork + i);
        if ((computed & (1u << i)) != 0) SetSolved(c, eRegAngle + i);
    }
    known.bSolvePending = false;
    Copy(c, eRegX, r);
}

void TriangleStep(Calc& c, int r, SideOrigin origin) {
    c.gbAngleSolved = false;
    c.gbAdjacentSolved = false;
    c.gbOppositeSolved = false;
    c.gbHypotenuseSolved = false;
    if (origin == SideOrigin::Keyed) {
        RecordSide(c, r);
    } else if (origin == SideOrigin::Plain) {
        SolveTriangle(c, r);
    }
}

void ResetTriangle(Calc& c) {
    c.gtKnownSides = KnownSides{};
    if (IsZero(c, eRegLastAngle)) return;
    // Register 14 carries the angle's unit; the solver's angle is a plain ratio. The display register is left
    // as it is: a reset shows what its caller put there.
    Copy(c, eRegAngle, eRegLastAngle);
    SetUnitCode(c, eRegAngle, kUnitNone);
    MarkKnown(c, eRegAngle);
}

void AngleToTangent(Calc& c) {
    SetUnitCode(c, eRegX, kUnitNone);
    TangentNoError(c);
    SetUnitCode(c, eRegX, kUnitNone);
}

void EnterAngle(Calc& c) {
    c.gbAnglePositive = IsPositive(c, eRegX);
    c.gbAngleKeyed = true;
    const std::uint8_t unit = UnitCode(c, eRegX);
    Copy(c, eRegTypedAngle, eRegX);
    SetUnitCode(c, eRegTypedAngle, kUnitDegrees);
    AngleToTangent(c);
    Copy(c, eRegLastAngle, eRegX);
    SetUnitCode(c, eRegLastAngle, unit);
    TriangleStep(c, eRegAngle, SideOrigin::Keyed);
}

void StoredAngle(Calc& c) {
    // The tangent alone cannot tell 200 degrees from 20, nor -120 from 60: an angle keyed in is kept as it
    // was typed (the start angle of a bolt circle may be any angle).
    if (c.gbAngleKeyed) {
        Copy(c, eRegX, eRegTypedAngle);
        return;
    }
    Copy(c, eRegX, eRegAngle);
    ArcTangent(c);
    if (c.gbAnglePositive && IsNegative(c, eRegX)) {
        LoadSmall(c, eRegY, 180);
        Add(c);
    }
    SetUnitCode(c, eRegX, kUnitDegrees);
}

void ComplementaryAngle(Calc& c) {
    StoredAngle(c);
    Copy(c, eRegY, eRegX);
    LoadSmall(c, eRegX, 90);
    Subtract(c);
    SetUnitCode(c, eRegX, kUnitDegrees);
}

}  // namespace torvane
