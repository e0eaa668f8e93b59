// The drill keys: Drill Size (look-up, show, step), + and - stepping the table in the drill states, the
// alpha choice of a letter drill (Conv 8, then 8, + and -), and Drill Point (point angle and depth).
#pragma once

#include "numeric/calc.h"

namespace torvane::machinist {

// The routine of the Drill Size key (code 32) and, in the drill and alpha states, of + (11), - (10) and the
// 8 key (8; Conv 8 starts the alpha choice).
void DrillSizeKey(Calc& c, int code);
void DrillPointKey(Calc& c, int code);

// The after-key step of the alpha choice: the letter in the digit field, the label "ALPHA".
void ShowAlphaLetter(Calc& c);

}  // namespace torvane::machinist
