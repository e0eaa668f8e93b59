// The clearing levels, from clear entry to the hardware reset, and the Off and Timeout keys.
#include "engine/reset.h"

#include <string>

#include "engine/engine.h"
#include "engine/entry.h"
#include "engine/operations.h"
#include "engine/rom_tables.h"
#include "engine/settings_keys.h"
#include "engine/tape_ring.h"
#include "numeric/arithmetic.h"
#include "numeric/display.h"
#include "numeric/primitives.h"
#include "numeric/triangle_solver.h"
#include "numeric/unit_table.h"

namespace torvane {
namespace {

constexpr const char* kBlankLabel = "     ";
constexpr std::uint8_t kDefaultAccuracy = 5;  // 1/64
constexpr std::uint8_t kDefaultWeightUnit = kUnitPoundPerCubicFoot;

// Five characters, as the label stores hold them.
std::string LabelText(std::string_view label) {
    std::string text(label.substr(0, 5));
    text.resize(5, ' ');
    return text;
}

void LoadNegativeOne(Calc& c, int r) {
    LoadSmall(c, r, 1);
    SetNegative(c, r);
}

}  // namespace

void ClearEntry(Calc& c) {
    c.gbFineFraction = false;
    c.gbPrefixRepeat = false;
    c.gbIsExponentEnabled = c.gbIsPermExponentEnabled;
    if (!c.gbEntering) {
        c.gixLastOperation = 255;
        // A shown result goes with its constants; a pending operator (5 +) stays.
        if (TopCode(c) == kOpEquals) {
            ClearRegister(c, 3);
            ClearRegister(c, 4);
            ClearStack(c);
        }
    }
    BeginEntry(c);
    ClearKeyFlags(c, kKeyOperand);
}

void ResetMachinistVariables(Calc& c) {
    for (int r : {22, 23, 25, 26, 27, 28, 29, 36, 13, 12, 16, 17, 18, 15, 39, 38, 32, 49})
        ClearRegister(c, r);
    LoadSmall(c, 30, 75);    // thread percentage
    LoadNegativeOne(c, 33);  // no drill chosen
    LoadNegativeOne(c, 31);  // no thread chosen
    c.gixFunctionMode = FunctionMode::Normal;
    c.gbIsCutSpeedEntered = true;
    c.gbIsCutFeedValid = false;
    c.gbIsFeedRatePreferred = false;
}

void ClearAll(Calc& c) {
    c.gbLinearDecimal = false;
    c.gixLastOperation = kOpNone;
    c.gixDenominatorAccuracy = c.gixPermanentDenominatorAccuracy;
    ClearKeyFlags(c, kKeyUnitScaled);
    c.gbFineFraction = false;
    ClearTapeRing(c);
    ClearRegister(c, 3);
    ClearRegister(c, 4);
    ClearEntry(c);
    ClearStack(c);
    ResetMachinistVariables(c);
    ResetTriangle(c);  // the last angle entered stays known
    c.gaiSavedAnnunciator.fill(false);
    c.gsSavedLabel = kBlankLabel;
}

void ClearAccumulator(Calc& c) {
    ClearRegister(c, eMem1);
    ClearRegister(c, eMemoryCount);
    SaveSettingRegister(c, Setting::eMem1);
    SaveSettingRegister(c, Setting::eMemoryCount);
}

void PowerOnClear(Calc& c) {
    c.gixLastKey = 255;
    c.giKeyRepeatCount = 0;
    ClearAccumulator(c);
    c.gbyKeyFlags = 0;
    ClearAll(c);
}

void FullReset(Calc& c) {
    c.gbTapeReview = false;
    c.gbJustReset = true;
    c.gbBuildInfoArmed = false;

    // Memories, machinist variables and the stacks in the register file; their settings keep their values.
    ClearRegister(c, eRegX);
    for (int r = 75; r >= 0; --r) Copy(c, r, eRegX);
    c.gixLastResultKind = 0;
    PowerOnClear(c);

    // Machinist defaults, each saved.
    LoadSmall(c, eRegNumberOfTeeth, 1);
    SaveSettingRegister(c, Setting::eRegNumberOfTeeth);
    LoadSmall(c, eRegDrillPoint, 118);
    SaveSettingRegister(c, Setting::eRegDrillPoint);
    c.gixCurrentWeightUnit = kDefaultWeightUnit;
    SaveSettingNumber(c, Setting::gixCurrentWeightUnit, kDefaultWeightUnit);
    c.gixCurrentWeightPerCubic = kDefaultWeightUnit;
    SaveSettingNumber(c, Setting::gixCurrentWeightPerCubic, kDefaultWeightUnit);
    LoadSmall(c, eWeightPerCubic, 490);
    SetUnitCode(c, eWeightPerCubic, kDefaultWeightUnit);
    SaveSettingRegister(c, Setting::eWeightPerCubic);
    c.giOstrelUSThreadClassNumber = 2;
    SaveSettingNumber(c, Setting::giOstrelUSThreadClassNumber, 2);
    c.giOstrelUSThreadClassLetter = 1;
    SaveSettingNumber(c, Setting::giOstrelUSThreadClassLetter, 1);
    c.giOstrelMetricThreadClassNumber = 6;
    SaveSettingNumber(c, Setting::giOstrelMetricThreadClassNumber, 6);
    c.giOstrelMetricThreadClassLetter = 3;
    SaveSettingNumber(c, Setting::giOstrelMetricThreadClassLetter, 3);
}

void ResetPreferences(Calc& c, int kind) {
    c.gbPreferenceMode = false;
    c.gbIsPermExponentEnabled = false;
    c.gbIsDegreeFloat = false;
    c.gbIsExponentEnabled = false;
    if (kind == 0) {
        c.gaixPreferredDisplayUnit[1] = 0;
        c.gaixPreferredDisplayUnit[2] = 0;
        c.gaixPreferredDisplayUnit[3] = 0;
        SaveSettingNumber(c, Setting::gaixPreferredDisplayUnit2, 0);
        SaveSettingNumber(c, Setting::gaixPreferredDisplayUnit3, 0);
        c.gbIsLinearMetricFloat = false;
    }
    c.gbFixedFraction = false;
    c.gbIsOrderChain = false;
    c.gixPermanentDenominatorAccuracy = kDefaultAccuracy;
    c.mixPreferedFunctionalRounding = 0;
    c.gixDenominatorAccuracy = c.gixPermanentDenominatorAccuracy;
    if (kind == 0) {
        SaveSettingBool(c, Setting::gbIsPermExponentEnabled, c.gbIsPermExponentEnabled);
        SaveSettingBool(c, Setting::gbIsExponentEnabled, c.gbIsExponentEnabled);
        SaveSettingBool(c, Setting::gbIsOrderChain, c.gbIsOrderChain);
        SaveSettingNumber(c, Setting::gixPermanentDenominatorAccuracy, c.gixPermanentDenominatorAccuracy);
        SaveSettingNumber(c, Setting::mixPreferedFunctionalRounding, c.mixPreferedFunctionalRounding);
    }
}

void OffKey(Calc& c) {
    c.gixFunctionMode = FunctionMode::Normal;
    c.gbTimedOut = false;
    c.gbTapeReview = false;
    c.gbCalculatorOn = false;
}

void TimeoutKey(Calc& c) {
    OffKey(c);
    c.gbTimedOut = true;
}

void Engine::OnClearKey() {
    if (!gbCalculatorOn) {
        gbCalculatorOn = true;
        if (gbTimedOut) {
            // A timeout keeps the calculation and the accumulating memory.
            ClearEntry(*this);
            gbTimedOut = false;
            return;
        }
        // x held down on the bench while switching on: a hardware reset first.
        if (gbHoldNextKey && gixHeldKey == keys::kKeyTimes) Reset(0);
        PowerOnClear(*this);
        return;
    }
    if (gixPreviousKey == keys::kKeyOnC) {
        ClearAll(*this);
        return;
    }
    ClearEntry(*this);
    gixDenominatorAccuracy = gixPermanentDenominatorAccuracy;  // a temporary fraction accuracy ends
}

void Engine::AllClearKey() {
    FullReset(*this);
    ShowResetMessage("ALL", " CLEARED");
}

void Engine::Reset(int kind) {
    if (kind == 0) ApplyJumpers();
    ApplyModel();
    if (journal_) journal_->ResetJournal();
    BuildRomTables();
    if (kind != 0) {
        ResetPreferences(*this, kind);
        LoadSettings();
    } else {
        FullReset(*this);
        ResetPreferences(*this, 0);
        ShowResetMessage("ALL", " RESET ");
    }
}

void Engine::ShowResetMessage(std::string_view label, std::string_view text) {
    gsLabelPending = LabelText(label);
    SetMessage(*this, std::string(text));
    RefreshDisplay();
    if (gaiJumpers[kJumperShowMessages] && host_) host_->Wait(1000);
    // The next rebuild shows the cleared state.
    giDisplayDecimals = -2;
    gaiAnnunciator.fill(false);
    gsLabel = kBlankLabel;
    gsLabelPending = kBlankLabel;
    ClearMessage(*this);
}

void Engine::HardwareReset() {
    SettingsBatch batch(settings_);
    RunOutside("hardware reset", [this] {
        ClearMessage(*this);
        ClearFraction(*this);
    });
    RunOutside("hardware reset", [this] { Reset(0); });
    gbCalculatorOn = true;
    RunOutside("display", [this] { RefreshDisplay(); });
    CommitBatch(batch);
}

}  // namespace torvane
