// Preference mode of the keypad: Conv Store enters it at the fraction accuracy, Store steps to the next
// preference, + and - change the one shown. Every change is saved at once under the variable's own name.
#include <array>
#include <cstdint>
#include <string>

#include "engine/operations.h"
#include "engine/preferences.h"
#include "engine/rom_tables.h"
#include "engine/settings_keys.h"
#include "numeric/display.h"
#include "numeric/primitives.h"

namespace torvane {

namespace {

constexpr int kEndMark = 255;

// Preference ids in list order: fraction accuracy, rounding, units, area, volume, fraction form, order.
enum PreferenceId : int {
    kPrefAccuracy = 0,
    kPrefArea = 4,
    kPrefVolume = 5,
    kPrefFractionForm = 16,
    kPrefUnits = 17,
    kPrefOrder = 18,
    kPrefRounding = 19,
};
constexpr std::array<int, 8> kPreferenceList{kPrefAccuracy, kPrefRounding,     kPrefUnits, kPrefArea,
                                             kPrefVolume,   kPrefFractionForm, kPrefOrder, kEndMark};

// Preferred display units by kind (1 length, 2 area, 3 volume); each list ends at its first end mark.
constexpr int kUnitChoices = 9;
using UnitChoiceList = std::array<int, kUnitChoices>;
constexpr std::array<UnitChoiceList, 4> kPreferredUnitChoices{{
    {kEndMark, kEndMark, kEndMark, kEndMark, kEndMark, kEndMark, kEndMark, kEndMark, kEndMark},
    {0, 28, 24, 36, 20, kEndMark, kEndMark, kEndMark, kEndMark},
    {0, 8, 4, 20, kEndMark, kEndMark, kEndMark, kEndMark, kEndMark},
    {0, 8, 20, 4, kEndMark, kEndMark, kEndMark, kEndMark, kEndMark},
}};

constexpr int kLastAccuracy = static_cast<int>(kDenominators.size()) - 1;

void PendingLabel(Calc& c, std::string_view text) {
    std::string label(text.substr(0, 5));
    label.resize(5, ' ');
    c.gsLabelPending = label;
}

// +1 for +, -1 for -, 0 when the key only shows the preference (Conv Store, Store).
int Step(const Calc& c) {
    if (c.gixLastKey == keys::kKeyPlus) return 1;
    if (c.gixLastKey == keys::kKeyMinus) return -1;
    return 0;
}

// The accuracy in use is the one shown (the display rounds the fraction shown to it) and the one stepped.
void FractionAccuracy(Calc& c, int step) {
    int accuracy = c.gixDenominatorAccuracy;
    if (step != 0) {
        accuracy =
            step > 0 ? (accuracy + 1) % (kLastAccuracy + 1) : (accuracy == 0 ? kLastAccuracy : accuracy - 1);
        c.gixDenominatorAccuracy = static_cast<std::uint8_t>(accuracy);
        c.gixPermanentDenominatorAccuracy = static_cast<std::uint8_t>(accuracy);
        SaveSettingNumber(c, Setting::gixDenominatorAccuracy, accuracy);
        SaveSettingNumber(c, Setting::gixPermanentDenominatorAccuracy, accuracy);
    }
    ShowFractionPreference(c, "FRAC", accuracy);
}

void FunctionalRounding(Calc& c, int step) {
    if (step != 0) {
        c.mixPreferedFunctionalRounding =
            static_cast<std::int16_t>((c.mixPreferedFunctionalRounding + (step > 0 ? 1 : 2)) % 3);
        SaveSettingNumber(c, Setting::mixPreferedFunctionalRounding, c.mixPreferedFunctionalRounding);
    }
    ClearRegister(c, eRegX);
    PendingLabel(c, "F-RND");
    SetMessage(c, c.mixPreferedFunctionalRounding == 0   ? "0.0000"
                  : c.mixPreferedFunctionalRounding == 1 ? "0.000"
                                                         : " FLOAT ");
}

void Units(Calc& c, int step) {
    if (step != 0) {
        c.gbPreferenceIsMetric = !c.gbPreferenceIsMetric;
        SaveSettingBool(c, Setting::gbPreferenceIsMetric, c.gbPreferenceIsMetric);
    }
    PendingLabel(c, c.gbPreferenceIsMetric ? "METRC" : "US");
    SetMessage(c, " UNITS  ");
}

void PreferredUnit(Calc& c, int kind, int step) {
    const UnitChoiceList& choices = kPreferredUnitChoices[static_cast<std::size_t>(kind)];
    auto& current = c.gaixPreferredDisplayUnit[static_cast<std::size_t>(kind)];
    int index = c.gixPreferredUnitIndex;
    if (index < 0 || index >= kUnitChoices) index = 0;
    if (step != 0) {
        // A step onto an end mark goes on in the same direction.
        do {
            index = (index + (step > 0 ? 1 : kUnitChoices - 1)) % kUnitChoices;
        } while (choices[static_cast<std::size_t>(index)] == kEndMark);
    } else {
        index = 0;
        for (int i = 0; i < kUnitChoices && choices[static_cast<std::size_t>(i)] != kEndMark; ++i) {
            if (choices[static_cast<std::size_t>(i)] == current) index = i;
        }
    }
    c.gixPreferredUnitIndex = static_cast<std::int16_t>(index);
    const int code = choices[static_cast<std::size_t>(index)];
    if (code != current) {
        current = static_cast<std::uint8_t>(code);
        // Only the area and volume kinds have a key (the length kind has no keypad entry).
        if (const auto key = PreferredUnitSetting(kind)) SaveSettingNumber(c, *key, code);
    }
    PendingLabel(c, kind == 1 ? "LIN " : kind == 2 ? "AREA" : "VOL ");
    if (code == 0) {
        SetMessage(c, "  Std.  ");
    } else {
        SetUnitCode(c, eRegX, static_cast<std::uint8_t>(code + kind));
    }
}

void FractionForm(Calc& c, int step) {
    if (step != 0) {
        c.gbFixedFraction = !c.gbFixedFraction;
        SaveSettingBool(c, Setting::gbFixedFraction, c.gbFixedFraction);
    }
    PendingLabel(c, "FRAC");
    SetMessage(c, c.gbFixedFraction ? " CONST " : "  Std. ");
}

void OrderOfOperations(Calc& c, int step) {
    if (step != 0) {
        c.gbIsOrderChain = !c.gbIsOrderChain;
        SaveSettingBool(c, Setting::gbIsOrderChain, c.gbIsOrderChain);
    }
    PendingLabel(c, "MATH");
    SetMessage(c, c.gbIsOrderChain ? "  CHAIN " : "  ORDER ");
}

}  // namespace

void PreferenceKey(Calc& c, bool advance) {
    c.gbPrefixRepeat = false;
    ClearKeyFlags(c, kKeyPrefixes);
    if (advance) {
        c.gixLastKey = 254;
        int index = c.gbPreferenceMode ? c.gixPreferenceIndex + 1 : 0;
        if (index < 0 || index >= static_cast<int>(kPreferenceList.size()) ||
            kPreferenceList[static_cast<std::size_t>(index)] == kEndMark) {
            index = 0;
        }
        c.gixPreferenceIndex = static_cast<std::int16_t>(index);
    }
    c.gbPreferenceMode = true;
    ClearRegister(c, eRegX);
    // Store and Conv are prefix keys and keep the pending label: the label shown is this preference's.
    c.gsLabelPending = "     ";

    const int step = Step(c);
    int index = c.gixPreferenceIndex;
    if (index < 0 || index >= static_cast<int>(kPreferenceList.size()) ||
        kPreferenceList[static_cast<std::size_t>(index)] == kEndMark) {
        index = 0;
        c.gixPreferenceIndex = 0;
    }
    switch (kPreferenceList[static_cast<std::size_t>(index)]) {
        case kPrefAccuracy:
            FractionAccuracy(c, step);
            break;
        case kPrefRounding:
            FunctionalRounding(c, step);
            break;
        case kPrefUnits:
            Units(c, step);
            break;
        case kPrefArea:
            PreferredUnit(c, 2, step);
            break;
        case kPrefVolume:
            PreferredUnit(c, 3, step);
            break;
        case kPrefFractionForm:
            FractionForm(c, step);
            break;
        default:
            OrderOfOperations(c, step);
            break;
    }
    PushSlot(c, eRegX);
    ClearKeyFlags(c, kKeyOperand);
    c.gbEntering = false;
}

}  // namespace torvane
