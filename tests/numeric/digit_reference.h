// The register arithmetic done digit by digit, as the firmware does it: carries and borrows one digit at a
// time, multiplication by repeated addition, division by repeated subtraction. The engine computes the same
// results on machine integers; this is the reference the differential test holds it to.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "numeric/calc.h"
#include "numeric/primitives.h"

namespace torvane::reference {

inline constexpr int kNormaliseLimit = 88;

inline std::string_view Text(const Register& r) {
    return {r.mantissa.data(), r.mantissa.size()};
}

inline bool AllZero(const Register& r) {
    return std::all_of(r.mantissa.begin(), r.mantissa.end(), [](char ch) { return ch == '0'; });
}

inline bool SignSet(const Register& r) {
    return (r.flags & kSignBit) != 0;
}

inline void WriteSign(Register& r, bool negative) {
    r.flags = negative ? static_cast<std::uint8_t>(r.flags | kSignBit)
                       : static_cast<std::uint8_t>(r.flags & ~kSignBit);
}

inline bool ZeroForm(Register& r) {
    if (!AllZero(r)) return false;
    r.decimal = kOneDigitDecimal;
    WriteSign(r, false);
    return true;
}

inline void ShiftLeft(Register& r) {
    std::rotate(r.mantissa.begin(), r.mantissa.begin() + 1, r.mantissa.end());
    r.mantissa.back() = '0';
    r.decimal = static_cast<std::uint8_t>(r.decimal + 1);
}

inline bool ShiftRight(Register& r) {
    r.decimal = static_cast<std::uint8_t>(r.decimal - 1);
    std::rotate(r.mantissa.rbegin(), r.mantissa.rbegin() + 1, r.mantissa.rend());
    r.mantissa.front() = '0';
    return ZeroForm(r);
}

inline void Normalise(Register& r) {
    if (ZeroForm(r)) return;
    while (r.mantissa.front() == '0' && r.decimal < kNormaliseLimit) ShiftLeft(r);
}

inline int CompareMagnitude(Register& x, Register& y) {
    if (ZeroForm(y)) {
        y.decimal = x.decimal;
        return AllZero(x) ? 0 : 1;
    }
    if (ZeroForm(x)) {
        x.decimal = y.decimal;
        return -1;
    }
    Normalise(x);
    Normalise(y);
    if (x.decimal != y.decimal) return x.decimal < y.decimal ? 1 : -1;
    const int order = Text(x).compare(Text(y));
    return order > 0 ? 1 : (order < 0 ? -1 : 0);
}

inline bool StoreDecimal(Register& r, int decimal) {
    if (decimal < 0) return false;
    if (decimal > kDecimalLimit) {
        r.mantissa.fill('0');
        ZeroForm(r);
    } else {
        r.decimal = static_cast<std::uint8_t>(decimal);
    }
    return true;
}

// Numeric comparison of two twelve-digit texts, digit by digit from the front.
inline int CompareDigits(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

// Product digits of two twelve-digit mantissas: each digit d of y adds x to a partial product d times; the
// partial products are summed with their place zeros. 24 digits, most significant first.
inline std::array<int, 24> ProductDigits(std::string_view x, std::string_view y) {
    std::array<int, 24> product{};
    std::array<int, kDigits + 1> xs{};
    for (int i = 0; i < kDigits; ++i)
        xs[static_cast<std::size_t>(i + 1)] = x[static_cast<std::size_t>(i)] - '0';
    for (int k = kDigits; k >= 1; --k) {
        const int d = y[static_cast<std::size_t>(k - 1)] - '0';
        std::array<int, kDigits + 1> partial{};
        for (int rep = 0; rep < d; ++rep) {
            int carry = 0;
            for (int i = kDigits; i >= 0; --i) {
                const auto at = static_cast<std::size_t>(i);
                const int sum = partial[at] + xs[at] + carry;
                partial[at] = sum % 10;
                carry = sum / 10;
            }
        }
        const int last = 2 * kDigits - 1 - (kDigits - k);
        int carry = 0;
        for (int i = kDigits; i >= 0; --i) {
            const auto at = static_cast<std::size_t>(last - (kDigits - i));
            const int sum = product[at] + partial[static_cast<std::size_t>(i)] + carry;
            product[at] = sum % 10;
            carry = sum / 10;
        }
        for (int at = last - kDigits - 1; carry != 0 && at >= 0; --at) {
            const int sum = product[static_cast<std::size_t>(at)] + carry;
            product[static_cast<std::size_t>(at)] = sum % 10;
            carry = sum / 10;
        }
    }
    return product;
}

// Long division by repeated subtraction into `quotient` (entering as x with zero digits); see Divide.
inline void LongDivide(const Register& x, const Register& y, Register& quotient, int& divisorShift) {
    const std::string_view yText = Text(y);
    const std::size_t firstSignificant = yText.find_first_not_of('0');
    const std::string_view ySignificant = yText.substr(firstSignificant);
    divisorShift = static_cast<int>(kDigits - ySignificant.size());
    std::array<int, kDigits + 1> divisor{};
    for (std::size_t i = 0; i < ySignificant.size(); ++i) divisor[i + 1] = ySignificant[i] - '0';
    std::array<int, kDigits + 1> remainder{};
    const std::string_view xText = Text(x);
    for (std::size_t i = 0; i < xText.size(); ++i) remainder[i + 1] = xText[i] - '0';

    int decimal = quotient.decimal;
    int produced = 0;
    int skipped = 0;
    while (produced < kDigits) {
        int q = 0;
        while (!std::lexicographical_compare(remainder.begin(), remainder.end(), divisor.begin(),
                                             divisor.end())) {
            int borrow = 0;
            for (int i = kDigits; i >= 0; --i) {
                const auto at = static_cast<std::size_t>(i);
                const int d = remainder[at] - divisor[at] - borrow;
                borrow = d < 0 ? 1 : 0;
                remainder[at] = d < 0 ? d + 10 : d;
            }
            ++q;
        }
        std::rotate(remainder.begin(), remainder.begin() + 1, remainder.end());
        remainder.back() = 0;
        if (produced == 0 && q == 0 && skipped <= kDigits) {
            ++decimal;
            ++skipped;
            continue;
        }
        std::rotate(quotient.mantissa.begin(), quotient.mantissa.begin() + 1, quotient.mantissa.end());
        quotient.mantissa.back() = static_cast<char>('0' + q);
        ++produced;
    }
    (void)StoreDecimal(quotient, decimal);
}

inline void Refresh(Calc& c) {
    UpdateDebugText(c, eRegX);
    UpdateDebugText(c, eRegY);
}

inline void StoreResultDecimal(Calc& c, Register& x, int decimal) {
    if (!StoreDecimal(x, decimal)) c.CalcError(kErrMath);
}

inline void Align(Register& x, Register& y) {
    ZeroForm(x);
    ZeroForm(y);
    if (CompareMagnitude(x, y) != -1) {
        while (y.decimal != x.decimal) {
            if (ShiftRight(y)) break;
        }
    } else {
        while (x.decimal != y.decimal) {
            if (ShiftRight(x)) {
                x.decimal = y.decimal;
                break;
            }
        }
    }
}

inline void MagnitudeAdd(Calc& c, Register& x, const Register& y) {
    int carry = 0;
    for (int i = kDigits - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        const int s = (x.mantissa[at] - '0') + (y.mantissa[at] - '0') + carry;
        x.mantissa[at] = static_cast<char>('0' + s % 10);
        carry = s / 10;
    }
    if (carry != 0) {
        std::rotate(x.mantissa.rbegin(), x.mantissa.rbegin() + 1, x.mantissa.rend());
        x.mantissa.front() = '1';
        StoreResultDecimal(c, x, x.decimal - 1);
    }
}

inline void MagnitudeSubtract(Calc& c, Register& x, const Register& y) {
    const Register* larger = &x;
    const Register* smaller = &y;
    if (CompareDigits(Text(y), Text(x)) > 0) {
        std::swap(larger, smaller);
        WriteSign(x, !SignSet(x));
    }
    std::array<char, kDigits> difference{};
    int borrow = 0;
    for (int i = kDigits - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        int d = (larger->mantissa[at] - '0') - (smaller->mantissa[at] - '0') - borrow;
        borrow = d < 0 ? 1 : 0;
        if (d < 0) d += 10;
        difference[at] = static_cast<char>('0' + d);
    }
    if (borrow != 0) c.CalcError(kErrInternal);
    x.decimal = larger->decimal;
    x.mantissa = difference;
    ZeroForm(x);
}

inline void AddOrSubtract(Calc& c, bool subtract) {
    Register& x = c.reg(eRegX);
    Register& y = c.reg(eRegY);
    Align(x, y);
    if ((SignSet(x) == SignSet(y)) != subtract) {
        MagnitudeAdd(c, x, y);
    } else {
        MagnitudeSubtract(c, x, y);
    }
    Refresh(c);
}

inline void Add(Calc& c) {
    AddOrSubtract(c, false);
}

inline void Subtract(Calc& c) {
    AddOrSubtract(c, true);
}

inline void Multiply(Calc& c) {
    Register& x = c.reg(eRegX);
    Register& y = c.reg(eRegY);
    const bool xZero = ZeroForm(x);
    const bool yZero = ZeroForm(y);
    if (xZero || yZero) {
        SetZero(c, eRegX);
        UpdateDebugText(c, eRegY);
        return;
    }
    Normalise(y);
    Normalise(x);
    const bool negative = SignSet(x) != SignSet(y);
    const std::array<int, 24> product = ProductDigits(Text(x), Text(y));
    // The product text has 24 digits when a carry reached the front, else 23; X keeps its first twelve.
    const int length = product[0] != 0 ? 24 : 23;
    for (int i = 0; i < kDigits; ++i) {
        x.mantissa[static_cast<std::size_t>(i)] =
            static_cast<char>('0' + product[static_cast<std::size_t>(24 - length + i)]);
    }
    StoreResultDecimal(c, x, x.decimal - length + 24 + y.decimal - 77);
    WriteSign(x, negative);
    Refresh(c);
}

inline void Divide(Calc& c) {
    if (IsZero(c, eRegY)) c.CalcError(kErrMath);
    Register& x = c.reg(eRegX);
    Register& y = c.reg(eRegY);
    if (ZeroForm(x)) {
        SetZero(c, eRegX);
        return;
    }
    const std::uint8_t entryFlags = x.flags;
    const bool negative = SignSet(x) != SignSet(y);
    Normalise(y);
    Normalise(x);

    Copy(c, eRegQuotient, eRegX);
    Register& quotient = c.reg(eRegQuotient);
    quotient.mantissa.fill('0');
    int divisorShift = 0;
    LongDivide(x, y, quotient, divisorShift);
    UpdateDebugText(c, eRegQuotient);

    Copy(c, eRegX, eRegQuotient);
    x.flags = entryFlags;
    WriteSign(x, negative);
    StoreResultDecimal(c, x, x.decimal + 76 - y.decimal - divisorShift);
    Refresh(c);
}

}  // namespace torvane::reference
