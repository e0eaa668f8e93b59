// Primitives of the register file: the only code that reads or writes register fields directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/calc.h"

namespace torvane {

// The register records copied whole (called around every operation, so inline).
inline void Copy(Calc& c, int to, int from) {
    if (to != from) c.reg(to) = c.reg(from);
}
void ExchangeXY(Calc& c);
// Slots of the save stack.
inline constexpr int kSaveSlots = 8;

// Error 8 when the eight slots are full.
inline void SaveRegister(Calc& c, int r) {
    if (c.giSaveDepth >= kSaveSlots) c.CalcError(kErrStack);
    Copy(c, eRegStack + c.giSaveDepth, r);
    ++c.giSaveDepth;
    if (c.giSaveDepth > c.giMaxSaveDepth) c.giMaxSaveDepth = c.giSaveDepth;
}
// Error 8 when the stack is empty.
inline void RestoreRegister(Calc& c, int r) {
    if (c.giSaveDepth <= 0) c.CalcError(kErrStack);
    --c.giSaveDepth;
    Copy(c, r, eRegStack + c.giSaveDepth);
}
void ClearRegister(Calc& c, int r);
void SetZero(Calc& c, int r);
// Decimal text to register: digits, decimal and sign from the text, the whole flags byte otherwise 0,
// flags2 kept. The text is read by ParseDecimal, so that a constant text can be read once at compile time
// and loaded with LoadParsed.
void ParseText(Calc& c, int r, std::string_view text);
struct ParsedText {
    std::array<char, kDigits> mantissa;
    std::uint8_t decimal;
    std::uint8_t flags;
};
constexpr ParsedText ParseDecimal(std::string_view text);
void LoadParsed(Calc& c, int r, const ParsedText& value);  // ParseText of the text value was read from
void LoadConstant(Calc& c, int r, double d);
// The digits, decimal and sign LoadConstant gives a finite d; false (the digits alone filled in) when its
// magnitude is 10^77 or more.
bool ConstantDigits(double d, ParsedText& out);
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
inline std::uint8_t UnitCode(const Calc& c, int r) {
    return c.reg(r).flags & kUnitMask;
}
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

// Readable value of register r, rebuilt when the bench's option is on: the register's value, separator and
// kind are kept (every primitive that changes a register calls this, so it is a copy of a few bytes); the
// text is written out when it is read.
inline void UpdateDebugText(Calc& c, int r) {
    if (!c.gbUpdateDebug) return;
    Register& reg = c.reg(r);
    reg.debugText =
        RegisterText{reg.mantissa, reg.decimal, reg.flags, c.gcDecimalSeparator, true, r == eWeightPerCubic};
}
// The text register r would get now.
std::string DebugText(const Calc& c, int r);

// Characters left to right: "+" and "-" set the sign, the first "." starts the decimals (a second ends the
// text), zeros before the first significant digit only move the point, at most twelve digits are kept, and
// any other character ends the text.
constexpr ParsedText ParseDecimal(std::string_view text) {
    ParsedText out{{'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0'}, 77, 0};
    bool pointSeen = false;
    bool significant = false;
    std::size_t position = 0;
    for (const char ch : text) {
        if (ch == '+' || ch == '-') {
            out.flags = ch == '-' ? kSignBit : 0;
        } else if (ch == '.') {
            if (pointSeen) break;
            pointSeen = true;
        } else if (ch == '0' && !significant) {
            if (pointSeen) out.decimal = static_cast<std::uint8_t>(out.decimal + 1);
        } else if (ch >= '0' && ch <= '9') {
            if (position >= static_cast<std::size_t>(kDigits)) break;
            out.mantissa[position++] = ch;
            significant = true;
            if (!pointSeen) out.decimal = static_cast<std::uint8_t>(out.decimal - 1);
        } else {
            break;
        }
    }
    return out;
}

}  // namespace torvane
