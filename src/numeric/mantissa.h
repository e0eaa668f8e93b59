// Twelve-digit mantissas as machine integers: the register's digit characters read into a 64-bit integer and
// written back from one, so that the arithmetic works on whole numbers instead of one digit at a time.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

namespace detail {

// The characters are read and written as machine words, first character in the lowest byte.
static_assert(std::endian::native == std::endian::little);

// Eight digit characters as a number: each byte made a digit value, then neighbours combined in pairs, fours
// and the whole eight with three multiplications (the first character sits in the lowest byte).
inline std::uint64_t EightDigits(const char* text) {
    std::uint64_t v = 0;
    std::memcpy(&v, text, 8);
    v -= 0x3030303030303030ULL;
    v = v * 10 + (v >> 8);  // byte 2k: digit 2k times 10 plus digit 2k + 1
    constexpr std::uint64_t kPairMask = 0x000000ff000000ffULL;
    constexpr std::uint64_t kFirstPairs = 100 + (1000000ULL << 32);
    constexpr std::uint64_t kSecondPairs = 1 + (10000ULL << 32);
    return ((v & kPairMask) * kFirstPairs + ((v >> 16) & kPairMask) * kSecondPairs) >> 32;
}

inline std::uint64_t FourDigits(const char* text) {
    std::uint32_t v = 0;
    std::memcpy(&v, text, 4);
    v -= 0x30303030U;
    v = v * 10 + (v >> 8);
    return (v & 0xff) * 100 + ((v >> 16) & 0xff);
}

}  // namespace detail

// The twelve digits as a number (leading zeros count for nothing). Only digit characters are read: a
// register laid out for the display is never an operand.
inline std::uint64_t Read(const Register& r) {
    return detail::EightDigits(r.mantissa.data()) * 10000 + detail::FourDigits(r.mantissa.data() + 8);
}

namespace detail {

// The four digits of n (below 10^4) in each 32-bit half of x as characters, the first digit in the lowest
// byte: each half split into two-digit quarters, each quarter into digits, by multiplications that stand
// for the divisions by 100 and 10 (exact for these ranges) and never carry from one part into the next.
inline std::uint64_t DigitBytes(std::uint64_t x) {
    const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007f0000007fULL;
    x = hundreds | ((x - hundreds * 100) << 16);
    const std::uint64_t tens = ((x * 103) >> 10) & 0x000f000f000f000fULL;
    return (tens | ((x - tens * 10) << 8)) | 0x3030303030303030ULL;
}

}  // namespace detail

// value (below 10^12) as twelve digits, with leading zeros. The characters are put together in machine
// words and stored as one eight-byte and one four-byte word: a later read of the digits as words (Read, a
// register copy) then takes them straight from those stores instead of waiting on six small ones.
inline void Write(Register& r, std::uint64_t value) {
    const std::uint64_t first = value / 100'000'000;  // digits 1..4
    const std::uint64_t rest = value % 100'000'000;   // digits 5..12, as two groups of four
    const std::uint64_t restGroups = rest / 10'000 | (rest % 10'000) << 32;
    const std::uint64_t restDigits = detail::DigitBytes(restGroups);
    const std::uint64_t firstDigits = detail::DigitBytes(first);
    const std::uint64_t word = (firstDigits & 0xffffffffULL) | restDigits << 32;
    const auto last = static_cast<std::uint32_t>(restDigits >> 32);
    std::memcpy(r.mantissa.data(), &word, 8);
    std::memcpy(r.mantissa.data() + 8, &last, 4);
}

// Significant digits of value: 0 for zero, at most 12 for a mantissa.
inline int Length(std::uint64_t value) {
    if (value >= kLimit) return kDigits;
    // The bit length times log10(2) (1233 / 4096) is the digit count or one below it.
    const int guess = (static_cast<int>(std::bit_width(value)) * 1233) >> 12;
    return guess + (value >= kPowerOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

}  // namespace torvane::mantissa
