#include "machinist/framework.h"

#include <algorithm>

#include "engine/entry.h"
#include "engine/operations.h"
#include "engine/reset.h"
#include "numeric/arithmetic.h"
#include "numeric/display.h"
#include "numeric/mantissa.h"
#include "numeric/primitives.h"
#include "numeric/units.h"

namespace torvane::machinist {

void CloseModes(Calc& c) {
    if (c.gixFunctionMode == FunctionMode::Alpha || c.gixFunctionMode == FunctionMode::ThreadClass) {
        const bool second = c.gbPrefixRepeat;
        c.gsSavedLabel = "     ";
        ClearEntry(c);
        c.gbPrefixRepeat = second;
    }
    c.gixFunctionMode = FunctionMode::Normal;
}

void MarkSecond(Calc& c) {
    if (HasKeyFlag(c, kKeySecond)) {
        if (!c.gbPrefixRepeat) c.giKeyRepeatCount = 0;
        c.gbPrefixRepeat = true;
    } else if (c.giKeyRepeatCount == 0) {
        c.gbPrefixRepeat = false;
    }
}

bool Recalled(const Calc& c) {
    return (c.gbyValueFlags & kValueRecalled) != 0;
}

bool Inserted(const Calc& c) {
    return (c.gbyValueFlags & kValueInserted) != 0;
}

void TakeArgument(Calc& c, int r, int dimensionLimit) {
    StoreOrRecallVariable(c, r);
    if (!Inserted(c)) return;
    if (IsAngle(c, eRegX) || DimensionOf(c, eRegX) > dimensionLimit) {
        Copy(c, r, eRegY);
        c.CalcError(kErrDim);
    }
}

void TagLength(Calc& c) {
    if (IsPlain(c, eRegX)) {
        SetUnitCode(
            c, eRegX,
            static_cast<std::uint8_t>((c.gbPreferenceIsMetric ? kUnitMillimetre : kUnitDecimalInch) | 1));
    }
    ClearKeyFlags(c, kKeyUnitMix);
}

void TagSpeed(Calc& c) {
    if (IsPlain(c, eRegX)) {
        if (c.gbPreferenceIsMetric) {
            SetUnitCode(c, eRegX, kUnitMetre | 1);
        } else {
            // A feet value is held in inches.
            SaveRegister(c, eRegY);
            LoadSmall(c, eRegY, 12);
            Multiply(c);
            RestoreRegister(c, eRegY);
            SetUnitCode(c, eRegX, kUnitDecimalFeet | 1);
        }
    }
    ClearKeyFlags(c, kKeyUnitMix);
}

void NormaliseLength(Calc& c) {
    SetPositive(c, eRegX);
    if (HasKeyFlag(c, kKeyUnitResult)) {
        ClearKeyFlags(c, kKeyUnitMix);
        ConvertX(c, kUnitDecimalFeet);
    }
    if (InchFamily(c, eRegX)) {
        ConvertX(c, kUnitDecimalInch);
        ClearKeyFlags(c, kKeyUnitMix);
    } else if (FeetFamily(c, eRegX)) {
        ConvertX(c, kUnitDecimalFeet);
        ClearKeyFlags(c, kKeyUnitMix);
    } else {
        TagLength(c);
    }
}

void ToPreferredLength(Calc& c) {
    if (IsPlain(c, eRegX)) return;
    ConvertX(c, c.gbPreferenceIsMetric ? kUnitMillimetre : kUnitDecimalInch);
}

void ToPreferredSpeed(Calc& c) {
    if (IsPlain(c, eRegX)) return;
    ConvertX(c, c.gbPreferenceIsMetric ? kUnitMetre : kUnitDecimalFeet);
}

void ToFamilyLength(Calc& c, int r) {
    if (IsPlain(c, eRegX)) return;
    ConvertX(c, MetricFamily(c, r) || MetricFamily(c, eRegX) ? kUnitMillimetre : kUnitDecimalInch);
}

void SetResultDecimals(Calc& c) {
    switch (c.mixPreferedFunctionalRounding) {
        case 0:
            c.giDisplayDecimals = 4;
            break;
        case 1:
            c.giDisplayDecimals = 3;
            break;
        case 2:
            c.giDisplayDecimals = -2;
            break;
        default:
            break;
    }
}

void RoundTo(Calc& c, int decimals) {
    const std::uint8_t unit = UnitCode(c, eRegX);
    const bool negative = IsNegative(c, eRegX);
    SaveRegister(c, eRegY);
    SetPositive(c, eRegX);
    SetUnitCode(c, eRegX, 0);
    for (int i = 0; i < decimals; ++i) Times10(c);
    LoadConstant(c, eRegY, 0.5);
    Add(c);
    IntegerPart(c);
    for (int i = 0; i < decimals; ++i) Div10(c);
    Normalise(c, eRegX);
    RestoreRegister(c, eRegY);
    SetUnitCode(c, eRegX, unit);
    SetSign(c, eRegX, negative && !IsZero(c, eRegX));
}

void ShowVariable(Calc& c, int r, std::string_view label) {
    PutLabel(c, label);
    c.gaiAnnunciator[kIndicatorS] = true;
    Copy(c, eRegX, r);
    c.gbValuePlaced = true;
}

void WriteLabel(Calc& c, std::string_view text) {
    for (char ch : text) ShiftIntoLabel(c, ch);
}

void ShowNothing(Calc& c) {
    ResetEntry(c);
    c.gbEntering = false;
    c.gbPercentDone = false;
    ClearKeyFlags(c, kKeyPrefixes | kKeyOperand);
    ClearStack(c);
    c.gixLastOperation = kOpNone;
    c.gbValuePlaced = false;
    ClearRegister(c, eRegX);
    SetMessage(c, "  nonE  ");
    c.gixLastKey = kCycleEnded;
}

void SaveVariable(Calc& c, SavedVariable variable) {
    switch (variable) {
        case SavedVariable::NumberOfTeeth:
            c.SaveRegisterSetting("eRegNumberOfTeeth", eRegNumberOfTeeth);
            break;
        case SavedVariable::DrillPoint:
            c.SaveRegisterSetting("eRegDrillPoint", eRegDrillPoint);
            break;
        case SavedVariable::DrillSize:
            c.SaveRegisterSetting("eRegDrillSize", eRegDrillSize);
            break;
        case SavedVariable::WeightPerCubic:
            c.SaveRegisterSetting("eWeightPerCubic", eWeightPerCubic);
            break;
    }
}

void LoadDecimal(Calc& c, int r, ExactDecimal value) {
    Register& reg = c.reg(r);
    if (value.IsZero()) {
        // ParseText of "0": no significant digit, the point where the text's digits would start.
        reg.mantissa.fill('0');
        reg.decimal = kPointFirst;
        reg.flags = 0;
    } else {
        // Each digit before the point moves the point one place, up to the twelve digits the text keeps.
        const ExactDecimal::Leading leading = value.LeadingDigits();
        mantissa::Write(reg, leading.twelve);
        reg.decimal = static_cast<std::uint8_t>(kPointFirst - std::min(leading.integerDigits, kDigits));
        reg.flags = value.IsNegative() ? kSignBit : 0;
    }
    UpdateDebugText(c, r);
}

}  // namespace torvane::machinist
