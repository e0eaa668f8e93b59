// A fixed-point decimal with fifteen places, so that a limit rounded to a printed digit is
// decided by decimal digits, never by a binary fraction near a tie.
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace torvane {

class ExactDecimal {
  public:
    static constexpr int kPlaces = 15;

    constexpr ExactDecimal() = default;

    // Exact for a decimal text with at most kPlaces places ("0.64951905", "-2", "1.5").
    static ExactDecimal Parse(std::string_view text);
    static ExactDecimal FromInteger(long long value);
    // The nearest value with kPlaces places; for results of roots and powers.
    static ExactDecimal FromReal(long double value);
    // A table value stored as a double, taken as the decimal of `places` places that it stands for.
    static ExactDecimal FromTableDouble(double value, int places);

    long double ToReal() const;

    ExactDecimal operator+(ExactDecimal other) const { return FromUnits(units_ + other.units_); }
    ExactDecimal operator-(ExactDecimal other) const { return FromUnits(units_ - other.units_); }
    ExactDecimal operator-() const { return FromUnits(-units_); }
    // Products and quotients are rounded to kPlaces places, a final 5 to even.
    ExactDecimal operator*(ExactDecimal other) const;
    ExactDecimal operator/(ExactDecimal other) const;

    // Rounded to `places` places (0..kPlaces): a final 5 to even, as the thread standards round.
    ExactDecimal RoundHalfEven(int places) const;
    // Rounded to `places` places, a final 5 away from zero.
    ExactDecimal RoundHalfUp(int places) const;

    // Fixed text with `places` places after the point, rounded half to even: "0.2489", "-0.032", "10".
    std::string Text(int places) const;

    bool IsZero() const { return units_ == 0; }
    bool IsNegative() const { return units_ < 0; }

    std::strong_ordering operator<=>(const ExactDecimal& other) const { return units_ <=> other.units_; }
    bool operator==(const ExactDecimal& other) const { return units_ == other.units_; }

  private:
    __extension__ using Units = __int128;

    static ExactDecimal FromUnits(Units units) {
        ExactDecimal d;
        d.units_ = units;
        return d;
    }
    static Units Divide(Units numerator, Units denominator, bool halfEven);

    Units units_ = 0;  // value x 10^kPlaces
};

}  // namespace torvane
