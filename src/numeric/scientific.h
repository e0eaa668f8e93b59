// Transcendental functions on X (and Y for power and root), built on the register arithmetic.
#pragma once

#include "numeric/calc.h"
#include "numeric/value.h"

namespace torvane {

void LoadScientificConstants(Calc& c);  // coefficient table and registers 76..86

// Entry of dispatcher codes 22..27 (n = code - 22: sine, cosine, tangent, arc sine, arc cosine, arc tangent).
// Refuses a length, area, volume or weight (error 6) and an angle given to an inverse function (error 6);
// marks the results of the inverse functions as degrees. The bare functions below do no such checks.
void TrigFunction(Calc& c, int n);

void Sine(Calc& c);
void Cosine(Calc& c);
void Tangent(Calc& c);
void TangentNoError(Calc& c);
void ArcSine(Calc& c);
void ArcCosine(Calc& c);
void ArcTangent(Calc& c);
void NaturalLog(Calc& c);
void Exponential(Calc& c);  // only directly after NaturalLog
void Power(Calc& c);
void Root(Calc& c);
void SquareRoot(Calc& c);
void Reduce180(Calc& c);
// X <- 2X / (1 + X^2), the sine from the tangent of the half angle; Y and one save slot are used.
void SineOfHalfTangent(Calc& c);
void ResultCleanUp(Calc& c);
void Rational(Calc& c, int start);
// X <- five coefficients from the cursor in Horner form over t = eRegFraction; the cursor advances by five.
void PolynomialAtCursor(Calc& c);

// Rational and ResultCleanUp on values (see ValueWork): false when a step would raise an error.
[[nodiscard]] bool RationalOnValues(const Calc& c, ValueWork& w, int start);
[[nodiscard]] bool ResultCleanUpOnValues(ValueWork& w);

}  // namespace torvane
