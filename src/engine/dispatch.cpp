// The dispatcher of the key cycle: the routine table, a row per routine of the key tables with its name, the
// opening that settles the machinist function mode for the key, and its handler.
#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/entry.h"
#include "engine/key_table.h"
#include "engine/memories.h"
#include "engine/operations.h"
#include "engine/preferences.h"
#include "engine/reset.h"
#include "engine/routine_table.h"
#include "engine/tape_ring.h"
#include "engine/unit_keys.h"
#include "numeric/arithmetic.h"
#include "numeric/display.h"
#include "numeric/unit_table.h"

namespace torvane {
namespace {

using Mode = FunctionMode;

// What a routine does to the machinist function mode before it acts.
enum class Opening : std::uint8_t {
    None,             // the handler settles the mode itself (or leaves it)
    Operation,        // alpha entry and thread class closed, then every mode ends
    Digit,            // alpha entry closed; drill, thread-pitch and thread-class states end
    CloseAlpha,       // alpha entry and thread class closed
    CloseAlphaGuard,  // CloseAlpha, then the key does nothing while a thread pitch is typed
    Guard,            // the key does nothing while a thread pitch is typed
    GuardDigit,       // Guard, then Digit
};

// Ends an open alpha entry or thread-class display: the saved label is blanked and the entry cleared; a
// pending second function survives.
void CloseMode(Calc& c) {
    c.gsSavedLabel = "     ";
    ClearEntry(c);
    c.gixFunctionMode = Mode::Normal;
}

void CloseAlphaAndClass(Calc& c) {
    if (c.gixFunctionMode == Mode::Alpha || c.gixFunctionMode == Mode::ThreadClass) CloseMode(c);
}

bool InThreadTyping(const Calc& c) {
    return c.gixFunctionMode == Mode::ThreadPitchTyping || c.gixFunctionMode == Mode::ThreadTypingEnded;
}

void SettleForDigit(Calc& c) {
    if (c.gixFunctionMode == Mode::Alpha) {
        CloseMode(c);
    } else if (c.gixFunctionMode == Mode::ThreadPitchChosen || c.gixFunctionMode == Mode::DrillLookup ||
               c.gixFunctionMode == Mode::DrillShown || c.gixFunctionMode == Mode::ThreadClass) {
        c.gixFunctionMode = Mode::Normal;
    }
}

void SettleForOperation(Calc& c) {
    CloseAlphaAndClass(c);
    c.gixFunctionMode = Mode::Normal;
}

// Runs the opening; false when the key ends there.
bool Open(Calc& c, Opening opening) {
    switch (opening) {
        case Opening::None:
            return true;
        case Opening::Operation:
            SettleForOperation(c);
            return true;
        case Opening::Digit:
            SettleForDigit(c);
            return true;
        case Opening::CloseAlpha:
            CloseAlphaAndClass(c);
            return true;
        case Opening::CloseAlphaGuard:
            CloseAlphaAndClass(c);
            return !InThreadTyping(c);
        case Opening::Guard:
            return !InThreadTyping(c);
        case Opening::GuardDigit:
            if (InThreadTyping(c)) return false;
            SettleForDigit(c);
            return true;
    }
    return true;
}

// The chosen thread size is metric (a length in millimetres, centimetres or metres).
bool ThreadSizeIsMetric(const Calc& c) {
    const std::uint8_t family = UnitFamily(static_cast<std::uint8_t>(c.reg(31).flags & kUnitMask));
    return family == kUnitMillimetre || family == kUnitCentimetre || family == kUnitMetre;
}

// The value in the display is a plain length: the entry is a linear length while keying, else the
// stack is empty or its top has dimension power 1.
bool ShowsPlainLength(const Calc& c) {
    if (c.gbEntering) {
        // A linear length only: an area or a volume being keyed in converts like a finished one.
        const auto unit = static_cast<std::uint8_t>(c.reg(eRegEntry).flags & kUnitMask);
        return UnitRow(unit).dimensionClass == 1 && UnitDimension(unit) == 1;
    }
    if (c.giStackTop < 0) return true;
    const auto unit = static_cast<std::uint8_t>(c.reg(SlotRegister(c.giStackTop)).flags & kUnitMask);
    return UnitDimension(unit) == 1;
}

// A row of the routine table.
struct RoutineRow {
    Routine routine;
    std::string_view name;
    Opening opening;
    void (*handler)(Engine& engine, int code);
    bool shop = false;  // the handler is registered by the machinist layer
};

}  // namespace

// The routines as data. A friend of Engine: the handlers reach its state and its own clear routines.
struct RoutineTable {
    using Row = RoutineRow;

    static void Unimplemented(Engine& e, int) { e.CalcError(kErrUnimplemented); }

    // A shop routine: the handler the machinist layer registered (RunRoutine answers "UNIM" without one).
    template <Routine routine>
    static void Shop(Engine& e, int code) {
        e.shopHandlers_[static_cast<std::size_t>(routine)](e, code);
    }

    // Digits; also the memories after Store or Rcl, weight per volume on 0, and the cm and m units again.
    static void Digit(Engine& e, int digit) {
        const bool storeOrRecall = HasKeyFlag(e, kKeyStore | kKeyRcl);
        if (digit == 0 && (storeOrRecall || e.gbPrefixRepeat)) {
            // Store 0, Rcl 0 and a repeated Wt/Vol run the weight per volume.
            if (InThreadTyping(e)) return;
            WeightPerVolumeKey(e);
            return;
        }
        if (storeOrRecall) {
            MemoryDigit(e, digit);
            return;
        }
        // The same cm or m key again right after Conv 5 or Conv 9 applies the unit again.
        if (e.gbIsUnitKey && (digit == 5 || digit == 9)) {
            CloseAlphaAndClass(e);
            if (InThreadTyping(e)) return;
            UnitKey(e, digit == 5 ? kUnitCentimetre : kUnitMetre);
            return;
        }
        if (e.gixFunctionMode == Mode::Alpha && digit == 8) {
            DrillStep(e, digit);  // the next alpha letter
            return;
        }
        SettleForDigit(e);
        DigitKey(e, digit);
    }

    // The drill-table and alpha-letter steps of +, - and 8 (and Conv 8's alpha choice) belong to the Drill
    // Size key's handler, which takes them by their key codes.
    static void DrillStep(Engine& e, int code) {
        if (!e.shopHandlers_[static_cast<std::size_t>(Routine::DrillSize)]) e.CalcError(kErrUnimplemented);
        Shop<Routine::DrillSize>(e, code);
    }

    // + and -: in the drill states (unless a number is being keyed in) and the alpha choice they step.
    template <int op>
    static void PlusOrMinus(Engine& e, int code) {
        const bool drill = e.gixFunctionMode == Mode::DrillLookup || e.gixFunctionMode == Mode::DrillShown;
        if ((drill && !e.gbEntering) || e.gixFunctionMode == Mode::Alpha) {
            DrillStep(e, code);
            return;
        }
        SettleForOperation(e);
        OperatorKey(e, op);
    }

    // +/- does nothing while a thread size is chosen or its pitch typed.
    static void ChangeSignKey(Engine& e, int) {
        if (e.gixFunctionMode == Mode::ThreadSizeChosen || e.gixFunctionMode == Mode::ThreadPitchTyping)
            return;
        SettleForOperation(e);
        ChangeSign(e);
    }

    // The trigonometric second functions clear the Conv prefix themselves.
    template <int function>
    static void Trig(Engine& e, int) {
        ClearKeyFlags(e, kKeySecond);
        TrigKey(e, function);
    }

    // Conv: alpha entry and the Store state end; a second Conv clears every prefix.
    static void SecondFunction(Engine& e, int) {
        if (e.gixFunctionMode == Mode::Alpha) CloseMode(e);
        if (e.gixFunctionMode == Mode::Store) e.gixFunctionMode = Mode::Normal;
        if (HasKeyFlag(e, kKeySecond)) {
            ClearKeyFlags(e, kKeyPrefixes);
        } else {
            SetKeyFlags(e, kKeySecond);
        }
        RestoreIndicators(e);
    }

    // On/C: a thread or drill state ends with the entry cleared.
    static void OnClear(Engine& e, int) {
        if (e.gixFunctionMode >= Mode::ThreadSizeChosen && e.gixFunctionMode <= Mode::DrillShown) {
            ClearEntry(e);
            e.gixFunctionMode = Mode::Normal;
        }
        e.OnClearKey();
    }

    static void FractionBar(Engine& e, int) {
        if (InThreadTyping(e) && ThreadSizeIsMetric(e)) return;
        if (e.gixFunctionMode == Mode::ThreadPitchChosen) e.gixFunctionMode = Mode::Normal;
        FractionBarKey(e);
    }

    static void Backspace(Engine& e, int) {
        if (e.gixFunctionMode == Mode::DrillLookup || e.gixFunctionMode == Mode::DrillShown) {
            e.gixFunctionMode = Mode::Normal;
        }
        BackspaceKey(e);
    }

    template <int unit>
    static void Unit(Engine& e, int) {
        UnitKey(e, unit);
    }

    // Conv 1, 2, 3, 4, 6 and 8: a temporary fraction accuracy on a plain length, else the weight unit (none
    // for Alpha, a drill function).
    template <int unit>
    static void AccuracyOrUnit(Engine& e, int code) {
        if (ShowsPlainLength(e)) {
            // A temporary display accuracy; the value and the previous image stay.
            e.gixDenominatorAccuracy = static_cast<std::uint8_t>(AccuracyShortcut(code));
            ClearKeyFlags(e, kKeySecond);
            e.gbFineFraction = false;
            RestoreIndicators(e);
            return;
        }
        if (unit < 0) {
            DrillStep(e, code);  // Alpha
            return;
        }
        UnitKey(e, unit);
    }

    static void Recall(Engine& e, int) {
        if (e.gixFunctionMode == Mode::Alpha) CloseMode(e);
        RecallKey(e);
    }

    static void TapeReview(Engine& e, int) {
        if (e.gbTapeReviewAvailable) EnterTapeReview(e);
    }

    using R = Routine;
    using O = Opening;

    // One row per routine, in the order of Routine.
    static constexpr auto kRows = std::to_array<Row>({
        {R::None, "None", O::None, Unimplemented},
        {R::Nothing, "Nothing", O::None, [](Engine&, int) {}},
        {R::Digit, "Digit", O::None, Digit},
        {R::Subtract, "Subtract", O::None, PlusOrMinus<kOpSubtract>},
        {R::Add, "Add", O::None, PlusOrMinus<kOpAdd>},
        {R::Divide, "Divide", O::Operation, [](Engine& e, int) { OperatorKey(e, kOpDivide); }},
        {R::Multiply, "Multiply", O::Operation, [](Engine& e, int) { OperatorKey(e, kOpMultiply); }},
        {R::Equals, "Equals", O::Operation, [](Engine& e, int) { EqualsKey(e); }},
        {R::SecondFunction, "SecondFunction", O::None, SecondFunction},
        {R::OnClear, "OnClear", O::CloseAlpha, OnClear},
        {R::Timeout, "Timeout", O::None, [](Engine& e, int) { TimeoutKey(e); }},
        {R::Off, "Off", O::Operation, [](Engine& e, int) { OffKey(e); }},
        {R::DecimalPoint, "DecimalPoint", O::CloseAlpha, [](Engine& e, int) { PointKey(e); }},
        {R::StorePrefix, "StorePrefix", O::None, [](Engine& e, int) { StoreKey(e); }},
        {R::RecallPrefix, "RecallPrefix", O::None, Recall},
        {R::MemoryPlus, "MemoryPlus", O::Operation, [](Engine& e, int) { MemoryPlusKey(e); }},
        {R::CuttingSpeed, "CuttingSpeed", O::None, Shop<R::CuttingSpeed>, true},
        {R::SpindleSpeed, "SpindleSpeed", O::None, Shop<R::SpindleSpeed>, true},
        {R::FeedRate, "FeedRate", O::None, Shop<R::FeedRate>, true},
        {R::BoltPattern, "BoltPattern", O::None, Shop<R::BoltPattern>, true},
        {R::ThreadSize, "ThreadSize", O::None, Shop<R::ThreadSize>, true},
        {R::NumberOfTeeth, "NumberOfTeeth", O::None, Shop<R::NumberOfTeeth>, true},
        {R::FeedPerTooth, "FeedPerTooth", O::None, Shop<R::FeedPerTooth>, true},
        {R::CuttingFeed, "CuttingFeed", O::None, Shop<R::CuttingFeed>, true},
        {R::Diameter, "Diameter", O::None, Shop<R::Diameter>, true},
        {R::DrillSize, "DrillSize", O::None, Shop<R::DrillSize>, true},
        {R::Adjacent, "Adjacent", O::None, Shop<R::Adjacent>, true},
        {R::Opposite, "Opposite", O::None, Shop<R::Opposite>, true},
        {R::Hypotenuse, "Hypotenuse", O::None, Shop<R::Hypotenuse>, true},
        {R::Angle, "Angle", O::None, Shop<R::Angle>, true},
        {R::Percent, "Percent", O::Operation, [](Engine& e, int) { PercentKey(e); }},
        {R::Millimetres, "Millimetres", O::CloseAlphaGuard, Unit<kUnitMillimetre>},
        {R::Inches, "Inches", O::CloseAlpha, Unit<kUnitInch>},
        {R::FractionBar, "FractionBar", O::CloseAlpha, FractionBar},
        {R::Thousandths, "Thousandths", O::CloseAlphaGuard, [](Engine& e, int) { ThousandthsKey(e); }},
        {R::Backspace, "Backspace", O::CloseAlpha, Backspace},
        {R::WeightPerVolume, "WeightPerVolume", O::Guard, [](Engine& e, int) { WeightPerVolumeKey(e); }},
        {R::Kilograms, "Kilograms", O::Operation, AccuracyOrUnit<kUnitKilogram>},
        {R::Grams, "Grams", O::GuardDigit, AccuracyOrUnit<kUnitGram>},
        {R::MetricTons, "MetricTons", O::GuardDigit, AccuracyOrUnit<kUnitMetricTon>},
        {R::Pounds, "Pounds", O::CloseAlphaGuard, AccuracyOrUnit<kUnitPound>},
        {R::Centimetres, "Centimetres", O::CloseAlphaGuard, Unit<kUnitCentimetre>},
        {R::Tons, "Tons", O::Operation, AccuracyOrUnit<kUnitTon>},
        {R::Feet, "Feet", O::CloseAlphaGuard, Unit<kUnitFeet>},
        {R::AlphaMode, "AlphaMode", O::None, AccuracyOrUnit<-1>},
        {R::Metres, "Metres", O::CloseAlphaGuard, Unit<kUnitMetre>},
        {R::ChangeSign, "ChangeSign", O::None, ChangeSignKey},
        {R::Pi, "Pi", O::Operation, [](Engine& e, int) { PiKey(e); }},
        {R::Reciprocal, "Reciprocal", O::Operation, [](Engine& e, int) { ReciprocalKey(e); }},
        {R::AllClear, "AllClear", O::Operation, [](Engine& e, int) { e.AllClearKey(); }},
        {R::TapeReview, "TapeReview", O::Operation, TapeReview},
        {R::DegreesDms, "DegreesDms", O::Operation, [](Engine& e, int) { DegreesConversionKey(e); }},
        {R::PreferenceMode, "PreferenceMode", O::Operation, [](Engine& e, int) { PreferenceKey(e, true); }},
        {R::MemoryMinus, "MemoryMinus", O::Operation, [](Engine& e, int) { MemoryPlusKey(e); }},
        {R::RadialChipThinning, "RadialChipThinning", O::None, Shop<R::RadialChipThinning>, true},
        {R::ThreeWireMeasure, "ThreeWireMeasure", O::None, Shop<R::ThreeWireMeasure>, true},
        {R::WireSize, "WireSize", O::None, Shop<R::WireSize>, true},
        {R::ThreadClass, "ThreadClass", O::None, Shop<R::ThreadClass>, true},
        {R::PercentThread, "PercentThread", O::None, Shop<R::PercentThread>, true},
        {R::Sine, "Sine", O::Operation, Trig<0>},
        {R::Cosine, "Cosine", O::Operation, Trig<1>},
        {R::Tangent, "Tangent", O::Operation, Trig<2>},
        {R::Radius, "Radius", O::None, Shop<R::Radius>, true},
        {R::DrillPoint, "DrillPoint", O::None, Shop<R::DrillPoint>, true},
        {R::ArcSine, "ArcSine", O::Operation, Trig<3>},
        {R::ArcCosine, "ArcCosine", O::Operation, Trig<4>},
        {R::ArcTangent, "ArcTangent", O::Operation, Trig<5>},
        {R::Square, "Square", O::Operation, [](Engine& e, int) { SquareKey(e); }},
        {R::SquareRoot, "SquareRoot", O::Operation, [](Engine& e, int) { SquareRootKey(e); }},
    });

    static constexpr bool RowsInRoutineOrder() {
        for (std::size_t i = 0; i < kRows.size(); ++i) {
            if (static_cast<std::size_t>(kRows[i].routine) != i) return false;
        }
        return true;
    }

    static const Row* Find(Routine routine) {
        const auto index = static_cast<std::size_t>(routine);
        return index < kRows.size() ? &kRows[index] : nullptr;
    }
};

static_assert(RoutineTable::kRows.size() == kRoutineCount, "a row for every routine");
// A row that leaves out its handler does not compile (-Wmissing-field-initializers with -Werror).
static_assert(RoutineTable::RowsInRoutineOrder(), "rows in the order of Routine");

void Engine::RunRoutine(Routine routine, int code) {
    const RoutineTable::Row* row = RoutineTable::Find(routine);
    if (row == nullptr) CalcError(kErrUnimplemented);
    if (row->shop && !shopHandlers_[static_cast<std::size_t>(routine)]) CalcError(kErrUnimplemented);
    if (!Open(*this, row->opening)) return;
    row->handler(*this, code);
}

void Engine::RegisterShopFunction(Routine routine, ShopHandler handler) {
    if (!IsShopRoutine(routine)) {
        throw std::invalid_argument("routine " + std::string(RoutineName(routine)) +
                                    " is not a shop function");
    }
    shopHandlers_[static_cast<std::size_t>(routine)] = std::move(handler);
}

std::string_view RoutineName(Routine routine) {
    const RoutineTable::Row* row = RoutineTable::Find(routine);
    return row != nullptr ? row->name : "?";
}

bool IsShopRoutine(Routine routine) {
    const RoutineTable::Row* row = RoutineTable::Find(routine);
    return row != nullptr && row->shop;
}

}  // namespace torvane
