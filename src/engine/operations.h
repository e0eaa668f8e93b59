// Operations and evaluation: the operation stack, chain or algebraic order, equals, percent, functions.
#pragma once

#include "numeric/calc.h"

namespace torvane {

bool IsTwoOperand(int code);
int Precedence(int code);

// Operation stack, slots -1..15 in registers 59..75.
int SlotRegister(int slot);
int TopCode(const Calc& c);
void ClearStack(Calc& c);
void PushSlot(Calc& c, int r);
void ReadTop(Calc& c, int r);
void Advance(Calc& c);  // error 8 beyond slot 15
void SetTopCode(Calc& c, int code);

void CommitEntry(Calc& c, int code);
bool MustReduce(Calc& c);
void Reduce(Calc& c);
void OperatorKey(Calc& c, int code);
void EqualsKey(Calc& c);
void FinishCalculation(Calc& c, int code);
void PercentKey(Calc& c);
void ApplyFunction(Calc& c, int code);
void SquareKey(Calc& c);
void SquareRootKey(Calc& c);
void ReciprocalKey(Calc& c);
void PiKey(Calc& c);
void TrigKey(Calc& c, int functionNumber);  // 0..5: sine .. arc tangent
void CheckUnitResult(Calc& c);
void FinishUnitResult(Calc& c);
void ShowInDisplayUnit(Calc& c);

}  // namespace torvane
