// The right-triangle keys (Adj, Opp, Hyp, Angle with its complementary angle) and the bolt-hole circle.
#pragma once

#include "numeric/calc.h"

namespace torvane::machinist {

// Adj (x), Opp (y) and Hyp (r), by key code 33, 34, 35.
void TriangleSideKey(Calc& c, int code);
void AngleKey(Calc& c, int code);
void BoltPatternKey(Calc& c, int code);

}  // namespace torvane::machinist
