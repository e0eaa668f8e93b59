// Number formatting of eRegX for the main field: the fit test with its automatic unit step, floating and
// fixed rounding, large-number mode and the layout of the eight display characters.
#include <algorithm>
#include <string>
#include <string_view>

#include "numeric/arithmetic.h"
#include "numeric/digits.h"
#include "numeric/display.h"
#include "numeric/display_format.h"
#include "numeric/primitives.h"
#include "numeric/units.h"

namespace torvane::display {

namespace {

constexpr int kFixedDegreesDecimals = 6;
constexpr int kLargeNumberDecimals = 2;
constexpr std::array<ParsedText, 3> kDefaultFeetLimit{
    ParseDecimal("1199999999.94"), ParseDecimal("14399999999.2"), ParseDecimal("172799999991.0")};
constexpr ParsedText kAngleLimit = ParseDecimal("99999999.5");
constexpr ParsedText kNumberLimit = ParseDecimal("99999999.995");
constexpr ParsedText kLargeNumberLimit = ParseDecimal("999999.995");
constexpr ParsedText kFloatingRounding = ParseDecimal("50.00000005");

char& Digit(Register& r, int position) {
    return r.mantissa[static_cast<std::size_t>(position - 1)];
}

// The limit below which eRegX's magnitude fits eight digits in the unit it is shown in.
ParsedText FitLimit(const Calc& c, std::uint8_t unit) {
    if (IsFeetFamilyCode(unit)) {
        const int dimension = unit & 3;
        if (dimension >= 1) {
            const auto index = static_cast<std::size_t>(dimension - 1);
            return c.gasFeetLimit[index].empty() ? kDefaultFeetLimit[index]
                                                 : ParseDecimal(c.gasFeetLimit[index]);
        }
    }
    if (IsAngleCode(unit)) return kAngleLimit;
    return kNumberLimit;
}

bool Fits(Calc& c) {
    LoadParsed(c, eRegY, FitLimit(c, UnitCode(c, eRegX)));
    return CompareMagnitude(c) == -1;
}

// A value too large for its unit steps to the next larger unit until it fits or no larger unit exists.
bool FitsWithUnitStep(Calc& c) {
    while (!Fits(c)) {
        const std::uint8_t unit = UnitCode(c, eRegX);
        const std::uint8_t next = UnitRow(unit).nextLarger;
        if (unit == kUnitNone || next == kNoUnit) return false;
        ConvertX(c, next);
        if (UnitCode(c, eRegX) == unit) return false;  // a value without a dimension does not convert
    }
    return true;
}

bool IsLinear(std::uint8_t unit) {
    return unit < 40 && (unit & 3) == 1;
}

// Linear inch and feet values in the fraction form.
bool ShowsFractions(const Calc& c, std::uint8_t unit) {
    if (!IsLinear(unit)) return false;
    switch (UnitFamily(unit)) {
        case kUnitFractionInch:
        case kUnitFractionFeet:
            return true;
        case kUnitInch:
        case kUnitFeet:
            return !c.gbLinearDecimal;
        default:
            return false;
    }
}

void MarkDecimalFeet(Calc& c) {
    SetUnitCode(c, eRegX, static_cast<std::uint8_t>(kUnitDecimalFeet | (UnitCode(c, eRegX) & 3)));
}

// Half a unit of the eighth significant digit (of the seventh decimal below 1), plus 5 in the tenth place.
void RoundFloating(Calc& c) {
    const std::uint8_t decimal = c.reg(eRegX).decimal;
    LoadParsed(c, eRegY, kFloatingRounding);
    c.reg(eRegY).decimal = decimal < kPointFirst ? static_cast<std::uint8_t>(decimal + 8) : 84;
    AddSigned(c);
}

// Half-up at the n-th decimal, but never finer than the eighth significant digit (tenth in large-number
// mode); the digits after the n-th decimal are then dropped.
void RoundFixed(Calc& c, int n, bool largeNumber) {
    Register addend;
    addend.mantissa.fill('0');
    addend.mantissa[0] = '5';
    addend.decimal = static_cast<std::uint8_t>(kPointFirst + n);
    const int probe = largeNumber ? 11 : 9;
    while (c.reg(eRegX).decimal < addend.decimal) {
        if (Digit(addend, probe) != '0') {
            addend.decimal = c.reg(eRegX).decimal;
            break;
        }
        digits::ShiftRight(addend);
    }
    Digit(addend, 12) = '5';
    c.reg(eRegY) = addend;
    AddSigned(c);

    Register& x = c.reg(eRegX);
    const int kept = (kPointFirst - x.decimal) + n;
    if (kept < kDigits) std::fill(x.mantissa.begin() + std::max(kept, 0), x.mantissa.end(), '0');
}

}  // namespace

void FixedFormOf(Register& r) {
    if (r.decimal < kPointFirst) {
        if (digits::ZeroForm(r)) return;
        while (r.mantissa.front() == '0' && r.decimal < kOneDigitDecimal) digits::ShiftLeft(r);
    } else {
        while (r.decimal > kOneDigitDecimal) {
            if (digits::ShiftRight(r)) break;
        }
    }
}

void Layout(Calc& c, int n, bool largeNumber) {
    Register& x = c.reg(eRegX);
    x.decimal |= 0x40;
    FixedFormOf(x);
    if (x.decimal <= 68) {
        // Nine or more integer digits; the fit test keeps such values away.
        const std::string_view overflow = "      OFLO  ";
        std::copy(overflow.begin(), overflow.end(), x.mantissa.begin());
        x.decimal = 0;
        return;
    }

    std::fill(x.mantissa.begin() + (largeNumber ? 10 : 8), x.mantissa.end(), '0');
    const int firstSpace = largeNumber ? 1 : 3;
    while (Digit(x, firstSpace) != ' ') digits::ShiftRight(x, ' ');
    if (std::any_of(x.mantissa.begin(), x.mantissa.end(), [](char ch) { return ch >= '1' && ch <= '9'; })) {
        c.gbNumberShown = true;
    }

    // Trailing zeros go until the point stands after the last integer digit with n decimals.
    const int lowest = 65 + std::max(n, 0);
    do {
        digits::ShiftRight(x, ' ');
    } while (Digit(x, 12) == '0' && x.decimal > lowest);

    if (largeNumber) {
        const std::string decimals{Digit(x, 11), Digit(x, 12)};
        c.gtFraction.slot[0] = decimals;
        if (decimals != "00") c.gtFraction.flags = kFractionBarComputed | kFractionShowNumerator;
        digits::ShiftRight(x, ' ');
        digits::ShiftRight(x, ' ');
        x.decimal = 65;
    }
    x.decimal &= 63;
}

void FormatX(Calc& c) {
    auto& lit = c.gaiAnnunciator;
    if (IsNegative(c, eRegX)) lit[kIndicatorNegative] = true;
    SetPositive(c, eRegX);

    if (!FitsWithUnitStep(c)) {
        SetMessage(c, "  OFLO  ");
        if (IsFeetFamilyCode(UnitCode(c, eRegX))) MarkDecimalFeet(c);
        return;
    }

    if (ShowsFractions(c, UnitCode(c, eRegX)) && !FormatFraction(c)) return;

    const std::uint8_t unit = UnitCode(c, eRegX);
    const bool angle = IsAngleCode(unit);
    if (angle) {
        lit[kIndicatorDegrees] = true;
        if (unit == kUnitDms) {
            if (FormatDms(c)) {
                lit[kIndicatorDegrees] = false;
                if (IsBlank(c.gsLabel)) c.gsLabel = "DMS  ";
                return;
            }
            SetUnitCode(c, eRegX, kUnitDegrees);
        }
    }

    InchesToFeet(c);

    bool largeNumber = false;
    if (!angle) {
        LoadParsed(c, eRegY, kLargeNumberLimit);
        largeNumber = CompareMagnitude(c) != -1;
    }
    int decimals = c.giDisplayDecimals;
    if (largeNumber) {
        lit[kIndicatorLargeNumber] = true;
        decimals = kLargeNumberDecimals;
    }
    ClearRegister(c, eRegY);
    Normalise(c, eRegX);
    if (decimals >= 0) {
        RoundFixed(c, decimals, largeNumber);
    } else if (UnitCode(c, eRegX) == kUnitDegrees) {
        RoundFixed(c, kFixedDegreesDecimals, false);
    } else {
        RoundFloating(c);
    }
    Layout(c, decimals >= 0 ? decimals : -1, largeNumber);
}

}  // namespace torvane::display
