// Saving and loading the engine's values in the settings store, by the rows of the settings-key table:
// registers under four keys, booleans as "True"/"False", numbers as decimal text. Values read back are
// checked strictly; one that cannot be used is reported and its default kept, and the rest load.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/settings_keys.h"
#include "settings/ini_text.h"

namespace torvane {
namespace {

[[noreturn]] void Unusable(std::string_view key, std::string_view value, std::string_view why) {
    throw SettingsLoadError("setting \"" + std::string(key) + "\" = \"" + std::string(value) + "\" " +
                            std::string(why));
}

// Decimal digits only, no sign, within min..max.
int ParseNumber(std::string_view key, std::string_view text, int min, int max) {
    if (text.empty()) Unusable(key, text, "is missing");
    long value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') Unusable(key, text, "is not a number");
        value = value * 10 + (ch - '0');
        if (value > max) Unusable(key, text, "is out of range");
    }
    if (value < min) Unusable(key, text, "is out of range");
    return static_cast<int>(value);
}

void ApplyRegisterValue(Register& x, const RegisterValue& value) {
    x.mantissa.fill('0');
    std::copy_n(value.mantissa.begin(), std::min<std::size_t>(value.mantissa.size(), kDigits),
                x.mantissa.begin());
    x.decimal = value.decimal;
    x.flags = value.flags;
    x.flags2 = value.flags2;
}

}  // namespace

void Engine::SaveSetting(std::string_view key, std::string_view value) {
    try {
        settings_.Put(kSettingsSection, key, value);
    } catch (const SettingsError& e) {
        // The store keeps the value and retries with its next write.
        if (host_) host_->SettingsReported(e.what());
    }
}

void Engine::SaveRegisterSetting(std::string_view name, int r) {
    const Register& x = reg(r);
    std::array<char, kDigits> mantissa = x.mantissa;
    std::replace(mantissa.begin(), mantissa.end(), gcDecimalSeparator, '.');
    // One key buffer for the four parts ("<name> mantissa", ...), the byte values written in place: the
    // shop keys save their registers on every press.
    std::string key = RegisterPartKey(name, "");
    const std::size_t stem = key.size();
    auto save = [&](std::string_view part, std::string_view value) {
        key.resize(stem);
        key += part;
        SaveSetting(key, value);
    };
    auto byte = [](std::array<char, 4>& text, std::uint8_t value) {
        return std::string_view(
            text.data(), static_cast<std::size_t>(
                             std::to_chars(text.data(), text.data() + text.size(), value).ptr - text.data()));
    };
    std::array<char, 4> text{};
    save("mantissa", std::string_view(mantissa.data(), mantissa.size()));
    save("decimal", byte(text, x.decimal));
    save("flags", byte(text, x.flags));
    save("flags2", byte(text, x.flags2));
}

void Engine::LoadRegisterSetting(std::string_view name, int r) {
    ReadRegister(name, r, false);
}

void Engine::ReadRegister(std::string_view name, int r, bool decimalMayBeMissing) {
    // Every part is checked before the register changes, so a register is taken whole or not at all. The
    // checks are the register's own: digits only, a decimal position within its data model, byte flags.
    const std::string mantissaKey = RegisterPartKey(name, "mantissa");
    const std::string mantissa = LoadText(mantissaKey);
    if (mantissa.empty()) Unusable(mantissaKey, mantissa, "is missing");
    if (!std::all_of(mantissa.begin(), mantissa.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        Unusable(mantissaKey, mantissa, "is not a number");
    }
    const std::string decimalKey = RegisterPartKey(name, "decimal");
    const std::string decimalText = LoadText(decimalKey);
    int decimal = 0;
    const bool decimalIsNumber =
        !decimalText.empty() &&
        std::all_of(decimalText.begin(), decimalText.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (decimalIsNumber || !decimalMayBeMissing)
        decimal = ParseNumber(decimalKey, decimalText, 0, kDecimalLimit);
    const std::string flags2Key = RegisterPartKey(name, "flags2");
    const int flags2 = ParseNumber(flags2Key, LoadText(flags2Key), 0, 255);
    const std::string flagsKey = RegisterPartKey(name, "flags");
    const int flags = ParseNumber(flagsKey, LoadText(flagsKey), 0, 255);

    // Left-aligned: a short mantissa reads as its leading digits.
    ApplyRegisterValue(reg(r), {mantissa, static_cast<std::uint8_t>(decimal),
                                static_cast<std::uint8_t>(flags), static_cast<std::uint8_t>(flags2)});
}

void Engine::SaveDefaultSettings() {
    // Only keys the store does not hold yet: a store that lost its "Calc" key by hand keeps its memories and
    // the shell's keys.
    auto defaultSetting = [this](const std::string& key, std::string_view value) {
        if (LoadText(key).empty()) SaveSetting(key, value);
    };
    for (const SettingKey& row : SettingRows()) {
        if ((row.uses & kFirstRunDefault) == 0) continue;
        if (row.kind != SettingKind::Register) {
            defaultSetting(std::string(row.name), row.value);
            continue;
        }
        const RegisterValue& value = row.registerDefault;
        defaultSetting(RegisterPartKey(row.name, "mantissa"), value.mantissa);
        defaultSetting(RegisterPartKey(row.name, "decimal"), std::to_string(value.decimal));
        defaultSetting(RegisterPartKey(row.name, "flags"), std::to_string(value.flags));
        defaultSetting(RegisterPartKey(row.name, "flags2"), std::to_string(value.flags2));
    }
}

void Engine::SaveMachinistDefaults() {
    for (const SettingKey& row : SettingRows()) {
        if ((row.uses & kMachinistDefault) == 0) continue;
        if (row.kind == SettingKind::Register) {
            SaveRegisterSetting(row.name, row.registerIndex);
        } else {
            SaveSetting(row.name, row.value);
        }
    }
}

void Engine::ReportUnusable(const SettingsLoadError& e) {
    // Start-up and model selection load every value again: a value is reported once.
    std::string text = std::string(e.what()) + "; the default is used instead";
    if (host_ && unusableReported_.insert(text).second) host_->SettingsReported(text);
}

bool Engine::LoadBool(Setting s) {
    const SettingKey& row = SettingRow(s);
    const std::string text = LoadText(row.name);
    if (equalsIgnoreCase(text, kSettingTrue)) return true;
    if (equalsIgnoreCase(text, kSettingFalse)) return false;
    ReportUnusable(SettingsLoadError("setting \"" + std::string(row.name) + "\" = \"" + text + "\" " +
                                     (text.empty() ? "is missing" : "is not True or False")));
    return row.value == kSettingTrue;
}

int Engine::LoadNumber(Setting s) {
    const SettingKey& row = SettingRow(s);
    const std::string text = LoadText(row.name);
    try {
        const int value = ParseNumber(row.name, text, row.min, row.max);
        if (!SettingNumberAccepted(row, value))
            Unusable(row.name, text, "is not one of the values it may hold");
        return value;
    } catch (const SettingsLoadError& e) {
        ReportUnusable(e);
        return ParseNumber(row.name, row.value, row.min, row.max);
    }
}

void Engine::LoadRegister(Setting s) {
    const SettingKey& row = SettingRow(s);
    try {
        ReadRegister(row.name, row.registerIndex, (row.uses & kMissingDecimalIsZero) != 0);
    } catch (const SettingsLoadError& e) {
        ReportUnusable(e);
        ApplyRegisterValue(reg(row.registerIndex), row.registerDefault);
    }
}

void Engine::LoadSettings() {
    // Every value is read whatever the others hold: one that cannot be used is reported and its default
    // stands for it.
    for (Setting s : {Setting::eRegDrillPoint, Setting::eRegNumberOfTeeth, Setting::eWeightPerCubic})
        LoadRegister(s);

    gbPreferenceIsMetric = LoadBool(Setting::gbPreferenceIsMetric);
    mixPreferedFunctionalRounding =
        static_cast<std::int16_t>(LoadNumber(Setting::mixPreferedFunctionalRounding));
    gixDenominatorAccuracy = static_cast<std::uint8_t>(LoadNumber(Setting::gixDenominatorAccuracy));
    gixPermanentDenominatorAccuracy =
        static_cast<std::uint8_t>(LoadNumber(Setting::gixPermanentDenominatorAccuracy));
    gixCurrentWeightPerCubic = static_cast<std::uint8_t>(LoadNumber(Setting::gixCurrentWeightPerCubic));
    gbIsOrderChain = LoadBool(Setting::gbIsOrderChain);
    gbFixedFraction = LoadBool(Setting::gbFixedFraction);
    giOstrelUSThreadClassNumber = static_cast<std::uint8_t>(LoadNumber(Setting::giOstrelUSThreadClassNumber));
    giOstrelUSThreadClassLetter = static_cast<std::uint8_t>(LoadNumber(Setting::giOstrelUSThreadClassLetter));
    giOstrelMetricThreadClassNumber =
        static_cast<std::uint8_t>(LoadNumber(Setting::giOstrelMetricThreadClassNumber));
    giOstrelMetricThreadClassLetter =
        static_cast<std::uint8_t>(LoadNumber(Setting::giOstrelMetricThreadClassLetter));

    for (int d = 1; d <= 9; ++d) LoadRegister(MemorySetting(d));

    for (int kind = 2; kind <= 3; ++kind) {
        gaixPreferredDisplayUnit[static_cast<std::size_t>(kind)] =
            static_cast<std::uint8_t>(LoadNumber(*PreferredUnitSetting(kind)));
    }
}

}  // namespace torvane
