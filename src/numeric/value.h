// The raw register operations on values: a register's digits held as a number beside its decimal and flag
// bytes. The register operations (arithmetic.cpp) read X and Y into values, run one of these and write them
// back; a routine that chains many operations (the rational approximation) reads its registers once, runs
// the same operations on values and writes the registers once at the end.
#pragma once

#include <algorithm>
#include <cstdint>

#include "numeric/digits.h"
#include "numeric/mantissa.h"
#include "numeric/primitives.h"
#include "numeric/register.h"

namespace torvane {

// A register without its readable text, its digits as a number below 10^12.
struct Value {
    std::uint64_t m = 0;
    std::uint8_t decimal = kOneDigitDecimal;
    std::uint8_t flags = 0;
    std::uint8_t flags2 = 31;  // a cleared register's operator byte

    static Value Of(const Register& r) { return {mantissa::Read(r), r.decimal, r.flags, r.flags2}; }
    // The whole record but the readable text.
    void WriteTo(Register& r) const {
        mantissa::Write(r, m);
        r.decimal = decimal;
        r.flags = flags;
        r.flags2 = flags2;
    }
    bool Negative() const { return (flags & kSignBit) != 0; }
    void SetSign(bool negative) {
        flags = static_cast<std::uint8_t>((flags & ~kSignBit) | (negative ? kSignBit : 0));
    }
    // Zero in the zero form (decimal 76, sign clear), as digits::ZeroForm.
    bool ZeroForm() {
        if (m != 0) return false;
        decimal = kOneDigitDecimal;
        SetSign(false);
        return true;
    }
    // Leading zeros removed until the first digit is not zero or the decimal reaches the normalise limit.
    void Normalise() {
        if (ZeroForm() || decimal >= digits::kNormaliseLimit) return;
        if (m >= mantissa::kPowerOfTen[kDigits - 1]) return;  // no leading zero: nothing moves
        const int shift = std::min(kDigits - mantissa::Length(m), digits::kNormaliseLimit - decimal);
        m *= mantissa::kPowerOfTen[static_cast<std::size_t>(shift)];
        decimal = static_cast<std::uint8_t>(decimal + shift);
    }
    // Shifted right (a "0" in front, the last digit dropped, the decimal one lower) until the decimal is
    // `target`; true when the digits ran out first, leaving the zero form.
    bool ShiftRightTo(int target) {
        int shift = decimal - target;
        if (shift < 0) shift += 256;  // the decimal byte wraps on its way down
        if (shift >= mantissa::Length(m)) {
            m = 0;
            ZeroForm();
            return true;
        }
        m /= mantissa::kPowerOfTen[static_cast<std::size_t>(shift)];
        decimal = static_cast<std::uint8_t>(target);
        return false;
    }
    // A computed decimal position, as digits::StoreDecimal: beyond kDecimalLimit the zero form; below 0
    // (10^77 or more) false, the value left alone.
    [[nodiscard]] bool StoreDecimal(int d) {
        if (d < 0) return false;
        if (d > kDecimalLimit) {
            m = 0;
            ZeroForm();
        } else {
            decimal = static_cast<std::uint8_t>(d);
        }
        return true;
    }
};

// Register r given the whole record of v, its readable text rebuilt.
inline void PutValue(Calc& c, int r, const Value& v) {
    v.WriteTo(c.reg(r));
    UpdateDebugText(c, r);
}

// The register 1..999 that LoadSmall writes: the digits at the front, the point after them.
constexpr Value SmallValue(int n) {
    const int length = n < 10 ? 1 : (n < 100 ? 2 : 3);
    return {static_cast<std::uint64_t>(n) * mantissa::kPowerOfTen[static_cast<std::size_t>(kDigits - length)],
            static_cast<std::uint8_t>(kPointFirst - length), 0, 31};
}

namespace value {

// |x| against |y| as digits::CompareMagnitude: zeros take the other's decimal, the others are normalised.
inline int CompareMagnitude(Value& x, Value& y) {
    if (y.ZeroForm()) {
        y.decimal = x.decimal;
        return x.m == 0 ? 0 : 1;
    }
    if (x.ZeroForm()) {
        x.decimal = y.decimal;
        return -1;
    }
    x.Normalise();
    y.Normalise();
    if (x.decimal != y.decimal) return x.decimal < y.decimal ? 1 : -1;
    return x.m > y.m ? 1 : (x.m < y.m ? -1 : 0);
}

// The smaller operand is shifted right onto the larger one's decimal; the larger keeps all its digits.
inline void Align(Value& x, Value& y) {
    x.ZeroForm();
    y.ZeroForm();
    if (CompareMagnitude(x, y) != -1) {
        if (x.decimal != y.decimal) y.ShiftRightTo(x.decimal);
    } else if (x.decimal != y.decimal && x.ShiftRightTo(y.decimal)) {
        x.decimal = y.decimal;
    }
}

// x <- x + y or x - y, y aligned. False when a carry takes the decimal below 0 (the math error): x then
// holds the carried digits with its decimal unchanged.
[[nodiscard]] inline bool AddOrSubtract(Value& x, Value& y, bool subtract) {
    Align(x, y);
    if ((x.Negative() == y.Negative()) != subtract) {
        // |X| + |Y|, X's sign kept; a carry out of the first digit costs the last digit.
        x.m += y.m;
        if (x.m >= mantissa::kLimit) {
            x.m /= 10;
            return x.StoreDecimal(x.decimal - 1);
        }
    } else {
        // |X| - |Y|. When |Y| is the larger the operands change places: X takes its entry flags with the sign
        // inverted (and keeps its own operator byte, which belongs to the chain). Y stays as aligned.
        if (y.m > x.m) {
            x.SetSign(!x.Negative());
            x.m = y.m - x.m;
            x.decimal = y.decimal;
        } else {
            x.m -= y.m;
        }
        x.ZeroForm();
    }
    return true;
}

// The product of two twelve-digit mantissas as the long multiplication writes it: the product text has 24
// digits when a carry reaches the front, else 23 (leading zeros kept); `leading` is its first twelve digits.
struct Product {
    std::uint64_t leading;
    int length;
};
inline Product MultiplyMantissas(std::uint64_t x, std::uint64_t y) {
    // y split into six-digit halves keeps every partial product below 10^18, inside 64 bits:
    // x * y = a * 10^6 + b = (a div 10^6) * 10^12 + c with c = (a mod 10^6) * 10^6 + b.
    constexpr std::uint64_t kHalf = mantissa::kPowerOfTen[kDigits / 2];
    const std::uint64_t a = x * (y / kHalf);
    const std::uint64_t b = x * (y % kHalf);
    const std::uint64_t c = (a % kHalf) * kHalf + b;
    const std::uint64_t high = a / kHalf + c / mantissa::kLimit;  // the product's digits above 10^12
    const std::uint64_t low = c % mantissa::kLimit;
    if (high >= mantissa::kPowerOfTen[kDigits - 1]) return {high, 2 * kDigits};
    return {high * 10 + low / mantissa::kPowerOfTen[kDigits - 1], 2 * kDigits - 1};
}

// x <- x * y, y normalised; a zero operand makes x zero. False when the product reaches 10^77 (the math
// error): x then holds the product's digits with its normalised decimal and its own sign.
[[nodiscard]] inline bool Multiply(Value& x, Value& y) {
    const bool xZero = x.ZeroForm();
    const bool yZero = y.ZeroForm();
    if (xZero || yZero) {
        x.m = 0;
        x.ZeroForm();
        return true;
    }
    y.Normalise();
    x.Normalise();
    const bool negative = x.Negative() != y.Negative();
    const Product product = MultiplyMantissas(x.m, y.m);
    x.m = product.leading;
    if (!x.StoreDecimal(x.decimal - product.length + 24 + y.decimal - 77)) return false;
    x.SetSign(negative);
    return true;
}

// Long division of normalised magnitudes, as the repeated subtraction does it. `quotient` enters as a copy of
// x; it leaves with the twelve truncated quotient digits and its decimal raised by the leading zero quotient
// digits that were skipped. `divisorShift` receives how far y's mantissa had to be moved left to start with
// a non-zero digit (only a value stuck at the normalise limit needs that).
inline void LongDivide(std::uint64_t x, std::uint64_t y, Value& quotient, int& divisorShift) {
    // The divisor is y's digits moved left until the first is not zero; the remainder stays below ten
    // times the divisor, so every quotient digit is a single digit, as in the repeated subtraction.
    divisorShift = kDigits - mantissa::Length(y);
    const std::uint64_t divisor = y * mantissa::kPowerOfTen[static_cast<std::size_t>(divisorShift)];
    std::uint64_t remainder = x;

    // A leading zero quotient digit does not count: the quotient gains a decimal place instead.
    int decimal = quotient.decimal;
    for (int skipped = 0; remainder < divisor && skipped <= kDigits; ++skipped) {
        remainder *= 10;
        ++decimal;
    }
    // The twelve digits in three runs (1, 6 and 5 digits), each remainder times its power of ten staying
    // below 10^18.
    const std::uint64_t first = remainder / divisor;
    remainder = remainder % divisor * mantissa::kPowerOfTen[6];
    const std::uint64_t middle = remainder / divisor;
    remainder = remainder % divisor * mantissa::kPowerOfTen[5];
    const std::uint64_t last = remainder / divisor;
    quotient.m = (first * mantissa::kPowerOfTen[6] + middle) * mantissa::kPowerOfTen[5] + last;
    // The quotient only grows smaller here: the position can only rise.
    (void)quotient.StoreDecimal(decimal);
}

enum class Division {
    kByZero,        // y is zero: the math error, nothing changed
    kZeroDividend,  // x is zero: x takes the zero form, y and the quotient are left alone
    kDone,          // x holds the quotient, y is normalised, `quotient` is what the quotient register holds
    kOverflow,      // as kDone, but the quotient reaches 10^77: the math error, x's decimal not yet stored
};

// x <- x / y through the quotient register's record (`quotient`, written only for kDone and kOverflow).
inline Division Divide(Value& x, Value& y, Value& quotient) {
    if (y.m == 0) return Division::kByZero;
    if (x.ZeroForm()) return Division::kZeroDividend;
    const std::uint8_t entryFlags = x.flags;
    const bool negative = x.Negative() != y.Negative();
    y.Normalise();
    x.Normalise();
    quotient = x;
    int divisorShift = 0;
    LongDivide(x.m, y.m, quotient, divisorShift);
    x = quotient;
    x.flags = entryFlags;
    x.SetSign(negative);
    return x.StoreDecimal(x.decimal + 76 - y.decimal - divisorShift) ? Division::kDone : Division::kOverflow;
}

}  // namespace value

// The registers a chain of operations on values works on, each written back by Commit only when the chain
// wrote it, and the operations as the register forms do them. An operation that would raise an error returns
// false: the chain is then given up with nothing written, and its register form raises the error with the
// registers as far as it got.
//
// Every register a chain writes is last written by an operation that rebuilds its readable text, or copied
// from one (never register 11): Commit rebuilds the texts. Without the texts kept (gbUpdateDebug off) copies
// carry old texts, so the chains run only with them, and only with a save slot free (Ready).
struct ValueWork {
    Value x;
    Value y;
    Value quotient;
    Value fraction;  // register 8, the rational approximation's x^2
    Value slot;      // the save slot at the depth the chain starts from, with one save at a time
    bool ySet = false;
    bool quotientSet = false;
    bool fractionSet = false;
    bool slotSet = false;
    int cursor = -1;  // the coefficient cursor, when it moved

    explicit ValueWork(const Calc& c) : x(Value::Of(c.reg(eRegX))) {}
    static bool Ready(const Calc& c) {
        return c.gbUpdateDebug && c.giSaveDepth >= 0 && c.giSaveDepth < kSaveSlots;
    }

    void SetY(const Value& v) {
        y = v;
        ySet = true;
    }
    void Save(const Value& v) {
        slot = v;
        slotSet = true;
    }
    [[nodiscard]] bool Add() {
        ySet = true;
        return value::AddOrSubtract(x, y, false);
    }
    [[nodiscard]] bool Subtract() {
        ySet = true;
        return value::AddOrSubtract(x, y, true);
    }
    [[nodiscard]] bool Multiply() {
        ySet = true;
        return value::Multiply(x, y);
    }
    [[nodiscard]] bool Divide() {
        ySet = true;
        Value q;
        const value::Division outcome = value::Divide(x, y, q);
        if (outcome == value::Division::kByZero || outcome == value::Division::kOverflow) return false;
        if (outcome == value::Division::kDone) {
            quotient = q;
            quotientSet = true;
        }
        return true;
    }
    // CompareMagnitude of X with the register LoadSmall(n) gives Y (1, 0 or -1).
    int CompareWith(int n);
    // X <- n - X, raw, through Y.
    [[nodiscard]] bool SubtractFrom(int n);

    void Commit(Calc& c) const {
        if (slotSet) {
            PutValue(c, eRegStack + c.giSaveDepth, slot);
            if (c.giSaveDepth + 1 > c.giMaxSaveDepth)
                c.giMaxSaveDepth = static_cast<std::int16_t>(c.giSaveDepth + 1);
        }
        if (fractionSet) PutValue(c, eRegFraction, fraction);
        if (quotientSet) PutValue(c, eRegQuotient, quotient);
        if (ySet) PutValue(c, eRegY, y);
        PutValue(c, eRegX, x);
        if (cursor >= 0) c.giCoefCursor = static_cast<std::int16_t>(cursor);
    }
};

inline int ValueWork::CompareWith(int n) {
    SetY(SmallValue(n));
    return value::CompareMagnitude(x, y);
}

inline bool ValueWork::SubtractFrom(int n) {
    SetY(x);
    x = SmallValue(n);
    return Subtract();
}

// Runs steps (bool(ValueWork&)) on values and writes their registers; false, with nothing written, when they
// could not be run or gave up.
template <typename Steps>
bool RunOnValues(Calc& c, Steps steps) {
    if (!ValueWork::Ready(c)) return false;
    ValueWork w(c);
    if (!steps(w)) return false;
    w.Commit(c);
    return true;
}

}  // namespace torvane
