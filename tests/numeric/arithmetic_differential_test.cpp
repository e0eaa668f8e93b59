// The engine's register arithmetic against the digit-by-digit reference: every register the operation
// touches, the error it raises and the save stack must come out the same, record for record.
//
// Random operands: TORVANE_DIFF_CASES per operation (default 100000) from TORVANE_DIFF_SEED (fresh on every
// run unless set; the seed is printed so that any run can be repeated). Boundary operands: every pair of a
// fixed set, always.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "numeric/arithmetic.h"
#include "numeric/differential.h"
#include "numeric/digit_reference.h"
#include "numeric/digits.h"
#include "numeric/primitives.h"
#include "numeric/register_text.h"

namespace torvane {
namespace {

constexpr int kMaxReported = 10;

using difftest::EnvNumber;
using difftest::Seed;

struct Operation {
    const char* name;
    void (*engine)(Calc&);
    void (*reference)(Calc&);
};

// The magnitude comparison as both sides do it on X and Y, its answer kept in register 3's decimal byte.
void EngineCompare(Calc& c) {
    c.reg(3).decimal = static_cast<std::uint8_t>(digits::CompareMagnitude(c.reg(eRegX), c.reg(eRegY)) + 1);
}
void ReferenceCompare(Calc& c) {
    c.reg(3).decimal = static_cast<std::uint8_t>(reference::CompareMagnitude(c.reg(eRegX), c.reg(eRegY)) + 1);
}
void EngineNormalise(Calc& c) {
    digits::Normalise(c.reg(eRegX));
}
void ReferenceNormalise(Calc& c) {
    reference::Normalise(c.reg(eRegX));
}

const Operation kOperations[] = {
    {"Add", Add, reference::Add},
    {"Subtract", Subtract, reference::Subtract},
    {"Multiply", Multiply, reference::Multiply},
    {"Divide", Divide, reference::Divide},
    {"CompareMagnitude", EngineCompare, ReferenceCompare},
    {"Normalise", EngineNormalise, ReferenceNormalise},
};

// What an operation left: the registers it may touch, the save stack and the error it raised.
struct Outcome {
    Register x, y, quotient, answer;
    int depth = 0;
    std::optional<int> error;

    bool operator==(const Outcome&) const = default;
};

Outcome Run(Calc& c, void (*op)(Calc&), const Register& x, const Register& y) {
    c.giSaveDepth = 0;
    c.reg(eRegX) = x;
    c.reg(eRegY) = y;
    c.reg(eRegQuotient) = Register{};
    c.reg(3) = Register{};
    Outcome out;
    try {
        op(c);
    } catch (const CalcAbort& abort) {
        out.error = abort.kind;
    }
    out.x = c.reg(eRegX);
    out.y = c.reg(eRegY);
    out.quotient = c.reg(eRegQuotient);
    out.answer = c.reg(3);
    out.depth = c.giSaveDepth;
    return out;
}

std::string Describe(const Outcome& o) {
    std::string text = "X " + test::Form(o.x) + " [" + std::string(o.x.debugText) + "] Y " + test::Form(o.y) +
                       " Q " + test::Form(o.quotient) + " answer " + std::to_string(o.answer.decimal) +
                       " depth " + std::to_string(o.depth);
    if (o.error) text += " error " + std::to_string(*o.error);
    return text;
}

// Runs one operation both ways on one pair; false (with a report) when they differ.
bool Matches(Calc& engine, Calc& reference, const Operation& op, const Register& x, const Register& y) {
    const Outcome a = Run(engine, op.engine, x, y);
    const Outcome b = Run(reference, op.reference, x, y);
    if (a == b) return true;
    ADD_FAILURE() << op.name << " of X " << test::Form(x) << " flags " << int{x.flags} << ", Y "
                  << test::Form(y) << " flags " << int{y.flags} << "\n  engine:    " << Describe(a)
                  << "\n  reference: " << Describe(b);
    return false;
}

Register Make(std::string_view digitText, int decimal, std::uint8_t flags) {
    Register r;
    for (std::size_t i = 0; i < r.mantissa.size(); ++i) r.mantissa[i] = digitText[i];
    r.decimal = static_cast<std::uint8_t>(decimal);
    r.flags = flags;
    return r;
}

// Operands at the edges: zero, leading zeros, a carry through all twelve digits, the extreme decimals and
// those where normalisation stops.
std::vector<Register> BoundaryOperands() {
    const char* mantissas[] = {"000000000000", "000000000001", "000000000009", "999999999999", "099999999999",
                               "100000000000", "200000000000", "500000000000", "900000000000", "500000000001",
                               "000000500000", "123456789012", "000012345678", "999999000000"};
    const int decimals[] = {0,  1,  11, 12, 13, 64,  65,  66,  75,  76,
                            77, 78, 87, 88, 89, 100, 116, 117, 127, 128};
    std::vector<Register> out;
    for (const char* m : mantissas) {
        for (int d : decimals) {
            for (std::uint8_t flags : {std::uint8_t{0}, std::uint8_t{kSignBit | 5}})
                out.push_back(Make(m, d, flags));
        }
    }
    return out;
}

// Random operands: any number of significant digits behind any number of leading zeros, runs of 9s and 0s,
// decimals anywhere in 0..128 or near the other operand's, both signs, any unit code and operator byte.
class Operands {
  public:
    explicit Operands(std::uint64_t seed) : rng_(seed) {}

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    Register Any(const Register* partner) {
        const std::string digitText = difftest::RandomDigitText(rng_);
        int decimal = Between(0, 128);
        if (partner != nullptr && Between(0, 2) != 0)
            decimal = std::clamp(partner->decimal + Between(-14, 14), 0, 128);
        Register r = Make(digitText, decimal, static_cast<std::uint8_t>(Between(0, 255)));
        r.flags2 = static_cast<std::uint8_t>(Between(0, 255));
        return r;
    }

  private:
    std::mt19937_64 rng_;
};

void PrintTo(const Operation& op, std::ostream* out) {
    *out << op.name;
}

class Differential : public ::testing::TestWithParam<Operation> {
  protected:
    Calc engine_;
    Calc reference_;
};

TEST_P(Differential, BoundaryPairsMatchTheReference) {
    const std::vector<Register> operands = BoundaryOperands();
    int failures = 0;
    for (const Register& x : operands) {
        for (const Register& y : operands) {
            if (!Matches(engine_, reference_, GetParam(), x, y) && ++failures >= kMaxReported) return;
        }
    }
}

TEST_P(Differential, RandomPairsMatchTheReference) {
    const std::uint64_t cases = EnvNumber("TORVANE_DIFF_CASES", 100000);
    SCOPED_TRACE("TORVANE_DIFF_SEED=" + std::to_string(Seed()));
    Operands source(Seed() ^ std::hash<std::string>{}(GetParam().name));
    int failures = 0;
    for (std::uint64_t i = 0; i < cases; ++i) {
        const Register x = source.Any(nullptr);
        const Register y = source.Any(&x);
        if (!Matches(engine_, reference_, GetParam(), x, y) && ++failures >= kMaxReported) return;
    }
}

// LoadConstant as it was first written: printf's "%.14e", the first twelve digits and the exponent.
Register PrintfConstant(double d) {
    Register r;
    if (d == 0.0) return r;
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(d));
    std::size_t position = 0;
    for (const char* p = text; *p != 'e' && position < static_cast<std::size_t>(kDigits); ++p) {
        if (*p >= '0' && *p <= '9') r.mantissa[position++] = *p;
    }
    r.decimal = static_cast<std::uint8_t>(76 - std::atoi(std::strchr(text, 'e') + 1));
    r.flags = d < 0 ? kSignBit : 0;
    return r;
}

TEST(LoadConstantDifferential, RandomDoublesMatchPrintf) {
    const std::uint64_t cases = EnvNumber("TORVANE_DIFF_CASES", 100000);
    SCOPED_TRACE("TORVANE_DIFF_SEED=" + std::to_string(Seed()));
    std::mt19937_64 rng(Seed());
    Calc c;
    int failures = 0;
    for (std::uint64_t i = 0; i < cases && failures < kMaxReported; ++i) {
        // Any sign and significand, magnitudes from about 1e-45 to 1e45; now and then a short decimal.
        double d = std::ldexp(std::uniform_real_distribution<double>(1.0, 2.0)(rng),
                              std::uniform_int_distribution<int>(-150, 150)(rng));
        if (rng() % 4 == 0) d = static_cast<double>(rng() % 100000) / 1000.0;
        // Whole numbers of 1 to 13 digits, the twelve-digit edge included.
        if (rng() % 4 == 1)
            d = static_cast<double>(rng() % static_cast<std::uint64_t>(std::pow(10, 1 + rng() % 13)));
        if (rng() % 2 == 0) d = -d;
        LoadConstant(c, eRegX, d);
        const Register expected = PrintfConstant(d);
        const Register& actual = c.reg(eRegX);
        if (actual.mantissa != expected.mantissa || actual.decimal != expected.decimal ||
            actual.flags != expected.flags) {
            ++failures;
            ADD_FAILURE() << "LoadConstant(" << d << ") gave " << test::Form(actual) << ", printf "
                          << test::Form(expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RegisterArithmetic, Differential, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace torvane
