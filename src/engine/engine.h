// The calculator engine: the one object a front end or a test creates. Keys go in through PressKey; the
// display, the tape and the waits go out through EngineHost and TapeJournal; settings persist in the
// SettingsStore handed in.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/host.h"
#include "engine/key_codes.h"
#include "engine/routine_table.h"
#include "journal/tape_journal.h"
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

// The preferences of the calculator as the preference dialog shows and writes them.
struct PreferenceValues {
    int fractionAccuracy = 5;      // 0..5: 1/2, 1/4, 1/8, 1/16, 1/32, 1/64 of an inch
    bool fixedFraction = false;    // fractions shown with the fixed denominator
    int areaUnit = 0;              // preferred area unit: 0 (standard), 8 feet, 4 inches, 20 metres
    int volumeUnit = 0;            // preferred volume unit: the same codes
    int functionalRounding = 0;    // 0 four decimals, 1 three, 2 floating
    bool metric = false;           // metric units
    bool chain = false;            // chained arithmetic (false: order of operations)
    std::string weightPerVolume;   // the stored density as decimal text (the engine's decimal separator)
    int weightPerVolumeUnit = 43;  // 43 lb/ft3, 41 lb/in3, 44 t/m3, 45 kg/m3

    bool operator==(const PreferenceValues&) const = default;
};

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

// The engine's whole contract with the CLI, the desktop shell, the benchmarks, the fuzzer and the tests. The
// state record is the engine's own: front ends see it only through State(), read-only.
class Engine : protected Calc {
  public:
    // The store, the host and the journal must outlive the engine. host and journal may be null.
    explicit Engine(SettingsStore& settings, EngineHost* host = nullptr, TapeJournal* journal = nullptr);
    ~Engine() override = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Start-up and keys ---

    // Both front ends, once after construction: the saved state loaded (or the defaults written on a first
    // run), the saved model ("Calc", 6141 when none) selected as the model menu does, and On/C pressed when
    // the display is still blank.
    void StartUp();

    // Every key from every source (a code 0..46; any other code answers "UNIM"): one key cycle, the tape
    // journal's calls around it, and with animate the 500 ms press flash through the host.
    void PressKey(int code, bool animate = false);

    // The paste command: On/C, then the keys of the text (UTF-8, or Latin-1) as the paste walk of the
    // journal reads it (journal/paste.h), each through PressKey without a flash. The whole text is pasted.
    void Paste(std::string_view text);

    // The copy command's text of the display fields as built, in Latin-1, with the decimal separator: the
    // value as a person types it, which Paste reads back to the same value and form (journal/copy_text.h).
    std::string CopyText() const;

    // --- Model and locale ---

    // The model menu: "6141" or "6145" (anything else throws std::invalid_argument and changes nothing).
    // Saved as "Calc"; the settings are loaded again for the model.
    void SelectCalculatorModel(std::string_view model);

    // The model last selected, "6141" or "6145" (before StartUp, empty).
    std::string_view CalculatorModel() const { return gsCalcModel; }

    // The locale's decimal separator for number texts and the paste walk ("." until a front end sets it).
    void SetDecimalSeparator(char separator) { gcDecimalSeparator = separator; }
    char DecimalSeparator() const { return gcDecimalSeparator; }

    // --- Display ---

    // The four display fields as last built: 0 label, 1 main, 2 fraction, 3 indicator line (Latin-1).
    const std::array<std::string, 4>& DisplayFields() const { return gasDisplayField; }

    // --- Preferences ---

    // The preferences as they stand: the accuracy in use, the preferred units, the stored density in its own
    // unit.
    PreferenceValues Preferences() const;

    // The preference dialog's OK: every value applied to the state and saved under the key the keypad's
    // preference mode (and the weight-per-volume key) saves it under, in one write; the accuracy is then
    // shown on the display ("FRAC") as the keypad's preference mode shows it. False, with nothing applied or
    // written, when the density is not a positive number a register holds (WeightPerVolumeAccepted).
    // Throws std::invalid_argument for an accuracy, unit code or rounding outside the dialog's choices (a
    // preferred unit held now is kept even when the dialog has no entry for it).
    bool WritePreferences(const PreferenceValues& values);

    // Whether text is a density the dialog may store: digits with at most one decimal separator ("." or
    // the engine's), surrounding spaces allowed, above zero, at most twelve integer digits.
    bool WeightPerVolumeAccepted(std::string_view text) const;

    // The tape's format as the settings store holds it: decimal places 0..5 ("TapeDecimalPlaces" exactly
    // "0".."5"), or -1 when the stored text is none of them; trailing zeros when "TapeTrailingZero" is true.
    TapeFormat SavedTapeFormat() const;

    // The tape preferences' OK: "TapeDecimalPlaces" and "TapeTrailingZero" saved and the format handed to
    // the tape journal, for the rows written from now on. Throws std::invalid_argument for decimal places
    // outside 0..5.
    void WriteTapePreferences(const TapeFormat& format);

    // --- Shut-down ---

    // The desktop program at exit and after its reset command: the accumulating memory and its count
    // ("eMem1", "eMemoryCount") saved in one write; a failure is reported to the host.
    void SaveMemories();

    // --- Bench commands ---

    // The key cycle alone, without the tape journal: the bench's scripted keys.
    void ProcessKey(int code);

    // The hardware reset (" RESET "): every register, the preferences and the jumper settings applied.
    void HardwareReset();

    // The next key pressed stays held down (the On/C-with-x reset) until LiftAllKeys.
    void HoldNextKey();
    void LiftAllKeys();

    // Jumper entry: every jumper set from value (a bit per jumper); the hidden eighth jumper stays.
    void SetJumpers(unsigned value);

    // The model list: an odd index chooses the Lite layout, an even one the full layout, at the next hardware
    // reset.
    void SelectModel(int index);

    // --- The machinist layer ---

    // At start-up, before the first key: the handler of a shop routine (IsShopRoutine; any other routine
    // throws std::invalid_argument). It runs after the routine's opening, in place of "UNIM".
    void RegisterShopFunction(Routine routine, ShopHandler handler);

    // At start-up: the machinist framework's callback, run after every key's routine once the register to
    // show is chosen.
    void RegisterAfterKeyHandler(AfterKeyHandler handler) { afterKeyHandler_ = std::move(handler); }

    // --- Read-only view ---

    // The state record and the register file, for the bench's views, the tape journal and tests. Valid for
    // the engine's lifetime; it changes with every call above.
    const Calc& State() const { return *this; }

  private:
    // The dispatcher's rows reach the state and the engine's own routines (clear, reset, shop functions).
    friend struct RoutineTable;

    // Runs the routine of a key through its row of the routine table, after the key is classified and before
    // its result is finished. Errors leave it as CalcAbort through CalcError.
    void RunRoutine(Routine routine, int code);

    // The error routine: " Error  " with the kind's word, the calculation cleared, the key aborted.
    [[noreturn]] void CalcError(int kind) override;

    // Persist one key, or register r under the four keys of name, the moment a value changes.
    void SaveSetting(std::string_view key, std::string_view value) override;
    void SaveRegisterSetting(std::string_view name, int r) override;

    // Start-up and model configuration.
    void StartEngine();
    void BuildRomTables();
    void ApplyJumpers();
    void ApplyModel();

    // Rebuilds the display image and hands the changed fields to the host.
    void RefreshDisplay();

    // Clear and reset (the Calc-only levels are in reset.h).
    void OnClearKey();
    void AllClearKey();
    void Reset(int kind);  // 0 hardware reset, 1 restore from the settings store
    void ShowResetMessage(std::string_view label, std::string_view text);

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

    // The machinist function framework's after-key callback: the key cycle's last step before the display
    // rebuild.
    void AfterKeyCallback();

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

    SettingsStore& settings_;
    EngineHost* host_;
    TapeJournal* journal_;
    std::array<ShopHandler, kRoutineCount> shopHandlers_{};
    AfterKeyHandler afterKeyHandler_;
    std::array<std::string, 4> pushedField_{};
    std::set<std::string> unusableReported_;  // settings values reported unusable (each once a run)
    bool inErrorRoutine_ = false;
};

}  // namespace torvane
