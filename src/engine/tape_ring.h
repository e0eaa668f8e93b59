// The handheld's own 32-entry tape of operands and totals, and its review on the display.
#pragma once

#include "numeric/calc.h"

namespace torvane {

void ClearTapeRing(Calc& c);
void RecordTapeEntry(Calc& c, int r, int code);
int TapeEntryCount(const Calc& c);
void ShowNewestTapeEntry(Calc& c);
void StepTapeReview(Calc& c, int operationCode);
void ShowTapeEntry(Calc& c);

}  // namespace torvane
