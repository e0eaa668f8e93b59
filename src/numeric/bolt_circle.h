// The bolt-hole circle: n holes (eRegBoltCount) equally spaced on the circle of diameter eRegDiameter about
// the centre (Xoc, Yoc) held in eRegAdjacent and eRegOpposite, hole 0 at the triangle solver's stored angle.
// The results carry the diameter's unit (decimal inches or decimal feet for an inch or a feet unit); with a
// plain diameter the centre's unit, and a plain result when nothing has a unit. The unit-mix marks of
// gbyKeyFlags are cleared.
#pragma once

#include "numeric/calc.h"

namespace torvane {

// X <- the distance between neighbouring holes, D sin(180 / n); 0 when there are no holes.
void BoltSpacing(Calc& c);
// X <- the angle of hole h (0 .. n - 1) in degrees: the stored angle + 360 h / n.
void BoltHoleAngle(Calc& c, int hole);
// X <- Xoc + (D / 2) cos(angle of hole h).
void BoltHoleX(Calc& c, int hole);
// X <- Yoc + (D / 2) sin(angle of hole h).
void BoltHoleY(Calc& c, int hole);

}  // namespace torvane
