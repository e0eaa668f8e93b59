// Number entry: digits, point, fraction bar, backspace and sign into the entry register and buffer.
#pragma once

#include "numeric/calc.h"

namespace torvane {

void ResetEntry(Calc& c);
void BeginEntry(Calc& c);
void PrepareDigit(Calc& c);
void DigitKey(Calc& c, int digit);
void PointKey(Calc& c);
void FractionBarKey(Calc& c);
void BackspaceKey(Calc& c);
void ChangeSign(Calc& c);
void DegreesConversionKey(Calc& c);
int ValueOrigin(Calc& c);
void StoreOrRecallVariable(Calc& c, int r);

}  // namespace torvane
