#include "engine/settings_keys.h"

#include <stdexcept>

#include "engine/rom_tables.h"
#include "numeric/unit_table.h"
#include "settings/ini_text.h"

namespace torvane {
namespace {

// The weight per volume codes the weight key steps through.
constexpr bool IsWeightPerVolumeUnit(int code) {
    return code == kUnitPound || code == kUnitPoundPerCubicFoot || code == kUnitMetricTon ||
           code == kUnitKilogram;
}

// A preferred display unit: none, or a length family (its dimension comes from the kind).
constexpr bool IsLengthFamilyOrNone(int code) {
    return code < 40 && code % 4 == 0;
}

constexpr RegisterValue kClearedRegister{"000000000000", kOneDigitDecimal, 0, 31};
// A memory as the first run writes it.
constexpr RegisterValue kEmptyMemory{"000000000000", 0, 0, 1};

constexpr std::uint8_t kLastAccuracy = kDenominators.size() - 1;

using K = SettingKind;
using S = Setting;

constexpr SettingKey Boolean(S id, std::string_view name, std::uint8_t uses, std::string_view value) {
    return {id, name, K::Boolean, uses, value};
}
constexpr SettingKey Number(S id, std::string_view name, std::uint8_t uses, std::string_view value, int min,
                            int max, bool (*accepts)(int) = nullptr) {
    return {id, name, K::Number, uses, value, min, max, accepts};
}
constexpr SettingKey Text(S id, std::string_view name, std::uint8_t uses, std::string_view value) {
    return {id, name, K::Text, uses, value};
}
constexpr SettingKey Reg(S id, std::string_view name, std::uint8_t uses, int r, RegisterValue value) {
    return {id, name, K::Register, uses, "", 0, 0, nullptr, value, r};
}
constexpr SettingKey Memory(S id, std::string_view name, int digit) {
    return Reg(id, name, kFirstRunDefault | kLoaded | kMissingDecimalIsZero,
               kMemoryRegister[static_cast<std::size_t>(digit)], kEmptyMemory);
}

constexpr std::uint8_t kDefault = kFirstRunDefault;
constexpr std::uint8_t kDefaultLoaded = kFirstRunDefault | kLoaded;
constexpr std::uint8_t kMachinist = kMachinistDefault | kLoaded;

constexpr std::array<SettingKey, kSettingCount> kSettingKeys{{
    Boolean(S::TapeDecimalFtIn, "TapeDecimalFtIn", kDefault, "False"),
    Boolean(S::TapeTrailingZero, "TapeTrailingZero", kDefault, "False"),
    Number(S::TapeDecimalPlaces, "TapeDecimalPlaces", kDefault, "5", 0, 5),  // 5 is "Float"
    Text(S::TapePrintingHeader, "TapePrintingHeader", kDefault, ""),
    Text(S::TapePrintingFooter, "TapePrintingFooter", kDefault, ""),
    Boolean(S::AlwaysOnTop, "AlwaysOnTop", kDefault, "False"),
    Boolean(S::ViewTape, "ViewTape", kDefault, "True"),
    Boolean(S::GridView, "GridView", kDefault, "False"),
    Number(S::mixPreferedFunctionalRounding, "mixPreferedFunctionalRounding", kDefaultLoaded, "0", 0, 2),
    Number(S::gixDenominatorAccuracy, "gixDenominatorAccuracy", kDefaultLoaded, "5", 0, kLastAccuracy),
    Number(S::gixPermanentDenominatorAccuracy, "gixPermanentDenominatorAccuracy", kDefaultLoaded, "5", 0,
           kLastAccuracy),
    Number(S::gixCurrentWeightPerCubic, "gixCurrentWeightPerCubic", kDefaultLoaded, "43", 0, 255,
           IsWeightPerVolumeUnit),
    Number(S::gaixPreferredDisplayUnit2, "gaixPreferredDisplayUnit2", kDefaultLoaded, "0", 0, 255,
           IsLengthFamilyOrNone),
    Number(S::gaixPreferredDisplayUnit3, "gaixPreferredDisplayUnit3", kDefaultLoaded, "0", 0, 255,
           IsLengthFamilyOrNone),
    Boolean(S::gbFixedFraction, "gbFixedFraction", kDefaultLoaded, "False"),
    Boolean(S::gbIsOrderChain, "gbIsOrderChain", kDefaultLoaded, "False"),
    Boolean(S::gbPreferenceIsMetric, "gbPreferenceIsMetric", kDefaultLoaded, "False"),
    Reg(S::eMem1, "eMem1", kDefault, eMem1, kClearedRegister),
    Reg(S::eMemoryCount, "eMemoryCount", kDefault, eMemoryCount, kClearedRegister),
    Memory(S::M1, "M1", 1),
    Memory(S::M2, "M2", 2),
    Memory(S::M3, "M3", 3),
    Memory(S::M4, "M4", 4),
    Memory(S::M5, "M5", 5),
    Memory(S::M6, "M6", 6),
    Memory(S::M7, "M7", 7),
    Memory(S::M8, "M8", 8),
    Memory(S::M9, "M9", 9),
    Reg(S::eWeightPerCubic, "eWeightPerCubic", kDefault | kMachinist, eWeightPerCubic,
        {"490000000000", 74, kUnitPoundPerCubicFoot, 31}),
    Boolean(S::Hotkeys, "Hotkeys", kDefault, "False"),
    Text(S::CompanyInfo, "CompanyInfo", kDefault, "Company name or project name (optional)"),
    Reg(S::eRegDrillPoint, "eRegDrillPoint", kMachinist, eRegDrillPoint, {"118000000000", 74, 0, 31}),
    Reg(S::eRegNumberOfTeeth, "eRegNumberOfTeeth", kMachinist, eRegNumberOfTeeth,
        {"100000000000", kOneDigitDecimal, 0, 31}),
    Number(S::gixCurrentWeightUnit, "gixCurrentWeightUnit", kMachinistDefault, "43", 0, 255),
    Number(S::giOstrelUSThreadClassNumber, "giOstrelUSThreadClassNumber", kMachinist, "2", 0, 255),
    Number(S::giOstrelUSThreadClassLetter, "giOstrelUSThreadClassLetter", kMachinist, "1", 0, 255),
    Number(S::giOstrelMetricThreadClassNumber, "giOstrelMetricThreadClassNumber", kMachinist, "6", 0, 255),
    Number(S::giOstrelMetricThreadClassLetter, "giOstrelMetricThreadClassLetter", kMachinist, "3", 0, 255),
    Boolean(S::gbIsPermExponentEnabled, "gbIsPermExponentEnabled", 0, "False"),
    Boolean(S::gbIsExponentEnabled, "gbIsExponentEnabled", 0, "False"),
    Reg(S::eRegDrillSize, "eRegDrillSize", 0, 33,
        {"100000000000", kOneDigitDecimal, kSignBit, 31}),  // -1: none
    {S::Calc, "Calc", K::Model, 0, ""},
    Number(S::Font, "Font", 0, "", 0, 1),
    Number(S::Size, "Size", 0, "", 1, 3),
    Text(S::FeedbackPage, "FeedbackPage", 0, ""),
    Text(S::SupportPage, "SupportPage", 0, ""),
    Text(S::SupportMail, "SupportMail", 0, ""),
    Text(S::KeyMap, "KeyMap", 0, ""),
}};

constexpr bool RowsInOrder() {
    for (std::size_t i = 0; i < kSettingKeys.size(); ++i) {
        if (static_cast<std::size_t>(kSettingKeys[i].id) != i) return false;
    }
    return true;
}
static_assert(RowsInOrder(), "each row of the settings-key table sits at the index of its key");

}  // namespace

const SettingKey& SettingRow(Setting s) {
    return kSettingKeys[static_cast<std::size_t>(s)];
}

const std::array<SettingKey, kSettingCount>& SettingRows() {
    return kSettingKeys;
}

const SettingKey* FindSettingRow(std::string_view key) {
    for (const SettingKey& row : kSettingKeys) {
        if (equalsIgnoreCase(row.name, key)) return &row;
        if (row.kind != SettingKind::Register || key.size() <= row.name.size() + 1) continue;
        if (!equalsIgnoreCase(key.substr(0, row.name.size()), row.name) || key[row.name.size()] != ' ')
            continue;
        const std::string_view part = key.substr(row.name.size() + 1);
        for (std::string_view known : kRegisterParts) {
            if (equalsIgnoreCase(part, known)) return &row;
        }
    }
    return nullptr;
}

bool IsSettingKeyName(std::string_view key) {
    return FindSettingRow(key) != nullptr;
}

Setting MemorySetting(int digit) {
    if (digit < 1 || digit > 9) throw std::out_of_range("memory " + std::to_string(digit) + " has no key");
    return static_cast<Setting>(static_cast<int>(Setting::M1) + digit - 1);
}

std::optional<Setting> PreferredUnitSetting(int kind) {
    if (kind == 2) return Setting::gaixPreferredDisplayUnit2;
    if (kind == 3) return Setting::gaixPreferredDisplayUnit3;
    return std::nullopt;
}

std::string RegisterPartKey(std::string_view name, std::string_view part) {
    return std::string(name) + " " + std::string(part);
}

bool SettingNumberAccepted(const SettingKey& row, int value) {
    return value >= row.min && value <= row.max && (row.accepts == nullptr || row.accepts(value));
}

namespace {
const SettingKey& RowOfKind(Setting s, SettingKind kind) {
    const SettingKey& row = SettingRow(s);
    if (row.kind != kind)
        throw std::logic_error("setting " + std::string(row.name) + " saved as another kind");
    return row;
}
}  // namespace

void SaveSettingText(Calc& c, Setting s, std::string_view value) {
    c.SaveSetting(SettingName(s), value);
}

void SaveSettingBool(Calc& c, Setting s, bool value) {
    c.SaveSetting(RowOfKind(s, SettingKind::Boolean).name, value ? kSettingTrue : kSettingFalse);
}

void SaveSettingNumber(Calc& c, Setting s, int value) {
    c.SaveSetting(RowOfKind(s, SettingKind::Number).name, std::to_string(value));
}

void SaveSettingRegister(Calc& c, Setting s) {
    const SettingKey& row = RowOfKind(s, SettingKind::Register);
    c.SaveRegisterSetting(row.name, row.registerIndex);
}

}  // namespace torvane
