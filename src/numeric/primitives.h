// Primitives of the register file: the only code that reads or writes register fields directly.
#pragma once

#include <cstdint>
#include <string_view>

#include "numeric/calc.h"

namespace torvane {

void Copy(Calc& c, int to, int from);
void ExchangeXY(Calc& c);
void SaveRegister(Calc& c, int r);     // error 8 when the eight slots are full
void RestoreRegister(Calc& c, int r);  // error 8 when the stack is empty
void ClearRegister(Calc& c, int r);
void SetZero(Calc& c, int r);
void ParseText(Calc& c, int r, std::string_view text);
void LoadConstant(Calc& c, int r, double d);
void LoadSmall(Calc& c, int r, int n);

bool IsZero(const Calc& c, int r);
bool ZeroForm(Calc& c, int r);
bool IsNegative(const Calc& c, int r);
bool IsPositive(const Calc& c, int r);
int CompareMagnitude(Calc& c);  // |X| vs |Y|: 1, -1 or 0
int CompareXY(Calc& c);         // 0 equal, 1 X > Y, 255 X < Y
bool Equal(Calc& c, int r);
bool NotEqual(Calc& c, int r);
bool Less(Calc& c, int r);
bool LessOrEqual(Calc& c, int r);
bool Greater(Calc& c, int r);
bool GreaterOrEqual(Calc& c, int r);

void Negate(Calc& c, int r);
void SetPositive(Calc& c, int r);
void SetNegative(Calc& c, int r);
void SetSign(Calc& c, int r, bool negative);
bool SameSign(const Calc& c, int a, int b);
void CopySignAndUnit(Calc& c, int to, int from);
void CopyUnitKeepSign(Calc& c, int to, int from);
std::uint8_t UnitCode(const Calc& c, int r);
void SetUnitCode(Calc& c, int r, std::uint8_t unit);
void SetOperator(Calc& c, int r, std::uint8_t op);  // keeps the chain marks

void ShiftLeft(Calc& c, int r, char fill = '0');
bool ShiftRight(Calc& c, int r, char fill = '0');  // returns ZeroForm(r)
void Times10(Calc& c);
void Div10(Calc& c);
void Normalise(Calc& c, int r);
void FixedForm(Calc& c);
void IntegerPart(Calc& c);
bool IsInteger(Calc& c, int r);
bool AlignDecimal(Calc& c, int r, int target);
int ToSmallInteger(Calc& c);
void ToInt16(Calc& c, int r, int k);
int ToByte(Calc& c, int r);
void FromInt16(Calc& c, int r, int k);
void FromByte(Calc& c, int n);

// Cursors of the table searches.
void CursorSet(Calc& c, int k, int value);
void CursorCopy(Calc& c, int from, int to);
void CursorAdd(Calc& c, int k, int delta);
int CursorCompare(const Calc& c, int k, int value);  // value against cursor k: 0, -1 less, 1 greater
int CursorCompareCursor(const Calc& c, int k1, int k);
void CursorMidpoint(Calc& c);
bool CursorAdjacent(const Calc& c);

// Readable value of register r, rebuilt when the bench's option is on.
void UpdateDebugText(Calc& c, int r);
std::string DebugText(const Calc& c, int r);

}  // namespace torvane
