// Start-up, the fixed tables, the jumpers and the model configuration, and the shell's model selection.
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/key_table.h"
#include "engine/rom_tables.h"
#include "engine/settings_keys.h"
#include "numeric/scientific.h"
#include "numeric/units.h"

namespace torvane {

void Engine::RunOutside(std::string_view what, const std::function<void()>& step) {
    try {
        step();
    } catch (const CalcAbort&) {
        // The error routine has shown the error; outside a key there is nothing more to do.
    } catch (const std::exception& e) {
        if (host_) host_->FaultReported(std::string(what) + ": " + e.what());
    } catch (...) {
        if (host_) host_->FaultReported(std::string(what) + ": unknown fault");
    }
}

void Engine::CommitBatch(SettingsBatch& batch) {
    try {
        batch.commit();
    } catch (const std::exception& e) {
        // The store keeps the values and retries them with its next write.
        if (host_) host_->SettingsReported(e.what());
    }
}

std::string Engine::LoadText(std::string_view key) const {
    return settings_.Get(kSettingsSection, key);
}

void Engine::BuildRomTables() {
    // The memory map, denominators, unit-key tables and indicator words are constant tables; the unit
    // factors and the numeric core's constants are loaded into their registers.
    LoadUnitDefinitions(*this);
    LoadScientificConstants(*this);
}

void Engine::ApplyJumpers() {
    gbPreferenceIsMetric = gaiJumpers[kJumperMetric];
    SaveSettingBool(*this, Setting::gbPreferenceIsMetric, gbPreferenceIsMetric);
    gixModel = gaiJumpers[kJumperLite] ? kModelLite : kModelFull;
}

void Engine::ApplyModel() {
    gbTapeReviewAvailable = kModelFlags.tapeReviewAvailable;
    gbParenthesesEnabled = kModelFlags.parenthesesEnabled;
    for (std::size_t i = 0; i < gasFeetLimit.size(); ++i)
        gasFeetLimit[i] = std::string(kModelFlags.feetLimits[i]);
    if (host_) host_->ModelApplied(gixModel, ModelName(gixModel));
}

void Engine::SelectModel(int index) {
    gaiJumpers[kJumperLite] = (index & 1) != 0;
    RefreshDisplay();
}

void Engine::SetJumpers(unsigned value) {
    const auto fromValue = JumpersFromValue(value);
    // The hidden eighth jumper is never changed by a jumper entry.
    for (std::size_t i = 0; i + 1 < gaiJumpers.size(); ++i) gaiJumpers[i] = fromValue[i];
}

void Engine::StartEngine() {
    // Whether this is a first run is decided against the store as it is now, with no other instance writing
    // until the defaults are in: two first runs at once cannot write their defaults over each other's values.
    SettingsBatch batch(settings_, SettingsBatch::kExclusive);
    RunOutside("start-up", [this] { BuildRomTables(); });

    const std::string savedModel = LoadText(SettingName(Setting::Calc));
    if (savedModel.empty()) {
        // First run: reset, write the defaults, reset again and store the machinist defaults.
        gsCalcModel = std::string(kModel6141);
        RunOutside("start-up", [this] { HardwareReset(); });
        RunOutside("start-up", [this] { PressKey(keys::kKey0); });
        RunOutside("start-up", [this] { SaveDefaultSettings(); });
        RunOutside("start-up", [this] { Reset(0); });
        RunOutside("start-up", [this] { SaveMachinistDefaults(); });
    } else {
        gsCalcModel = savedModel;
        RunOutside("start-up", [this] { Reset(1); });
    }

    gbCalculatorOn = false;
    RunOutside("start-up", [this] { RefreshDisplay(); });
    CommitBatch(batch);
}

void Engine::SelectCalculatorModel(std::string_view model) {
    if (model != kModel6141 && model != kModel6145) {
        throw std::invalid_argument("unknown calculator model \"" + std::string(model) + "\"");
    }
    // The settings are loaded from the store as it is now and the model saved before another instance writes.
    SettingsBatch batch(settings_, SettingsBatch::kExclusive);
    gsCalcModel = std::string(model);
    RunOutside("model selection", [this] { SelectModel(kModelFull); });
    // Conv twice leaves the second function clear; On/C clears the entry.
    PressKey(keys::kKeyConv);
    PressKey(keys::kKeyConv);
    PressKey(keys::kKeyOnC);
    giKeyRepeatCount = 0;
    RunOutside("tape settings load", [this] {
        if (!journal_) return;
        TapeFormat format;
        format.decimalPlaces = LoadNumber(Setting::TapeDecimalPlaces);
        format.trailingZeros = LoadBool(Setting::TapeTrailingZero);
        journal_->TapeFormatLoaded(format);
    });
    gaiJumpers[kJumperMetric] = model == kModel6145;
    RunOutside("settings load", [this] { LoadSettings(); });
    SaveSettingText(*this, Setting::Calc, model);
    CommitBatch(batch);
}

void Engine::StartUp() {
    // The whole start-up holds the store: the saved model it selects is the one the store holds now, and the
    // model it writes back cannot undo another instance's model change.
    SettingsBatch batch(settings_, SettingsBatch::kExclusive);
    StartEngine();
    // The standard model is always selected first; the international one follows when it was saved.
    const std::string savedModel = LoadText(SettingName(Setting::Calc));
    SelectCalculatorModel(kModel6141);
    if (savedModel == kModel6145) SelectCalculatorModel(kModel6145);
    if (gasDisplayField[1].empty()) PressKey(keys::kKeyOnC);
    CommitBatch(batch);
}

}  // namespace torvane
