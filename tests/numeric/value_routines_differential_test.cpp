// The routines that chain many operations on values and write the registers once (the rational
// approximation, the sine from the half-angle tangent) against the same steps done register by register on
// the digit-by-digit reference: the whole register file, the save stack, the coefficient cursor and the error
// must come out the same.
//
// Random cases: TORVANE_DIFF_CASES / 10 per routine (default 10000) from TORVANE_DIFF_SEED (fresh on every
// run unless set; the seed is printed so that any run can be repeated). Boundary cases: a fixed table.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "numeric/differential.h"
#include "numeric/digit_reference.h"
#include "numeric/primitives.h"
#include "numeric/register_text.h"
#include "numeric/scientific.h"

namespace torvane {
namespace {

constexpr int kMaxReported = 5;

using difftest::EnvNumber;
using difftest::Seed;

// The register form of the routines, on the reference operations.
void ReferencePolynomial(Calc& c) {
    ClearRegister(c, eRegX);
    c.reg(eRegY) = c.gaApproxCoef[static_cast<std::size_t>(c.giCoefCursor++)];
    reference::Add(c);
    for (int i = 0; i < 4; ++i) {
        Copy(c, eRegY, eRegFraction);
        reference::Multiply(c);
        c.reg(eRegY) = c.gaApproxCoef[static_cast<std::size_t>(c.giCoefCursor++)];
        reference::Add(c);
    }
}

void ReferenceRational(Calc& c, int start) {
    SaveRegister(c, eRegX);
    Copy(c, eRegY, eRegX);
    reference::Multiply(c);
    Copy(c, eRegFraction, eRegX);
    c.giCoefCursor = static_cast<std::int16_t>(start);
    ReferencePolynomial(c);
    RestoreRegister(c, eRegY);
    reference::Multiply(c);
    SaveRegister(c, eRegX);
    ReferencePolynomial(c);
    Copy(c, eRegY, eRegX);
    RestoreRegister(c, eRegX);
    reference::Divide(c);
}

void ReferenceSineOfHalfTangent(Calc& c) {
    SaveRegister(c, eRegX);
    Copy(c, eRegY, eRegX);
    reference::Multiply(c);
    LoadSmall(c, eRegY, 1);
    reference::Add(c);
    RestoreRegister(c, eRegY);
    SaveRegister(c, eRegX);
    Copy(c, eRegX, eRegY);
    Copy(c, eRegY, eRegX);
    reference::Add(c);
    RestoreRegister(c, eRegY);
    reference::Divide(c);
}

// CompareMagnitudeWith, SubtractFrom and ResultCleanUp of the trigonometry, on the reference operations.
int ReferenceCompareWith(Calc& c, int n) {
    LoadSmall(c, eRegY, n);
    const int order = reference::CompareMagnitude(c.reg(eRegX), c.reg(eRegY));
    reference::Refresh(c);
    return order;
}

void ReferenceSubtractFrom(Calc& c, int n) {
    Copy(c, eRegY, eRegX);
    LoadSmall(c, eRegX, n);
    reference::Subtract(c);
}

void ReferenceResultCleanUp(Calc& c) {
    reference::Normalise(c.reg(eRegX));
    UpdateDebugText(c, eRegX);
    const Register& x = c.reg(eRegX);
    if (std::stoi(std::string(x.mantissa.begin() + 6, x.mantissa.end())) < 999975) return;
    LoadSmall(c, eRegY, 25);
    c.reg(eRegY).decimal = static_cast<std::uint8_t>(x.decimal + 10);
    SetSign(c, eRegY, (x.flags & kSignBit) != 0);
    reference::Add(c);
    c.reg(eRegX).mantissa[10] = '0';
    c.reg(eRegX).mantissa[11] = '0';
    UpdateDebugText(c, eRegX);
}

// The tangent, sine and cosine of degrees; angles of 180 and more are brought below by the engine's
// Reduce180, which the forms on values leave to the register forms.
void ReferenceTangent(Calc& c, bool errorAtPole) {
    bool negative = IsNegative(c, eRegX);
    SetPositive(c, eRegX);
    Reduce180(c);
    if (ReferenceCompareWith(c, 90) > 0) {
        ReferenceSubtractFrom(c, 180);
        negative = !negative;
    }
    const bool complement = ReferenceCompareWith(c, 45) > 0;
    if (complement) ReferenceSubtractFrom(c, 90);
    LoadSmall(c, eRegY, 45);
    reference::Divide(c);
    ReferenceRational(c, 10);
    if (complement) {
        if (IsZero(c, eRegX)) {
            if (errorAtPole) c.CalcError(kErrTrig);
            LoadConstant(c, eRegX, 1e9);
        } else {
            Copy(c, eRegY, eRegX);
            LoadSmall(c, eRegX, 1);
            reference::Divide(c);
        }
    }
    SetSign(c, eRegX, negative && !IsZero(c, eRegX));
    ReferenceResultCleanUp(c);
}

void ReferenceSine(Calc& c) {
    LoadSmall(c, eRegY, 5);
    c.reg(eRegY).decimal = 77;
    reference::Multiply(c);
    Reduce180(c);
    if (ReferenceCompareWith(c, 90) == 0) {
        SetZero(c, eRegX);
        SetUnitCode(c, eRegX, 0);
    } else {
        ReferenceTangent(c, true);
        ReferenceSineOfHalfTangent(c);
    }
    ReferenceResultCleanUp(c);
}

void ReferenceCosine(Calc& c) {
    SetUnitCode(c, eRegX, 0);
    ReferenceSubtractFrom(c, 90);
    ReferenceSine(c);
    ReferenceResultCleanUp(c);
}

struct Routine {
    const char* name;
    void (*engine)(Calc&);
    void (*reference)(Calc&);
};

const Routine kRoutines[] = {
    {"Rational(0)", [](Calc& c) { Rational(c, 0); }, [](Calc& c) { ReferenceRational(c, 0); }},
    {"Rational(10)", [](Calc& c) { Rational(c, 10); }, [](Calc& c) { ReferenceRational(c, 10); }},
    {"Rational(20)", [](Calc& c) { Rational(c, 20); }, [](Calc& c) { ReferenceRational(c, 20); }},
    {"Rational(30)", [](Calc& c) { Rational(c, 30); }, [](Calc& c) { ReferenceRational(c, 30); }},
    {"SineOfHalfTangent", SineOfHalfTangent, ReferenceSineOfHalfTangent},
    {"Tangent", Tangent, [](Calc& c) { ReferenceTangent(c, true); }},
    {"TangentNoError", TangentNoError, [](Calc& c) { ReferenceTangent(c, false); }},
    {"Sine", Sine, ReferenceSine},
    {"Cosine", Cosine, ReferenceCosine},
    {"ResultCleanUpOnValues",
     [](Calc& c) {
         if (!RunOnValues(c, ResultCleanUpOnValues)) ResultCleanUp(c);
     },
     ReferenceResultCleanUp},
};

struct Outcome {
    std::array<Register, kRegisterCount> registers;
    int depth = 0;
    int maxDepth = 0;
    int cursor = 0;
    std::optional<int> error;
    bool operator==(const Outcome&) const = default;
};

Outcome Run(Calc c, void (*routine)(Calc&)) {
    Outcome out;
    try {
        routine(c);
    } catch (const CalcAbort& abort) {
        out.error = abort.kind;
    }
    out.registers = c.gaRegister;
    out.depth = c.giSaveDepth;
    out.maxDepth = c.giMaxSaveDepth;
    out.cursor = c.giCoefCursor;
    return out;
}

std::string Describe(const Outcome& o) {
    std::string text = "depth " + std::to_string(o.depth) + " max " + std::to_string(o.maxDepth) +
                       " cursor " + std::to_string(o.cursor) +
                       (o.error ? " error " + std::to_string(*o.error) : "");
    for (int r : {int{eRegX}, int{eRegY}, int{eRegQuotient}, int{eRegFraction}}) {
        const Register& reg = o.registers[static_cast<std::size_t>(r)];
        text += "\n    r" + std::to_string(r) + " " + test::Form(reg) + " flags " +
                std::to_string(reg.flags) + " [" + std::string(reg.debugText) + "]";
    }
    return text;
}

// Runs both forms from the same state; false (with a report) when anything differs.
bool Matches(const Calc& start, const Routine& routine) {
    const Outcome a = Run(start, routine.engine);
    const Outcome b = Run(start, routine.reference);
    if (a == b) return true;
    std::string registers;
    for (int r = 0; r < kRegisterCount; ++r) {
        if (a.registers[static_cast<std::size_t>(r)] != b.registers[static_cast<std::size_t>(r)])
            registers += " " + std::to_string(r);
    }
    ADD_FAILURE() << routine.name << " from X " << test::Form(start.reg(eRegX)) << " flags "
                  << int{start.reg(eRegX).flags} << ", depth " << start.giSaveDepth
                  << (start.gbUpdateDebug ? "" : ", texts off") << "\n  registers that differ:" << registers
                  << "\n  engine:    " << Describe(a) << "\n  reference: " << Describe(b);
    return false;
}

Register Make(std::string_view digitText, int decimal, std::uint8_t flags, std::uint8_t flags2 = 31) {
    Register r;
    for (std::size_t i = 0; i < r.mantissa.size(); ++i) r.mantissa[i] = digitText[i];
    r.decimal = static_cast<std::uint8_t>(decimal);
    r.flags = flags;
    r.flags2 = flags2;
    return r;
}

// Random records: any digits behind any number of leading zeros, runs of 9s and 0s, any decimal (now and
// then near 76, where the functions are used), any flag bytes.
class Records {
  public:
    explicit Records(std::uint64_t seed) : rng_(seed) {}

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    Register Any() {
        const std::string digitText = difftest::RandomDigitText(rng_);
        const int decimal = Between(0, 1) == 0 ? Between(0, 128) : Between(70, 82);
        return Make(digitText, decimal, static_cast<std::uint8_t>(Between(0, 255)),
                    static_cast<std::uint8_t>(Between(0, 255)));
    }

    // A calculator with its constants, every register the routines may touch holding something else, X the
    // operand, the save stack at any depth (8: full), and now and then the other decimal separator or the
    // readable texts off. With `anyCoefficients` the coefficient table is random too.
    Calc State(const Register& x, bool anyCoefficients) {
        Calc c;
        LoadScientificConstants(c);
        c.gcDecimalSeparator = Between(0, 3) == 0 ? ',' : '.';
        for (int r : {int{eRegY}, int{eRegQuotient}, int{eRegFraction}}) c.reg(r) = Any();
        for (int s = 0; s < 8; ++s) c.reg(eRegStack + s) = Any();
        if (anyCoefficients) {
            for (Register& coefficient : c.gaApproxCoef) coefficient = Any();
        }
        c.reg(eRegX) = x;
        c.giSaveDepth = static_cast<std::int16_t>(Between(0, 9) == 0 ? 8 : Between(0, 7));
        c.giMaxSaveDepth = static_cast<std::int16_t>(Between(c.giSaveDepth, 8));
        c.giCoefCursor = static_cast<std::int16_t>(Between(0, 40));
        c.gbUpdateDebug = Between(0, 9) != 0;
        return c;
    }

  private:
    std::mt19937_64 rng_;
};

// Operands at the edges of the forms on values: zero (with a sign), one, leading zeros, squares that overflow
// (decimal 0..38) or underflow (beyond 128), the angles where the trigonometry turns (45, 90, 180, 270, 360,
// also as degrees), the tangent's pole, last digits that the clean-up snaps or not (with a carry through all
// twelve digits), and save stacks below empty, one short of full and full.
TEST(ValueRoutinesDifferential, BoundaryCasesMatchTheReference) {
    const Register operands[] = {
        Make("000000000000", 76, 0),       Make("000000000000", 90, kSignBit | 3),
        Make("100000000000", 76, 0),       Make("100000000000", 77, kSignBit),
        Make("999999999999", 77, 0),       Make("000000000001", 76, 0, 7),
        Make("707106781187", 77, 0),       Make("414213562373", 77, kSignBit | 9),
        Make("999999999999", 0, 0),        Make("500000000000", 38, 0),
        Make("300000000000", 39, 0),       Make("123456789012", 128, kSignBit),
        Make("000012345678", 117, 0),      Make("999999999999", 116, 0),
        Make("100000000000", 1, kSignBit), Make("316227766017", 39, 0),
        Make("450000000000", 75, 0),       Make("900000000000", 75, 23),
        Make("180000000000", 74, 0),       Make("270000000000", 74, kSignBit),
        Make("360000000000", 74, 23),      Make("899999999999", 75, 0),
        Make("179999999999", 74, 0),       Make("000000000090", 64, 0),
        Make("123456999975", 76, 0),       Make("123456999974", 76, kSignBit),
        Make("999999999975", 0, 0),        Make("099999999975", 77, kSignBit),
    };
    Records records(1);
    int failures = 0;
    for (const Register& x : operands) {
        for (const int depth : {-1, 0, 7, 8}) {
            for (const bool texts : {true, false}) {
                Calc start = records.State(x, false);
                start.giSaveDepth = static_cast<std::int16_t>(depth);
                start.gbUpdateDebug = texts;
                for (const Routine& routine : kRoutines) {
                    if (!Matches(start, routine) && ++failures >= kMaxReported) return;
                }
            }
        }
    }
}

TEST(ValueRoutinesDifferential, RandomCasesMatchTheReference) {
    const std::uint64_t cases = EnvNumber("TORVANE_DIFF_CASES", 100000) / 10;
    SCOPED_TRACE("TORVANE_DIFF_SEED=" + std::to_string(Seed()));
    Records records(Seed() ^ 0x5eed);
    int failures = 0;
    for (std::uint64_t i = 0; i < cases; ++i) {
        // One case in four with random coefficients: zero and overflowing polynomials, division by zero.
        const Calc start = records.State(records.Any(), records.Between(0, 3) == 0);
        for (const Routine& routine : kRoutines) {
            if (!Matches(start, routine) && ++failures >= kMaxReported) return;
        }
    }
}

}  // namespace
}  // namespace torvane
