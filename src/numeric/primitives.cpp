// Register file primitives: copies, the save stack, loading values, signs and units, shifts and conversions.
#include "numeric/primitives.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "numeric/digits.h"
#include "numeric/mantissa.h"

namespace torvane {

namespace {

constexpr std::uint8_t kNoOperator = 31;

// Integer digits of r: where the point stands, counted from the front of the mantissa (may be below 1 or
// above 12).
int IntegerDigits(const Register& r) {
    return kPointFirst - r.decimal;
}

int DigitValue(const Register& r, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i)
        value = value * 10 + (r.mantissa[static_cast<std::size_t>(i)] - '0');
    return value;
}

void WriteNumber(Register& r, int value, int width, std::uint8_t decimal) {
    r.mantissa.fill('0');
    for (int i = width - 1; i >= 0; --i) {
        r.mantissa[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    r.decimal = decimal;
}

void IntegerPartOf(Register& r) {
    const int integerDigits = IntegerDigits(r);
    if (integerDigits > kDigits) return;
    if (integerDigits <= 0) {
        r.mantissa.fill('0');
    } else {
        std::fill(r.mantissa.begin() + integerDigits, r.mantissa.end(), '0');
    }
    digits::ZeroForm(r);
}

bool IsIntegerValue(const Register& r) {
    const int integerDigits = IntegerDigits(r);
    if (integerDigits <= 0) return digits::AllZero(r);
    if (integerDigits >= kDigits) return true;
    return std::all_of(r.mantissa.begin() + integerDigits, r.mantissa.end(),
                       [](char ch) { return ch == '0'; });
}

// Moves r's point to `target`; false when a digit other than "0" was dropped on the left.
bool AlignTo(Register& r, int target) {
    bool kept = true;
    while (r.decimal < target) {
        if (r.mantissa.front() != '0') kept = false;
        digits::ShiftLeft(r);
    }
    while (r.decimal > target) {
        if (digits::ShiftRight(r)) {
            // A zero has no digits to move: it simply takes the target position.
            r.decimal = static_cast<std::uint8_t>(target);
            break;
        }
    }
    return kept;
}

}  // namespace

void ExchangeXY(Calc& c) {
    SaveRegister(c, eRegX);
    Copy(c, eRegX, eRegY);
    RestoreRegister(c, eRegY);
}

void ClearRegister(Calc& c, int r) {
    Register& reg = c.reg(r);
    reg.mantissa.fill('0');
    reg.decimal = kOneDigitDecimal;
    reg.flags = 0;
    reg.flags2 = kNoOperator;
    UpdateDebugText(c, r);
}

void SetZero(Calc& c, int r) {
    Register& reg = c.reg(r);
    reg.mantissa.fill('0');
    digits::ZeroForm(reg);
    UpdateDebugText(c, r);
}

void ParseText(Calc& c, int r, std::string_view text) {
    LoadParsed(c, r, ParseDecimal(text));
}

void LoadParsed(Calc& c, int r, const ParsedText& value) {
    Register& reg = c.reg(r);
    reg.mantissa = value.mantissa;
    reg.decimal = value.decimal;
    reg.flags = value.flags;
    UpdateDebugText(c, r);
}

bool ConstantDigits(double d, ParsedText& out) {
    Register value;
    if (d == 0.0) {
        out = {value.mantissa, kOneDigitDecimal, 0};
        return true;
    }
    const double magnitude = std::fabs(d);
    if (magnitude < 1e12 && magnitude == std::trunc(magnitude)) {
        // A whole number of up to twelve digits (360, 1e9) is exact in a double: its digits are the text's.
        const auto whole = static_cast<std::uint64_t>(magnitude);
        const int length = mantissa::Length(whole);
        mantissa::Write(value, whole * mantissa::kPowerOfTen[static_cast<std::size_t>(kDigits - length)]);
        value.decimal = static_cast<std::uint8_t>(kPointFirst - length);
        digits::WriteSign(value, d < 0);
        out = {value.mantissa, value.decimal, value.flags};
        return true;
    }
    // Fifteen significant digits, rounded, as d.dddddddddddddde+xx (what printf's "%.14e" writes, without
    // the locale); the register keeps the first twelve.
    char text[32];
    const char* end =
        std::to_chars(text, text + sizeof text, std::fabs(d), std::chars_format::scientific, 14).ptr;
    const char* e = std::find(static_cast<const char*>(text), end, 'e');
    std::size_t position = 0;
    for (const char* p = text; p != e && position < static_cast<std::size_t>(kDigits); ++p) {
        if (*p >= '0' && *p <= '9') value.mantissa[position++] = *p;
    }
    int exponent = 0;
    std::from_chars(e + 1 + (e + 1 != end && e[1] == '+' ? 1 : 0), end, exponent);
    out.mantissa = value.mantissa;
    out.flags = 0;
    if (!digits::StoreDecimal(value, kOneDigitDecimal - exponent)) return false;
    digits::WriteSign(value, d < 0);
    out = {value.mantissa, value.decimal, value.flags};
    return true;
}

void LoadConstant(Calc& c, int r, double d) {
    if (!std::isfinite(d)) c.CalcError(kErrInternal);
    ParsedText digits{};
    if (!ConstantDigits(d, digits)) {
        // 10^77 or more: the digits are written, the decimal is not.
        c.reg(r).mantissa = digits.mantissa;
        c.reg(r).flags = 0;
        c.CalcError(kErrMath);
    }
    LoadParsed(c, r, digits);
}

void LoadSmall(Calc& c, int r, int n) {
    if (n > 0 && n < 1000) {
        // The cleared register with the digits of n at the front and the point after them: what the
        // three-digit write and its shifts to the left give, written as two words.
        Register& reg = c.reg(r);
        int length = 3;
        std::uint64_t digitValues = static_cast<std::uint64_t>(n / 100 | (n / 10 % 10) << 8 | (n % 10) << 16);
        if (n < 10) {
            length = 1;
            digitValues = static_cast<std::uint64_t>(n);
        } else if (n < 100) {
            length = 2;
            digitValues = static_cast<std::uint64_t>(n / 10 | (n % 10) << 8);
        }
        const std::uint64_t first = 0x3030303030303030ULL + digitValues;  // "0" bytes plus the digits
        const std::uint32_t last = 0x30303030U;
        std::memcpy(reg.mantissa.data(), &first, 8);
        std::memcpy(reg.mantissa.data() + 8, &last, 4);
        reg.decimal = static_cast<std::uint8_t>(kPointFirst - length);
        reg.flags = 0;
        reg.flags2 = kNoOperator;
        UpdateDebugText(c, r);
        return;
    }
    ClearRegister(c, r);
    if (n <= 0) return;
    Register& reg = c.reg(r);
    WriteNumber(reg, n, 3, 74);
    while (reg.mantissa.front() == '0') digits::ShiftLeft(reg);
    UpdateDebugText(c, r);
}

bool IsZero(const Calc& c, int r) {
    return digits::AllZero(c.reg(r));
}

bool ZeroForm(Calc& c, int r) {
    Register& reg = c.reg(r);
    if (!digits::AllZero(reg)) return false;
    if (reg.decimal != kOneDigitDecimal || digits::SignSet(reg)) {
        digits::ZeroForm(reg);
        UpdateDebugText(c, r);
    }
    return true;
}

bool IsNegative(const Calc& c, int r) {
    return digits::SignSet(c.reg(r)) && !IsZero(c, r);
}

bool IsPositive(const Calc& c, int r) {
    return !digits::SignSet(c.reg(r)) && !IsZero(c, r);
}

void Negate(Calc& c, int r) {
    c.reg(r).flags ^= kSignBit;
    UpdateDebugText(c, r);
}

void SetPositive(Calc& c, int r) {
    SetSign(c, r, false);
}

void SetNegative(Calc& c, int r) {
    SetSign(c, r, true);
}

void SetSign(Calc& c, int r, bool negative) {
    digits::WriteSign(c.reg(r), negative);
    UpdateDebugText(c, r);
}

bool SameSign(const Calc& c, int a, int b) {
    return digits::SignSet(c.reg(a)) == digits::SignSet(c.reg(b));
}

void CopySignAndUnit(Calc& c, int to, int from) {
    c.reg(to).flags = c.reg(from).flags;
    UpdateDebugText(c, to);
}

void CopyUnitKeepSign(Calc& c, int to, int from) {
    SetUnitCode(c, to, UnitCode(c, from));
}

void SetUnitCode(Calc& c, int r, std::uint8_t unit) {
    Register& reg = c.reg(r);
    reg.flags = static_cast<std::uint8_t>((reg.flags & kSignBit) | (unit & kUnitMask));
    UpdateDebugText(c, r);
}

void SetOperator(Calc& c, int r, std::uint8_t op) {
    Register& reg = c.reg(r);
    reg.flags2 = static_cast<std::uint8_t>((reg.flags2 & ~kOperatorMask) | (op & kOperatorMask));
}

void ShiftLeft(Calc& c, int r, char fill) {
    digits::ShiftLeft(c.reg(r), fill);
    UpdateDebugText(c, r);
}

bool ShiftRight(Calc& c, int r, char fill) {
    const bool zero = digits::ShiftRight(c.reg(r), fill);
    UpdateDebugText(c, r);
    return zero;
}

void Times10(Calc& c) {
    Register& x = c.reg(eRegX);
    if (x.decimal == 0 && !digits::AllZero(x)) c.CalcError(kErrMath);  // 10^77 does not fit
    x.decimal = static_cast<std::uint8_t>(x.decimal - 1);
    UpdateDebugText(c, eRegX);
}

void Div10(Calc& c) {
    Register& x = c.reg(eRegX);
    x.decimal = static_cast<std::uint8_t>(x.decimal + 1);
    UpdateDebugText(c, eRegX);
}

void Normalise(Calc& c, int r) {
    digits::Normalise(c.reg(r));
    UpdateDebugText(c, r);
}

void FixedForm(Calc& c) {
    Register& x = c.reg(eRegX);
    if (x.decimal < kPointFirst) {
        // Leading zeros go until the first digit is the units digit; a zero takes the zero form.
        if (!digits::ZeroForm(x)) {
            while (x.mantissa.front() == '0' && x.decimal < kOneDigitDecimal) digits::ShiftLeft(x);
        }
    } else {
        while (x.decimal > kOneDigitDecimal) {
            if (digits::ShiftRight(x)) break;
        }
    }
    UpdateDebugText(c, eRegX);
}

void IntegerPart(Calc& c) {
    IntegerPartOf(c.reg(eRegX));
    UpdateDebugText(c, eRegX);
}

bool IsInteger(Calc& c, int r) {
    return IsIntegerValue(c.reg(r));
}

bool AlignDecimal(Calc& c, int r, int target) {
    const bool kept = AlignTo(c.reg(r), target);
    UpdateDebugText(c, r);
    return kept;
}

int ToSmallInteger(Calc& c) {
    IntegerPart(c);
    if (!AlignDecimal(c, eRegX, 75)) c.CalcError(kErrMath);
    return DigitValue(c.reg(eRegX), 0, 2);
}

void ToInt16(Calc& c, int r, int k) {
    if (!IsInteger(c, r)) c.CalcError(kErrMath);
    IntegerPartOf(c.reg(r));
    AlignDecimal(c, r, 72);
    c.gaiCursor[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(DigitValue(c.reg(r), 0, 5));
}

int ToByte(Calc& c, int r) {
    if (IsNegative(c, r) || !IsInteger(c, r)) c.CalcError(kErrMath);
    AlignDecimal(c, r, 74);
    return DigitValue(c.reg(r), 0, 3);
}

void FromInt16(Calc& c, int r, int k) {
    const int value = c.gaiCursor[static_cast<std::size_t>(k)];
    Register& reg = c.reg(r);
    WriteNumber(reg, std::abs(value), 5, 72);
    digits::WriteSign(reg, value < 0);
    UpdateDebugText(c, r);
}

void FromByte(Calc& c, int n) {
    Register& x = c.reg(eRegX);
    WriteNumber(x, std::clamp(n, 0, 999), 3, 74);
    digits::WriteSign(x, false);
    FixedForm(c);
}

void CursorSet(Calc& c, int k, int value) {
    c.gaiCursor[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(value);
}

void CursorCopy(Calc& c, int from, int to) {
    c.gaiCursor[static_cast<std::size_t>(to)] = c.gaiCursor[static_cast<std::size_t>(from)];
}

void CursorAdd(Calc& c, int k, int delta) {
    auto& cursor = c.gaiCursor[static_cast<std::size_t>(k)];
    cursor = static_cast<std::int16_t>(cursor + delta);
}

int CursorCompare(const Calc& c, int k, int value) {
    const int cursor = c.gaiCursor[static_cast<std::size_t>(k)];
    return value == cursor ? 0 : (value < cursor ? -1 : 1);
}

int CursorCompareCursor(const Calc& c, int k1, int k) {
    return CursorCompare(c, k, c.gaiCursor[static_cast<std::size_t>(k1)]);
}

void CursorMidpoint(Calc& c) {
    const int sum = c.gaiCursor[0] + c.gaiCursor[1];
    // Half of an odd sum lies between two integers: take the even one.
    int half = sum >= 0 ? sum / 2 : -((-sum + 1) / 2);
    if (sum % 2 != 0 && half % 2 != 0) ++half;
    c.gaiCursor[2] = static_cast<std::int16_t>(half);
}

bool CursorAdjacent(const Calc& c) {
    return c.gaiCursor[0] + 1 == c.gaiCursor[1];
}

}  // namespace torvane
