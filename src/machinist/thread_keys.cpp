#include "machinist/thread_keys.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "engine/entry.h"
#include "engine/operations.h"
#include "machinist/drill_table.h"
#include "machinist/framework.h"
#include "machinist/thread_holes.h"
#include "machinist/thread_limits.h"
#include "machinist/thread_tables.h"
#include "numeric/display.h"
#include "numeric/primitives.h"
#include "numeric/units.h"

namespace torvane::machinist {
namespace {

using Mode = FunctionMode;

constexpr int kRegThreadPercent = 30;
constexpr int kRegThreadSize = 31;
constexpr int kRegThreadPitch = 32;
constexpr int kRegSizeEntry = 21;  // the size while its pitch is chosen
constexpr int kRegWireSize = 38;
constexpr int kRegWireMeasure = 39;
constexpr int kScratch = eRegFraction;  // numbers written into the message

constexpr std::uint8_t kInches = kUnitDecimalInch | 1;
constexpr std::uint8_t kMillimetres = kUnitMillimetre | 1;
constexpr std::uint8_t kFractionInches = kUnitFractionInch | 1;

ExactDecimal Whole(long long n) {
    return ExactDecimal::FromInteger(n);
}

std::string_view Digits(const Register& reg) {
    return {reg.mantissa.data(), reg.mantissa.size()};
}

// The number held by register r (its unit ignored).
ExactDecimal ValueOf(const Calc& c, int r) {
    const Register& reg = c.reg(r);
    return ExactDecimal::FromDigits(Digits(reg), 77 - static_cast<int>(reg.decimal),
                                    (reg.flags & kSignBit) != 0);
}

// The digits of a number being keyed in: appended from the right, the decimal byte one more than the
// decimals typed (0 before a point).
ExactDecimal EntryValue(const Calc& c) {
    const Register& reg = c.reg(eRegEntry);
    const int decimals = std::max((reg.decimal & 15) - 1, 0);
    return ExactDecimal::FromDigits(Digits(reg), kDigits - decimals, false);
}

void Load(Calc& c, int r, ExactDecimal value, std::uint8_t unit) {
    LoadDecimal(c, r, value);
    SetUnitCode(c, r, unit);
}

bool IsMetricSize(const Calc& c, int r) {
    return MetricFamily(c, r) || UnitCode(c, r) == kUnitGram;
}

bool IsWholeNumber(ExactDecimal v) {
    return v.RoundHalfEven(0) == v;
}

int SmallInteger(ExactDecimal v) {
    return static_cast<int>(v.RoundHalfEven(0).ToReal());
}

// ---- The chosen thread ----

bool HasThread(const Calc& c) {
    return !IsNegative(c, kRegThreadSize) && IsPositive(c, kRegThreadPitch);
}

bool ThreadIsMetric(const Calc& c) {
    return HasThread(c) ? IsMetricSize(c, kRegThreadSize) : c.gbPreferenceIsMetric;
}

// First table row of the size in register r, or -1.
int FirstRowOfSize(const Calc& c, int r) {
    const ExactDecimal size = ValueOf(c, r);
    if (IsPlain(c, r)) return FindUsNumberedSize(SmallInteger(size));
    if (IsMetricSize(c, r)) return FindMetricThreadSize(static_cast<double>(size.ToReal()));
    return FindUsThreadSize(static_cast<double>(size.ToReal()));
}

ThreadSpec ChosenThread(const Calc& c) {
    ThreadSpec thread;
    thread.metric = IsMetricSize(c, kRegThreadSize);
    const ExactDecimal size = ValueOf(c, kRegThreadSize);
    if (!thread.metric && IsPlain(c, kRegThreadSize)) {
        const int row = FindUsNumberedSize(SmallInteger(size));
        thread.major = ExactDecimal::FromTableDouble(gaUSThreadTable.at(row < 0 ? 0 : row).dMajorInch, 6);
    } else {
        thread.major = size;
    }
    thread.pitch = ValueOf(c, kRegThreadPitch);
    thread.coarseOrFine =
        !thread.metric && c.gbThreadFromTable && gaUSThreadTable.at(c.giThreadRow).bIsCoarseOrFine;
    return thread;
}

void SetClassInForce(Calc& c, bool metric) {
    c.giThreadClassNumber = metric ? c.giOstrelMetricThreadClassNumber : c.giOstrelUSThreadClassNumber;
    c.giThreadClassLetter = metric ? c.giOstrelMetricThreadClassLetter : c.giOstrelUSThreadClassLetter;
}

ThreadClass ClassInForce(const Calc& c) {
    return ThreadClass{c.giThreadClassNumber, c.giThreadClassLetter};
}

// ---- The size and designation on the display ----

void WriteDecimal(Calc& c, ExactDecimal value) {
    Load(c, kScratch, value, 0);
    WriteNumber(c, 0, kScratch);
}

int MessageLength(const Calc& c) {
    return c.gtMessage.length;
}

// The size in register r with "-" and, when given, the pitch: the designation (10-24, 1/4- with 20 in the
// fraction field, 10.-1.5), annunciators "INCH" or "M M". Sets the limits of the pitch digits that may be
// typed after the size.
void ShowThreadSize(Calc& c, int r, std::optional<ExactDecimal> pitch, bool decimalSize = false) {
    ClearMessage(c);
    ClearFraction(c);
    c.gaiAnnunciator[kIndicatorSize] = true;
    const ExactDecimal size = ValueOf(c, r);
    if (IsMetricSize(c, r)) {
        c.gaiAnnunciator[kIndicatorM] = true;
        c.gaiAnnunciator[kIndicatorMetricM] = true;
        const ExactDecimal rounded = size.RoundHalfUp(3);
        WriteDecimal(c, rounded);
        if (IsWholeNumber(rounded)) MarkPoint(c);
        ShiftIntoMessage(c, '-');
        const int written = MessageLength(c);
        if (pitch) WriteDecimal(c, written >= 8 ? *pitch : pitch->RoundHalfUp(std::max(7 - written, 0)));
        c.giThreadDigitsAllowed = static_cast<std::int16_t>(8 - written > 7 ? 0 : std::max(8 - written, 0));
        c.gbThreadPointAllowed = true;
        c.gbThreadUnitAllowed = true;
        c.gbThreadEndAtLimit = true;
        return;
    }
    const bool numbered = IsPlain(c, r);
    const bool fractionForm =
        !numbered && !decimalSize && (UnitFamily(UnitCode(c, r)) == kUnitFractionInch || IsWholeNumber(size));
    int afterNumerator = -1;
    if (numbered) {
        WriteSmallNumber(c, SmallInteger(size));
    } else {
        c.gaiAnnunciator[kIndicatorInch] = true;
        if (fractionForm) {
            int whole = static_cast<int>(size.ToReal());
            int numerator = SmallInteger((size - Whole(whole)) * Whole(64));
            int denominator = 64;
            if (numerator == 64) {
                ++whole;
                numerator = 0;
            }
            while (numerator != 0 && numerator % 2 == 0) {
                numerator /= 2;
                denominator /= 2;
            }
            if (whole != 0) WriteSmallNumber(c, whole);
            if (numerator != 0) {
                if (whole != 0) ShiftIntoMessage(c, ' ');
                WriteSmallNumber(c, numerator);
                afterNumerator = MessageLength(c);
                ShiftIntoMessage(c, '/');
                WriteSmallNumber(c, denominator);
            }
        } else {
            WriteDecimal(c, size.RoundHalfUp(3));
        }
    }
    ShiftIntoMessage(c, '-');
    const int written = MessageLength(c);
    if (pitch) {
        const ExactDecimal tpi = *pitch;
        if (!fractionForm || tpi >= Whole(100)) {
            WriteDecimal(c, tpi);
        } else if (IsWholeNumber(tpi)) {
            Load(c, kScratch, tpi, 0);
            PutFractionDigits(c, 0, kScratch);
            SetFractionFlags(c, kFractionShowNumerator);
        } else {
            const int whole = static_cast<int>(tpi.ToReal());
            WriteSmallNumber(c, whole);
            int numerator = SmallInteger((tpi - Whole(whole)) * Whole(64));
            int denominator = 64;
            while (numerator != 0 && numerator % 2 == 0) {
                numerator /= 2;
                denominator /= 2;
            }
            Load(c, kScratch, Whole(numerator), 0);
            PutFractionDigits(c, 0, kScratch);
            Load(c, kScratch, Whole(denominator), 0);
            PutFractionDigits(c, 2, kScratch);
            SetFractionFlags(c, 0x13);
        }
    }
    if (afterNumerator >= 0) {
        const int after = MessageLength(c) - afterNumerator;
        if (after != 3 && after != 4) {
            // Too long for the main field with its fraction: the size in decimal inches instead.
            ShowThreadSize(c, r, pitch, true);
            return;
        }
    }
    if (numbered || fractionForm) {
        c.giThreadDigitsAllowed = 2;
        c.gbThreadPointAllowed = false;
        c.gbThreadUnitAllowed = false;
        c.gbThreadEndAtLimit = !numbered;
    } else {
        c.giThreadDigitsAllowed = static_cast<std::int16_t>(8 - written > 7 ? 0 : std::max(8 - written, 0));
        c.gbThreadPointAllowed = true;
        c.gbThreadUnitAllowed = true;
        c.gbThreadEndAtLimit = true;
    }
}

// ---- Results ----

void PlaceX(Calc& c, std::string_view label) {
    PutLabel(c, label);
    c.gbValuePlaced = true;
}

// A limit or other length of the thread: inches of a Unified thread (in millimetres, converted from the
// rounded inch value, under the metric preference), millimetres of a metric one. At the default rounding
// the value shows the places the standards print.
void ShowLength(Calc& c, std::string_view label, ExactDecimal value, int places, bool metricThread) {
    if (!metricThread && c.gbPreferenceIsMetric) {
        Load(c, eRegX, InchLimitInMillimetres(LimitValue{value, places}), kMillimetres);
        SetResultDecimals(c);
    } else {
        Load(c, eRegX, value, metricThread ? kMillimetres : kInches);
        SetResultDecimals(c);
        if (c.mixPreferedFunctionalRounding == 0) c.giDisplayDecimals = static_cast<std::int16_t>(places);
    }
    PlaceX(c, label);
}

void ShowLimit(Calc& c, std::string_view label, const std::optional<LimitValue>& limit, bool metricThread) {
    if (!limit) {
        PutLabel(c, label);
        ShowNothing(c);
        return;
    }
    ShowLength(c, label, limit->value, limit->places, metricThread);
}

// A hole shown as the drill a chart names: a metric drill by its millimetres, a fractional drill as a
// fraction of an inch, a number or letter drill by its name; the drill becomes the current one.
void ShowDrill(Calc& c, int index) {
    c.gaiAnnunciator[kIndicatorDrill] = true;
    if (index < 0) {
        ShowNothing(c);
        return;
    }
    c.gaiCursor[2] = static_cast<std::int16_t>(index);
    FromInt16(c, eRegDrillSize, 2);
    SaveVariable(c, SavedVariable::DrillSize);
    const DrillRow& row = DrillAt(index);
    switch (KindOf(row)) {
        case DrillKind::Metric:
            Load(c, eRegX, ExactDecimal::FromTableDouble(row.dMetric, 2), kMillimetres);
            c.giDisplayDecimals = -2;
            break;
        case DrillKind::Fractional:
            Load(c, eRegX, ExactDecimal::FromTableDouble(row.dInch, 6), kFractionInches);
            c.giDisplayDecimals = -2;
            break;
        default: {
            Load(c, eRegX, ExactDecimal::FromTableDouble(row.dInch, 4), kInches);
            std::string name = row.iCode >= 128
                                   ? std::to_string(row.iCode - 128)
                                   : std::string(1, row.iCode == 'O' ? '0' : static_cast<char>(row.iCode));
            SetMessage(c, name + "   ");
            break;
        }
    }
    c.gbValuePlaced = true;
}

enum class HoleKind { Tap, RollTap, Close, Free };

void ShowHole(Calc& c, const ThreadSpec& thread, HoleKind kind) {
    static constexpr std::array<std::string_view, 4> kLabels{"TAP", "R-TAP", "CLOSE", "FREE"};
    PutLabel(c, kLabels[static_cast<std::size_t>(kind)]);
    const ExactDecimal percent = ValueOf(c, kRegThreadPercent);
    const ExactDecimal p = PitchLength(thread);
    ExactDecimal hole;
    switch (kind) {
        case HoleKind::Tap:
            hole = thread.metric ? MetricTapDrill(thread.major, p, percent)
                                 : UsTapDrill(thread.major, p, percent);
            break;
        case HoleKind::RollTap:
            hole = RollFormTapDrill(thread.major, p, percent);
            break;
        case HoleKind::Close:
            hole = thread.metric ? MetricCloseHole(thread.major) : UsCloseHole(thread.major);
            break;
        case HoleKind::Free:
            hole = thread.metric ? MetricFreeHole(thread.major) : UsFreeHole(thread.major);
            break;
    }
    // A tap drill of 0 or less (a pitch far too coarse for the size) has no drill, inch or metric: the
    // nearest drill would name the smallest one. The roll-form drill is always the larger of the two.
    if (kind == HoleKind::Tap && hole <= ExactDecimal()) {
        ShowNothing(c);
        return;
    }
    const bool drilled = thread.metric ? hole < Whole(50) : hole < Whole(2);
    if (!drilled) {
        Load(c, eRegX, hole, thread.metric ? kMillimetres : kInches);
        SetResultDecimals(c);
        PlaceX(c, kLabels[static_cast<std::size_t>(kind)]);
        return;
    }
    DrillChoice choice;
    if (thread.metric) {
        choice =
            kind == HoleKind::RollTap && !c.gbPreferenceIsMetric ? DrillChoice::Any : DrillChoice::Metric;
    } else if (kind == HoleKind::RollTap) {
        choice = DrillChoice::Any;
    } else {
        choice = kind == HoleKind::Tap ? DrillChoice::Inch : DrillChoice::Clearance;
    }
    ShowDrill(c, NearestDrill(hole, thread.metric, choice));
}

void ShowDesignation(Calc& c) {
    PutLabel(c, "THRED");
    c.gaiAnnunciator[kIndicatorS] = true;
    ShowThreadSize(c, kRegThreadSize, ValueOf(c, kRegThreadPitch));
    ClearRegister(c, eRegX);
}

void ResultCycle(Calc& c) {
    const ThreadSpec thread = ChosenThread(c);
    const ThreadClass threadClass = ClassInForce(c);
    if (c.gixModel == 1) {
        c.giKeyRepeatCount %= 3;
        switch (c.giKeyRepeatCount) {
            case 1:
                ShowHole(c, thread, HoleKind::Tap);
                return;
            case 2: {
                ExactDecimal major = thread.major;
                if (thread.metric && threadClass.letter == kClassG) {
                    if (const auto limits = ComputeThreadLimits(thread, threadClass))
                        major = limits->majorMin->value;
                }
                ShowLength(c, "OD", major, thread.metric ? 3 : 4, thread.metric);
                SetResultDecimals(c);
                return;
            }
            default:
                ShowDesignation(c);
                return;
        }
    }
    // The limits are worked out only for the positions that show one: the holes need none of them.
    std::optional<std::optional<ThreadLimits>> computed;
    auto limit = [&](std::optional<LimitValue> ThreadLimits::*field) -> std::optional<LimitValue> {
        if (!computed) computed = ComputeThreadLimits(thread, threadClass);
        const std::optional<ThreadLimits>& limits = *computed;
        if (!limits) return std::nullopt;
        return (*limits).*field;
    };
    if (threadClass.IsInternal()) {
        c.giKeyRepeatCount %= 10;
        switch (c.giKeyRepeatCount) {
            case 1:
                return ShowHole(c, thread, HoleKind::Tap);
            case 2:
                return ShowHole(c, thread, HoleKind::RollTap);
            case 3:
                return ShowHole(c, thread, HoleKind::Close);
            case 4:
                return ShowHole(c, thread, HoleKind::Free);
            case 5:
                return ShowLimit(c, "PTCH-", limit(&ThreadLimits::pitchMin), thread.metric);
            case 6:
                return ShowLimit(c, "PTCH+", limit(&ThreadLimits::pitchMax), thread.metric);
            case 7:
                return ShowLimit(c, "MINR-", limit(&ThreadLimits::minorMin), thread.metric);
            case 8:
                return ShowLimit(c, "MINR+", limit(&ThreadLimits::minorMax), thread.metric);
            case 9:
                return ShowLimit(c, "MAJR-", limit(&ThreadLimits::majorMin), thread.metric);
            default:
                return ShowDesignation(c);
        }
    }
    c.giKeyRepeatCount %= 8;
    switch (c.giKeyRepeatCount) {
        case 1:
            return ShowLimit(c, "ROD", limit(&ThreadLimits::rod), thread.metric);
        case 2:
            return ShowLimit(c, "CFORM", limit(&ThreadLimits::formBlank), thread.metric);
        case 3:
            return ShowLimit(c, "PTCH+", limit(&ThreadLimits::pitchMax), thread.metric);
        case 4:
            return ShowLimit(c, "PTCH-", limit(&ThreadLimits::pitchMin), thread.metric);
        case 5:
            return ShowLimit(c, "MAJR+", limit(&ThreadLimits::majorMax), thread.metric);
        case 6:
            return ShowLimit(c, "MAJR-", limit(&ThreadLimits::majorMin), thread.metric);
        case 7:
            return ShowLimit(c, "MINR+", limit(&ThreadLimits::minorMax), thread.metric);
        default:
            return ShowDesignation(c);
    }
}

// ---- Choosing a thread ----

// A typed size: a size number, or a diameter in inches or millimetres within the tables' range.
void ChooseSize(Calc& c) {
    SetPositive(c, eRegX);
    const ExactDecimal size = ValueOf(c, eRegX);
    if (IsPlain(c, eRegX)) {
        if (!IsWholeNumber(size) || size >= Whole(256) || FindUsNumberedSize(SmallInteger(size)) < 0)
            c.CalcError(kErrEntry);
    } else if (InchFamily(c, eRegX)) {
        if (size < D("0.06") || size > Whole(6)) c.CalcError(kErrEntry);
    } else if (UnitFamily(UnitCode(c, eRegX)) == kUnitMillimetre) {
        if (size <= D("1.5") || size > Whole(300)) c.CalcError(kErrEntry);
    } else {
        c.CalcError(kErrEntry);
    }
    Copy(c, kRegSizeEntry, eRegX);
    c.gixFunctionMode = Mode::ThreadSizeChosen;
}

// The row's pitch (threads per inch, or millimetres) into the pitch register.
void TakeRow(Calc& c, bool metric, int row) {
    c.giThreadRow = static_cast<std::int16_t>(row);
    c.gbThreadFromTable = true;
    const double pitch =
        metric ? gaMetricThreadTable.at(row).dPitchMetric : gaUSThreadTable.at(row).dThreadsPerInch;
    Load(c, kRegThreadPitch, ExactDecimal::FromTableDouble(pitch, 6), 0);
}

// A typed pitch (or, with none typed, the first table pitch of the size) completes the thread.
void ChoosePitch(Calc& c) {
    const bool metric = IsMetricSize(c, kRegSizeEntry);
    const int first = FirstRowOfSize(c, kRegSizeEntry);
    if (Inserted(c)) {
        const ExactDecimal pitch =
            ValueOf(c, eRegX) < ExactDecimal() ? -ValueOf(c, eRegX) : ValueOf(c, eRegX);
        if (pitch.IsZero() || (metric ? pitch > Whole(10) : pitch >= Whole(100))) c.CalcError(kErrEntry);
        Copy(c, kRegThreadSize, kRegSizeEntry);
        Load(c, kRegThreadPitch, pitch, 0);
        int row = -1;
        if (first >= 0) {
            row = metric ? FindMetricThreadPitch(first, static_cast<double>(pitch.ToReal()))
                         : FindUsThreadPitch(first, static_cast<double>(pitch.ToReal()));
        }
        c.gbThreadFromTable = row >= 0;
        c.giThreadRow = static_cast<std::int16_t>(row >= 0 ? row : 0);
        SetClassInForce(c, metric);
        c.gixFunctionMode = Mode::Normal;
    } else if (first >= 0) {
        Copy(c, kRegThreadSize, kRegSizeEntry);
        TakeRow(c, metric, first);
        SetClassInForce(c, metric);
        c.giKeyRepeatCount = 0;
        c.gixFunctionMode = Mode::ThreadPitchChosen;
    }
}

bool SameSize(bool metric, int a, int b) {
    if (metric) return gaMetricThreadTable.at(a).dMajorMetric == gaMetricThreadTable.at(b).dMajorMetric;
    return gaUSThreadTable.at(a).dMajorInch == gaUSThreadTable.at(b).dMajorInch &&
           gaUSThreadTable.at(a).iSizeNumber == gaUSThreadTable.at(b).iSizeNumber;
}

// The next table pitch of the chosen size, wrapping to its first.
void StepPitch(Calc& c) {
    const bool metric = IsMetricSize(c, kRegThreadSize);
    const int count = metric ? kMetricThreadRowCount : kUsThreadRowCount;
    int row = c.giThreadRow + 1;
    if (row >= count || !SameSize(metric, row, c.giThreadRow)) {
        row = c.giThreadRow;
        while (row > 0 && SameSize(metric, row - 1, c.giThreadRow)) --row;
    }
    TakeRow(c, metric, row);
    c.giKeyRepeatCount = 0;
}

// ---- Wires ----

// A length register in the thread's unit: inches, or millimetres for a metric thread.
ExactDecimal InThreadUnit(const Calc& c, int r, bool metric) {
    const ExactDecimal value = ValueOf(c, r);
    const bool metricValue = MetricFamily(c, r);
    if (metricValue == metric) return value;
    return metric ? value * D("25.4") : value / D("25.4");
}

ExactDecimal PitchOrZero(const Calc& c) {
    return HasThread(c) ? PitchLength(ChosenThread(c)) : ExactDecimal();
}

ExactDecimal WireOrIdeal(const Calc& c, bool metric) {
    if (!IsZero(c, kRegWireSize)) return InThreadUnit(c, kRegWireSize, metric);
    return ComputeWireSizes(PitchOrZero(c)).ideal;
}

// A length in the thread's unit, shown by the preference.
void ShowPreferred(Calc& c, std::string_view label, ExactDecimal value, bool metric) {
    Load(c, eRegX, value, metric ? kMillimetres : kInches);
    ToPreferredLength(c);
    SetResultDecimals(c);
    PlaceX(c, label);
}

void WireStep(Calc& c, bool metric) {
    if (IsZero(c, kRegWireSize)) {
        ShowPreferred(c, "WIRE", ComputeWireSizes(PitchOrZero(c)).ideal, metric);
        return;
    }
    ShowVariable(c, kRegWireSize, "WIRE");
    c.giDisplayDecimals = -2;
}

// A typed wire or measurement made ready to store: positive, in decimal inches or feet, or tagged.
void StoreLength(Calc& c, int r) {
    NormaliseLength(c);
    Copy(c, r, eRegX);
}

}  // namespace

void ThreadSizeKey(Calc& c, int) {
    if (c.gixFunctionMode < Mode::ThreadSizeChosen || c.gixFunctionMode > Mode::ThreadPitchChosen)
        CloseModes(c);
    TakeArgument(c, eRegX, 1);
    if (c.gixFunctionMode == Mode::ThreadTypingEnded) c.gixFunctionMode = Mode::ThreadPitchTyping;
    if (c.gixFunctionMode == Mode::ThreadPitchChosen && Inserted(c)) c.gixFunctionMode = Mode::Normal;
    const Mode mode = c.gixFunctionMode;
    if (Recalled(c)) {
        c.giKeyRepeatCount = 0;
        c.gixFunctionMode = Mode::Normal;
    } else if (mode == Mode::Normal && Inserted(c)) {
        ChooseSize(c);
    } else if (mode == Mode::ThreadSizeChosen || mode == Mode::ThreadPitchTyping) {
        ChoosePitch(c);
    } else if (mode == Mode::ThreadPitchChosen && c.giKeyRepeatCount != 0) {
        StepPitch(c);
    }
    if (c.gixFunctionMode == Mode::ThreadSizeChosen || c.gixFunctionMode == Mode::ThreadPitchTyping) {
        // The after-key step shows the size; the pitch may be typed next.
        c.gixFunctionMode = Mode::ThreadSizeChosen;
        c.gaiAnnunciator[kIndicatorSize] = true;
        return;
    }
    c.gaiAnnunciator[kIndicatorSize] = true;
    if (!HasThread(c)) {
        PutLabel(c, "THRED");
        ShowNothing(c);
        return;
    }
    ResultCycle(c);
}

void PercentThreadKey(Calc& c, int) {
    CloseModes(c);
    c.gixLastKey = kCycleEnded;
    TakeArgument(c, eRegX, 0);
    if (Inserted(c)) {
        SetPositive(c, eRegX);
        ExactDecimal percent = ValueOf(c, eRegX);
        // A value keyed with % is a fraction: above 1 it is refused before it is scaled, so that a large
        // typed value never overflows the product.
        const bool fraction = (c.gbyValueFlags & kValuePercent) != 0;
        if (percent > Whole(fraction ? 1 : 100)) c.CalcError(kErrEntry);
        if (fraction) percent = percent * Whole(100);
        Load(c, kRegThreadPercent, percent, 0);
    }
    ShowVariable(c, kRegThreadPercent, "THRD%");
    c.gaiAnnunciator[kIndicatorSize] = true;
    c.giDisplayDecimals = -2;
}

void ThreadClassKey(Calc& c, int) {
    CloseModes(c);
    MarkSecond(c);
    TakeArgument(c, eRegX, 0);
    if (Recalled(c) || c.giKeyRepeatCount == 0) {
        c.gbThreadClassMetric = ThreadIsMetric(c);
        if (Recalled(c)) {
            c.giKeyRepeatCount = 0;
        } else if (Inserted(c)) {
            SetPositive(c, eRegX);
            const ExactDecimal typed = ValueOf(c, eRegX);
            if (typed >= Whole(10)) c.CalcError(kErrEntry);
            const int number = static_cast<int>(typed.ToReal());
            if (number < 1 || number > 9) c.CalcError(kErrEntry);
            if (number > 3) c.gbThreadClassMetric = true;
            if (number < 3) c.gbThreadClassMetric = false;
            if (c.gbThreadClassMetric) {
                c.giOstrelMetricThreadClassNumber = static_cast<std::uint8_t>(number);
                c.SaveSetting("giOstrelMetricThreadClassNumber", std::to_string(number));
            } else {
                c.giOstrelUSThreadClassNumber = static_cast<std::uint8_t>(number);
                c.SaveSetting("giOstrelUSThreadClassNumber", std::to_string(number));
            }
        }
    } else if (c.gbThreadClassMetric) {
        // G, H, g, h, e, f and round again.
        static constexpr std::array<std::uint8_t, 8> kNext{kClassH, kClassH, kClassH,      kClassLowerG,
                                                           kClassF, kClassG, kClassLowerH, kClassE};
        c.giOstrelMetricThreadClassLetter = kNext[c.giOstrelMetricThreadClassLetter & 7];
        c.SaveSetting("giOstrelMetricThreadClassLetter", std::to_string(c.giOstrelMetricThreadClassLetter));
    } else {
        c.giOstrelUSThreadClassLetter = c.giOstrelUSThreadClassLetter == kClassA ? kClassB : kClassA;
        c.SaveSetting("giOstrelUSThreadClassLetter", std::to_string(c.giOstrelUSThreadClassLetter));
    }
    SetClassInForce(c, c.gbThreadClassMetric);
    ClearRegister(c, eRegX);
    c.gixFunctionMode = Mode::ThreadClass;
}

void WireSizeKey(Calc& c, int) {
    CloseModes(c);
    MarkSecond(c);
    TakeArgument(c, eRegX, 1);
    if (Recalled(c)) {
        c.giKeyRepeatCount = 0;
    } else if (c.giKeyRepeatCount != 0) {
        c.giKeyRepeatCount %= 4;
        if (c.giKeyRepeatCount == 0 && IsZero(c, kRegWireSize)) c.giKeyRepeatCount = 1;
    } else if (Inserted(c)) {
        StoreLength(c, kRegWireSize);
    } else if (IsZero(c, kRegWireSize)) {
        c.giKeyRepeatCount = 1;
    }
    c.gaiAnnunciator[kIndicatorSize] = true;
    const bool metric = HasThread(c) && ChosenThread(c).metric;
    const WireSizes wires = ComputeWireSizes(PitchOrZero(c));
    switch (c.giKeyRepeatCount) {
        case 1:
            return ShowPreferred(c, "IDEAL", wires.ideal, metric);
        case 2:
            return ShowPreferred(c, "MAX", wires.largest, metric);
        case 3:
            return ShowPreferred(c, "MIN", wires.smallest, metric);
        default:
            ShowVariable(c, kRegWireSize, "WIRE");
            c.giDisplayDecimals = -2;
            return;
    }
}

void ThreeWireMeasureKey(Calc& c, int) {
    CloseModes(c);
    MarkSecond(c);
    TakeArgument(c, eRegX, 1);
    const bool entered = Inserted(c) && c.giKeyRepeatCount == 0;
    if (entered) StoreLength(c, kRegWireMeasure);
    if (Recalled(c)) c.giKeyRepeatCount = 0;
    c.gaiAnnunciator[kIndicatorSize] = true;
    const bool haveThread = HasThread(c);
    const bool metric = haveThread && ChosenThread(c).metric;
    const ExactDecimal p = PitchOrZero(c);
    const ExactDecimal wire = WireOrIdeal(c, metric);
    std::optional<ThreadLimits> limits;
    if (haveThread) limits = ComputeThreadLimits(ChosenThread(c), ExternalCounterpart(ClassInForce(c)));
    auto pitchLimit = [&](bool maximum) {
        if (!limits) return LimitValue{ExactDecimal(), metric ? 3 : 4};
        return *(maximum ? limits->pitchMax : limits->pitchMin);
    };
    if (!IsZero(c, kRegWireMeasure) || entered || Recalled(c)) {
        c.giKeyRepeatCount %= 3;
        switch (c.giKeyRepeatCount) {
            case 1: {
                const ExactDecimal measured = InThreadUnit(c, kRegWireMeasure, metric);
                return ShowPreferred(c, "P-DIA", PitchDiameterFromMeasurement(measured, p, wire), metric);
            }
            case 2:
                return WireStep(c, metric);
            default:
                ShowVariable(c, kRegWireMeasure, "3WIRE");
                c.giDisplayDecimals = -2;
                // A zero reached by a recall: the next press starts the reading limits.
                if (IsZero(c, kRegWireMeasure))
                    c.giKeyRepeatCount = std::numeric_limits<std::uint32_t>::max();
                return;
        }
    }
    c.giKeyRepeatCount %= 5;
    switch (c.giKeyRepeatCount) {
        case 1: {
            const LimitValue high = pitchLimit(true);
            return ShowPreferred(c, "3WMAX", MeasurementOverWires(high.value, p, wire), metric);
        }
        case 2: {
            const LimitValue low = pitchLimit(false);
            return ShowLength(c, "PTCH-", low.value, low.places, metric);
        }
        case 3: {
            const LimitValue high = pitchLimit(true);
            return ShowLength(c, "PTCH+", high.value, high.places, metric);
        }
        case 4:
            return WireStep(c, metric);
        default: {
            const LimitValue low = pitchLimit(false);
            return ShowPreferred(c, "3WMIN", MeasurementOverWires(low.value, p, wire), metric);
        }
    }
}

void ThreadAfterKey(Calc& c) {
    if (c.gixFunctionMode == Mode::ThreadClass) {
        static constexpr std::string_view kLetters = "ABGHEFGH";
        const int letter = c.giThreadClassLetter & 7;
        SetMessage(
            c, std::to_string(c.giThreadClassNumber) + kLetters[static_cast<std::size_t>(letter)] + "   ");
        PutLabel(c, letter >= kClassB && letter <= kClassH ? "INT" : "EXT");
        if (c.gbThreadClassMetric) c.gaiAnnunciator[kIndicatorMm] = true;
        return;
    }
    if (c.gixFunctionMode != Mode::ThreadSizeChosen && c.gixFunctionMode != Mode::ThreadPitchTyping) return;
    if (c.gixFunctionMode != Mode::ThreadSizeChosen && !c.gbEntering) {
        c.gixFunctionMode = Mode::ThreadTypingEnded;
        return;
    }
    if (c.gbEntering) {
        if (IsPlain(c, eRegX)) {
            if (!c.gbThreadPointAllowed && c.gbEntryHasPoint) {
                c.gixFunctionMode = Mode::ThreadTypingEnded;
            } else if (DigitCount(c, eRegX) > c.giThreadDigitsAllowed) {
                if (c.gbThreadEndAtLimit) {
                    c.gixFunctionMode = Mode::ThreadTypingEnded;
                } else {
                    BackspaceKey(c);
                    SetDisplayRegister(c);
                }
            }
        } else if (IsMetricSize(c, kRegSizeEntry)) {
            // A unit on a metric pitch is taken back.
            BackspaceKey(c);
            SetDisplayRegister(c);
        } else if (!c.gbThreadUnitAllowed) {
            c.gixFunctionMode = Mode::ThreadTypingEnded;
        }
    }
    if (c.gixFunctionMode == Mode::ThreadTypingEnded) {
        // The size and the digits typed so far stay shown.
        ShowThreadSize(c, kRegSizeEntry, EntryValue(c));
        return;
    }
    if (c.gbEntering) c.gixFunctionMode = Mode::ThreadPitchTyping;
    std::optional<ExactDecimal> typed;
    if (c.gbEntering) typed = EntryValue(c);
    ShowThreadSize(c, kRegSizeEntry, typed);
}

}  // namespace torvane::machinist
