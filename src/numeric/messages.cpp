// Writers of the display: the main-field message with its point counters, numbers shifted into it, the
// pending label and the fraction field slots.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "numeric/arithmetic.h"
#include "numeric/display.h"
#include "numeric/display_format.h"
#include "numeric/primitives.h"

namespace torvane {

namespace {

constexpr int kMessageDigits = 8;
constexpr int kLabelDigits = 5;

// A byte value as a register record in the fixed form.
Register SmallNumberRecord(int n) {
    n = std::clamp(n, 0, 255);
    Register r;
    r.mantissa[0] = static_cast<char>('0' + n / 100);
    r.mantissa[1] = static_cast<char>('0' + n / 10 % 10);
    r.mantissa[2] = static_cast<char>('0' + n % 10);
    r.decimal = 74;
    display::FixedFormOf(r);
    return r;
}

int CountDigits(const Register& fixed) {
    int last = 0;
    for (int position = 1; position <= kMessageDigits; ++position) {
        const char ch = fixed.mantissa[static_cast<std::size_t>(position - 1)];
        if (ch >= '1' && ch <= '9') last = position;
    }
    return std::max(last, kPointFirst - fixed.decimal);
}

void WriteRecord(Calc& c, int minDigits, const Register& fixed) {
    const int count = std::min(std::max(CountDigits(fixed), minDigits), kMessageDigits);
    const int units = kPointFirst - fixed.decimal;
    for (int position = 1; position <= count; ++position) {
        ShiftIntoMessage(c, fixed.mantissa[static_cast<std::size_t>(position - 1)]);
        if (position == units && !(units == count && minDigits == 0)) MarkPoint(c);
    }
}

// The integer digits of a fixed-form record, the last five of them.
void WriteIntegerRecord(Calc& c, const Register& fixed) {
    const int integerDigits = std::clamp(kPointFirst - fixed.decimal, 1, kDigits);
    for (int position = std::max(1, integerDigits - kLabelDigits + 1); position <= integerDigits;
         ++position) {
        ShiftIntoLabel(c, fixed.mantissa[static_cast<std::size_t>(position - 1)]);
    }
}

}  // namespace

void SetMessage(Calc& c, std::string_view text) {
    c.gtMessage.text.assign(text);
    c.gtMessage.length = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 255));
    c.gtMessage.points = 0;
}

void ClearMessage(Calc& c) {
    if (c.gtMessage.text.size() != kMessageDigits) c.gtMessage.text.resize(kMessageDigits);
    std::memset(c.gtMessage.text.data(), ' ', kMessageDigits);
    c.gtMessage.length = 0;
    c.gtMessage.kind = 0;
    c.gtMessage.points = 0;
}

void ShiftIntoMessage(Calc& c, char ch) {
    DisplayMessage& message = c.gtMessage;
    std::string& text = message.text;
    if (text.size() == kMessageDigits) {
        // The usual eight characters, shifted as one 64-bit word: one load and one store at the same place,
        // which the next shift reads back at once (byte copies at other offsets stall on each other).
        static_assert(kMessageDigits == sizeof(std::uint64_t));
        std::uint64_t word = 0;
        std::memcpy(&word, text.data(), sizeof word);
        const auto appended = static_cast<std::uint64_t>(static_cast<unsigned char>(ch));
        if constexpr (std::endian::native == std::endian::little) {
            word = word >> 8 | appended << 56;
        } else {
            word = word << 8 | appended;
        }
        std::memcpy(text.data(), &word, sizeof word);
    } else if (text.empty()) {
        text.push_back(ch);
    } else {
        // First character dropped, ch appended: the same length, moved in place.
        std::memmove(text.data(), text.data() + 1, text.size() - 1);
        text.back() = ch;
    }
    if (message.length < 255) ++message.length;
    message.points = display::ShiftedPoints(message.points);
}

void MarkPoint(Calc& c) {
    c.gtMessage.points = display::MarkedPoints(c.gtMessage.points);
}

int DigitCount(const Calc& c, int r) {
    Register fixed = c.reg(r);
    display::FixedFormOf(fixed);
    return CountDigits(fixed);
}

void WriteNumber(Calc& c, int minDigits, int r) {
    Register fixed = c.reg(r);
    display::FixedFormOf(fixed);
    WriteRecord(c, minDigits, fixed);
}

void WriteSmallNumber(Calc& c, int n) {
    WriteRecord(c, 0, SmallNumberRecord(n));
}

void WriteX(Calc& c) {
    int minDigits = std::min(DigitCount(c, eRegX), kMessageDigits);
    if (c.gbEntering && c.gbEntryHasPoint) {
        // Zeros typed after the point stay on the display (2.50 keyed shows 2.50).
        const Register& entry = c.reg(eRegEntry);
        const int typedDecimals = std::max((entry.decimal & 15) - 1, 0);
        int zeros = 0;
        while (zeros < typedDecimals && entry.mantissa[static_cast<std::size_t>(kDigits - 1 - zeros)] == '0')
            ++zeros;
        minDigits += zeros;
    }
    WriteNumber(c, minDigits, eRegX);
}

void ShiftIntoLabel(Calc& c, char ch) {
    // The pending label cut or padded to five characters, the first dropped and ch appended.
    std::string& label = c.gsLabelPending;
    label.resize(display::kLabelWidth, ' ');
    label.erase(0, 1);
    label.push_back(ch);
}

void WriteIntegerToLabel(Calc& c, int r) {
    Register fixed = c.reg(r);
    display::FixedFormOf(fixed);
    WriteIntegerRecord(c, fixed);
}

void WriteSmallNumberToLabel(Calc& c, int n) {
    WriteIntegerRecord(c, SmallNumberRecord(n));
}

void SetFractionText(Calc& c, std::string_view text) {
    std::string& slot = c.gtFraction.slot[0];
    slot.assign(text.substr(0, std::min<std::size_t>(text.size(), 2)));
    slot.resize(2, ' ');
    c.gtFraction.flags = kFractionShowNumerator;
}

void PutFractionDigits(Calc& c, int slot, int r) {
    const Register savedX = c.reg(eRegX);
    Copy(c, eRegX, r);
    const int value = ToSmallInteger(c);
    c.reg(eRegX) = savedX;
    const char tens = value >= 10 ? static_cast<char>('0' + value / 10) : ' ';
    c.gtFraction.slot[static_cast<std::size_t>(std::clamp(slot, 0, 3))] =
        std::string{tens, static_cast<char>('0' + value % 10)};
}

void SetFractionFlags(Calc& c, std::uint8_t flags) {
    c.gtFraction.flags = flags;
}

void SixtyFourths(Calc& c) {
    const Register savedX = c.reg(eRegX);
    const Register savedY = c.reg(eRegY);
    // Y - X with the units of both.
    c.reg(eRegX) = savedY;
    c.reg(eRegY) = savedX;
    Operate(c, kOpSubtract);
    const Register difference = c.reg(eRegX);
    IntegerPart(c);
    Copy(c, eRegY, eRegX);
    c.reg(eRegX) = difference;
    Subtract(c);
    // Half a 64th with the value's sign, then whole 64ths.
    ParseText(c, eRegY, "0.0078125");
    AddSigned(c);
    LoadSmall(c, eRegY, 64);
    Multiply(c);
    int numerator = ToSmallInteger(c);
    int denominator = 64;
    while (numerator % 2 == 0 && denominator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
    c.gbyFractionNumerator = static_cast<std::uint8_t>(numerator);
    c.gbyFractionDenominator = static_cast<std::uint8_t>(denominator);
    c.reg(eRegX) = savedX;
    c.reg(eRegY) = savedY;
}

}  // namespace torvane
