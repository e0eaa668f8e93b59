#include "machinist/speeds_feeds.h"

#include "engine/operations.h"
#include "machinist/framework.h"
#include "machinist/thread_keys.h"
#include "numeric/arithmetic.h"
#include "numeric/circle.h"
#include "numeric/display.h"
#include "numeric/primitives.h"
#include "numeric/units.h"

namespace torvane::machinist {
namespace {

bool NonZero(const Calc& c, int r) {
    return !IsZero(c, r);
}

// The display steps: a stored variable with its label and annunciators.
void ShowSpeed(Calc& c) {
    ShowVariable(c, eRegCutSpeed, "CUT");
    c.gaiAnnunciator[kIndicatorPerMin] = true;
    TagSpeed(c);
    c.giDisplayDecimals = -2;
}
void ShowRpm(Calc& c) {
    ShowVariable(c, eRegRPM, "RPM");
}
void ShowTeeth(Calc& c) {
    ShowVariable(c, eRegNumberOfTeeth, "TEETH");
}
void ShowDiameter(Calc& c) {
    ShowVariable(c, eRegDiameter, "DIA");
    TagLength(c);
}
void ShowFeedPerTooth(Calc& c) {
    ShowVariable(c, eRegFeedPerTooth, "FPT");
    TagLength(c);
    c.giDisplayDecimals = -2;
}
void ShowCutFeed(Calc& c) {
    ShowVariable(c, eRegCutFeed, "CUT");
    c.gaiAnnunciator[kIndicatorPerRev] = true;
    TagLength(c);
    c.giDisplayDecimals = -2;
}
void ShowFeed(Calc& c) {
    ShowVariable(c, eRegFeedRate, "FEED");
    c.gaiAnnunciator[kIndicatorPerMin] = true;
    TagLength(c);
    c.giDisplayDecimals = -2;
}

// X becomes register r's value as a result: stored, shown by its step, without "S", with the result
// decimals.
void ShowResult(Calc& c, int r, void (*show)(Calc&)) {
    Copy(c, r, eRegX);
    show(c);
    c.gaiAnnunciator[kIndicatorS] = false;
    SetResultDecimals(c);
}

// X <- register a op register b, units converted by the operation.
void Combine(Calc& c, int a, int b, int code) {
    Copy(c, eRegX, a);
    Copy(c, eRegY, b);
    Operate(c, code);
}

// X op register b.
void With(Calc& c, int b, int code) {
    Copy(c, eRegY, b);
    Operate(c, code);
}

void MultiplyByPi(Calc& c) {
    LoadConstant(c, eRegY, kCirclePi);
    Operate(c, kOpMultiply);
}

// The cut feed made current: from feed per tooth and teeth, else from feed rate and RPM, else left.
void EnsureCutFeed(Calc& c) {
    if (c.gbIsCutFeedValid) return;
    if (NonZero(c, eRegFeedPerTooth) && NonZero(c, eRegNumberOfTeeth)) {
        Combine(c, eRegFeedPerTooth, eRegNumberOfTeeth, kOpMultiply);
    } else if (NonZero(c, eRegRPM) && NonZero(c, eRegFeedRate)) {
        Combine(c, eRegFeedRate, eRegRPM, kOpDivide);
    } else {
        return;
    }
    ToFamilyLength(c, eRegX);
    Copy(c, eRegCutFeed, eRegX);
    c.gbIsCutFeedValid = true;
}

// The position in a cycle of n presses, written back; a cycle on solve path 0 stays at its first press.
int CyclePosition(Calc& c, int n) {
    if (c.gixSolvePath == 0) c.giKeyRepeatCount = 0;
    c.giKeyRepeatCount %= static_cast<std::uint32_t>(n);
    return static_cast<int>(c.giKeyRepeatCount);
}

// The end of a recalled press: the stored value shows and the next press starts afresh.
void RecalledPress(Calc& c) {
    c.gixSolvePath = 0;
    c.giKeyRepeatCount = 0;
    c.gixLastKey = kCycleEnded;
}

// The speed rounded to a whole number in its displayed unit (a feet value is held in inches).
void RoundSpeedShown(Calc& c) {
    const bool feet = FeetFamily(c, eRegX);
    SaveRegister(c, eRegY);
    if (feet) {
        LoadSmall(c, eRegY, 12);
        Divide(c);
    }
    RoundTo(c, 0);
    if (feet) {
        LoadSmall(c, eRegY, 12);
        Multiply(c);
    }
    RestoreRegister(c, eRegY);
}

// Radial chip thinning with nothing to show.
void NoAdjustment(Calc& c) {
    c.gbPrefixRepeat = false;
    PutLabel(c, "ADJST");
    ShowNothing(c);
}

}  // namespace

void CuttingSpeedKey(Calc& c, int code) {
    CloseModes(c);
    if (HasKeyFlag(c, kKeyRcl)) c.gbPrefixRepeat = false;
    if (c.gbPrefixRepeat) {
        RadialChipThinningKey(c, code);
        return;
    }
    TakeArgument(c, eRegX, 1);
    if (Recalled(c)) {
        c.gbIsCutSpeedEntered = true;
        RecalledPress(c);
    } else if (c.giKeyRepeatCount == 0) {
        c.gixSolvePath = 0;
        if (Inserted(c)) {
            TagSpeed(c);
            NormaliseLength(c);
            Copy(c, eRegCutSpeed, eRegX);
            c.gbIsCutSpeedEntered = true;
            c.gixLastKey = kCycleEnded;
        } else if (NonZero(c, eRegRPM) && NonZero(c, eRegDiameter)) {
            c.gixSolvePath = 1;
            Copy(c, eRegX, eRegDiameter);
            TagLength(c);
            With(c, eRegRPM, kOpMultiply);
            MultiplyByPi(c);
            ToPreferredSpeed(c);
            Copy(c, eRegCutSpeed, eRegX);
            c.gbIsCutSpeedEntered = false;
        }
    }
    switch (CyclePosition(c, 3)) {
        case 1:
            ShowDiameter(c);
            break;
        case 2:
            ShowRpm(c);
            break;
        default:
            ShowSpeed(c);
            if (!c.gbIsCutSpeedEntered) RoundSpeedShown(c);
            if (c.gixSolvePath == 1) c.gaiAnnunciator[kIndicatorS] = false;
            break;
    }
}

void SpindleSpeedKey(Calc& c, int code) {
    // Repeated presses continue its second function, the measurement over wires.
    if (c.gbPrefixRepeat && !HasKeyFlag(c, kKeyRcl)) {
        ThreeWireMeasureKey(c, code);
        return;
    }
    CloseModes(c);
    TakeArgument(c, eRegX, 0);
    if (Recalled(c)) {
        RecalledPress(c);
    } else if (c.giKeyRepeatCount == 0) {
        c.gixSolvePath = 0;
        if (Inserted(c)) {
            SetPositive(c, eRegX);
            Copy(c, eRegRPM, eRegX);
            c.gixLastKey = kCycleEnded;
            c.gbIsFeedRatePreferred = true;
        } else if (NonZero(c, eRegCutSpeed) && NonZero(c, eRegDiameter)) {
            c.gixSolvePath = 1;
        }
    }
    switch (CyclePosition(c, 3)) {
        case 1:
            ShowSpeed(c);
            break;
        case 2:
            ShowDiameter(c);
            break;
        default:
            if (c.gixSolvePath == 1) {
                Copy(c, eRegX, eRegDiameter);
                TagLength(c);
                Copy(c, eRegY, eRegX);
                Copy(c, eRegX, eRegCutSpeed);
                Operate(c, kOpDivide);
                LoadConstant(c, eRegY, kCirclePi);
                Operate(c, kOpDivide);
                Copy(c, eRegRPM, eRegX);
                ShowRpm(c);
                c.gaiAnnunciator[kIndicatorS] = false;
                RoundTo(c, 0);
            } else {
                ShowRpm(c);
            }
            break;
    }
}

void FeedRateKey(Calc& c, int code) {
    // Repeated presses continue its second function, the measuring wire.
    if (c.gbPrefixRepeat && !HasKeyFlag(c, kKeyRcl)) {
        WireSizeKey(c, code);
        return;
    }
    CloseModes(c);
    TakeArgument(c, eRegX, 1);
    if (Recalled(c)) {
        RecalledPress(c);
    } else if (c.giKeyRepeatCount == 0) {
        c.gixSolvePath = 0;
        if (Inserted(c)) {
            c.gixLastKey = kCycleEnded;
            NormaliseLength(c);
            Copy(c, eRegFeedRate, eRegX);
            c.gbIsFeedRatePreferred = true;
        } else {
            if (NonZero(c, eRegRPM)) {
                if (NonZero(c, eRegCutFeed)) {
                    c.gixSolvePath = 1;
                } else if (NonZero(c, eRegFeedPerTooth) && NonZero(c, eRegNumberOfTeeth)) {
                    c.gixSolvePath = 2;
                }
            }
            c.gbIsFeedRatePreferred = false;
        }
    }
    if (c.gixSolvePath == 1) {
        switch (CyclePosition(c, 3)) {
            case 1:
                ShowRpm(c);
                break;
            case 2:
                ShowCutFeed(c);
                break;
            default:
                EnsureCutFeed(c);
                Combine(c, eRegCutFeed, eRegRPM, kOpMultiply);
                ToFamilyLength(c, eRegX);
                ShowResult(c, eRegFeedRate, ShowFeed);
                break;
        }
    } else if (c.gixSolvePath == 2) {
        switch (CyclePosition(c, 4)) {
            case 1:
                ShowRpm(c);
                break;
            case 2:
                ShowFeedPerTooth(c);
                break;
            case 3:
                ShowTeeth(c);
                break;
            default:
                Combine(c, eRegFeedPerTooth, eRegRPM, kOpMultiply);
                With(c, eRegNumberOfTeeth, kOpMultiply);
                ToFamilyLength(c, eRegX);
                ShowResult(c, eRegFeedRate, ShowFeed);
                break;
        }
    } else {
        CyclePosition(c, 1);
        ShowFeed(c);
    }
}

void CutFeedKey(Calc& c, int) {
    CloseModes(c);
    TakeArgument(c, eRegX, 1);
    if (Recalled(c)) {
        c.giKeyRepeatCount = 0;
        c.gixSolvePath = 0;
    } else if (c.giKeyRepeatCount == 0) {
        c.gixSolvePath = 0;
        if (Inserted(c)) {
            NormaliseLength(c);
            Copy(c, eRegCutFeed, eRegX);
            c.gbIsCutFeedValid = true;
            c.gbIsFeedRatePreferred = false;
            if (NonZero(c, eRegNumberOfTeeth)) {
                Combine(c, eRegCutFeed, eRegNumberOfTeeth, kOpDivide);
                ToFamilyLength(c, eRegX);
                Copy(c, eRegFeedPerTooth, eRegX);
            }
        } else {
            const bool fromFeed = NonZero(c, eRegRPM) && NonZero(c, eRegFeedRate);
            const bool fromTooth = NonZero(c, eRegFeedPerTooth) && NonZero(c, eRegNumberOfTeeth);
            if (c.gbIsFeedRatePreferred && fromFeed) {
                c.gixSolvePath = 2;
            } else if (fromTooth) {
                c.gixSolvePath = 1;
            } else if (fromFeed) {
                c.gixSolvePath = 2;
            }
        }
    }
    if (c.gixSolvePath == 1) {
        switch (CyclePosition(c, 3)) {
            case 1:
                ShowFeedPerTooth(c);
                break;
            case 2:
                ShowTeeth(c);
                break;
            default:
                Combine(c, eRegFeedPerTooth, eRegNumberOfTeeth, kOpMultiply);
                ToFamilyLength(c, eRegX);
                ShowResult(c, eRegCutFeed, ShowCutFeed);
                c.gbIsCutFeedValid = true;
                break;
        }
    } else if (c.gixSolvePath == 2) {
        switch (CyclePosition(c, 3)) {
            case 1:
                ShowFeed(c);
                break;
            case 2:
                ShowRpm(c);
                break;
            default:
                Combine(c, eRegFeedRate, eRegRPM, kOpDivide);
                ToFamilyLength(c, eRegX);
                Copy(c, eRegCutFeed, eRegX);
                c.gbIsCutFeedValid = true;
                if (NonZero(c, eRegCutFeed) && NonZero(c, eRegNumberOfTeeth)) {
                    Combine(c, eRegCutFeed, eRegNumberOfTeeth, kOpDivide);
                    ToFamilyLength(c, eRegCutFeed);
                    Copy(c, eRegFeedPerTooth, eRegX);
                }
                Copy(c, eRegX, eRegCutFeed);
                ShowResult(c, eRegCutFeed, ShowCutFeed);
                break;
        }
    } else {
        CyclePosition(c, 1);
        c.gbPrefixRepeat = false;
        c.gixLastKey = kCycleEnded;
        ShowCutFeed(c);
    }
}

void FeedPerToothKey(Calc& c, int) {
    CloseModes(c);
    MarkSecond(c);
    TakeArgument(c, eRegX, 1);
    if (Recalled(c)) {
        c.gixSolvePath = 0;
        c.giKeyRepeatCount = 0;
    } else if (c.giKeyRepeatCount == 0) {
        c.gixSolvePath = 0;
        if (Inserted(c)) {
            NormaliseLength(c);
            Copy(c, eRegFeedPerTooth, eRegX);
            Combine(c, eRegFeedPerTooth, eRegNumberOfTeeth, kOpMultiply);
            ToFamilyLength(c, eRegX);
            Copy(c, eRegCutFeed, eRegX);
            c.gbIsCutFeedValid = true;
            c.gbIsFeedRatePreferred = false;
        } else if (NonZero(c, eRegNumberOfTeeth)) {
            const bool fromFeed = NonZero(c, eRegFeedRate) && NonZero(c, eRegRPM);
            if (c.gbIsFeedRatePreferred && fromFeed) {
                c.gixSolvePath = 2;
            } else if (NonZero(c, eRegCutFeed)) {
                c.gixSolvePath = 1;
            } else if (fromFeed) {
                c.gixSolvePath = 2;
            }
        }
    }
    if (c.gixSolvePath == 1) {
        switch (CyclePosition(c, 3)) {
            case 1:
                ShowTeeth(c);
                break;
            case 2:
                ShowCutFeed(c);
                break;
            default:
                Combine(c, eRegCutFeed, eRegNumberOfTeeth, kOpDivide);
                ToFamilyLength(c, eRegCutFeed);
                Copy(c, eRegFeedPerTooth, eRegX);
                EnsureCutFeed(c);
                Copy(c, eRegX, eRegFeedPerTooth);
                ShowResult(c, eRegFeedPerTooth, ShowFeedPerTooth);
                break;
        }
    } else if (c.gixSolvePath == 2) {
        switch (CyclePosition(c, 4)) {
            case 1:
                ShowTeeth(c);
                break;
            case 2:
                ShowFeed(c);
                break;
            case 3:
                ShowRpm(c);
                break;
            default:
                Combine(c, eRegFeedRate, eRegNumberOfTeeth, kOpDivide);
                With(c, eRegRPM, kOpDivide);
                ToFamilyLength(c, eRegFeedRate);
                Copy(c, eRegFeedPerTooth, eRegX);
                c.gbIsCutFeedValid = false;
                EnsureCutFeed(c);
                Copy(c, eRegX, eRegFeedPerTooth);
                ShowResult(c, eRegFeedPerTooth, ShowFeedPerTooth);
                break;
        }
    } else {
        CyclePosition(c, 1);
        c.gbPrefixRepeat = false;
        c.gixLastKey = kCycleEnded;
        ShowFeedPerTooth(c);
    }
}

void NumberOfTeethKey(Calc& c, int) {
    CloseModes(c);
    c.gixLastKey = kCycleEnded;
    ClearKeyFlags(c, kKeySecond);
    TakeArgument(c, eRegX, 0);
    if (Inserted(c) && !IsZero(c, eRegX)) {
        SetPositive(c, eRegX);
        Copy(c, eRegNumberOfTeeth, eRegX);
        SaveVariable(c, SavedVariable::NumberOfTeeth);
        c.gbIsCutFeedValid = false;
    }
    ShowTeeth(c);
}

void RadialChipThinningKey(Calc& c, int) {
    CloseModes(c);
    MarkSecond(c);
    TakeArgument(c, eRegX, 1);
    const bool recalled = Recalled(c);
    const bool inserted = Inserted(c);
    if (recalled) {
        c.giKeyRepeatCount = 0;
    } else if (c.giKeyRepeatCount == 0 && inserted) {
        NormaliseLength(c);
        Copy(c, eRegRadialDepth, eRegX);
    }
    if ((IsZero(c, eRegRadialDepth) || IsZero(c, eRegDiameter) || IsZero(c, eRegFeedPerTooth)) && !recalled &&
        !inserted) {
        NoAdjustment(c);
        return;
    }
    c.giKeyRepeatCount %= 5;
    const int position = static_cast<int>(c.giKeyRepeatCount);

    // Thinning only for a cut shallower than half the diameter.
    Copy(c, eRegX, eRegDiameter);
    TagLength(c);
    LoadSmall(c, eRegY, 2);
    Operate(c, kOpDivide);
    Copy(c, eRegY, eRegRadialDepth);
    ConvertYToX(c);
    const bool thins = CompareXY(c) == 1;
    if (!thins && (position == 1 || position == 2 || (!recalled && !inserted))) {
        NoAdjustment(c);
        return;
    }
    if (position == 1 || position == 2) {
        // RCTF = D / (2 sqrt(ae (D - ae))), on magnitudes.
        OperateOnMagnitudes(c, eRegDiameter, eRegRadialDepth, kOpSubtract);
        With(c, eRegRadialDepth, kOpMultiply);
        SetPositive(c, eRegX);
        Operate(c, kOpSquareRoot);
        LoadSmall(c, eRegY, 2);
        Operate(c, kOpMultiply);
        Copy(c, eRegY, eRegX);
        Copy(c, eRegX, eRegDiameter);
        SetPositive(c, eRegX);
        Operate(c, kOpDivide);
    }
    switch (position) {
        case 0:
            ShowVariable(c, eRegRadialDepth, "DEPTH");
            break;
        case 1:
            PutLabel(c, "ADJST");
            With(c, eRegFeedPerTooth, kOpMultiply);
            c.gbValuePlaced = true;
            SetResultDecimals(c);
            ClearKeyFlags(c, kKeyUnitMix);
            break;
        case 2:
            PutLabel(c, "RCTF");
            c.gbValuePlaced = true;
            SetResultDecimals(c);
            break;
        case 3:
            ShowDiameter(c);
            break;
        default:
            ShowFeedPerTooth(c);
            break;
    }
}

}  // namespace torvane::machinist
