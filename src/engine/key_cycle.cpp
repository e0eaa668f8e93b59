// The per-key cycle: PressKey and ProcessKey, key classification, the fault handler and the error routine.
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/engine.h"
#include "engine/entry.h"
#include "engine/errors.h"
#include "engine/key_table.h"
#include "engine/operations.h"
#include "engine/rom_tables.h"
#include "engine/tape_ring.h"
#include "numeric/arithmetic.h"
#include "numeric/display.h"
#include "numeric/primitives.h"

namespace torvane {
namespace {

constexpr std::int16_t kNoKey = 255;
constexpr std::int16_t kChainBroken = 254;
constexpr std::string_view kBlankLabel = "     ";

// A label set to its five blanks in place (it is five characters already nearly always).
void SetBlankLabel(std::string& label) {
    if (label.size() != kBlankLabel.size()) label.resize(kBlankLabel.size());
    std::memcpy(label.data(), kBlankLabel.data(), kBlankLabel.size());
}

bool IsPrefixKey(int k) {
    return k == keys::kKeyConv || k == keys::kKeyStore || k == keys::kKeyRcl;
}

// Keys that keep preference mode, and keys that tape review handles itself.
bool KeepsPreferenceMode(int k) {
    return k == keys::kKeyMinus || k == keys::kKeyPlus || k == keys::kKeyConv || k == keys::kKeyTimeout ||
           k == keys::kKeyStore;
}
bool KeepsTapeReview(int k) {
    return k == keys::kKeyMinus || k == keys::kKeyPlus || k == keys::kKeyTimeout;
}

// The fault number of an exception that is not the error routine's abort (see engine.h).
int FaultNumberOf(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return kFaultOutOfMemory;
    if (dynamic_cast<const std::out_of_range*>(&e) || dynamic_cast<const std::length_error*>(&e)) {
        return kFaultSubscript;
    }
    if (dynamic_cast<const std::overflow_error*>(&e) || dynamic_cast<const std::underflow_error*>(&e) ||
        dynamic_cast<const std::range_error*>(&e)) {
        return kFaultOverflow;
    }
    if (dynamic_cast<const std::invalid_argument*>(&e) || dynamic_cast<const std::domain_error*>(&e)) {
        return kFaultInvalidArgument;
    }
    if (dynamic_cast<const std::bad_cast*>(&e) || dynamic_cast<const SettingsLoadError*>(&e)) {
        return kFaultTypeMismatch;
    }
    return kFaultInternal;
}

// Whether a and b hold the same Word at offset at.
template <typename Word>
bool SameWord(const char* a, const char* b, std::size_t at) {
    Word x{};
    Word y{};
    std::memcpy(&x, a + at, sizeof x);
    std::memcpy(&y, b + at, sizeof y);
    return x == y;
}

// Whether two display texts are the same, compared eight characters at a time, the last word overlapping
// the one before it instead of a loop over the characters left: the fields are a few dozen characters at
// most and mostly unchanged from key to key.
bool SameText(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    const char* const x = a.data();
    const char* const y = b.data();
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    constexpr std::size_t kHalf = sizeof(std::uint32_t);
    if (size >= kWord) {
        for (std::size_t i = 0; i + kWord < size; i += kWord) {
            if (!SameWord<std::uint64_t>(x, y, i)) return false;
        }
        return SameWord<std::uint64_t>(x, y, size - kWord);
    }
    if (size >= kHalf) return SameWord<std::uint32_t>(x, y, 0) && SameWord<std::uint32_t>(x, y, size - kHalf);
    for (std::size_t i = 0; i < size; ++i) {
        if (x[i] != y[i]) return false;
    }
    return true;
}

// A number as the fault text shows it: a leading space for a positive number, "-" for a negative one.
std::string SignedText(int n) {
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

}  // namespace

Engine::Engine(SettingsStore& settings, EngineHost* host, TapeJournal* journal)
    : settings_(settings), host_(host), journal_(journal) {
    gaiJumpers = DefaultJumpers();
}

template <typename Step>
void Engine::Guarded(Step&& step) {
    try {
        step();
    } catch (const CalcAbort& abort) {
        HandleFault(abort.fault, "calculator abort");
    } catch (const std::exception& e) {
        HandleFault(FaultNumberOf(e), e.what());
    } catch (...) {
        HandleFault(kFaultInternal, "unknown fault");
    }
}

void Engine::HandleFault(int number, std::string_view description) {
    // After CalcError or ShowNone a message is on the display: the fault was expected and is done with.
    if (gtMessage.length != 0) return;
    gasDisplayField[1] = " RunTime " + SignedText(number);
    gbSkipDisplayRefresh = true;
    if (host_) host_->FaultReported(std::string(description) + " (fault " + std::to_string(number) + ")");
    PushDisplay();
}

void Engine::PressKey(int code, bool animate) {
    const auto k = static_cast<std::int16_t>(code);  // a key code is a 16-bit integer
    SettingsBatch batch(settings_);

    // With Store or Rcl pending, for digits, for 11..15 after Conv and for 22..37 the cycle runs before the
    // journal writes the key's row; for every other key the row comes first.
    const bool second = HasKeyFlag(*this, kKeySecond);
    const bool cycleFirst = HasKeyFlag(*this, kKeyStore | kKeyRcl) ||
                            (k >= keys::kKey0 && k <= keys::kKey9) ||
                            (second && k >= keys::kKeyPlus && k <= keys::kKeyConv) ||
                            (k >= keys::kKeyMPlus && k <= keys::kKeyPercent);
    auto journalCall = [this](auto&& call) {
        if (!journal_) return;
        try {
            call();
        } catch (const std::exception& e) {
            if (host_) host_->FaultReported(std::string("tape journal: ") + e.what());
        }
    };
    journalCall([&] { journal_->BeforeKey(*this, k, KeyDefinition(gixModel, k).mainLegend, !cycleFirst); });
    ProcessKey(k);
    journalCall([&] {
        journal_->AfterKey(*this, k, !cycleFirst);
        journal_->KeyComplete(*this, k);
    });

    CommitBatch(batch);

    if (animate && host_) {
        host_->ShowKeyOutline(k, true);
        host_->Wait(500);
        host_->ShowKeyOutline(k, false);
    }
}

void Engine::ProcessKey(int code) {
    const auto k = static_cast<std::int16_t>(code);
    const auto keyByte = static_cast<std::uint8_t>(k);  // byte fields keep the low eight bits

    // Message, fraction field and register 0 cleared, the key reported, the tape ring recording again.
    Guarded([&] {
        ClearMessage(*this);
        ClearFraction(*this);
    });
    Guarded([&] { ClearRegister(*this, eRegX); });
    Guarded([&] {
        if (host_) host_->KeyReported(k);
    });
    if (gbTapeReviewAvailable) gbTapeSuppress = false;

    // The first key after HoldNextKey stays held until LiftAllKeys.
    if (!gbHoldNextKey) {
        gixHeldKey = kNoKey;
    } else if (gixHeldKey == kNoKey) {
        gixHeldKey = keyByte;
    }

    // Switched off, only On/C is taken.
    if (k != keys::kKeyOnC && !gbCalculatorOn) return;

    // A fresh save stack, value and unit marks; the key becomes the current one. The display decimals go back
    // to floating before every key.
    giSaveDepth = 0;
    giDisplayDecimals = -2;
    gbValuePlaced = false;
    gbyValueFlags = 0;
    gbKeepAnnunciators = true;
    ClearKeyFlags(*this, kKeyUnitMix);
    gixPreviousKey = gixCurrentKey;
    gixCurrentKey = keyByte;

    // Prefix keys leave the repeat and unit-key records and the labels alone.
    const bool prefixKey = IsPrefixKey(k);
    if (prefixKey) {
        gbJustReset = false;
        gbBuildInfoArmed = false;
    } else {
        ClassifyKey(k);
        SetBlankLabel(gsLabel);
        SetBlankLabel(gsLabelPending);
    }

    // Leaving preference mode forgets the image kept for prefix keys.
    if (!KeepsPreferenceMode(k)) {
        if (gbPreferenceMode) {
            gaiSavedAnnunciator.fill(false);
            gsSavedLabel = kBlankLabel;
        }
        gbPreferenceMode = false;
    }

    // A key that ends tape review is consumed; any other runs its routine.
    if (gbTapeReviewAvailable && gbTapeReview && !KeepsTapeReview(k)) {
        Guarded([&] { ShowNewestTapeEntry(*this); });
        gbTapeReview = false;
        gixLastKey = kNoKey;
        gixCurrentKey = static_cast<std::uint8_t>(kNoKey);
    } else {
        gaiAnnunciator.fill(false);
        Guarded([&] { RunKeyRoutine(k); });
        CycleAfterRoutine(prefixKey);
    }

    // The unit marks and the save stack cleared again, then the display rebuilt unless a fault is shown.
    ClearKeyFlags(*this, kKeyUnitMix);
    giSaveDepth = 0;
    if (!gbSkipDisplayRefresh) Guarded([&] { RefreshDisplay(); });
    gbSkipDisplayRefresh = false;
}

void Engine::ClassifyKey(std::int16_t k) {
    gixKeyResultKind = 0;
    const bool second = HasKeyFlag(*this, kKeySecond);
    gbIsUnitKey = IsUnitKey(second || (k == gixLastUnitKey && gbIsUnitKey), k, gixModel);

    if (gbIsUnitKey) {
        // A unit key is neither a repeat nor a new reference key.
        const bool sameUnitKey = k == gixLastUnitKey;
        gbUnitKeyToggle = sameUnitKey ? !gbUnitKeyToggle : false;
        if (sameUnitKey && (gbUnitKeyRepeat || gbEntering)) {
            gbUnitKeyRepeat = true;
        } else {
            gbUnitKeyRepeat = false;
            if (!gbEntering) gixLastOperation = kOpNone;
        }
        gixLastUnitKey = k;
        return;
    }

    gixLastUnitKey = kNoKey;
    gbUnitKeyRepeat = false;
    if (k == gixLastKey) {
        ++giKeyRepeatCount;
    } else {
        giKeyRepeatCount = 0;
        gbPrefixRepeat = false;
    }
    gixLastKey = k;

    // "=" as the first key after a full reset arms the build-information sequence; only -, + and / keep it.
    if (gbJustReset) {
        gbJustReset = false;
        if (k == keys::kKeyEquals) gbBuildInfoArmed = true;
    } else if (gbBuildInfoArmed && k != keys::kKeyMinus && k != keys::kKeyPlus && k != keys::kKeyDivide) {
        gbBuildInfoArmed = false;
    }
}

void Engine::RunKeyRoutine(std::int16_t k) {
    const bool second = HasKeyFlag(*this, kKeySecond);
    RunRoutine(second ? SecondRoutine(gixModel, k) : NormalRoutine(gixModel, k), k);
}

void Engine::CycleAfterRoutine(bool prefixKey) {
    // A routine that set gixLastKey to 255 cancelled the key and keeps the prefixes. A unit key leaves
    // gixLastKey alone, so a 255 seen after it is the power-on or review value, not a cancel: Conv 5 right
    // after switching on must not leave Conv pending (the next + would give pi).
    Guarded([&] {
        if (gixLastKey == kNoKey && (prefixKey || !gbIsUnitKey)) return;
        gixLastResultKind = gixKeyResultKind;
        if (gbValuePlaced) {
            // A finished value (constant, recall, total) becomes the stack top with the equals code.
            gixLastOperation = kOpNone;
            Advance(*this);
            PushSlot(*this, eRegX);
            ClearKeyFlags(*this, kKeyOperand);
            gbEntering = false;
            SetTopCode(*this, kOpEquals);
        }
        if (!prefixKey) ClearKeyFlags(*this, kKeyPrefixes);
    });
    // The unit result finished, the register to show chosen, and the machinist after-key callback.
    Guarded([&] {
        if (HasKeyFlag(*this, kKeyUnitResult)) FinishUnitResult(*this);
    });
    Guarded([&] { SetDisplayRegister(*this); });
    Guarded([&] { AfterKeyCallback(); });
}

void SetDisplayRegister(Calc& c) {
    c.gbEntryHasPoint = true;
    if (!c.gbEntering) {
        ReadTop(c, eRegX);
        return;
    }
    Copy(c, eRegX, eRegEntry);
    Register& x = c.reg(eRegX);
    if (x.decimal == 0) {
        // No point keyed: the display shows the digits as a whole number.
        x.decimal = 1;
        c.gbEntryHasPoint = false;
    }
    x.decimal |= 0x40;  // shown as a number being keyed in
}

void Engine::AfterKeyCallback() {
    // Thread-size typing that ended at a limit keeps "SIZE" lit; the alpha letter, the thread class and the
    // thread-size entry filter are the machinist layer's own callback.
    if (gixFunctionMode == FunctionMode::ThreadTypingEnded) gaiAnnunciator[5] = true;
    if (afterKeyHandler_) afterKeyHandler_(*this);
}

void Engine::RefreshDisplay() {
    Refresh(*this);
    PushDisplay();
}

void Engine::PushDisplay() {
    for (std::size_t field = 0; field < gasDisplayField.size(); ++field) {
        if (SameText(gasDisplayField[field], pushedField_[field])) continue;
        pushedField_[field].assign(gasDisplayField[field]);
        if (host_) host_->DisplayFieldChanged(static_cast<int>(field), pushedField_[field]);
    }
}

void Engine::HoldNextKey() {
    gbHoldNextKey = true;
}

void Engine::LiftAllKeys() {
    gbHoldNextKey = false;
}

void Engine::CalcError(int kind) {
    // An error met while the error routine clears up (a full save stack in the tape ring's clear) aborts at
    // once instead of entering the routine again.
    if (inErrorRoutine_) throw CalcAbort(kind);
    inErrorRoutine_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inErrorRoutine_};

    gaiAnnunciator.fill(false);
    ClearRegister(*this, eRegX);
    gixLastKey = kChainBroken;
    gsLabelPending = std::string(ErrorWord(kind));
    giSaveDepth = 0;  // the aborted routine's saved registers are never restored
    ClearTapeRing(*this);
    gixFunctionMode = FunctionMode::Normal;
    SetMessage(*this, " Error  ");
    AbortCalculation(*this, kind);
}

std::string_view ErrorWord(int kind) {
    switch (kind) {
        case 1:
        case 2:
            return "MATH ";
        case 3:
        case 5:
            return "DIM  ";
        case 4:
            return "ENTRY";
        case 6:
            return "TRIG ";
        case 8:
            return "ENT  ";
        case 254:
            return "UNIM ";
        default:
            return "???? ";
    }
}

void AbortCalculation(Calc& c, int kind) {
    ResetEntry(c);
    c.gbEntering = false;
    c.gbPercentDone = false;
    ClearKeyFlags(c, kKeyPrefixes | kKeyOperand);
    ClearStack(c);
    c.gixLastOperation = kOpNone;
    c.gaiAnnunciator.fill(false);
    c.gsLabel = kBlankLabel;
    // The aborted routine's value is not placed on the stack after the error.
    c.gbValuePlaced = false;
    throw CalcAbort(kind);
}

void ShowNone(Calc& c) {
    c.gixLastKey = kChainBroken;
    SetMessage(c, "  nonE  ");
    AbortCalculation(c, 0);
}

}  // namespace torvane
