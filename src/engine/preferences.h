// Preference mode of the keypad and the preference displays.
#pragma once

#include <string_view>

#include "numeric/calc.h"

namespace torvane {

// Conv Store and Store in preference mode (advance true) step to the next preference; an operator key in
// preference mode (advance false) shows the current one again, + and - changing it.
void PreferenceKey(Calc& c, bool advance);

// The fraction accuracy as a fraction of an inch in register 0 (1/2 .. 1/64 for accuracy 0..5), with label.
void ShowFractionPreference(Calc& c, std::string_view label, int accuracy);

}  // namespace torvane
