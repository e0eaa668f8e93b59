// The calculator engine: the one object a front end or a test creates. Keys go in through PressKey; the
// display, the tape and the waits go out through EngineHost and TapeJournal; settings persist in the
// SettingsStore handed in.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/host.h"
#include "engine/key_codes.h"
#include "engine/tape_journal_hooks.h"
#include "numeric/calc.h"
#include "settings/settings_store.h"

namespace torvane {

// Every key the engine reads or writes lives in this section.
inline constexpr std::string_view kSettingsSection = "Settings";

// Model codes of the shell's two calculators (settings key "Calc").
inline constexpr std::string_view kModel6141 = "6141";
inline constexpr std::string_view kModel6145 = "6145";

// A key of the settings-key table (engine/settings_keys.h).
enum class Setting : std::uint8_t;

// A settings value that cannot be used (missing, not a number, out of range).
class SettingsLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Fault numbers shown after " RunTime " for faults that are not the error routine's abort.
inline constexpr int kFaultInvalidArgument = 5;  // std::invalid_argument, std::domain_error
inline constexpr int kFaultOverflow = 6;       // std::overflow_error, std::underflow_error, std::range_error
inline constexpr int kFaultOutOfMemory = 7;    // std::bad_alloc
inline constexpr int kFaultSubscript = 9;      // std::out_of_range, std::length_error
inline constexpr int kFaultTypeMismatch = 13;  // std::bad_cast and settings values that are not numbers
inline constexpr int kFaultInternal = 51;      // any other exception

class Engine : public Calc {
  public:
    // The store, the host and the journal must outlive the engine. host and journal may be null.
    explicit Engine(SettingsStore& settings, EngineHost* host = nullptr, TapeJournal* journal = nullptr);
    ~Engine() override = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Entry points of the front ends ---

    // The shared start of both front ends: StartEngine, the saved model ("Calc", 6141 when none) selected as
    // the shell's model menu does, and On/C pressed when the display is still blank.
    void StartUp();

    // The single entry for a key (a code 0..46; any other code answers "UNIM"): one key cycle, the tape
    // journal's calls around it, and with animate the 500 ms press flash through the host.
    void PressKey(int code, bool animate = false);

    // The key cycle alone, without the tape journal (the bench's scripted keys).
    void ProcessKey(int code);

    // The shell's model menu: "6141" or "6145" (anything else throws std::invalid_argument).
    void SelectCalculatorModel(std::string_view model);

    // Bench and menu commands: the hardware reset (" RESET "), holding the next key down and lifting it.
    void HardwareReset();
    void HoldNextKey();
    void LiftAllKeys();

    // Bench jumper entry: every jumper set from value (bit per jumper); the hidden eighth jumper stays.
    void SetJumpers(unsigned value);

    // The four display fields as last built: 0 label, 1 main, 2 fraction, 3 indicator line.
    const std::array<std::string, 4>& DisplayFields() const { return gasDisplayField; }

    SettingsStore& Settings() { return settings_; }

    // --- Start-up and model configuration ---

    void StartEngine();
    void BuildRomTables();
    void ApplyJumpers();
    void ApplyModel();
    void SelectModel(int index);  // the bench's model list; the model changes at the next hardware reset

    // --- Key cycle parts ---

    // Shows " Error  " with the kind's word, clears the calculation and aborts the key. Never returns.
    [[noreturn]] void CalcError(int kind) override;

    // Chooses register 0 for display after the key routine: the entry while keying, else the stack top.
    void SetDisplayRegister();

    // Rebuilds the display image and hands the changed fields to the host.
    void RefreshDisplay();

    // --- Clear and reset (the Calc-only levels are in reset.h) ---

    void OnClearKey();
    void AllClearKey();
    void Reset(int kind);  // 0 hardware reset, 1 restore from the settings store
    void ShowResetMessage(std::string_view label, std::string_view text);

    // --- Settings ---

    void SaveSetting(std::string_view key, std::string_view value) override;
    void SaveRegisterSetting(std::string_view name, int r) override;
    // Reads register r from the four keys of name; throws SettingsLoadError (register unchanged) when a
    // value is missing, not a number or outside what a register holds.
    void LoadRegisterSetting(std::string_view name, int r);
    // The first run's defaults: every key of the table marked for it that the store does not hold yet.
    void SaveDefaultSettings();
    // The first run's machinist defaults, stored after its reset.
    void SaveMachinistDefaults();
    // Reads every setting back. A value that cannot be used is reported to the host (SettingsReported) and
    // its default taken; every other value loads.
    void LoadSettings();

  protected:
    // Runs the routine of a key (the dispatcher). Called by step 14 of the key cycle; errors leave it as
    // CalcAbort through CalcError.
    virtual void RunRoutine(Routine routine, int code);

    // The machinist function framework's after-key callback, step 14.6 of the key cycle.
    virtual void AfterKeyCallback();

  private:
    // Runs one step of the key cycle; a fault inside it is handled and the cycle goes on.
    template <typename Step>
    void Guarded(Step&& step);
    void HandleFault(int number, std::string_view description);
    void PushDisplay();
    void CycleAfterRoutine(bool prefixKey);
    void ClassifyKey(std::int16_t k);
    void RunKeyRoutine(std::int16_t k);
    // Runs a step outside a key cycle (start-up, model selection, the bench's reset): a fault is reported
    // to the host and the caller goes on with its next step.
    void RunOutside(std::string_view what, const std::function<void()>& step);
    void CommitBatch(SettingsBatch& batch);
    std::string LoadText(std::string_view key) const;
    void ReadRegister(std::string_view name, int r, bool decimalMayBeMissing);
    // Loads of one key of the table: the value, or its default after a report when it cannot be used.
    bool LoadBool(Setting s);
    int LoadNumber(Setting s);
    void LoadRegister(Setting s);
    void ReportUnusable(const SettingsLoadError& e);

    // Routines of the dispatcher that belong to the key cycle itself.
    void SecondFunctionKey();
    void DigitRouting(int digit);
    void AccuracyOrUnit(int code, int unitCode);

    SettingsStore& settings_;
    EngineHost* host_;
    TapeJournal* journal_;
    std::array<std::string, 4> pushedField_{};
    std::set<std::string> unusableReported_;  // settings values reported unusable (each once a run)
    bool inErrorRoutine_ = false;
};

}  // namespace torvane
