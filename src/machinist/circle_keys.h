// The Diameter key (diameter, area, circumference on repeated presses) and its second function, Radius.
#pragma once

#include "numeric/calc.h"

namespace torvane::machinist {

void DiameterKey(Calc& c, int code);
void RadiusKey(Calc& c, int code);

}  // namespace torvane::machinist
