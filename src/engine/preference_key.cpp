// Preference mode of the keypad: each press shows the preference at the current position of the list.
// The values are only shown here; changing them with + and - is left to the preference routines.
#include <array>
#include <cstdint>
#include <string>

#include "engine/operations.h"
#include "engine/preferences.h"
#include "numeric/display.h"
#include "numeric/primitives.h"

namespace torvane {

namespace {

// Preference ids in list order: fraction accuracy, rounding, units, area, volume, fraction form, order.
constexpr std::array<int, 7> kPreferenceList{0, 19, 17, 4, 5, 16, 18};

void PendingLabel(Calc& c, std::string_view text) {
    std::string label(text.substr(0, 5));
    label.resize(5, ' ');
    c.gsLabelPending = label;
}

void ShowPreferredUnit(Calc& c, int kind) {
    PendingLabel(c, kind == 2 ? "AREA" : "VOL ");
    const int unit = c.gaixPreferredDisplayUnit[static_cast<std::size_t>(kind)];
    if (unit == 0) {
        SetMessage(c, "  Std.  ");
    } else {
        SetUnitCode(c, eRegX, static_cast<std::uint8_t>(unit + kind));
    }
}

}  // namespace

void PreferenceKey(Calc& c, bool advance) {
    c.gbPrefixRepeat = false;
    c.gbyKeyFlags &= static_cast<std::uint8_t>(~(kKeySecond | kKeyRcl | kKeyStore));
    if (advance) {
        c.gixLastKey = 254;
        if (c.gbPreferenceMode) {
            ++c.gixPreferenceIndex;
            if (c.gixPreferenceIndex >= static_cast<int>(kPreferenceList.size())) c.gixPreferenceIndex = 0;
        } else {
            c.gixPreferenceIndex = 0;
        }
    }
    c.gbPreferenceMode = true;
    ClearRegister(c, eRegX);
    const int index = c.gixPreferenceIndex < 0 ? 0 : c.gixPreferenceIndex % static_cast<int>(kPreferenceList.size());
    switch (kPreferenceList[static_cast<std::size_t>(index)]) {
        case 0:
            ShowFractionPreference(c, "FRAC", c.gixDenominatorAccuracy);
            break;
        case 19:
            PendingLabel(c, "F-RND");
            SetMessage(c, c.mixPreferedFunctionalRounding == 0   ? "0.0000"
                          : c.mixPreferedFunctionalRounding == 1 ? "0.000"
                                                                 : " FLOAT ");
            break;
        case 17:
            PendingLabel(c, c.gbPreferenceIsMetric ? "METRC" : "US");
            SetMessage(c, " UNITS  ");
            break;
        case 4:
            ShowPreferredUnit(c, 2);
            break;
        case 5:
            ShowPreferredUnit(c, 3);
            break;
        case 16:
            PendingLabel(c, "FRAC");
            SetMessage(c, c.gbFixedFraction ? " CONST " : "  Std. ");
            break;
        default:
            PendingLabel(c, "MATH");
            SetMessage(c, c.gbIsOrderChain ? "  CHAIN " : "  ORDER ");
            break;
    }
    PushSlot(c, eRegX);
    c.gbyKeyFlags &= static_cast<std::uint8_t>(~kKeyOperand);
    c.gbEntering = false;
}

}  // namespace torvane
