#include "machinist/drill_keys.h"

#include <string>

#include "engine/entry.h"
#include "engine/operations.h"
#include "machinist/drill_table.h"
#include "machinist/framework.h"
#include "numeric/display.h"
#include "numeric/keys.h"
#include "numeric/primitives.h"
#include "numeric/units.h"

namespace torvane::machinist {
namespace {

using Mode = FunctionMode;

// The current drill's index, -1 for none.
int CurrentDrill(Calc& c) {
    if (IsNegative(c, eRegDrillSize)) return kNoDrill;
    SaveRegister(c, eRegX);
    Copy(c, eRegX, eRegDrillSize);
    ToInt16(c, eRegX, 2);
    RestoreRegister(c, eRegX);
    return c.gaiCursor[2];
}

void SetCurrentDrill(Calc& c, int index) {
    c.gaiCursor[2] = static_cast<std::int16_t>(index);
    FromInt16(c, eRegDrillSize, 2);
}

bool InDrillState(const Calc& c) {
    return c.gixFunctionMode == Mode::DrillLookup || c.gixFunctionMode == Mode::DrillShown;
}

void StepUp(Calc& c) {
    SetCurrentDrill(c, NextDrill(CurrentDrill(c)));
    SaveVariable(c, SavedVariable::DrillSize);
    c.gixFunctionMode = Mode::DrillShown;
}

// The current drill: its name in the label, its diameter in the preferred length unit. False (with "nonE"
// shown) when there is none.
bool ShowDrill(Calc& c) {
    c.gaiAnnunciator[kIndicatorDrill] = true;
    c.gaiAnnunciator[kIndicatorSize] = true;
    const int index = CurrentDrill(c);
    if (index < 0) {
        ShowNothing(c);
        return false;
    }
    c.gaiAnnunciator[kIndicatorS] = true;
    WriteLabel(c, DrillName(index));
    if (KindOf(DrillAt(index)) == DrillKind::Metric) c.gaiAnnunciator[kIndicatorMm] = true;
    LoadDrillDiameter(c, eRegX, index);
    ToPreferredLength(c);
    SetResultDecimals(c);
    c.gbValuePlaced = true;
    return true;
}

// + and - in the drill states: the next or previous drill becomes the current operand.
void StepKey(Calc& c, bool up) {
    if (up) {
        StepUp(c);
    } else {
        // Not saved: only the steps up are.
        SetCurrentDrill(c, PreviousDrill(CurrentDrill(c)));
        c.gixFunctionMode = Mode::DrillShown;
    }
    ResetEntry(c);
    c.gbEntering = false;
    ShowDrill(c);
}

// Conv 8: the alpha choice starts at the typed letter number, else A.
void StartAlpha(Calc& c) {
    ClearKeyFlags(c, kKeyPrefixes);
    StoreOrRecallVariable(c, eRegX);
    const int letter = Inserted(c) ? AlphaLetterNumber(c, eRegX) : 1;
    c.gixSolvePath = static_cast<std::int16_t>(letter);
    c.gixFunctionMode = Mode::Alpha;
}

}  // namespace

void DrillSizeKey(Calc& c, int code) {
    if (code == keys::kKey8 && HasKeyFlag(c, kKeySecond)) {
        StartAlpha(c);
        return;
    }
    if (c.gixFunctionMode == Mode::Alpha && code != keys::kKeyDrillSize) {
        c.gixSolvePath =
            static_cast<std::int16_t>(code == keys::kKeyMinus ? PreviousLetterNumber(c.gixSolvePath)
                                                              : NextLetterNumber(c.gixSolvePath));
        return;
    }
    if (code == keys::kKeyPlus || code == keys::kKeyMinus) {
        StepKey(c, code == keys::kKeyPlus);
        return;
    }
    if (c.gbPrefixRepeat) {
        DrillPointKey(c, code);
        return;
    }
    TakeArgument(c, eRegX, 1);
    c.gbIsDrillNotFound = false;
    if (Recalled(c)) {
        c.giKeyRepeatCount = 0;
        c.gixFunctionMode = Mode::DrillShown;
    } else if (c.giKeyRepeatCount != 0) {
        if (InDrillState(c)) {
            StepUp(c);
        } else {
            c.gixFunctionMode = Mode::Normal;
        }
    } else {
        const int letter = c.gixSolvePath;
        c.gixSolvePath = 0;
        if (Inserted(c) && c.gixFunctionMode != Mode::Alpha) {
            const int index = LookUpDrill(c, eRegX, c.gbPreferenceIsMetric);
            if (index < 0) {
                c.gixFunctionMode = Mode::Normal;
                c.gbIsDrillNotFound = true;
            } else {
                SetCurrentDrill(c, index);
                SaveVariable(c, SavedVariable::DrillSize);
                c.gixFunctionMode = Mode::DrillLookup;
            }
        } else if (InDrillState(c)) {
            StepUp(c);
        } else if (c.gixFunctionMode == Mode::Alpha) {
            const int index = DrillByLetter(static_cast<char>('A' + letter - 1));
            if (index < 0) {
                ShowNothing(c);
                return;
            }
            SetCurrentDrill(c, index);
            SaveVariable(c, SavedVariable::DrillSize);
            c.gixFunctionMode = Mode::DrillLookup;
        } else {
            c.gixFunctionMode = Mode::DrillLookup;
        }
    }
    if (c.gbIsDrillNotFound) {
        c.gaiAnnunciator[kIndicatorDrill] = true;
        c.gaiAnnunciator[kIndicatorSize] = true;
        ShowNothing(c);
        return;
    }
    if (c.giKeyRepeatCount != 0) {
        if (CurrentDrill(c) < 0) StepUp(c);
        c.gixFunctionMode = Mode::DrillShown;
    }
    ShowDrill(c);
}

void DrillPointKey(Calc& c, int) {
    CloseModes(c);
    MarkSecond(c);
    TakeArgument(c, eRegX, 0);
    if (Recalled(c)) {
        c.giKeyRepeatCount = 1;
        ClearKeyFlags(c, kKeySecond);
    } else if (Inserted(c) && !IsZero(c, eRegX)) {
        SetPositive(c, eRegX);
        Copy(c, eRegDrillPoint, eRegX);
        SaveVariable(c, SavedVariable::DrillPoint);
    }
    c.gaiAnnunciator[kIndicatorDrill] = true;
    Copy(c, eRegX, eRegDrillPoint);
    c.gbValuePlaced = true;
    switch (c.giKeyRepeatCount % 3) {
        case 1:
            PutLabel(c, "ANGLE");
            c.gaiAnnunciator[kIndicatorS] = true;
            MarkDegrees(c);
            break;
        case 2:
            if (!ShowDrill(c)) return;
            break;
        default:
            PutLabel(c, "DEPTH");
            DrillPointDepth(c, CurrentDrill(c), eRegDrillPoint);
            ToPreferredLength(c);
            SetResultDecimals(c);
            break;
    }
    ClearKeyFlags(c, kKeyUnitMix);
}

void ShowAlphaLetter(Calc& c) {
    if (c.gixFunctionMode != Mode::Alpha) return;
    SetMessage(c, std::string(1, static_cast<char>('A' + c.gixSolvePath - 1)) + "   ");
    PutLabel(c, "ALPHA");
}

}  // namespace torvane::machinist
