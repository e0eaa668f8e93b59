// A fixed-point decimal with fifteen places, so that a limit rounded to a printed digit is
// decided by decimal digits, never by a binary fraction near a tie.
#pragma once

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace torvane {

class ExactDecimal {
  public:
    static constexpr int kPlaces = 15;
    static constexpr int kMaxExponent = 7;  // beyond every size and pitch the keys accept

    // A value, or a product or quotient on its way, beyond what the 128-bit count of units holds: about
    // 1.7e23, and operands of a product or a dividend whose values multiply to more than about 1.7e8.
    class OutOfRange : public std::overflow_error {
      public:
        OutOfRange() : std::overflow_error("ExactDecimal: out of range") {}
    };

    constexpr ExactDecimal() = default;
    // A decimal written in the source ("0.64951905"), read when the program is compiled.
    consteval ExactDecimal(const char* text) : units_(Parse(text).units_) {}

    // Exact for a decimal text with at most kPlaces places ("0.64951905", "-2", "1.5").
    static constexpr ExactDecimal Parse(std::string_view text);
    // The value of `digits` (characters '0'..'9') read as 0.digits x 10^exponent, cut (not rounded) to
    // kPlaces places. An exponent above kMaxExponent counts as kMaxExponent: the value stays below 10^7.
    static ExactDecimal FromDigits(std::string_view digits, int exponent, bool negative);
    static ExactDecimal FromInteger(long long value);
    // The nearest value with kPlaces places; for results of roots and powers. Not a number is OutOfRange.
    static ExactDecimal FromReal(long double value);
    // A table value stored as a double, taken as the decimal of `places` places that it stands for.
    static ExactDecimal FromTableDouble(double value, int places);

    long double ToReal() const;

    // Every operation throws OutOfRange rather than leave the range.
    constexpr ExactDecimal operator+(ExactDecimal other) const {
        return FromUnits(Add(units_, other.units_));
    }
    constexpr ExactDecimal operator-(ExactDecimal other) const {
        return FromUnits(Subtract(units_, other.units_));
    }
    constexpr ExactDecimal operator-() const { return FromUnits(Subtract(0, units_)); }
    // Products and quotients are rounded to kPlaces places, a final 5 to even.
    ExactDecimal operator*(ExactDecimal other) const;
    ExactDecimal operator/(ExactDecimal other) const;

    // Rounded to `places` places (0..kPlaces): a final 5 to even, as the thread standards round.
    ExactDecimal RoundHalfEven(int places) const;
    // Rounded to `places` places, a final 5 away from zero.
    ExactDecimal RoundHalfUp(int places) const;

    // Fixed text with `places` places after the point, rounded half to even: "0.2489", "-0.032", "10".
    std::string Text(int places) const;

    // The first twelve significant digits of the magnitude, cut, as a twelve-digit integer (zeros after
    // the last digit), and how many of the value's digits stand before the point (0 or less below 1).
    // Zero gives no digits.
    struct Leading {
        std::uint64_t twelve;
        int integerDigits;
    };
    Leading LeadingDigits() const;

    constexpr bool IsZero() const { return units_ == 0; }
    constexpr bool IsNegative() const { return units_ < 0; }

    constexpr std::strong_ordering operator<=>(const ExactDecimal& other) const {
        return units_ <=> other.units_;
    }
    constexpr bool operator==(const ExactDecimal& other) const { return units_ == other.units_; }

  private:
    __extension__ using Units = __int128;

    static constexpr ExactDecimal FromUnits(Units units) {
        ExactDecimal d;
        d.units_ = units;
        return d;
    }
    static constexpr Units Add(Units a, Units b) {
        Units sum = 0;
        if (__builtin_add_overflow(a, b, &sum)) throw OutOfRange();
        return sum;
    }
    static constexpr Units Subtract(Units a, Units b) {
        Units difference = 0;
        if (__builtin_sub_overflow(a, b, &difference)) throw OutOfRange();
        return difference;
    }
    static constexpr Units Multiply(Units a, Units b) {
        Units product = 0;
        if (__builtin_mul_overflow(a, b, &product)) throw OutOfRange();
        return product;
    }
    static Units Divide(Units numerator, Units denominator, bool halfEven);

    Units units_ = 0;  // value x 10^kPlaces
};

constexpr ExactDecimal ExactDecimal::Parse(std::string_view text) {
    Units units = 0;
    bool negative = false;
    int places = -1;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) throw std::invalid_argument("ExactDecimal: empty number");
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && places < 0) {
            places = 0;
        } else if (c >= '0' && c <= '9') {
            // Built with its sign, so that the most negative count is read too.
            units = Add(Multiply(units, 10), negative ? '0' - c : c - '0');
            if (places >= 0 && ++places > kPlaces)
                throw std::invalid_argument("ExactDecimal: too many places");
        } else {
            throw std::invalid_argument("ExactDecimal: not a decimal number");
        }
    }
    for (int scale = places < 0 ? 0 : places; scale < kPlaces; ++scale) units = Multiply(units, 10);
    return FromUnits(units);
}

// A decimal written in the source, read when the program is compiled: D("1.3") * pitch.
consteval ExactDecimal D(const char* text) {
    return ExactDecimal(text);
}

}  // namespace torvane
