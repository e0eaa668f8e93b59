#include "machinist/exact_decimal.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace torvane {

namespace {

__extension__ using Wide = __int128;

// 10^0 .. 10^kPlaces, looked up rather than multiplied out each time.
constexpr std::array<Wide, ExactDecimal::kPlaces + 1> kPowers10 = [] {
    std::array<Wide, ExactDecimal::kPlaces + 1> powers{};
    Wide p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

constexpr Wide Power10(int n) {
    if (n >= 0 && n <= ExactDecimal::kPlaces) return kPowers10[static_cast<std::size_t>(n)];
    Wide p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

constexpr Wide kOne = Power10(ExactDecimal::kPlaces);

}  // namespace

ExactDecimal::Units ExactDecimal::Divide(Units numerator, Units denominator, bool halfEven) {
    if (denominator == 0) throw std::domain_error("ExactDecimal: division by zero");
    const bool negative = (numerator < 0) != (denominator < 0);
    const Units n = numerator < 0 ? -numerator : numerator;
    const Units d = denominator < 0 ? -denominator : denominator;
    Units q = n / d;
    const Units twiceRest = (n % d) * 2;
    if (twiceRest > d || (twiceRest == d && (!halfEven || q % 2 != 0))) ++q;
    return negative ? -q : q;
}

ExactDecimal ExactDecimal::Parse(std::string_view text) {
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
            units = units * 10 + (c - '0');
            if (places >= 0 && ++places > kPlaces)
                throw std::invalid_argument("ExactDecimal: too many places");
        } else {
            throw std::invalid_argument("ExactDecimal: not a decimal number");
        }
    }
    units *= Power10(kPlaces - (places < 0 ? 0 : places));
    return FromUnits(negative ? -units : units);
}

ExactDecimal ExactDecimal::FromInteger(long long value) {
    return FromUnits(Units{value} * kOne);
}

ExactDecimal ExactDecimal::FromReal(long double value) {
    // Whole part and fraction apart, so that the scaled fraction stays within the long double's digits.
    const long double whole = std::trunc(value);
    const long double fraction = std::round((value - whole) * 1e15L);
    return FromUnits(static_cast<Units>(whole) * kOne + static_cast<Units>(fraction));
}

ExactDecimal ExactDecimal::FromTableDouble(double value, int places) {
    const long double scaled = std::round(static_cast<long double>(value) * std::pow(10.0L, places));
    return FromUnits(static_cast<Units>(scaled) * Power10(kPlaces - places));
}

long double ExactDecimal::ToReal() const {
    const Units whole = units_ / kOne;
    const Units fraction = units_ % kOne;
    return static_cast<long double>(whole) + static_cast<long double>(fraction) / 1e15L;
}

ExactDecimal ExactDecimal::operator*(ExactDecimal other) const {
    return FromUnits(Divide(units_ * other.units_, kOne, true));
}

ExactDecimal ExactDecimal::operator/(ExactDecimal other) const {
    return FromUnits(Divide(units_ * kOne, other.units_, true));
}

ExactDecimal ExactDecimal::RoundHalfEven(int places) const {
    const Units step = Power10(kPlaces - places);
    return FromUnits(Divide(units_, step, true) * step);
}

ExactDecimal ExactDecimal::RoundHalfUp(int places) const {
    const Units step = Power10(kPlaces - places);
    return FromUnits(Divide(units_, step, false) * step);
}

std::string ExactDecimal::Text(int places) const {
    const Units rounded = Divide(units_, Power10(kPlaces - places), true);
    Units magnitude = rounded < 0 ? -rounded : rounded;
    // The digits from the last, written backwards into a buffer (a 128-bit value has at most 39).
    std::array<char, 40> buffer{};
    std::size_t first = buffer.size();
    do {
        buffer[--first] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    std::string digits(buffer.data() + first, buffer.size() - first);
    if (places > 0) {
        if (static_cast<int>(digits.size()) <= places) digits.insert(0, places + 1 - digits.size(), '0');
        digits.insert(digits.size() - places, 1, '.');
    }
    return rounded < 0 ? "-" + digits : digits;
}

}  // namespace torvane
