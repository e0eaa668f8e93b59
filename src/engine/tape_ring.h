// The handheld's own 32-entry tape of operands and totals, and its review on the display.
#pragma once

#include "numeric/calc.h"

namespace torvane {

inline constexpr int kTapeSlots = 32;

void ClearTapeRing(Calc& c);
// Records register r with its operation code (bit 32 marks a percent operand); nothing while suppressed.
void RecordTapeEntry(Calc& c, int r, int code);
int TapeEntryCount(const Calc& c);

// Review: Rcl = (and the Tape key) enter it at the newest entry; + steps to newer, - to older.
void EnterTapeReview(Calc& c);
void ShowNewestTapeEntry(Calc& c);
void StepTapeReview(Calc& c, int operationCode);
void ShowTapeEntry(Calc& c);

}  // namespace torvane
