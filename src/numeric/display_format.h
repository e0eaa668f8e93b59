// Steps of the display image shared by its source files: number layout, fractions, angles and the entry.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "numeric/calc.h"

namespace torvane::display {

inline constexpr int kLabelWidth = 5;
inline constexpr std::string_view kBlankLabel = "     ";

// The message's point counters (low and high nibble) after a character is shifted in: each counter that runs
// counts one more, up to 15.
constexpr std::uint8_t ShiftedPoints(std::uint8_t points) {
    int low = points & 15;
    int high = points >> 4;
    if (low > 0 && low < 15) ++low;
    if (high > 0 && high < 15) ++high;
    return static_cast<std::uint8_t>(high << 4 | low);
}
// The counters after a point is marked: the low counter starts, or the high one when the low runs already.
constexpr std::uint8_t MarkedPoints(std::uint8_t points) {
    return (points & 15) == 0 ? static_cast<std::uint8_t>(points | 1)
                              : static_cast<std::uint8_t>((points & 15) | 0x10);
}

// Whether all twelve digits of r are "0" (IsZero), read as a word and a half-word.
inline bool ZeroDigits(const Register& r) {
    constexpr std::uint64_t kZeros = 0x3030303030303030;
    std::uint64_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, r.mantissa.data(), sizeof head);
    std::memcpy(&tail, r.mantissa.data() + sizeof head, sizeof tail);
    return head == kZeros && tail == static_cast<std::uint32_t>(kZeros);
}

// A fraction slot set to its two blanks in place (it is two characters already nearly always).
inline void BlankSlot(std::string& slot) {
    if (slot.size() != 2) slot.resize(2);
    slot[0] = ' ';
    slot[1] = ' ';
}
// A fraction slot set to two characters in place.
inline void SetSlot(std::string& slot, char first, char second) {
    if (slot.size() != 2) slot.resize(2);
    slot[0] = first;
    slot[1] = second;
}

// A text copied into to; one of five characters (a label nearly always) in place, without a library call.
inline void CopyLabel(std::string& to, std::string_view from) {
    if (from.size() != kLabelWidth) {
        to.assign(from);
        return;
    }
    if (to.size() != kLabelWidth) to.resize(kLabelWidth);
    std::memcpy(to.data(), from.data(), kLabelWidth);
}

// The label text as the five characters of the label field (a shorter word is padded with spaces).
std::string LabelText(std::string_view text);
void AssignLabelText(std::string& label, std::string_view text);  // LabelText into label's own buffer
bool IsBlank(std::string_view text);

// A record in the fixed form: the units digit at position 77 - decimal (a value below 1 at decimal 76).
void FixedFormOf(Register& r);

// Number formatting of eRegX when no number is being keyed in; may set the message "  OFLO  ".
void FormatX(Calc& c);
// The entry register laid out as it is being keyed in, into eRegX.
void FormatEntry(Calc& c);
// eRegX laid out with n decimals (-1 floating): positions 5..12 become the eight display characters and
// decimal AND 15 is one more than the decimals shown. Large-number mode moves two decimals into the fraction.
void Layout(Calc& c, int n, bool largeNumber);

// Fractional inch or feet-inch form of eRegX (held in inches). Returns true when the value was marked decimal
// feet instead and is to be formatted as a number.
bool FormatFraction(Calc& c);
// Degrees-minutes-seconds form of eRegX; false (X unchanged) when it is 10000 degrees or more.
bool FormatDms(Calc& c);

// Field 2 into out, filling the slots first when no writer has set them for this key.
void BuildFractionField(Calc& c, std::string& out);

}  // namespace torvane::display
