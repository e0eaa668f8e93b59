// The four raw operations against exact arithmetic on big integers, over many random operands.
//
// Expected results: a product or quotient is the exact value cut (toward zero) to twelve significant digits;
// a sum or difference is exact once the smaller operand has been cut at the larger one's last digit, then cut
// to twelve digits. Values are compared, not representations (a difference may keep leading zeros).
//
// The seed is fresh on every run unless TORVANE_ORACLE_SEED is set; every run prints it, so any run can be
// repeated.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

#include "numeric/arithmetic.h"
#include "numeric/primitives.h"
#include "numeric/register_text.h"

namespace torvane {
namespace {

constexpr int kCases = 20000;
constexpr int kMaxReported = 10;

std::uint64_t Seed() {
    static const std::uint64_t seed = [] {
        if (const char* text = std::getenv("TORVANE_ORACLE_SEED"); text != nullptr && *text != '\0') {
            return static_cast<std::uint64_t>(std::strtoull(text, nullptr, 10));
        }
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    static const bool printed = [] {
        std::printf("TORVANE_ORACLE_SEED=%llu\n", static_cast<unsigned long long>(seed));
        return true;
    }();
    (void)printed;
    return seed;
}

// value = (negative ? -1 : 1) * m * 10^e, m >= 0
struct Exact {
    mpz_class m;
    int e = 0;
    bool negative = false;
};

mpz_class PowerOfTen(int n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return p;
}

int DigitCount(const mpz_class& m) {
    return m == 0 ? 0 : static_cast<int>(m.get_str().size());
}

Exact FromRegister(const Register& r) {
    Exact v;
    v.m = mpz_class(r.digits(), 10);
    v.e = 65 - r.decimal;  // the last mantissa digit stands at 10^(65 - decimal)
    v.negative = (r.flags & kSignBit) != 0 && v.m != 0;
    return v;
}

// Cut toward zero to n significant digits.
Exact CutDigits(Exact v, int n = kDigits) {
    const int excess = DigitCount(v.m) - n;
    if (excess > 0) {
        v.m /= PowerOfTen(excess);
        v.e += excess;
    }
    if (v.m == 0) v.negative = false;
    return v;
}

// Cut toward zero at the digit of 10^place.
Exact CutAt(Exact v, int place) {
    if (v.e < place) {
        v.m /= PowerOfTen(place - v.e);
        v.e = place;
    }
    if (v.m == 0) v.negative = false;
    return v;
}

int CompareMagnitudes(const Exact& a, const Exact& b) {
    const int low = std::min(a.e, b.e);
    return cmp(a.m * PowerOfTen(a.e - low), b.m * PowerOfTen(b.e - low));
}

bool SameValue(const Exact& a, const Exact& b) {
    if (a.m == 0 || b.m == 0) return a.m == 0 && b.m == 0;
    return a.negative == b.negative && CompareMagnitudes(a, b) == 0;
}

Exact Sum(const Exact& a, const Exact& b) {
    const int low = std::min(a.e, b.e);
    const mpz_class sa = (a.negative ? -1 : 1) * a.m * PowerOfTen(a.e - low);
    const mpz_class sb = (b.negative ? -1 : 1) * b.m * PowerOfTen(b.e - low);
    const mpz_class s = sa + sb;
    Exact v;
    v.m = abs(s);
    v.e = low;
    v.negative = s < 0;
    return v;
}

Exact Negated(Exact v) {
    v.negative = !v.negative && v.m != 0;
    return v;
}

Exact ExpectedSum(const Exact& x, const Exact& y) {
    if (x.m == 0 || y.m == 0) return CutDigits(Sum(x, y));
    const bool xLarger = CompareMagnitudes(x, y) >= 0;
    const Exact& larger = xLarger ? x : y;
    const Exact& smaller = xLarger ? y : x;
    // The larger operand, normalised, ends eleven places below its first digit.
    const int lastPlace = DigitCount(larger.m) + larger.e - 1 - (kDigits - 1);
    return CutDigits(Sum(larger, CutAt(smaller, lastPlace)));
}

Exact ExpectedProduct(const Exact& x, const Exact& y) {
    Exact v;
    v.m = x.m * y.m;
    v.e = x.e + y.e;
    v.negative = x.negative != y.negative;
    return CutDigits(v);
}

Exact ExpectedQuotient(const Exact& x, const Exact& y) {
    constexpr int kExtra = 30;  // at least twelve quotient digits before the cut
    Exact v;
    v.m = x.m * PowerOfTen(kExtra) / y.m;
    v.e = x.e - y.e - kExtra;
    v.negative = x.negative != y.negative;
    return CutDigits(v);
}

std::string Describe(const Exact& v) {
    return (v.negative ? "-" : "") + v.m.get_str() + "e" + std::to_string(v.e);
}

// Random operands: signs, magnitudes 1e-40..1e40, 1..12 significant digits, leading zeros, zeros, and
// operands at equal, near and far exponents.
class OperandSource {
  public:
    explicit OperandSource(std::uint64_t seed) : rng_(seed) {}

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

    // An operand whose first significant digit stands at 10^exponent.
    Register Make(int exponent) {
        Register r;
        r.flags = Chance(50) ? kSignBit : 0;
        if (Chance(4)) {  // a zero, in any form
            r.decimal = static_cast<std::uint8_t>(Between(60, 100));
            return r;
        }
        const int significant = Between(1, kDigits);
        const int normalDecimal = 76 - exponent;
        // Leading zeros only where normalisation can take them all away (it stops at decimal 88).
        const int room = std::min(kDigits - significant, 88 - normalDecimal);
        const int leading = room > 0 && Chance(30) ? Between(1, room) : 0;
        for (int i = 0; i < significant; ++i) {
            const char digit = static_cast<char>('0' + (i == 0 ? Between(1, 9) : Between(0, 9)));
            r.mantissa[static_cast<std::size_t>(leading + i)] = digit;
        }
        r.decimal = static_cast<std::uint8_t>(normalDecimal - leading);
        return r;
    }

    int Exponent() { return Between(-40, 40); }

    // A second exponent: often the same or near the first, otherwise anywhere.
    int Partner(int exponent) {
        const int roll = Between(1, 100);
        if (roll <= 30) return exponent;
        if (roll <= 70) return std::clamp(exponent + Between(-13, 13), -40, 40);
        return Exponent();
    }

  private:
    std::mt19937_64 rng_;
};

enum class Op { kAdd, kSubtract, kMultiply, kDivide };

struct OpCase {
    Op op;
    const char* name;
};

void PrintTo(const OpCase& opCase, std::ostream* out) {
    *out << opCase.name;
}

class Oracle : public ::testing::TestWithParam<OpCase> {};

TEST_P(Oracle, MatchesExactArithmetic) {
    const Op op = GetParam().op;
    const std::uint64_t seed = Seed() + static_cast<std::uint64_t>(op);
    SCOPED_TRACE("TORVANE_ORACLE_SEED=" + std::to_string(Seed()));
    OperandSource source(seed);
    Calc c;
    int failures = 0;
    for (int i = 0; i < kCases && failures < kMaxReported; ++i) {
        const int ex = source.Exponent();
        int ey = source.Partner(ex);
        // Products and quotients stay inside the register's range (about 1e-50 to below 1e76).
        if (op == Op::kMultiply) ey = std::clamp(ey, -48 - ex, 74 - ex);
        if (op == Op::kDivide) ey = std::clamp(ey, ex - 74, ex + 48);
        const Register x = source.Make(ex);
        Register y = source.Chance(3) && ey == ex ? x : source.Make(ey);
        if (op == Op::kDivide) {
            while (y.digits() == std::string(kDigits, '0')) y = source.Make(ey);
        }
        if (source.Chance(3)) y.flags ^= kSignBit;

        const Exact xv = FromRegister(x);
        const Exact yv = FromRegister(y);
        Exact expected;
        c.reg(eRegX) = x;
        c.reg(eRegY) = y;
        switch (op) {
            case Op::kAdd:
                Add(c);
                expected = ExpectedSum(xv, yv);
                break;
            case Op::kSubtract:
                Subtract(c);
                expected = ExpectedSum(xv, Negated(yv));
                break;
            case Op::kMultiply:
                Multiply(c);
                expected = ExpectedProduct(xv, yv);
                break;
            case Op::kDivide:
                Divide(c);
                expected = ExpectedQuotient(xv, yv);
                break;
        }
        const Register& result = c.reg(eRegX);
        const Exact actual = FromRegister(result);
        const bool negativeZero = actual.m == 0 && (result.flags & kSignBit) != 0;
        if (!SameValue(actual, expected) || negativeZero || c.giSaveDepth != 0) {
            ++failures;
            ADD_FAILURE() << "case " << i << ": X " << test::Form(x) << ", Y " << test::Form(y) << " gave "
                          << test::Form(result) << " (" << Describe(actual) << "), expected "
                          << Describe(expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RawOperations, Oracle,
                         ::testing::Values(OpCase{Op::kAdd, "Add"}, OpCase{Op::kSubtract, "Subtract"},
                                           OpCase{Op::kMultiply, "Multiply"}, OpCase{Op::kDivide, "Divide"}),
                         [](const ::testing::TestParamInfo<OpCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace torvane
