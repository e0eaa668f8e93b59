// The circle of the Diameter key: area, circumference and radius of the diameter register, and the diameter
// from a radius. Units are carried: a diameter in inches gives square inches and inches.
#pragma once

#include "numeric/calc.h"

namespace torvane {

inline constexpr double kCirclePi = 3.14159265359;

void CircleArea(Calc& c);           // X <- pi d^2 / 4 of eRegDiameter (d squared, times pi, divided by 4)
void CircleCircumference(Calc& c);  // X <- pi d
void CircleRadius(Calc& c);         // X <- d / 2
void DiameterFromRadius(Calc& c);   // eRegDiameter <- |2 X|, X a radius; X is kept

}  // namespace torvane
