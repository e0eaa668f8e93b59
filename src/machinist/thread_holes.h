// Tap drills and clearance holes of a thread, and the drill of the drill table a shop chart names for a hole.
// Plain values: no engine state is read.
#pragma once

#include "machinist/exact_decimal.h"

namespace torvane {

// Which drills may name a hole.
enum class DrillChoice {
    Inch,       // number, letter and fractional drills, compared in inches
    Any,        // every drill, compared in inches
    Metric,     // metric drills, compared in millimetres
    Clearance,  // as clearance charts name them: number and letter drills up to Z, fractional drills above
};

// Whether row i's drill may name a hole under the choice; chartLetterRange: the hole is no larger than the
// letter drill Z.
bool DrillMayName(int i, DrillChoice choice, bool chartLetterRange);

// The drill nearest the hole (the smaller of two equally near), or kNoDrill when an inch hole is above every
// candidate. The hole is in millimetres when `millimetres`, else in inches. For Clearance the letter drill
// of a fractional size (E, 1/4 in) counts as the fraction.
int NearestDrill(ExactDecimal hole, bool millimetres, DrillChoice choice);

// Holes of a Unified thread (inches: major diameter D, pitch P = 1 / threads per inch) and of an ISO metric
// thread (millimetres). The percentage of thread is T.
ExactDecimal UsTapDrill(ExactDecimal major, ExactDecimal pitch, ExactDecimal percent);
ExactDecimal MetricTapDrill(ExactDecimal major, ExactDecimal pitch, ExactDecimal percent);
ExactDecimal RollFormTapDrill(ExactDecimal major, ExactDecimal pitch, ExactDecimal percent);
ExactDecimal UsCloseHole(ExactDecimal major);
ExactDecimal UsFreeHole(ExactDecimal major);
ExactDecimal MetricCloseHole(ExactDecimal major);
ExactDecimal MetricFreeHole(ExactDecimal major);

}  // namespace torvane
