// Transcendental functions on X (and Y for power and root), built on the register arithmetic.
#pragma once

#include "numeric/calc.h"

namespace torvane {

void LoadScientificConstants(Calc& c);  // coefficient table and registers 76..86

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
void ResultCleanUp(Calc& c);
void Rational(Calc& c, int start);

}  // namespace torvane
