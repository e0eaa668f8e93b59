// Number formatting of eRegX for the main field: the fit test with its automatic unit step, floating and
// fixed rounding, large-number mode and the layout of the eight display characters.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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

// Whether a limit may be compared by CompareWithLimit: its first digit is not "0" (a limit read from a
// decimal text is normalised or zero).
constexpr bool IsNormalisedLimit(const ParsedText& limit) {
    return limit.mantissa.front() != '0';
}

char& Digit(Register& r, int position) {
    return r.mantissa[static_cast<std::size_t>(position - 1)];
}

// The mantissa moved count places right (count at most twelve), fill shifted in, the decimal stepped down
// by count: ShiftRight(r, fill) count times with a fill other than "0", in one move. The digits are read
// from behind twelve fill characters, so that every copy has a fixed size.
void ShiftRightBy(Register& r, int count, char fill) {
    std::array<char, 2 * kDigits> padded;
    std::memset(padded.data(), fill, kDigits);
    std::memcpy(padded.data() + kDigits, r.mantissa.data(), kDigits);
    std::memcpy(r.mantissa.data(), padded.data() + kDigits - count, kDigits);
    r.decimal = static_cast<std::uint8_t>(r.decimal - count);
}

// The mantissa moved count places left (count at most twelve), zeros shifted in, the decimal stepped up.
void ShiftLeftBy(Register& r, int count) {
    std::array<char, 2 * kDigits> padded;
    std::memcpy(padded.data(), r.mantissa.data(), kDigits);
    std::memset(padded.data() + kDigits, '0', kDigits);
    std::memcpy(r.mantissa.data(), padded.data() + count, kDigits);
    r.decimal = static_cast<std::uint8_t>(r.decimal + count);
}

// |X| against a limit as digits::CompareMagnitude(X, limit) compares them, with the same steps on X (a zero
// takes the limit's decimal, else X is normalised): 1, -1 or 0. The limit is normalised and not zero, so
// that it takes no steps of its own.
int CompareWithLimit(Register& x, const ParsedText& limit) {
    if (ZeroDigits(x)) {
        digits::ZeroForm(x);
        x.decimal = limit.decimal;
        return -1;
    }
    digits::Normalise(x);
    if (x.decimal != limit.decimal) return x.decimal < limit.decimal ? 1 : -1;
    const int order = std::memcmp(x.mantissa.data(), limit.mantissa.data(), kDigits);
    return order > 0 ? 1 : (order < 0 ? -1 : 0);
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
    const ParsedText limit = FitLimit(c, UnitCode(c, eRegX));
    LoadParsed(c, eRegY, limit);
    if (!IsNormalisedLimit(limit)) return CompareMagnitude(c) == -1;
    // Y holds the limit as the next steps expect; a normalised limit is left as it is by the comparison.
    const bool fits = CompareWithLimit(c.reg(eRegX), limit) == -1;
    UpdateDebugText(c, eRegX);
    return fits;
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
    addend.decimal = static_cast<std::uint8_t>(kPointFirst + n);
    // The 5 steps right, one place per decimal, until its decimal is X's or it reaches the probe position;
    // either way the addend ends with X's decimal. It is put at its place at once.
    const int probe = largeNumber ? 11 : 9;
    int steps = 0;
    const std::uint8_t xDecimal = c.reg(eRegX).decimal;
    if (xDecimal < addend.decimal) {
        steps = std::min(addend.decimal - xDecimal, probe - 1);
        addend.decimal = xDecimal;
    }
    addend.mantissa[static_cast<std::size_t>(steps)] = '5';
    Digit(addend, 12) = '5';
    c.reg(eRegY) = addend;
    AddSigned(c);

    Register& x = c.reg(eRegX);
    const int kept = (kPointFirst - x.decimal) + n;
    if (kept < kDigits) std::fill(x.mantissa.begin() + std::max(kept, 0), x.mantissa.end(), '0');
}

}  // namespace

void FixedFormOf(Register& r) {
    // The shifts are counted first and made in one move: a left shift per leading zero up to decimal 76, or
    // a right shift per step down to it, stopping at the zero form once the digits kept are all zeros.
    const char* const begin = r.mantissa.data();
    const auto leadingZeros =
        static_cast<int>(std::find_if(begin, begin + kDigits, [](char ch) { return ch != '0'; }) - begin);
    if (r.decimal < kPointFirst) {
        if (leadingZeros == kDigits) {
            digits::ZeroForm(r);
            return;
        }
        const int shift = std::min(leadingZeros, kOneDigitDecimal - r.decimal);
        if (shift <= 0) return;
        ShiftLeftBy(r, shift);
        return;
    }
    const int steps = r.decimal - kOneDigitDecimal;
    // After s right shifts the first 12 - s digits are kept: all zeros from s = 12 - leadingZeros (s >= 1).
    if (steps >= std::max(kDigits - leadingZeros, 1)) {
        r.mantissa.fill('0');
        digits::ZeroForm(r);
        return;
    }
    ShiftRightBy(r, steps, '0');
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
    // The right shifts below are counted on the digits as they stand and made in one move each.
    // Spaces shifted in until the first space position holds one.
    const int firstSpace = largeNumber ? 1 : 3;
    int spaces = 0;
    while (spaces < firstSpace && Digit(x, firstSpace - spaces) != ' ') ++spaces;
    ShiftRightBy(x, spaces, ' ');
    if (std::any_of(x.mantissa.begin(), x.mantissa.end(), [](char ch) { return ch >= '1' && ch <= '9'; })) {
        c.gbNumberShown = true;
    }

    // Trailing zeros go until the point stands after the last integer digit with n decimals: at least one
    // shift, then one more while the last digit would be a "0" above the lowest decimal.
    const int lowest = 65 + std::max(n, 0);
    int shifts = 1;
    while (shifts < kDigits && Digit(x, kDigits - shifts) == '0' && x.decimal - shifts > lowest) ++shifts;
    ShiftRightBy(x, shifts, ' ');

    if (largeNumber) {
        SetSlot(c.gtFraction.slot[0], Digit(x, 11), Digit(x, 12));
        if (Digit(x, 11) != '0' || Digit(x, 12) != '0') {
            c.gtFraction.flags = kFractionBarComputed | kFractionShowNumerator;
        }
        ShiftRightBy(x, 2, ' ');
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
        // Compared without loading Y, which is cleared next.
        static_assert(IsNormalisedLimit(kLargeNumberLimit));
        largeNumber = CompareWithLimit(c.reg(eRegX), kLargeNumberLimit) != -1;
        UpdateDebugText(c, eRegX);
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
