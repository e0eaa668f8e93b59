// Shared by the differential tests: their settings from the environment, TORVANE_DIFF_CASES (random cases)
// and TORVANE_DIFF_SEED (fresh on every run unless set; printed once, so that any run can be repeated), and
// the random mantissas they draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "numeric/register.h"

namespace torvane::difftest {

inline std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

inline std::uint64_t Seed() {
    static const std::uint64_t seed = [] {
        std::random_device device;
        const std::uint64_t fresh = (static_cast<std::uint64_t>(device()) << 32) ^ device();
        const std::uint64_t chosen = EnvNumber("TORVANE_DIFF_SEED", fresh);
        std::printf("TORVANE_DIFF_SEED=%llu\n", static_cast<unsigned long long>(chosen));
        return chosen;
    }();
    return seed;
}

// Twelve random mantissa digits: now and then leading zeros, and one time in ten each all nines, one digit
// then zeros, or only nines and zeros (carries and borrows across every digit).
inline std::string RandomDigitText(std::mt19937_64& rng) {
    const auto between = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    std::string digitText(kDigits, '0');
    const int leading = between(0, 4) == 0 ? between(0, kDigits) : 0;
    const int kind = between(0, 9);
    for (int i = leading; i < kDigits; ++i) {
        char digit = static_cast<char>('0' + between(0, 9));
        if (kind == 0) digit = '9';
        if (kind == 1 && i > leading) digit = '0';
        if (kind == 2) digit = between(0, 1) != 0 ? '9' : '0';
        digitText[static_cast<std::size_t>(i)] = digit;
    }
    return digitText;
}

}  // namespace torvane::difftest
