// Operations and evaluation: the operation stack, chain or algebraic order, equals, percent, functions.
#pragma once

#include <string_view>

#include "numeric/arithmetic.h"  // the operation codes (kOpAdd ...)
#include "numeric/calc.h"

namespace torvane {

bool IsTwoOperand(int code);  // 0..3, 12, 13
int Precedence(int code);     // 0 add and subtract, 2 multiply and divide, 8 root and power

// Operation stack, slots -1..15 in registers 59..75; giStackTop -1 is the empty stack.
int SlotRegister(int slot);
int TopCode(const Calc& c);
void ClearStack(Calc& c);
void PushSlot(Calc& c, int r);  // advances an empty stack first
void ReadTop(Calc& c, int r);
void Advance(Calc& c);  // when the top holds a two-operand operator or the stack is empty; error 8 beyond 15
void SetTopCode(Calc& c, int code);

// Chooses register 0 for display after the key routine: the entry while keying (marked as keyed), else the
// stack top.
void SetDisplayRegister(Calc& c);

// Normalises a running entry onto the stack and leaves the top, with code, in register 0.
void CommitEntry(Calc& c, int code);
bool MustReduce(Calc& c);
void Reduce(Calc& c);

// Key routines.
void OperatorKey(Calc& c, int code);  // 0 -, 1 +, 2 /, 3 x
void EqualsKey(Calc& c);
void PercentKey(Calc& c);
void SquareKey(Calc& c);
void SquareRootKey(Calc& c);
void ReciprocalKey(Calc& c);
void PiKey(Calc& c);
void TrigKey(Calc& c, int functionNumber);  // 0..5: sine .. arc tangent

// Evaluates everything pending as = does; code 5 for =, 255 for memories and variable stores.
void FinishCalculation(Calc& c, int code);
// A one-operand operation on the displayed value (8, 29, 30, 22..27).
void ApplyFunction(Calc& c, int code);

// Unit results: re-expressed in the preferred display unit once the operation is done.
void CheckUnitResult(Calc& c);
void FinishUnitResult(Calc& c);
void ShowInDisplayUnit(Calc& c);

// The five-character label field, padded with spaces ("PI  ", "BLD ").
void PutLabel(Calc& c, std::string_view text);

}  // namespace torvane
