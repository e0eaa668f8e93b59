// The speeds-and-feeds keys: cutting speed, spindle speed, feed rate, cut feed, feed per tooth, number of
// teeth and radial chip thinning. Each stores a keyed value, shows a recalled one, or solves its variable
// from the stored others and walks through the inputs on further presses.
#pragma once

#include "numeric/calc.h"

namespace torvane::machinist {

void CuttingSpeedKey(Calc& c, int code);
void SpindleSpeedKey(Calc& c, int code);
void FeedRateKey(Calc& c, int code);
void CutFeedKey(Calc& c, int code);
void FeedPerToothKey(Calc& c, int code);
void NumberOfTeethKey(Calc& c, int code);
void RadialChipThinningKey(Calc& c, int code);

}  // namespace torvane::machinist
