// The number layout of the display moves its digits in one step per shift run; here it is held to the same
// steps taken one digit at a time, for every decimal byte and a spread of digit patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "numeric/digits.h"
#include "numeric/display.h"
#include "numeric/display_format.h"

namespace torvane {
namespace {

// Positions count from 1, so position 1 is mantissa[0] and position 12 is the last character the
// twelve-character patterns fill.
char& Digit(Register& r, int position) {
    return r.mantissa[static_cast<std::size_t>(position - 1)];
}

// The fixed form, one shift at a time.
void StepwiseFixedForm(Register& r) {
    // Below kPointFirst a zero form is left alone; otherwise leading '0' characters are shifted
    // out one at a time until the first is nonzero or decimal is no longer below kOneDigitDecimal.
    if (r.decimal < kPointFirst) {
        if (digits::ZeroForm(r)) return;
        while (r.mantissa.front() == '0' && r.decimal < kOneDigitDecimal) digits::ShiftLeft(r);
    } else {
        // From kPointFirst up, shifting right goes on while decimal is above kOneDigitDecimal, and
        // a true result from ShiftRight ends it early, so both versions must stop at the same
        // shift.
        while (r.decimal > kOneDigitDecimal) {
            if (digits::ShiftRight(r)) break;
        }
    }
}

// The layout, one shift at a time.
void StepwiseLayout(Calc& c, int n, bool largeNumber) {
    Register& x = c.reg(eRegX);
    // Bit 0x40 is set before the fixed form and cleared, together with bit 0x80, by the final
    // mask, so the limits 68 and 65 below are compared with the biased value.
    x.decimal |= 0x40;
    StepwiseFixedForm(x);
    // On overflow only the mantissa and decimal change, so gbNumberShown and the fraction keep
    // whatever they held before.
    if (x.decimal <= 68) {
        const std::string_view overflow = "      OFLO  ";
        std::copy(overflow.begin(), overflow.end(), x.mantissa.begin());
        x.decimal = 0;
        return;
    }
    std::fill(x.mantissa.begin() + (largeNumber ? 10 : 8), x.mantissa.end(), '0');
    // Large numbers keep ten characters and shift until position 1 is a space; others keep eight
    // and shift until position 3 is a space.
    const int firstSpace = largeNumber ? 1 : 3;
    while (Digit(x, firstSpace) != ' ') digits::ShiftRight(x, ' ');
    if (std::any_of(x.mantissa.begin(), x.mantissa.end(), [](char ch) { return ch >= '1' && ch <= '9'; })) {
        c.gbNumberShown = true;
    }
    // n = -1 and n = 0 both give 65 and n = 2 gives 67; the do-while shifts at least once, then
    // keeps dropping trailing '0' characters only while decimal is above that floor.
    const int lowest = 65 + std::max(n, 0);
    do {
        digits::ShiftRight(x, ' ');
    } while (Digit(x, 12) == '0' && x.decimal > lowest);
    // The last two characters become the fraction text, and the fraction flags change only when
    // that text is not "00"; two more shifts then drop those characters and decimal is set to 65.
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

// Zeros, leading zeros of every count, trailing zeros, a digit at either end, and a full row of digits.
constexpr std::array<std::string_view, 9> kPatterns{
    "000000000000", "000000000001", "100000000000", "000123456789", "123456789012",
    "000000500000", "999999999999", "120000000000", "000000000990",
};

Register Record(std::string_view digits, int decimal, bool negative) {
    Register r;
    std::copy(digits.begin(), digits.end(), r.mantissa.begin());
    r.decimal = static_cast<std::uint8_t>(decimal);
    r.flags = negative ? kSignBit : 0;
    return r;
}

// 9 patterns × 256 decimal bytes × 2 signs give 4608 cases, and the flags are compared so that a
// change to the sign bit by either version is caught.
TEST(DisplayLayoutTest, FixedFormMatchesTheStepwiseShifts) {
    for (std::string_view pattern : kPatterns) {
        for (int decimal = 0; decimal < 256; ++decimal) {
            for (bool negative : {false, true}) {
                Register fast = Record(pattern, decimal, negative);
                Register stepwise = fast;
                display::FixedFormOf(fast);
                StepwiseFixedForm(stepwise);
                ASSERT_EQ(fast.digits(), stepwise.digits()) << pattern << " decimal " << decimal;
                ASSERT_EQ(fast.decimal, stepwise.decimal) << pattern << " decimal " << decimal;
                ASSERT_EQ(fast.flags, stepwise.flags) << pattern << " decimal " << decimal;
            }
        }
    }
}

TEST(DisplayLayoutTest, LayoutMatchesTheStepwiseShifts) {
    for (std::string_view pattern : kPatterns) {
        for (int decimal = 0; decimal < 256; ++decimal) {
            for (int n = -1; n <= 9; ++n) {
                for (bool largeNumber : {false, true}) {
                    Calc fast;
                    fast.reg(eRegX) = Record(pattern, decimal, false);
                    // Both copies start with "xx" in the fraction slot, so a slot written by one
                    // layout and not by the other shows up as a mismatch.
                    fast.gtFraction.slot[0] = "xx";
                    Calc stepwise = fast;
                    display::Layout(fast, n, largeNumber);
                    StepwiseLayout(stepwise, n, largeNumber);
                    const Register& x = fast.reg(eRegX);
                    const Register& y = stepwise.reg(eRegX);
                    SCOPED_TRACE(std::string(pattern) + " decimal " + std::to_string(decimal) + " n " +
                                 std::to_string(n) + (largeNumber ? " large" : ""));
                    ASSERT_EQ(x.digits(), y.digits());
                    ASSERT_EQ(x.decimal, y.decimal);
                    ASSERT_EQ(fast.gbNumberShown, stepwise.gbNumberShown);
                    ASSERT_EQ(fast.gtFraction.slot[0], stepwise.gtFraction.slot[0]);
                    ASSERT_EQ(fast.gtFraction.flags, stepwise.gtFraction.flags);
                }
            }
        }
    }
}

}  // namespace
}  // namespace torvane
