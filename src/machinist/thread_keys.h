// The thread keys: Thread Size (choosing a size and pitch, stepping the table pitches, the result cycles of
// tap drills, clearance holes and limits), %Thread, Thread Class, Wire Size and the measurement over wires,
// and their after-key steps (the pitch-typing filter and the class display).
#pragma once

#include "numeric/calc.h"

namespace torvane::machinist {

void ThreadSizeKey(Calc& c, int code);
void PercentThreadKey(Calc& c, int code);
void ThreadClassKey(Calc& c, int code);
void WireSizeKey(Calc& c, int code);
void ThreeWireMeasureKey(Calc& c, int code);

// After every key: in the class state the class in the digit field; while a pitch may be typed, the digit
// limits applied and the size with the digits typed so far shown.
void ThreadAfterKey(Calc& c);

}  // namespace torvane::machinist
