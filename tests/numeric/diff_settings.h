// The settings of the differential tests, from the environment: TORVANE_DIFF_CASES (random cases) and
// TORVANE_DIFF_SEED (fresh on every run unless set; printed once, so that any run can be repeated).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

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

}  // namespace torvane::difftest
