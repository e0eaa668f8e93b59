// Hole-to-hole distance and hole coordinates of the bolt circle, on the unit-aware register arithmetic.
#include "numeric/bolt_circle.h"

#include "numeric/arithmetic.h"
#include "numeric/primitives.h"
#include "numeric/scientific.h"
#include "numeric/triangle_solver.h"
#include "numeric/units.h"

namespace torvane {

namespace {

// Working registers: the radius term and a copy of the centre offset, so that a plain offset taking the
// diameter's unit for the sum is not written back to its own register.
constexpr int kTerm = eRegSolverWork;
constexpr int kCentre = eRegSolverWork + 1;
constexpr int kAdopting = kOpXTakesYUnit | kOpYTakesXUnit;

// X brought to decimal inches or decimal feet when the reference (or X, when the reference is plain)
// carries an inch or a feet unit, else to the reference's metric unit.
void FinishLength(Calc& c, int reference) {
    const int r = UnitCode(c, reference) != kUnitNone ? reference : eRegX;
    if (InchFamily(c, r)) {
        ConvertX(c, kUnitDecimalInch);
    } else if (FeetFamily(c, r)) {
        ConvertX(c, kUnitDecimalFeet);
    } else if (MetricFamily(c, r)) {
        ConvertX(c, UnitOf(c, r));
    }
    ClearKeyFlags(c, kKeyUnitMix);
}

void HoleCoordinate(Calc& c, int hole, int centre, bool sine) {
    BoltHoleAngle(c, hole);
    SetUnitCode(c, eRegX, kUnitNone);
    if (sine) {
        Sine(c);
    } else {
        Cosine(c);
    }
    SetUnitCode(c, eRegX, kUnitNone);
    Copy(c, eRegY, eRegDiameter);
    Operate(c, kOpMultiply);
    LoadSmall(c, eRegY, 2);
    Operate(c, kOpDivide);
    Copy(c, kTerm, eRegX);
    Copy(c, kCentre, centre);
    OperateOn(c, kTerm, kCentre, kOpAdd | kAdopting);
    FinishLength(c, eRegDiameter);
}

}  // namespace

void BoltSpacing(Calc& c) {
    if (IsZero(c, eRegBoltCount)) {
        Copy(c, eRegX, eRegDiameter);
        SetZero(c, eRegX);
    } else {
        LoadSmall(c, eRegX, 180);
        Copy(c, eRegY, eRegBoltCount);
        Divide(c);
        Sine(c);
        SetUnitCode(c, eRegX, kUnitNone);
        Copy(c, eRegY, eRegDiameter);
        Operate(c, kOpMultiply);
    }
    FinishLength(c, eRegX);
}

void BoltHoleAngle(Calc& c, int hole) {
    StoredAngle(c);
    SaveRegister(c, eRegX);
    static constexpr ParsedText kFullTurn = ParseDecimal("360");  // LoadConstant(360), read at compile time
    LoadParsed(c, eRegX, kFullTurn);
    LoadSmall(c, eRegY, hole);
    Multiply(c);
    Copy(c, eRegY, eRegBoltCount);
    Divide(c);
    RestoreRegister(c, eRegY);
    Add(c);
    SetUnitCode(c, eRegX, kUnitDegrees);
}

void BoltHoleX(Calc& c, int hole) {
    HoleCoordinate(c, hole, eRegAdjacent, false);
}

void BoltHoleY(Calc& c, int hole) {
    HoleCoordinate(c, hole, eRegOpposite, true);
}

}  // namespace torvane
