// The right-triangle solver: the angle (held as its tangent, opposite / adjacent), the adjacent, opposite and
// hypotenuse registers, the record of which of them were keyed in, and the solve of the missing ones from
// the two keyed in last. No key handling: the key routines decide where a value came from and call these.
#pragma once

#include "numeric/calc.h"

namespace torvane {

// Where the value a triangle key acts on came from.
enum class SideOrigin { Keyed, Plain, Recalled };

// Register r (15..18) <- X, recorded as the newest quantity keyed in; a solve becomes pending.
void RecordSide(Calc& c, int r);

// The solve asked for by a plain press of r's key: X <- register r, after computing every quantity missing
// from the two keyed in last (the newest and the previous, or the oldest when r is the previous one).
// Nothing is computed without a pending solve, when r was keyed in last, or with fewer than two known.
// The solved marks tell which registers were computed; a solve of the angle clears gbAnglePositive. A pair
// with no triangle (a leg longer than the hypotenuse, a zero divisor) raises "MATH" and changes nothing.
void SolveTriangle(Calc& c, int r);

// A triangle key's step after its argument was taken: the solved marks cleared, then a keyed value
// recorded, a plain press solved, a recalled value left as it is.
void TriangleStep(Calc& c, int r, SideOrigin origin);

// Nothing known, no solve pending; the last angle keyed in (register 14) stays known when not zero.
// Leaves X holding that angle's tangent.
void ResetTriangle(Calc& c);

// X (an angle in degrees, plain or marked as degrees or degrees-minutes-seconds) <- its tangent, plain;
// 90 degrees gives 1e9.
void AngleToTangent(Calc& c);

// The typed angle in X becomes the triangle's angle: gbAnglePositive from its sign, register 14 <- its
// tangent marked with the angle's unit, the angle register <- the plain tangent, recorded as keyed; the
// typed degrees are kept in eRegTypedAngle (gbAngleKeyed) until the angle is solved.
void EnterAngle(Calc& c);

// X <- the stored angle in degrees: the angle as keyed in while gbAngleKeyed holds; else the arctangent of
// the angle register, plus 180 for an angle keyed in as a positive number whose tangent is negative.
void StoredAngle(Calc& c);

// X <- 90 degrees minus the stored angle.
void ComplementaryAngle(Calc& c);

}  // namespace torvane
