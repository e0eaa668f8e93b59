// Fractions on the display: inch and feet-inch values with the fraction of an inch, degrees-minutes-seconds,
// the number being keyed in, and the fraction field itself.
#include <algorithm>
#include <array>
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

// Half of one step of each display denominator (2, 4, 8, 16, 32, 64).
constexpr std::array<ParsedText, 6> kHalfStep{ParseDecimal("0.25"),     ParseDecimal("0.125"),
                                              ParseDecimal("0.0625"),   ParseDecimal("0.03125"),
                                              ParseDecimal("0.015625"), ParseDecimal("0.0078125")};
constexpr ParsedText kFractionNudge = ParseDecimal("0.0000001");
constexpr ParsedText kFeetInchLimit = ParseDecimal("120000");
constexpr ParsedText kHalfSecond = ParseDecimal("0.000138888888888");
constexpr ParsedText kDmsLimit = ParseDecimal("10000");
constexpr std::uint8_t kDmsDecimal = 83;  // points after display characters 4 and 6

char& Digit(Register& r, int position) {
    return r.mantissa[static_cast<std::size_t>(position - 1)];
}

// A number 0..99 as two characters, a tens digit 0 shown blank.
std::array<char, 2> TwoDigits(int value) {
    return {value >= 10 ? static_cast<char>('0' + value / 10) : ' ', static_cast<char>('0' + value % 10)};
}

void SetSlot(std::string& slot, const std::array<char, 2>& text) {
    display::SetSlot(slot, text[0], text[1]);
}

void AddValue(Calc& c, const ParsedText& value) {
    LoadParsed(c, eRegY, value);
    AddSigned(c);
}

// X <- X - register value (raw).
void SubtractValue(Calc& c, const Register& value) {
    c.reg(eRegY) = value;
    Subtract(c);
}

// ToSmallInteger of a record, the register file's X kept.
int SmallIntegerOf(Calc& c, const Register& value) {
    const Register savedX = c.reg(eRegX);
    c.reg(eRegX) = value;
    const int result = ToSmallInteger(c);
    c.reg(eRegX) = savedX;
    return result;
}

// Leading "0" become spaces in positions 1..last, up to the first other character or a "0" before "-".
void BlankLeadingZeros(Register& r, int last) {
    for (int position = 1; position <= last; ++position) {
        if (Digit(r, position) != '0') break;
        if (position < kDigits && Digit(r, position + 1) == '-') break;
        Digit(r, position) = ' ';
    }
}

// The fraction of an inch (eRegFraction) in the current denominator, reduced unless the denominator is fixed.
void ComputedFraction(Calc& c) {
    const int denominator = DisplayDenominator(c);
    const Register savedX = c.reg(eRegX);
    Copy(c, eRegX, eRegFraction);
    LoadSmall(c, eRegY, denominator);
    Multiply(c);
    int numerator = ToSmallInteger(c);
    c.reg(eRegX) = savedX;

    int shown = denominator;
    c.gbyFractionNumerator = static_cast<std::uint8_t>(numerator);
    c.gbyFractionDenominator = static_cast<std::uint8_t>(shown);
    // A fraction that rounds to nothing shows nothing (and lets a whole value show without its sign).
    if (numerator == 0) return;
    if (!c.gbFixedFraction || c.gaiAnnunciator[kIndicatorReduceFraction]) {
        while (numerator % 2 == 0 && shown % 2 == 0) {
            numerator /= 2;
            shown /= 2;
        }
    }
    c.gbyFractionNumerator = static_cast<std::uint8_t>(numerator);
    c.gbyFractionDenominator = static_cast<std::uint8_t>(shown);
    SetSlot(c.gtFraction.slot[0], TwoDigits(numerator));
    SetSlot(c.gtFraction.slot[2], TwoDigits(shown));
    c.gtFraction.flags = kFractionBarComputed | kFractionShowNumerator | kFractionShowDenominator;
    c.gbNumberShown = true;
}

// The fraction typed so far: decimals beyond the digit limit, or numerator and denominator.
void EntryFraction(Calc& c) {
    const EntryBuffer& entry = c.gtEntry;
    if (entry.gbEntryOverflow) {
        SetFractionText(c, entry.gsEntryInches);
    } else if (!entry.gbEntryDms) {
        c.gtFraction.slot[0] = entry.gsEntryNumerator;
        c.gtFraction.slot[2] = entry.gsEntryDenominator;
        c.gtFraction.flags = kFractionShowNumerator | kFractionShowDenominator;
        if (entry.gbEntryBar) c.gtFraction.flags |= kFractionBarComputed;
    }
}

std::size_t TrimmedLength(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    return text.find_last_not_of(' ') - first + 1;
}

}  // namespace

bool FormatFraction(Calc& c) {
    const Register original = c.reg(eRegX);
    const auto accuracy = c.gbFineFraction
                              ? kHalfStep.size() - 1
                              : std::min<std::size_t>(c.gixDenominatorAccuracy, kHalfStep.size() - 1);
    AddValue(c, kHalfStep[accuracy]);
    AddValue(c, kFractionNudge);
    const Register total = c.reg(eRegX);

    if (IsFeetFamilyCode(UnitCode(c, eRegX))) {
        LoadParsed(c, eRegY, kFeetInchLimit);
        if (CompareMagnitude(c) != -1) {
            // Shown as decimal feet: the rounding steps of the fraction do not belong to that value.
            c.reg(eRegX) = original;
            SetUnitCode(c, eRegX, static_cast<std::uint8_t>(kUnitDecimalFeet | (original.flags & 3)));
            return true;
        }
        c.reg(eRegX) = total;
        LoadSmall(c, eRegY, 12);
        Divide(c);
        IntegerPart(c);
        const Register feet = c.reg(eRegX);
        LoadSmall(c, eRegY, 12);
        Multiply(c);
        const Register feetInInches = c.reg(eRegX);
        c.reg(eRegX) = total;
        SubtractValue(c, feetInInches);
        const Register remainder = c.reg(eRegX);
        const int inches = SmallIntegerOf(c, remainder);
        LoadSmall(c, eRegY, inches);
        Subtract(c);
        Copy(c, eRegFraction, eRegX);

        c.reg(eRegX) = feet;
        Layout(c, -1, false);
        Register& x = c.reg(eRegX);
        const std::array<char, 2> inchText = TwoDigits(inches == 12 ? 0 : inches);
        digits::ShiftLeft(x, '-');
        digits::ShiftLeft(x, inchText[0]);
        digits::ShiftLeft(x, inchText[1]);
        x.decimal = 0;
        if (inches != 0) c.gbNumberShown = true;
        return false;
    }

    IntegerPart(c);
    const Register whole = c.reg(eRegX);
    c.reg(eRegX) = total;
    SubtractValue(c, whole);
    Copy(c, eRegFraction, eRegX);
    c.reg(eRegX) = whole;
    Layout(c, -1, false);
    return false;
}

bool FormatDms(Calc& c) {
    const Register original = c.reg(eRegX);
    AddValue(c, kHalfSecond);
    const Register total = c.reg(eRegX);
    LoadParsed(c, eRegY, kDmsLimit);
    if (CompareMagnitude(c) != -1) {
        // Shown in decimal degrees: the half second belongs to the seconds only.
        c.reg(eRegX) = original;
        return false;
    }
    c.reg(eRegX) = total;
    IntegerPart(c);
    const Register degrees = c.reg(eRegX);
    c.reg(eRegX) = total;
    SubtractValue(c, degrees);
    LoadSmall(c, eRegY, 60);
    Multiply(c);
    const Register minutesValue = c.reg(eRegX);
    const int minutes = SmallIntegerOf(c, minutesValue);
    LoadSmall(c, eRegY, minutes);
    Subtract(c);
    LoadSmall(c, eRegY, 60);
    Multiply(c);
    const int seconds = ToSmallInteger(c);

    c.reg(eRegX) = degrees;
    Layout(c, 4, false);
    Register& x = c.reg(eRegX);
    const std::string minuteText{static_cast<char>('0' + minutes / 10),
                                 static_cast<char>('0' + minutes % 10)};
    const std::string secondText{static_cast<char>('0' + seconds / 10),
                                 static_cast<char>('0' + seconds % 10)};
    Digit(x, 9) = minuteText[0];
    Digit(x, 10) = minuteText[1];
    Digit(x, 11) = secondText[0];
    Digit(x, 12) = secondText[1];
    x.decimal = kDmsDecimal;
    // Minutes or seconds alone are a value too: a negative angle below one degree keeps its sign.
    if (minutes != 0 || seconds != 0) c.gbNumberShown = true;
    return true;
}

void FormatEntry(Calc& c) {
    Copy(c, eRegX, eRegEntry);
    if (IsNegative(c, eRegX)) {
        c.gaiAnnunciator[kIndicatorNegative] = true;
        // The sign needs a digit to stand by, as for a finished value.
        c.gbNumberShown = true;
    }
    SetPositive(c, eRegX);
    Register& x = c.reg(eRegX);
    const EntryBuffer& entry = c.gtEntry;

    if (!entry.gbEntryOverflow) {
        if (IsFeetFamilyCode(static_cast<std::uint8_t>(x.flags & kUnitMask)) && entry.giEntryState != 0) {
            if (!IsBlank(entry.gsEntryInches)) {
                // The feet move three places left to make room for "-" and the inches.
                std::string inches = entry.gsEntryInches;
                inches.resize(2, ' ');
                std::rotate(x.mantissa.begin(), x.mantissa.begin() + 3, x.mantissa.end());
                Digit(x, 10) = '-';
                Digit(x, 11) = inches[0];
                Digit(x, 12) = inches[1];
            }
            if (entry.giEntryState > 1 || entry.gbEntryInch) c.gaiAnnunciator[kIndicatorInch] = true;
        }
        if (entry.gbEntryDms && entry.giEntryState != 0) {
            while (x.decimal < 5) digits::ShiftLeft(x);
            std::string minutes = entry.gsEntryInches;
            std::string seconds = entry.gsEntryNumerator;
            minutes.resize(2, ' ');
            seconds.resize(2, ' ');
            Digit(x, 9) = minutes[0];
            Digit(x, 10) = minutes[1];
            Digit(x, 11) = seconds[0];
            Digit(x, 12) = seconds[1];
            BlankLeadingZeros(x, 7);
            x.decimal = kDmsDecimal;
            c.gsLabel = "DMS  ";
            return;
        }
    }
    BlankLeadingZeros(x, kDigits - std::max<int>(x.decimal, 1));
}

void BuildFractionField(Calc& c, std::string& out) {
    FractionField& fraction = c.gtFraction;
    if (fraction.flags == 0) {
        if (c.gaiAnnunciator[kIndicatorDegrees]) {
            SetFractionText(c, "\xBA ");
        } else if (c.gbEntering) {
            EntryFraction(c);
        } else if (!ZeroDigits(c.reg(eRegFraction))) {
            ComputedFraction(c);
        }
    }
    if (!(fraction.flags & kFractionShowNumerator)) BlankSlot(fraction.slot[0]);
    if (!(fraction.flags & kFractionShowDenominator)) BlankSlot(fraction.slot[2]);

    std::array<char, 2> bar{' ', ' '};
    switch (fraction.flags & (kFractionBarLeft | kFractionBarRight)) {
        case kFractionBarLeft | kFractionBarRight:
            bar = {'/', '/'};
            break;
        case kFractionBarRight:
            bar = {' ', '/'};
            break;
        case kFractionBarLeft:
            bar = {'/', ' '};
            break;
        default:
            if ((fraction.flags & kFractionBarComputed) && !c.gaiAnnunciator[kIndicatorLargeNumber]) {
                // As many strokes as the wider of numerator and denominator has characters, right-aligned.
                const std::size_t width = std::min<std::size_t>(
                    std::max(TrimmedLength(fraction.slot[0]), TrimmedLength(fraction.slot[2])), 2);
                if (width >= 1) bar[1] = '/';
                if (width == 2) bar[0] = '/';
            }
            break;
    }
    std::string& separator = fraction.slot[3];
    display::SetSlot(separator, bar[0], bar[1]);
    const std::string& numerator = fraction.slot[0];
    const std::string& denominator = fraction.slot[2];
    if (numerator.size() == 2 && denominator.size() == 2) {
        // The usual two characters in each slot: six written at once.
        if (out.size() != 6) out.resize(6);
        const std::array<char, 6> text{numerator[0], numerator[1],   bar[0],
                                       bar[1],       denominator[0], denominator[1]};
        std::memcpy(out.data(), text.data(), text.size());
        return;
    }
    // Numerator, separator and denominator copied by hand: a few characters each, not worth library calls.
    out.resize(numerator.size() + separator.size() + denominator.size());
    auto to = std::copy(numerator.begin(), numerator.end(), out.begin());
    to = std::copy(separator.begin(), separator.end(), to);
    std::copy(denominator.begin(), denominator.end(), to);
}

}  // namespace torvane::display
