// The routines of the unit keys and the weight-per-volume key.
#pragma once

#include "numeric/calc.h"

namespace torvane {

// A unit key (4 inch, 8 feet, 12 mm, 16 cm, 20 m, 40 ton, 41 pound, 44 metric ton, 45 kg, 47 gram): the unit
// goes onto the number being keyed in when the entry takes it, else the shown value is converted.
void UnitKey(Calc& c, int code);

// The thousandths key: a plain number (or one being keyed in) counts thousandths of an inch and becomes
// decimal inches; a length is shown in decimal inches, where its thousandths can be read.
void ThousandthsKey(Calc& c);

// "Wt/Vol": stores a keyed density, or shows the stored one; repeated presses step its unit.
void WeightPerVolumeKey(Calc& c);

}  // namespace torvane
