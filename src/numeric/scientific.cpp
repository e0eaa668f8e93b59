// Coefficient table, the rational approximation and the clean-up shared by every scientific function.
#include "numeric/scientific.h"

#include <array>
#include <cstddef>

#include "numeric/arithmetic.h"
#include "numeric/primitives.h"
#include "numeric/value.h"

namespace torvane {

namespace {

// Four sets of ten: five numerator then five denominator coefficients, highest power first.
// clang-format off
constexpr std::array<double, 40> kApproxCoefficients{
    // 0: arc sine in radians, |x| < 0.707106781187
    0.0, 0.0, -17.7366138666, 75.4773929085, -65.9618974115,
    0.0, 1.0, -27.2024126625, 86.4711037203, -65.9618979766,
    // 10: tangent of 45 degrees times x, |x| <= 1
    0.0, 0.0, 26.5535488072, -2569.55342344, 34328.7404645,
    0.0, -1.0, 336.930978141, -12258.9002686, 43708.7098804,
    // 20: ln((1 + x) / (1 - x))
    0.356705103088, -11.9830333137, 63.7754822886, -108.837122356, 57.9473813844,
    1.0, -13.1325977288, 47.4518223603, -64.0764580753, 28.9736906922,
    // 30: exponential, Pade form
    0.0, 0.0, 0.0, 20.001114159, 840.066852536,
    0.0, 0.0, 1.0, 180.013370407, 1680.13370507,
};
// clang-format on

// 10^(k/10) for k = 0..9.
constexpr std::array<double, 10> kTenthPowers{
    1.0,           1.25892541179, 1.58489319246, 1.99526231497, 2.51188643151,
    3.16227766017, 3.98107170553, 5.01187233627, 6.3095734448,  7.94328234724,
};

constexpr double kLn10 = 2.30258509299;

// Y <- the coefficient at the cursor; the cursor advances.
void TakeCoefficient(Calc& c) {
    c.reg(eRegY) = c.gaApproxCoef[static_cast<std::size_t>(c.giCoefCursor)];
    ++c.giCoefCursor;
}

// The digits LoadConstant gives the constants, worked out once: every start-up and reset loads them.
struct ConstantDigitTable {
    std::array<ParsedText, kApproxCoefficients.size()> coefficients;
    ParsedText ln10;
    std::array<ParsedText, kTenthPowers.size()> tenthPowers;
};

const ConstantDigitTable& ConstantTable() {
    static const ConstantDigitTable table = [] {
        ConstantDigitTable t{};
        for (std::size_t i = 0; i < kApproxCoefficients.size(); ++i) {
            (void)ConstantDigits(kApproxCoefficients[i], t.coefficients[i]);
        }
        (void)ConstantDigits(kLn10, t.ln10);
        for (std::size_t k = 0; k < kTenthPowers.size(); ++k)
            (void)ConstantDigits(kTenthPowers[k], t.tenthPowers[k]);
        return t;
    }();
    return table;
}

}  // namespace

void LoadScientificConstants(Calc& c) {
    // As LoadConstant of each: register 76 serves as the scratch for the table, then receives its own
    // constant.
    const ConstantDigitTable& table = ConstantTable();
    for (std::size_t i = 0; i < table.coefficients.size(); ++i) {
        LoadParsed(c, eRegLn10, table.coefficients[i]);
        c.gaApproxCoef[i] = c.reg(eRegLn10);
    }
    LoadParsed(c, eRegLn10, table.ln10);
    for (std::size_t k = 0; k < table.tenthPowers.size(); ++k) {
        LoadParsed(c, eRegTenthPower + static_cast<int>(k), table.tenthPowers[k]);
    }
    c.giCoefCursor = 0;
}

void PolynomialAtCursor(Calc& c) {
    ClearRegister(c, eRegX);
    TakeCoefficient(c);
    Add(c);
    for (int i = 0; i < 4; ++i) {
        Copy(c, eRegY, eRegFraction);
        Multiply(c);
        TakeCoefficient(c);
        Add(c);
    }
}

bool RationalOnValues(const Calc& c, ValueWork& w, int start) {
    const Value x = w.x;
    w.Save(x);
    w.SetY(x);
    if (!w.Multiply()) return false;
    w.fraction = w.x;  // t = x^2
    w.fractionSet = true;
    auto cursor = static_cast<std::size_t>(start);
    // PolynomialAtCursor: X from the cleared register.
    const auto polynomial = [&] {
        w.x = Value{};
        w.SetY(Value::Of(c.gaApproxCoef[cursor++]));
        if (!w.Add()) return false;
        for (int i = 0; i < 4; ++i) {
            w.SetY(w.fraction);
            if (!w.Multiply()) return false;
            w.SetY(Value::Of(c.gaApproxCoef[cursor++]));
            if (!w.Add()) return false;
        }
        return true;
    };
    if (!polynomial()) return false;  // P
    w.SetY(w.slot);
    if (!w.Multiply()) return false;
    w.Save(w.x);                      // x * P
    if (!polynomial()) return false;  // Q
    w.SetY(w.x);
    w.x = w.slot;
    w.cursor = static_cast<int>(cursor);
    return w.Divide();
}

bool ResultCleanUpOnValues(ValueWork& w) {
    w.x.Normalise();
    if (w.x.m % 1'000'000 < 999975) return true;
    Value y = SmallValue(25);
    y.decimal = static_cast<std::uint8_t>(w.x.decimal + 10);
    y.SetSign(w.x.Negative());
    w.SetY(y);
    if (!w.Add()) return false;
    w.x.m = w.x.m / 100 * 100;
    return true;
}

// X <- x * P(x^2) / Q(x^2) with the ten coefficients from start. P starts from a cleared register, so the
// result is a plain number whatever unit x carried. Y is used.
void Rational(Calc& c, int start) {
    if (RunOnValues(c, [&](ValueWork& w) { return RationalOnValues(c, w, start); })) return;
    SaveRegister(c, eRegX);  // x
    Copy(c, eRegY, eRegX);
    Multiply(c);
    Copy(c, eRegFraction, eRegX);  // t = x^2
    c.giCoefCursor = static_cast<std::int16_t>(start);
    PolynomialAtCursor(c);      // P
    RestoreRegister(c, eRegY);  // x
    Multiply(c);                // x * P
    SaveRegister(c, eRegX);
    PolynomialAtCursor(c);  // Q
    Copy(c, eRegY, eRegX);
    RestoreRegister(c, eRegX);
    Divide(c);
}

// Snaps a result that truncation left just below a round value: digits 7..12 of 999975 or more get 25
// added in the last two places, which are then cleared (0.499999999990 becomes 0.5).
void ResultCleanUp(Calc& c) {
    Normalise(c, eRegX);
    const Register& x = c.reg(eRegX);
    int tail = 0;
    for (int i = 6; i < kDigits; ++i) tail = tail * 10 + (x.mantissa[static_cast<std::size_t>(i)] - '0');
    if (tail < 999975) return;

    // 25 held as 0.25 ten places lower than X: aligned under X it fills digits 11 and 12.
    LoadSmall(c, eRegY, 25);
    c.reg(eRegY).decimal = static_cast<std::uint8_t>(x.decimal + 10);
    SetSign(c, eRegY, (x.flags & kSignBit) != 0);
    UpdateDebugText(c, eRegY);
    Add(c);
    Register& sum = c.reg(eRegX);
    sum.mantissa[10] = '0';
    sum.mantissa[11] = '0';
    UpdateDebugText(c, eRegX);
}

}  // namespace torvane
