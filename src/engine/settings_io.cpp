// Saving and loading the engine's values in the settings store: registers under four keys, booleans as
// "True"/"False", numbers as decimal text. Values read back are checked strictly.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/engine.h"
#include "engine/rom_tables.h"
#include "numeric/unit_table.h"

namespace torvane {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

[[noreturn]] void Unusable(std::string_view key, std::string_view value, std::string_view why) {
    throw SettingsLoadError("setting \"" + std::string(key) + "\" = \"" + std::string(value) + "\" " +
                            std::string(why));
}

// Decimal digits only, no sign, at most max.
int ParseNumber(std::string_view key, std::string_view text, int max) {
    if (text.empty()) Unusable(key, text, "is missing");
    long value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') Unusable(key, text, "is not a number");
        value = value * 10 + (ch - '0');
        if (value > max) Unusable(key, text, "is out of range");
    }
    return static_cast<int>(value);
}

bool ParseBool(std::string_view key, std::string_view text) {
    if (EqualsIgnoringCase(text, "True")) return true;
    if (EqualsIgnoringCase(text, "False")) return false;
    Unusable(key, text, text.empty() ? "is missing" : "is not True or False");
}

std::string KeyOf(std::string_view name, std::string_view part) {
    return std::string(name) + " " + std::string(part);
}

}  // namespace

void Engine::SaveSetting(std::string_view key, std::string_view value) {
    try {
        settings_.Put(kSettingsSection, key, value);
    } catch (const SettingsError& e) {
        // The store keeps the value and retries with its next write.
        if (host_) host_->FaultReported(std::string("settings not saved: ") + e.what());
    }
}

void Engine::SaveRegisterSetting(std::string_view name, int r) {
    const Register& x = reg(r);
    std::string mantissa = x.digits();
    std::replace(mantissa.begin(), mantissa.end(), gcDecimalSeparator, '.');
    SaveSetting(KeyOf(name, "mantissa"), mantissa);
    SaveSetting(KeyOf(name, "decimal"), std::to_string(x.decimal));
    SaveSetting(KeyOf(name, "flags"), std::to_string(x.flags));
    SaveSetting(KeyOf(name, "flags2"), std::to_string(x.flags2));
}

void Engine::LoadRegisterSetting(std::string_view name, int r) {
    ReadRegister(name, r, false);
}

void Engine::ReadRegister(std::string_view name, int r, bool decimalMayBeMissing) {
    // Every part is checked before the register changes, so a register is taken whole or not at all.
    const std::string mantissaKey = KeyOf(name, "mantissa");
    const std::string mantissa = LoadText(mantissaKey);
    if (mantissa.empty()) Unusable(mantissaKey, mantissa, "is missing");
    if (!std::all_of(mantissa.begin(), mantissa.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        Unusable(mantissaKey, mantissa, "is not a number");
    }
    const std::string decimalKey = KeyOf(name, "decimal");
    const std::string flags2Key = KeyOf(name, "flags2");
    const std::string flagsKey = KeyOf(name, "flags");
    int decimal = 0;
    try {
        decimal = ParseNumber(decimalKey, LoadText(decimalKey), 255);
    } catch (const SettingsLoadError&) {
        if (!decimalMayBeMissing) throw;
    }
    const int flags2 = ParseNumber(flags2Key, LoadText(flags2Key), 255);
    const int flags = ParseNumber(flagsKey, LoadText(flagsKey), 255);

    Register& x = reg(r);
    x.mantissa.fill('0');  // left-aligned: a short mantissa reads as its leading digits
    std::copy_n(mantissa.begin(), std::min<std::size_t>(mantissa.size(), kDigits), x.mantissa.begin());
    x.decimal = static_cast<std::uint8_t>(decimal);
    x.flags2 = static_cast<std::uint8_t>(flags2);
    x.flags = static_cast<std::uint8_t>(flags);
}

void Engine::SaveDefaultSettings() {
    // Only keys the store does not hold yet: a store that lost its "Calc" key by hand keeps its memories and
    // the shell's keys.
    auto defaultSetting = [this](const std::string& key, std::string_view value) {
        if (LoadText(key).empty()) SaveSetting(key, value);
    };
    auto defaultRegister = [&](std::string_view name, int r) {
        std::string mantissa = reg(r).digits();
        std::replace(mantissa.begin(), mantissa.end(), gcDecimalSeparator, '.');
        defaultSetting(KeyOf(name, "mantissa"), mantissa);
        defaultSetting(KeyOf(name, "decimal"), std::to_string(reg(r).decimal));
        defaultSetting(KeyOf(name, "flags"), std::to_string(reg(r).flags));
        defaultSetting(KeyOf(name, "flags2"), std::to_string(reg(r).flags2));
    };
    defaultSetting("TapeDecimalFtIn", "False");
    defaultSetting("TapeTrailingZero", "False");
    defaultSetting("TapeDecimalPlaces", "5");
    defaultSetting("TapePrintingHeader", "");
    defaultSetting("TapePrintingFooter", "");
    defaultSetting("AlwaysOnTop", "False");
    defaultSetting("ViewTape", "True");
    defaultSetting("GridView", "False");
    defaultSetting("mixPreferedFunctionalRounding", "0");
    defaultSetting("gixDenominatorAccuracy", "5");
    defaultSetting("gixPermanentDenominatorAccuracy", "5");
    defaultSetting("gixCurrentWeightPerCubic", "43");
    defaultSetting("gaixPreferredDisplayUnit2", "0");
    defaultSetting("gaixPreferredDisplayUnit3", "0");
    defaultSetting("gbFixedFraction", "False");
    defaultSetting("gbIsOrderChain", "False");
    defaultSetting("gbPreferenceIsMetric", "False");
    defaultRegister("eMem1", eMem1);
    defaultRegister("eMemoryCount", eMemoryCount);
    for (int d = 1; d <= 9; ++d) {
        const std::string name = "M" + std::to_string(d);
        defaultSetting(KeyOf(name, "mantissa"), "000000000000");
        defaultSetting(KeyOf(name, "decimal"), "0");
        defaultSetting(KeyOf(name, "flags"), "0");
        defaultSetting(KeyOf(name, "flags2"), "1");
    }
    defaultRegister("eWeightPerCubic", eWeightPerCubic);
    defaultSetting("Hotkeys", "False");
    defaultSetting("CompanyInfo", "Company name or project name (optional)");
}

void Engine::LoadSettings() {
    LoadRegisterSetting("eRegDrillPoint", eRegDrillPoint);
    LoadRegisterSetting("eRegNumberOfTeeth", eRegNumberOfTeeth);
    LoadRegisterSetting("eWeightPerCubic", eWeightPerCubic);

    // Each value is taken as soon as it is read: a value that cannot be used stops the load there.
    auto loadBool = [this](std::string_view key) { return ParseBool(key, LoadText(key)); };
    auto loadNumber = [this](std::string_view key, int max) { return ParseNumber(key, LoadText(key), max); };
    auto loadAccuracy = [&](std::string_view key) {
        return static_cast<std::uint8_t>(loadNumber(key, static_cast<int>(kDenominators.size()) - 1));
    };
    gbPreferenceIsMetric = loadBool("gbPreferenceIsMetric");
    mixPreferedFunctionalRounding = static_cast<std::int16_t>(loadNumber("mixPreferedFunctionalRounding", 2));
    gixDenominatorAccuracy = loadAccuracy("gixDenominatorAccuracy");
    gixPermanentDenominatorAccuracy = loadAccuracy("gixPermanentDenominatorAccuracy");
    {
        const std::string text = LoadText("gixCurrentWeightPerCubic");
        const int unit = ParseNumber("gixCurrentWeightPerCubic", text, 255);
        if (unit != kUnitPound && unit != kUnitPoundPerCubicFoot && unit != kUnitMetricTon &&
            unit != kUnitKilogram) {
            Unusable("gixCurrentWeightPerCubic", text, "is not a weight per volume unit");
        }
        gixCurrentWeightPerCubic = static_cast<std::uint8_t>(unit);
    }
    gbIsOrderChain = loadBool("gbIsOrderChain");
    gbFixedFraction = loadBool("gbFixedFraction");
    giOstrelUSThreadClassNumber = static_cast<std::uint8_t>(loadNumber("giOstrelUSThreadClassNumber", 255));
    giOstrelUSThreadClassLetter = static_cast<std::uint8_t>(loadNumber("giOstrelUSThreadClassLetter", 255));
    giOstrelMetricThreadClassNumber =
        static_cast<std::uint8_t>(loadNumber("giOstrelMetricThreadClassNumber", 255));
    giOstrelMetricThreadClassLetter =
        static_cast<std::uint8_t>(loadNumber("giOstrelMetricThreadClassLetter", 255));

    // Memories M1..M9; a missing or unreadable decimal byte counts as 0.
    for (int d = 1; d <= 9; ++d) {
        ReadRegister("M" + std::to_string(d), kMemoryRegister[static_cast<std::size_t>(d)], true);
    }

    for (int kind = 2; kind <= 3; ++kind) {
        const std::string key = "gaixPreferredDisplayUnit" + std::to_string(kind);
        const std::string text = LoadText(key);
        const int unit = ParseNumber(key, text, 255);
        if (unit != 0 && (unit >= 40 || unit % 4 != 0)) Unusable(key, text, "is not a length unit");
        gaixPreferredDisplayUnit[static_cast<std::size_t>(kind)] = static_cast<std::uint8_t>(unit);
    }
}

}  // namespace torvane
