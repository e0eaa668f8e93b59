#include "machinist/geometry_keys.h"

#include <string>

#include "engine/entry.h"
#include "engine/operations.h"
#include "machinist/framework.h"
#include "machinist/thread_keys.h"
#include "numeric/arithmetic.h"
#include "numeric/bolt_circle.h"
#include "numeric/display.h"
#include "numeric/keys.h"
#include "numeric/primitives.h"
#include "numeric/triangle_solver.h"
#include "numeric/units.h"

namespace torvane::machinist {
namespace {

constexpr int kMostBolts = 100;

SideOrigin OriginOf(const Calc& c) {
    if (Recalled(c)) return SideOrigin::Recalled;
    return Inserted(c) ? SideOrigin::Keyed : SideOrigin::Plain;
}

bool Solved(const Calc& c, int r) {
    switch (r) {
        case eRegAdjacent:
            return c.gbAdjacentSolved;
        case eRegOpposite:
            return c.gbOppositeSolved;
        case eRegHypotenuse:
            return c.gbHypotenuseSolved;
        default:
            return c.gbAngleSolved;
    }
}

// A value shown as computed (the result decimals) or as stored ("S", floating).
void ShowAs(Calc& c, bool computed) {
    if (computed) {
        SetResultDecimals(c);
    } else {
        c.gaiAnnunciator[kIndicatorS] = true;
        c.giDisplayDecimals = -2;
    }
    c.gbValuePlaced = true;
}

// The number of bolts in register 36 as an integer.
int BoltCount(Calc& c) {
    SaveRegister(c, eRegX);
    Copy(c, eRegX, eRegBoltCount);
    const int n = ToByte(c, eRegX);
    RestoreRegister(c, eRegX);
    return n;
}

// A plain length tagged, an inch or feet length in decimal inches or feet.
void DecimalLength(Calc& c) {
    TagLength(c);
    if (InchFamily(c, eRegX)) {
        ConvertX(c, kUnitDecimalInch);
    } else if (FeetFamily(c, eRegX)) {
        ConvertX(c, kUnitDecimalFeet);
    }
    ClearKeyFlags(c, kKeyUnitMix);
}

void ShowBoltSetUp(Calc& c, int step) {
    switch (step) {
        case 0:
            PutLabel(c, "DIA");
            c.gaiAnnunciator[kIndicatorS] = true;
            Copy(c, eRegX, eRegDiameter);
            if (!IsZero(c, eRegX)) TagLength(c);
            break;
        case 1:
        case 2:
            PutLabel(c, step == 1 ? "Xoc" : "Yoc");
            c.gaiAnnunciator[kIndicatorS] = true;
            Copy(c, eRegX, step == 1 ? eRegAdjacent : eRegOpposite);
            TagLength(c);
            break;
        case 3:
            PutLabel(c, "ANGLE");
            c.gaiAnnunciator[kIndicatorS] = true;
            StoredAngle(c);
            break;
        case 4:
            PutLabel(c, "BOLTS");
            c.gaiAnnunciator[kIndicatorS] = true;
            Copy(c, eRegX, eRegBoltCount);
            break;
        default:
            PutLabel(c, "OC-OC");
            BoltSpacing(c);
            DecimalLength(c);
            SetResultDecimals(c);
            break;
    }
}

}  // namespace

void TriangleSideKey(Calc& c, int code) {
    const int r = code == keys::kKeyAdjacent   ? eRegAdjacent
                  : code == keys::kKeyOpposite ? eRegOpposite
                                               : eRegHypotenuse;
    CloseModes(c);
    if (r == eRegAdjacent && HasKeyFlag(c, kKeyRcl) && !HasKeyFlag(c, kKeySecond)) c.gbPrefixRepeat = false;
    TakeArgument(c, r, 1);
    TriangleStep(c, r, OriginOf(c));
    PutLabel(c, r == eRegAdjacent ? "ADJ" : r == eRegOpposite ? "OPP" : "HYP");
    Copy(c, eRegX, r);
    ShowAs(c, Solved(c, r));
}

void AngleKey(Calc& c, int) {
    CloseModes(c);
    if (HasKeyFlag(c, kKeyRcl)) c.gbPrefixRepeat = false;
    MarkSecond(c);
    StoreOrRecallVariable(c, eRegX);
    bool computed = false;
    if (Recalled(c)) {
        c.giKeyRepeatCount = 0;
    } else if (Inserted(c)) {
        if (!IsPlain(c, eRegX) && !IsAngle(c, eRegX)) c.CalcError(kErrDim);
        EnterAngle(c);
        c.giKeyRepeatCount = 0;
    } else {
        TriangleStep(c, eRegAngle, SideOrigin::Plain);
        computed = c.gbAngleSolved;
    }
    const bool dms = UnitCode(c, eRegLastAngle) == kUnitDms;
    if (c.giKeyRepeatCount % 2 == 0) {
        StoredAngle(c);
        PutLabel(c, "ANGLE");
        ShowAs(c, computed);
    } else {
        ComplementaryAngle(c);
        PutLabel(c, "ADJ<\xD8");
        SetResultDecimals(c);
        c.gbValuePlaced = true;
    }
    if (dms) SetUnitCode(c, eRegX, kUnitDms);
}

void BoltPatternKey(Calc& c, int code) {
    if (c.gixModel == 1) {
        c.giKeyRepeatCount = 0;
        c.gbPrefixRepeat = false;
    }
    if (HasKeyFlag(c, kKeyRcl)) {
        c.gbPrefixRepeat = false;
    } else if (c.gbPrefixRepeat) {
        ThreadClassKey(c, code);  // repeated presses continue its second function
        return;
    }
    CloseModes(c);
    MarkSecond(c);
    TakeArgument(c, eRegX, 0);
    if (Recalled(c)) {
        c.giKeyRepeatCount = 0;
        ClearKeyFlags(c, kKeySecond);
    } else if (Inserted(c)) {
        SetPositive(c, eRegX);
        RoundTo(c, 4);
        IntegerPart(c);
        LoadSmall(c, eRegY, kMostBolts);
        if (CompareXY(c) == 1) c.CalcError(kErrEntry);
        Copy(c, eRegBoltCount, eRegX);
    }
    const int n = BoltCount(c);
    if (c.giKeyRepeatCount == 0) {
        c.gbAngleSolved = c.gbAdjacentSolved = c.gbOppositeSolved = c.gbHypotenuseSolved = false;
        c.giBoltHole = static_cast<std::int16_t>(n);
        c.giBoltStep = 4;
    }
    if (n == 0 || IsZero(c, eRegDiameter)) {
        // Nothing to lay out: BOLTS and OC-OC alternate.
        if (c.giBoltStep < 4) c.giBoltStep = 4;
        c.gbPrefixRepeat = false;
        c.giBoltHole = static_cast<std::int16_t>(n);
    }
    c.gbValuePlaced = true;
    if (c.giBoltHole >= n) {
        if (c.gixModel == 1 && (c.giBoltStep == 1 || c.giBoltStep == 2)) c.giBoltStep = 3;
        ShowBoltSetUp(c, c.giBoltStep);
        if (++c.giBoltStep >= 6) {
            c.giBoltStep = 0;
            if (n != 0 && !IsZero(c, eRegDiameter))
                c.giBoltHole = 0;
            else
                c.giBoltStep = 4;
        }
        return;
    }
    const int hole = c.giBoltHole + 1;
    std::string label = c.giBoltStep == 0 ? "X-" : "Y-";
    if (hole < 10) label += '0';
    label += std::to_string(hole);
    WriteLabel(c, label);
    if (c.giBoltStep == 0) {
        BoltHoleX(c, c.giBoltHole);
    } else {
        BoltHoleY(c, c.giBoltHole);
    }
    DecimalLength(c);
    SetResultDecimals(c);
    if (c.giDisplayDecimals == -1) c.giDisplayDecimals = -2;
    if (++c.giBoltStep >= 2) {
        c.giBoltStep = 0;
        ++c.giBoltHole;
    }
}

}  // namespace torvane::machinist
