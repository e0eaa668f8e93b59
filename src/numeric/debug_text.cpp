// The readable text of a register that the bench shows; built from the digits alone, never read back by the
// arithmetic. UpdateDebugText keeps what the text is built from; the text is written out when it is read.
#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "numeric/digits.h"
#include "numeric/primitives.h"
#include "numeric/unit_table.h"

namespace torvane {

namespace {

// The twelve digits with the separator after the integer digits.
void AppendDigits(std::string& out, const Register& r, char separator) {
    const std::string_view digitText = digits::Text(r);
    const int integerDigits = kPointFirst - r.decimal;
    if (integerDigits <= 0) {
        out += '0';
        out += separator;
        out.append(static_cast<std::size_t>(-integerDigits), '0');
        out += digitText;
    } else if (integerDigits >= kDigits) {
        out += digitText;
        out.append(static_cast<std::size_t>(integerDigits - kDigits), '0');
        out += separator;
    } else {
        const auto split = static_cast<std::size_t>(integerDigits);
        out += digitText.substr(0, split);
        out += separator;
        out += digitText.substr(split);
    }
}

// |r| divided by 12, 144 or 1728, worked on copies so that the register file is never touched.
Register FeetValue(const Register& r, int dimension) {
    Register x = r;
    digits::WriteSign(x, false);
    static constexpr std::string_view kDivisors[] = {"120000000000", "144000000000", "172800000000"};
    const std::string_view divisorText = kDivisors[dimension - 1];
    Register divisor;
    std::copy(divisorText.begin(), divisorText.end(), divisor.mantissa.begin());
    divisor.decimal = static_cast<std::uint8_t>(76 - dimension);
    if (digits::ZeroForm(x)) return x;
    digits::Normalise(x);
    Register quotient = x;
    quotient.mantissa.fill('0');
    int divisorShift = 0;
    digits::LongDivide(x, divisor, quotient, divisorShift);
    (void)digits::StoreDecimal(quotient, quotient.decimal + 76 - divisor.decimal - divisorShift);
    return quotient;
}

bool IsFeetFamily(std::uint8_t unit) {
    const std::uint8_t family = UnitFamily(unit);
    return unit < 40 && (family == kUnitFeet || family == kUnitDecimalFeet || family == kUnitFractionFeet);
}

std::string TextOf(const Register& reg, char separator, bool unitless) {
    const bool negative = digits::SignSet(reg) && !digits::AllZero(reg);
    const auto unit = static_cast<std::uint8_t>(reg.flags & kUnitMask);
    const int dimension = UnitDimension(unit);

    std::string out;
    out.reserve(40);
    if (negative) out += '-';
    AppendDigits(out, reg, separator);
    if (IsFeetFamily(unit) && dimension >= 1 && dimension <= 3) {
        out += " (";
        if (negative) out += '-';
        AppendDigits(out, FeetValue(reg, dimension), separator);
        out += ')';
    }
    out += ' ';
    if (!unitless) {
        if (unit < 40 && dimension == 2) out += "SQ ";
        if (unit < 40 && dimension == 3) out += "CU ";
        out += UnitRow(unit).name;
    }
    return out;
}

}  // namespace

std::string RegisterText::str() const {
    if (!built) return {};
    Register value;
    value.mantissa = mantissa;
    value.decimal = decimal;
    value.flags = flags;
    return TextOf(value, separator, unitless);
}

std::ostream& operator<<(std::ostream& out, const RegisterText& text) {
    return out << text.str();
}

std::string DebugText(const Calc& c, int r) {
    return TextOf(c.reg(r), c.gcDecimalSeparator, r == eWeightPerCubic);
}

}  // namespace torvane
