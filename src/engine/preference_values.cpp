// The preferences as a whole, for the preference dialog: read from the state, and written back under the
// same keys and in the same forms as the keypad's preference mode and the weight-per-volume key write them.
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/operations.h"
#include "engine/preferences.h"
#include "engine/rom_tables.h"
#include "engine/settings_keys.h"
#include "numeric/display.h"
#include "numeric/primitives.h"
#include "numeric/unit_table.h"
#include "numeric/units.h"
#include "settings/ini_text.h"

namespace torvane {
namespace {

constexpr std::array<int, 4> kPreferredUnitCodes{0, 8, 4, 20};
constexpr std::array<int, 4> kDensityCodes{kUnitPoundPerCubicFoot, kUnitPound, kUnitMetricTon, kUnitKilogram};

template <std::size_t N>
bool OneOf(const std::array<int, N>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A preferred unit the dialog offers, or the one held now (a stored code it has no entry for stays).
bool PreferredUnitAccepted(int code, int current) {
    return OneOf(kPreferredUnitCodes, code) || code == current;
}

// A first significant digit further than this behind the point would leave the register's normal range.
constexpr int kMostLeadingDecimalZeros = 11;

// The density text as ParseDecimal reads it ("." for the separator), or none when it is not one the dialog
// may store.
std::optional<std::string> DensityText(std::string_view text, char separator) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::string out;
    bool point = false;
    bool significant = false;
    int integerDigits = 0;
    int leadingDecimalZeros = 0;
    bool anyDigit = false;
    for (const char ch : text) {
        if (ch == '.' || ch == separator) {
            if (point) return std::nullopt;
            point = true;
            out += '.';
            continue;
        }
        if (ch < '0' || ch > '9') return std::nullopt;
        anyDigit = true;
        out += ch;
        if (ch != '0') significant = true;
        if (!significant) {
            if (point) ++leadingDecimalZeros;
            continue;
        }
        if (!point) ++integerDigits;
    }
    if (!anyDigit || !significant) return std::nullopt;
    if (integerDigits > kDigits) return std::nullopt;
    if (integerDigits == 0 && leadingDecimalZeros > kMostLeadingDecimalZeros) return std::nullopt;
    return out;
}

// The register's value as a person writes it: no trailing zeros, no separator without decimals.
std::string PlainNumber(const Calc& c, int r) {
    std::string text = DebugText(c, r);
    text = text.substr(0, text.find(' '));
    // A keyed value keeps the leading zeros of its entry.
    const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
    while (text.size() > sign + 1 && text[sign] == '0' && text[sign + 1] != c.gcDecimalSeparator)
        text.erase(sign, 1);
    if (text.find(c.gcDecimalSeparator) != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == c.gcDecimalSeparator) text.pop_back();
    }
    return text;
}

}  // namespace

PreferenceValues Engine::Preferences() const {
    PreferenceValues v;
    v.fractionAccuracy = gixDenominatorAccuracy;
    v.fixedFraction = gbFixedFraction;
    v.areaUnit = gaixPreferredDisplayUnit[2];
    v.volumeUnit = gaixPreferredDisplayUnit[3];
    v.functionalRounding = mixPreferedFunctionalRounding;
    v.metric = gbPreferenceIsMetric;
    v.chain = gbIsOrderChain;
    v.weightPerVolume = PlainNumber(*this, eWeightPerCubic);
    // The register keeps its own unit while the weight key shows it converted: its number belongs to it.
    const int own = UnitCode(*this, eWeightPerCubic);
    v.weightPerVolumeUnit = OneOf(kDensityCodes, own) ? own : gixCurrentWeightPerCubic;
    return v;
}

bool Engine::WeightPerVolumeAccepted(std::string_view text) const {
    return DensityText(text, gcDecimalSeparator).has_value();
}

bool Engine::WritePreferences(const PreferenceValues& v) {
    if (v.fractionAccuracy < 0 || v.fractionAccuracy >= static_cast<int>(kDenominators.size()) ||
        !PreferredUnitAccepted(v.areaUnit, gaixPreferredDisplayUnit[2]) ||
        !PreferredUnitAccepted(v.volumeUnit, gaixPreferredDisplayUnit[3]) || v.functionalRounding < 0 ||
        v.functionalRounding > 2 || !OneOf(kDensityCodes, v.weightPerVolumeUnit)) {
        throw std::invalid_argument("preference value outside its choices");
    }
    const std::optional<std::string> density = DensityText(v.weightPerVolume, gcDecimalSeparator);
    if (!density) return false;

    SettingsBatch batch(settings_);
    RunOutside("preferences", [&] {
        const auto accuracy = static_cast<std::uint8_t>(v.fractionAccuracy);
        gixPermanentDenominatorAccuracy = accuracy;
        gixDenominatorAccuracy = accuracy;
        SaveSettingNumber(*this, Setting::gixPermanentDenominatorAccuracy, accuracy);
        SaveSettingNumber(*this, Setting::gixDenominatorAccuracy, accuracy);
        if (gbCalculatorOn) {
            // Shown as the keypad shows it, on a display cleared as a key clears it; the fraction becomes
            // the value on the display.
            ClearMessage(*this);
            ClearFraction(*this);
            gaiAnnunciator.fill(false);
            giDisplayDecimals = -2;
            gsLabelPending = "     ";
            ShowFractionPreference(*this, "FRAC", accuracy);
            PushSlot(*this, eRegX);
            ClearKeyFlags(*this, kKeyOperand);
            gbEntering = false;
            gbPreferenceMode = false;
        }

        gbFixedFraction = v.fixedFraction;
        SaveSettingBool(*this, Setting::gbFixedFraction, gbFixedFraction);
        gaixPreferredDisplayUnit[2] = static_cast<std::uint8_t>(v.areaUnit);
        SaveSettingNumber(*this, Setting::gaixPreferredDisplayUnit2, v.areaUnit);
        gaixPreferredDisplayUnit[3] = static_cast<std::uint8_t>(v.volumeUnit);
        SaveSettingNumber(*this, Setting::gaixPreferredDisplayUnit3, v.volumeUnit);
        mixPreferedFunctionalRounding = static_cast<std::int16_t>(v.functionalRounding);
        SaveSettingNumber(*this, Setting::mixPreferedFunctionalRounding, v.functionalRounding);
        gbPreferenceIsMetric = v.metric;
        SaveSettingBool(*this, Setting::gbPreferenceIsMetric, gbPreferenceIsMetric);
        gbIsOrderChain = v.chain;
        SaveSettingBool(*this, Setting::gbIsOrderChain, gbIsOrderChain);

        const auto unit = static_cast<std::uint8_t>(v.weightPerVolumeUnit);
        ParseText(*this, eWeightPerCubic, *density);
        SetUnit(*this, eWeightPerCubic, unit);
        gixCurrentWeightPerCubic = unit;
        gixCurrentWeightUnit = unit;
        SaveSettingRegister(*this, Setting::eWeightPerCubic);
        SaveSettingNumber(*this, Setting::gixCurrentWeightPerCubic, unit);
        SaveSettingNumber(*this, Setting::gixCurrentWeightUnit, unit);
    });
    RunOutside("display", [this] { RefreshDisplay(); });
    CommitBatch(batch);
    return true;
}

TapeFormat Engine::SavedTapeFormat() const {
    TapeFormat format;
    const std::string places = LoadText(SettingName(Setting::TapeDecimalPlaces));
    format.decimalPlaces = places.size() == 1 && places[0] >= '0' && places[0] <= '5' ? places[0] - '0' : -1;
    format.trailingZeros = equalsIgnoreCase(LoadText(SettingName(Setting::TapeTrailingZero)), kSettingTrue);
    return format;
}

void Engine::WriteTapePreferences(const TapeFormat& format) {
    if (format.decimalPlaces < 0 || format.decimalPlaces > 5)
        throw std::invalid_argument("tape decimal places outside 0..5");
    SettingsBatch batch(settings_);
    SaveSettingNumber(*this, Setting::TapeDecimalPlaces, format.decimalPlaces);
    SaveSettingBool(*this, Setting::TapeTrailingZero, format.trailingZeros);
    CommitBatch(batch);
    if (journal_) journal_->TapeFormatLoaded(format);
}

}  // namespace torvane
