// Twelve-digit mantissas as machine integers: the register's digit characters read into a 64-bit integer and
// written back from one, so that the arithmetic works on whole numbers instead of one digit at a time.
#pragma once

#include <array>
#include <cstdint>

#include "numeric/register.h"

namespace torvane::mantissa {

inline constexpr std::array<std::uint64_t, kDigits + 1> kPowerOfTen = [] {
    std::array<std::uint64_t, kDigits + 1> powers{};
    std::uint64_t p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// 10^12: every mantissa is below it.
inline constexpr std::uint64_t kLimit = kPowerOfTen[kDigits];

// The twelve digits as a number (leading zeros count for nothing).
inline std::uint64_t Read(const Register& r) {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    for (int i = 0; i < kDigits / 2; ++i) {
        high = high * 10 + static_cast<std::uint64_t>(r.mantissa[static_cast<std::size_t>(i)] - '0');
        low = low * 10 +
              static_cast<std::uint64_t>(r.mantissa[static_cast<std::size_t>(i + kDigits / 2)] - '0');
    }
    return high * kPowerOfTen[kDigits / 2] + low;
}

// value (below 10^12) as twelve digits, with leading zeros.
inline void Write(Register& r, std::uint64_t value) {
    auto high = static_cast<std::uint32_t>(value / kPowerOfTen[kDigits / 2]);
    auto low = static_cast<std::uint32_t>(value % kPowerOfTen[kDigits / 2]);
    for (int i = kDigits / 2 - 1; i >= 0; --i) {
        r.mantissa[static_cast<std::size_t>(i)] = static_cast<char>('0' + high % 10);
        r.mantissa[static_cast<std::size_t>(i + kDigits / 2)] = static_cast<char>('0' + low % 10);
        high /= 10;
        low /= 10;
    }
}

// Significant digits of value: 0 for zero, at most 12 for a mantissa.
inline int Length(std::uint64_t value) {
    int n = 0;
    while (n < kDigits && value >= kPowerOfTen[static_cast<std::size_t>(n)]) ++n;
    return n;
}

}  // namespace torvane::mantissa
