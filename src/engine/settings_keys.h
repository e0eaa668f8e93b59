// Every key the program keeps in the settings store, one row per key: the name exactly as stored, its kind,
// its default and the values it may hold. The first-run defaults, the load, every save and the settings tests
// read this table; nothing else spells a key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/calc.h"
#include "numeric/register.h"

namespace torvane {

// The keys, in the table's order; each is named as it is stored. A register key stands for the four keys
// of its name (" mantissa", " decimal", " flags", " flags2").
enum class Setting : std::uint8_t {
    // Written by the first run's defaults, in this order.
    TapeDecimalFtIn,
    TapeTrailingZero,
    TapeDecimalPlaces,
    TapePrintingHeader,
    TapePrintingFooter,
    AlwaysOnTop,
    ViewTape,
    GridView,
    mixPreferedFunctionalRounding,
    gixDenominatorAccuracy,
    gixPermanentDenominatorAccuracy,
    gixCurrentWeightPerCubic,
    gaixPreferredDisplayUnit2,
    gaixPreferredDisplayUnit3,
    gbFixedFraction,
    gbIsOrderChain,
    gbPreferenceIsMetric,
    eMem1,
    eMemoryCount,
    M1,
    M2,
    M3,
    M4,
    M5,
    M6,
    M7,
    M8,
    M9,
    eWeightPerCubic,
    Hotkeys,
    CompanyInfo,
    // The machinist defaults the first run stores after its reset.
    eRegDrillPoint,
    eRegNumberOfTeeth,
    gixCurrentWeightUnit,
    giOstrelUSThreadClassNumber,
    giOstrelUSThreadClassLetter,
    giOstrelMetricThreadClassNumber,
    giOstrelMetricThreadClassLetter,
    // Written when they change, with no first-run value of their own.
    gbIsPermExponentEnabled,
    gbIsExponentEnabled,
    eRegDrillSize,
    Calc,
    Font,
    Size,
    // Set by hand, read by the Help menu: the addresses of the feedback page, the support page and the
    // support mail (empty: the help page's section on reporting a problem).
    FeedbackPage,
    SupportPage,
    SupportMail,
    KeyMap,  // the desktop's keyboard map, a character code per key
};

inline constexpr std::size_t kSettingCount = static_cast<std::size_t>(Setting::KeyMap) + 1;

enum class SettingKind : std::uint8_t {
    Boolean,   // "True" or "False"
    Number,    // decimal digits, no sign, within min..max and accepted by the row's rule
    Text,      // any Latin-1 text
    Register,  // four keys: twelve digits, then the decimal, flags and flags2 bytes
    Model,     // "6141" or "6145"
};

// When the program writes or reads a key besides the moment its value changes.
enum SettingUse : std::uint8_t {
    kFirstRunDefault = 0x01,       // the first run writes the default (unless the store holds the key)
    kMachinistDefault = 0x02,      // the first run stores the default after its reset
    kLoaded = 0x04,                // read back by LoadSettings
    kMissingDecimalIsZero = 0x08,  // register: a missing or unreadable decimal byte loads as 0
};

// The four persisted parts of a register.
struct RegisterValue {
    std::string_view mantissa;
    std::uint8_t decimal;
    std::uint8_t flags;
    std::uint8_t flags2;
};

struct SettingKey {
    Setting id;
    std::string_view name;  // exactly as stored
    SettingKind kind;
    std::uint8_t uses;               // SettingUse bits
    std::string_view value;          // default of a Boolean, Number or Text key; "" where there is none
    int min = 0, max = 0;            // Number: the range of values
    bool (*accepts)(int) = nullptr;  // Number: a further rule within the range, or none
    RegisterValue registerDefault{};
    int registerIndex = -1;  // Register: the register of the register file it persists
};

// The row of a key.
const SettingKey& SettingRow(Setting s);
// Every row, in the table's order.
const std::array<SettingKey, kSettingCount>& SettingRows();

inline std::string_view SettingName(Setting s) {
    return SettingRow(s).name;
}

// The row whose stored name is key (any case; a register's four keys name its row), or nullptr.
const SettingKey* FindSettingRow(std::string_view key);
// Whether key is one this program stores (a register's four keys included).
bool IsSettingKeyName(std::string_view key);

// The key of memory 1..9 ("M1".."M9").
Setting MemorySetting(int digit);
// The key of the preferred unit of kind 2 (area) or 3 (volume); none for any other kind.
std::optional<Setting> PreferredUnitSetting(int kind);

// The stored key of one part of a register: name + " mantissa", " decimal", " flags" or " flags2".
std::string RegisterPartKey(std::string_view name, std::string_view part);
inline constexpr std::array<std::string_view, 4> kRegisterParts{"mantissa", "decimal", "flags", "flags2"};

// Whether a Number value lies in the row's range and passes its rule.
bool SettingNumberAccepted(const SettingKey& row, int value);

// Saves a value the moment it changes, through the engine's settings hooks.
void SaveSettingText(Calc& c, Setting s, std::string_view value);
void SaveSettingBool(Calc& c, Setting s, bool value);
void SaveSettingNumber(Calc& c, Setting s, int value);
// Saves the row's register under its four keys.
void SaveSettingRegister(Calc& c, Setting s);

inline constexpr std::string_view kSettingTrue = "True";
inline constexpr std::string_view kSettingFalse = "False";

}  // namespace torvane
