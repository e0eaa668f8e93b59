// The accumulating memory (M+, M-, recalled as total, average or count) and the nine memories M1..M9 reached
// by Store or Rcl and a digit. Every change is saved to the settings store at once.
#pragma once

#include <string>

#include "numeric/calc.h"

namespace torvane {

// Key 20: toggles the Store prefix; in preference mode it steps to the next preference instead.
void StoreKey(Calc& c);

// Key 21 (both tables): sets the Rcl prefix; Rcl Rcl shows the accumulating memory with "M+  " and clears
// it, Conv Rcl clears it without showing it.
void RecallKey(Calc& c);

// Key 22: M+ (M- with the second function) completes the pending calculation and accumulates the result;
// after Rcl, the key shows the total, then the average, then the count on each further press.
void MemoryPlusKey(Calc& c);

// Digit 1..9 with Store or Rcl pending: the shown result into memory d (saved as "Md"), or memory d recalled
// as the shown value or the pending operation's right operand. Label "MEM-d".
void MemoryDigit(Calc& c, int digit);

}  // namespace torvane
