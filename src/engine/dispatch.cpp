// The dispatcher of the key cycle: each routine of the key tables mapped to its engine routine, after the
// machinist function mode has been settled for the key.
#include "engine/engine.h"
#include "engine/entry.h"
#include "engine/key_table.h"
#include "engine/memories.h"
#include "engine/operations.h"
#include "engine/preferences.h"
#include "engine/reset.h"
#include "engine/tape_ring.h"
#include "engine/unit_keys.h"
#include "numeric/arithmetic.h"
#include "numeric/display.h"
#include "numeric/unit_table.h"

namespace torvane {
namespace {

using R = Routine;

constexpr std::uint8_t kPrefixMask = kKeySecond | kKeyRcl | kKeyStore;

// Function modes of the machinist framework that the keys here settle.
constexpr int kModeThreadTyping = 2;
constexpr int kModeThreadEnded = 3;
constexpr int kModeThreadPitch = 4;
constexpr int kModeDrillLookup = 5;
constexpr int kModeDrillShown = 6;
constexpr int kModeAlpha = 7;
constexpr int kModeStore = 10;
constexpr int kModeThreadClass = 11;

// Ends an open alpha entry or thread-class display: the saved label is blanked and the entry cleared; a
// pending second function survives.
void CloseMode(Calc& c) {
    c.gsSavedLabel = "     ";
    ClearEntry(c);
    c.gixFunctionMode = 0;
}

void CloseAlphaAndClass(Calc& c) {
    if (c.gixFunctionMode == kModeAlpha || c.gixFunctionMode == kModeThreadClass) CloseMode(c);
}

bool InThreadTyping(const Calc& c) {
    return c.gixFunctionMode == kModeThreadTyping || c.gixFunctionMode == kModeThreadEnded;
}

// Digits (and Conv 2, Conv 3): alpha entry ends; drill, thread-pitch and class states end.
void SettleForDigit(Calc& c) {
    if (c.gixFunctionMode == kModeAlpha) {
        CloseMode(c);
    } else if (c.gixFunctionMode == kModeThreadPitch || c.gixFunctionMode == kModeDrillLookup ||
               c.gixFunctionMode == kModeDrillShown || c.gixFunctionMode == kModeThreadClass) {
        c.gixFunctionMode = 0;
    }
}

// Operators, functions, AC, Off and the like: the modes end.
void SettleForOperation(Calc& c) {
    CloseAlphaAndClass(c);
    c.gixFunctionMode = 0;
}

// The chosen thread size is metric (a length in millimetres, centimetres or metres).
bool ThreadSizeIsMetric(const Calc& c) {
    const std::uint8_t family = UnitFamily(static_cast<std::uint8_t>(c.reg(31).flags & kUnitMask));
    return family == kUnitMillimetre || family == kUnitCentimetre || family == kUnitMetre;
}

// The value in the display is a plain length: the entry is a linear length while keying, else the
// stack is empty or its top has dimension power 1.
bool ShowsPlainLength(Calc& c) {
    if (c.gbEntering) {
        // A linear length only: an area or a volume being keyed in converts like a finished one.
        const auto unit = static_cast<std::uint8_t>(c.reg(eRegEntry).flags & kUnitMask);
        return UnitRow(unit).dimensionClass == 1 && UnitDimension(unit) == 1;
    }
    if (c.giStackTop < 0) return true;
    const auto unit = static_cast<std::uint8_t>(c.reg(SlotRegister(c.giStackTop)).flags & kUnitMask);
    return UnitDimension(unit) == 1;
}

}  // namespace

void Engine::RunRoutine(Routine routine, int code) {
    switch (routine) {
        case R::None:
            CalcError(kErrUnimplemented);
        case R::Nothing:
            return;

        case R::Digit:
            DigitRouting(code);
            return;

        case R::Subtract:
        case R::Add:
        case R::Divide:
        case R::Multiply: {
            const bool plusOrMinus = routine == R::Subtract || routine == R::Add;
            // Drill-table and alpha-letter stepping of + and - belong to the machinist functions.
            if (plusOrMinus && (gixFunctionMode == kModeDrillLookup || gixFunctionMode == kModeDrillShown ||
                                gixFunctionMode == kModeAlpha)) {
                CalcError(kErrUnimplemented);
            }
            SettleForOperation(*this);
            const int op = routine == R::Subtract ? kOpSubtract
                           : routine == R::Add    ? kOpAdd
                           : routine == R::Divide ? kOpDivide
                                                  : kOpMultiply;
            OperatorKey(*this, op);
            return;
        }
        case R::Equals:
            SettleForOperation(*this);
            EqualsKey(*this);
            return;
        case R::Percent:
            SettleForOperation(*this);
            PercentKey(*this);
            return;
        case R::Square:
            SettleForOperation(*this);
            SquareKey(*this);
            return;
        case R::SquareRoot:
            SettleForOperation(*this);
            SquareRootKey(*this);
            return;
        case R::Reciprocal:
            SettleForOperation(*this);
            ReciprocalKey(*this);
            return;
        case R::Pi:
            SettleForOperation(*this);
            PiKey(*this);
            return;
        case R::ChangeSign:
            if (gixFunctionMode == 1 || gixFunctionMode == kModeThreadTyping) return;
            SettleForOperation(*this);
            ChangeSign(*this);
            return;
        case R::DegreesDms:
            SettleForOperation(*this);
            DegreesConversionKey(*this);
            return;
        case R::Sine:
        case R::Cosine:
        case R::Tangent:
        case R::ArcSine:
        case R::ArcCosine:
        case R::ArcTangent:
            gbyKeyFlags &= static_cast<std::uint8_t>(~kKeySecond);
            SettleForOperation(*this);
            TrigKey(*this, routine == R::Sine        ? 0
                           : routine == R::Cosine    ? 1
                           : routine == R::Tangent   ? 2
                           : routine == R::ArcSine   ? 3
                           : routine == R::ArcCosine ? 4
                                                     : 5);
            return;

        case R::SecondFunction:
            SecondFunctionKey();
            return;
        case R::OnClear:
            CloseAlphaAndClass(*this);
            if (gixFunctionMode >= 1 && gixFunctionMode <= kModeDrillShown) {
                ClearEntry(*this);
                gixFunctionMode = 0;
            }
            OnClearKey();
            return;
        case R::Timeout:
            TimeoutKey(*this);
            return;
        case R::Off:
            SettleForOperation(*this);
            OffKey(*this);
            return;
        case R::AllClear:
            SettleForOperation(*this);
            AllClearKey();
            return;
        case R::TapeReview:
            SettleForOperation(*this);
            if (gbTapeReviewAvailable) EnterTapeReview(*this);
            return;
        case R::PreferenceMode:
            SettleForOperation(*this);
            PreferenceKey(*this, true);
            return;

        case R::DecimalPoint:
            CloseAlphaAndClass(*this);
            PointKey(*this);
            return;
        case R::FractionBar:
            CloseAlphaAndClass(*this);
            if (InThreadTyping(*this) && ThreadSizeIsMetric(*this)) return;
            if (gixFunctionMode == kModeThreadPitch) gixFunctionMode = 0;
            FractionBarKey(*this);
            return;
        case R::Backspace:
            CloseAlphaAndClass(*this);
            if (gixFunctionMode == kModeDrillLookup || gixFunctionMode == kModeDrillShown)
                gixFunctionMode = 0;
            BackspaceKey(*this);
            return;

        case R::Inches:
            CloseAlphaAndClass(*this);
            UnitKey(*this, kUnitInch);
            return;
        case R::Millimetres:
        case R::Centimetres:
        case R::Feet:
        case R::Metres: {
            CloseAlphaAndClass(*this);
            if (InThreadTyping(*this)) return;
            const int unit = routine == R::Millimetres   ? kUnitMillimetre
                             : routine == R::Centimetres ? kUnitCentimetre
                             : routine == R::Feet        ? kUnitFeet
                                                         : kUnitMetre;
            UnitKey(*this, unit);
            return;
        }
        case R::WeightPerVolume:
            if (InThreadTyping(*this)) return;
            WeightPerVolumeKey(*this);
            return;

        // Second functions of 1, 2, 3, 4, 6 and 8: a fraction accuracy on a plain length, else a weight unit.
        case R::Grams:
        case R::MetricTons:
            if (InThreadTyping(*this)) return;
            SettleForDigit(*this);
            AccuracyOrUnit(code, routine == R::Grams ? kUnitGram : kUnitMetricTon);
            return;
        case R::Pounds:
            CloseAlphaAndClass(*this);
            if (InThreadTyping(*this)) return;
            AccuracyOrUnit(code, kUnitPound);
            return;
        case R::Kilograms:
        case R::Tons:
            SettleForOperation(*this);
            AccuracyOrUnit(code, routine == R::Kilograms ? kUnitKilogram : kUnitTon);
            return;
        case R::AlphaMode:
            AccuracyOrUnit(code, -1);
            return;

        case R::StorePrefix:
            StoreKey(*this);
            return;
        case R::RecallPrefix:
            if (gixFunctionMode == kModeAlpha) CloseMode(*this);
            RecallKey(*this);
            return;
        case R::MemoryPlus:
        case R::MemoryMinus:
            SettleForOperation(*this);
            MemoryPlusKey(*this);
            return;

        case R::Thousandths:
            CloseAlphaAndClass(*this);
            if (InThreadTyping(*this)) return;
            ThousandthsKey(*this);
            return;

        // The machinist functions are not built yet.
        case R::CuttingSpeed:
        case R::SpindleSpeed:
        case R::FeedRate:
        case R::BoltPattern:
        case R::ThreadSize:
        case R::NumberOfTeeth:
        case R::FeedPerTooth:
        case R::CuttingFeed:
        case R::Diameter:
        case R::DrillSize:
        case R::Adjacent:
        case R::Opposite:
        case R::Hypotenuse:
        case R::Angle:
        case R::RadialChipThinning:
        case R::ThreeWireMeasure:
        case R::WireSize:
        case R::ThreadClass:
        case R::PercentThread:
        case R::Radius:
        case R::DrillPoint:
            CalcError(kErrUnimplemented);
    }
    CalcError(kErrUnimplemented);
}

void Engine::DigitRouting(int digit) {
    const bool storeOrRecall = (gbyKeyFlags & (kKeyStore | kKeyRcl)) != 0;
    if (digit == 0 && (storeOrRecall || gbPrefixRepeat)) {
        // Store 0, Rcl 0 and a repeated Wt/Vol run the weight per volume.
        if (InThreadTyping(*this)) return;
        WeightPerVolumeKey(*this);
        return;
    }
    if (storeOrRecall) {
        MemoryDigit(*this, digit);
        return;
    }

    // The same cm or m key again right after Conv 5 or Conv 9 applies the unit again.
    if (gbIsUnitKey && (digit == 5 || digit == 9)) {
        CloseAlphaAndClass(*this);
        if (InThreadTyping(*this)) return;
        UnitKey(*this, digit == 5 ? kUnitCentimetre : kUnitMetre);
        return;
    }

    if (gixFunctionMode == kModeAlpha && digit == 8) CalcError(kErrUnimplemented);  // alpha letter step
    SettleForDigit(*this);
    DigitKey(*this, digit);
}

void Engine::AccuracyOrUnit(int code, int unitCode) {
    if (ShowsPlainLength(*this)) {
        // A temporary display accuracy; the value and the previous image stay.
        gixDenominatorAccuracy = static_cast<std::uint8_t>(AccuracyShortcut(code));
        gbyKeyFlags &= static_cast<std::uint8_t>(~kKeySecond);
        gbFineFraction = false;
        RestoreIndicators(*this);
        return;
    }
    if (unitCode < 0) CalcError(kErrUnimplemented);  // alpha mode of the drill functions
    UnitKey(*this, unitCode);
}

void Engine::SecondFunctionKey() {
    if (gixFunctionMode == kModeAlpha) CloseMode(*this);
    if (gixFunctionMode == kModeStore) gixFunctionMode = 0;
    if (gbyKeyFlags & kKeySecond) {
        gbyKeyFlags &= static_cast<std::uint8_t>(~kPrefixMask);
    } else {
        gbyKeyFlags |= kKeySecond;
    }
    RestoreIndicators(*this);
}

}  // namespace torvane
