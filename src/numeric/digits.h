// Digit-string and register-record routines shared by the primitives, the arithmetic and the readable texts.
// Everything here works on records and texts only: no register file, no save stack, no error routine.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "numeric/register.h"

namespace torvane::digits {

// Lowest `decimal` that Normalise reaches; smaller values keep their leading zeros.
inline constexpr int kNormaliseLimit = 88;

// The small record routines below are called around every register operation: they are inline.
inline std::string_view Text(const Register& r) {
    return {r.mantissa.data(), r.mantissa.size()};
}

// Twelve "0" characters, compared as an eight-byte and a four-byte word.
inline bool AllZero(const Register& r) {
    std::uint64_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, r.mantissa.data(), 8);
    std::memcpy(&last, r.mantissa.data() + 8, 4);
    return first == 0x3030303030303030ULL && last == 0x30303030U;
}

inline bool SignSet(const Register& r) {
    return (r.flags & kSignBit) != 0;
}

inline void WriteSign(Register& r, bool negative) {
    r.flags = negative ? static_cast<std::uint8_t>(r.flags | kSignBit)
                       : static_cast<std::uint8_t>(r.flags & ~kSignBit);
}

// Puts a zero register into the zero form (decimal 76, sign clear); returns whether it is zero.
inline bool ZeroForm(Register& r) {
    if (!AllZero(r)) return false;
    r.decimal = kOneDigitDecimal;  // the zero form
    WriteSign(r, false);
    return true;
}
// First digit dropped, fill appended, decimal + 1.
void ShiftLeft(Register& r, char fill = '0');
// decimal - 1, fill in front, last digit dropped; returns ZeroForm(r).
bool ShiftRight(Register& r, char fill = '0');
void Normalise(Register& r);
// |x| against |y| as CompareMagnitude does it: 1, -1 or 0; may normalise both and align a zero's decimal.
int CompareMagnitude(Register& x, Register& y);
// Stores a computed decimal position; beyond kDecimalLimit the value becomes zero (underflow). Below 0 the
// magnitude is 10^77 or more, which no register holds: the register is left alone and false comes back.
[[nodiscard]] bool StoreDecimal(Register& r, int decimal);

// Long division of normalised magnitudes, as the repeated subtraction does it. `quotient` enters as a copy of
// x with zero digits; it leaves with the twelve truncated quotient digits and its decimal raised by the
// leading zero quotient digits that were skipped. `divisorShift` receives how far y's mantissa had to be
// moved left to start with a non-zero digit (only a value stuck at the normalise limit needs that).
void LongDivide(const Register& x, const Register& y, Register& quotient, int& divisorShift);

}  // namespace torvane::digits
