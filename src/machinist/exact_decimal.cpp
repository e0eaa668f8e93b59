#include "machinist/exact_decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace torvane {

namespace {

__extension__ using Wide = __int128;
__extension__ using UnsignedWide = unsigned __int128;

constexpr Wide kLargestWide = static_cast<Wide>(~UnsignedWide{0} >> 1);

// 10^0 .. 10^38 (every power below 2^127), looked up rather than multiplied out each time.
constexpr std::array<Wide, 39> kPowers10 = [] {
    std::array<Wide, 39> powers{};
    powers[0] = 1;
    for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
    return powers;
}();

constexpr Wide Power10(int n) {
    if (n >= 0 && n < static_cast<int>(kPowers10.size())) return kPowers10[static_cast<std::size_t>(n)];
    Wide p = 1;
    for (int i = 0; i < n; ++i) {
        if (__builtin_mul_overflow(p, 10, &p)) throw ExactDecimal::OutOfRange();
    }
    return p;
}

constexpr Wide kOne = Power10(ExactDecimal::kPlaces);

// Every 64-bit integer and every value FromDigits reads are within range, with no check needed.
static_assert(Wide{9'223'372'036'854'775'807LL} < kLargestWide / kOne);
static_assert(Power10(ExactDecimal::kPlaces + ExactDecimal::kMaxExponent) < kLargestWide);

// 2^127: a long double of at least this magnitude has no 128-bit integer.
constexpr long double kWideLimit = 0x1p127L;

constexpr UnsignedWide Magnitude(Wide value) {
    return value < 0 ? UnsignedWide{0} - static_cast<UnsignedWide>(value) : static_cast<UnsignedWide>(value);
}

// The magnitude with its sign, or OutOfRange beyond the signed 128 bits.
constexpr Wide WithSign(UnsignedWide magnitude, bool negative) {
    const UnsignedWide largest = static_cast<UnsignedWide>(kLargestWide) + (negative ? 1 : 0);
    if (magnitude > largest) throw ExactDecimal::OutOfRange();
    return negative ? static_cast<Wide>(UnsignedWide{0} - magnitude) : static_cast<Wide>(magnitude);
}

}  // namespace

ExactDecimal::Units ExactDecimal::Divide(Units numerator, Units denominator, bool halfEven) {
    if (denominator == 0) throw std::domain_error("ExactDecimal: division by zero");
    const bool negative = (numerator < 0) != (denominator < 0);
    // On the magnitudes without sign, so that neither the most negative count nor twice a remainder
    // overflows.
    const UnsignedWide n = Magnitude(numerator);
    const UnsignedWide d = Magnitude(denominator);
    UnsignedWide q;
    UnsignedWide twiceRest;
    constexpr UnsignedWide kNarrow = UnsignedWide{1} << 62;
    if (n < kNarrow && d < kNarrow) {
        // Both within 64 bits (every size, pitch and limit): the machine's own division, not the wide one.
        const auto n64 = static_cast<std::uint64_t>(n);
        const auto d64 = static_cast<std::uint64_t>(d);
        q = n64 / d64;
        twiceRest = (n64 % d64) * 2;
    } else {
        q = n / d;
        twiceRest = (n - q * d) * 2;  // the remainder without a second wide division
    }
    if (twiceRest > d || (twiceRest == d && (!halfEven || q % 2 != 0))) ++q;
    return WithSign(q, negative);
}

ExactDecimal ExactDecimal::FromDigits(std::string_view digits, int exponent, bool negative) {
    std::size_t zeros = 0;
    while (zeros < digits.size() && digits[zeros] == '0') ++zeros;
    if (zeros == digits.size()) return ExactDecimal();
    digits.remove_prefix(zeros);
    exponent -= static_cast<int>(zeros);
    exponent = std::min(exponent, kMaxExponent);
    // Only the digits down to the last place count: the rest are cut. At most kPlaces + kMaxExponent digits
    // are read, so the units stay below 10^22.
    const int kept = kPlaces + exponent;
    if (kept <= 0) return ExactDecimal();
    if (digits.size() > static_cast<std::size_t>(kept))
        digits = digits.substr(0, static_cast<std::size_t>(kept));
    Units units = 0;
    if (digits.size() <= 18) {
        // A register's digits fit 64 bits: read there, not in the wide type.
        std::uint64_t narrow = 0;
        for (const char ch : digits) narrow = narrow * 10 + static_cast<std::uint64_t>(ch - '0');
        units = static_cast<Units>(narrow);
    } else {
        for (const char ch : digits) units = units * 10 + (ch - '0');
    }
    units *= Power10(kept - static_cast<int>(digits.size()));
    return FromUnits(negative ? -units : units);
}

ExactDecimal ExactDecimal::FromInteger(long long value) {
    return FromUnits(Units{value} * kOne);
}

ExactDecimal ExactDecimal::FromReal(long double value) {
    // Whole part and fraction apart, so that the scaled fraction stays within the long double's digits.
    // Values within 64 bits (every size, pitch and limit) are cut and rounded by integer conversion, which
    // gives what std::trunc and std::round give without their cost; larger ones take those.
    if (!(std::fabs(value) < 9e18L)) {
        if (!(std::fabs(value) < kWideLimit)) throw OutOfRange();  // also not a number
        const long double whole = std::trunc(value);
        const long double fraction = std::round((value - whole) * 1e15L);
        return FromUnits(Add(Multiply(static_cast<Units>(whole), kOne), static_cast<long long>(fraction)));
    }
    const auto whole = static_cast<long long>(value);  // toward zero
    const long double scaled = (value - static_cast<long double>(whole)) * 1e15L;
    auto fraction = static_cast<long long>(scaled);
    // Half away from zero, as std::round: the part cut off is exact in a long double.
    const long double cut = scaled - static_cast<long double>(fraction);
    if (cut >= 0.5L) ++fraction;
    if (cut <= -0.5L) --fraction;
    return FromUnits(Units{whole} * kOne + fraction);
}

ExactDecimal ExactDecimal::FromTableDouble(double value, int places) {
    // 10^0 .. 10^kPlaces, each exact in a long double.
    static constexpr std::array<long double, kPlaces + 1> kScales = {
        1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L};
    const long double scale = places >= 0 && places <= kPlaces ? kScales[static_cast<std::size_t>(places)]
                                                               : std::pow(10.0L, places);
    const long double scaled = std::round(static_cast<long double>(value) * scale);
    if (!(std::fabs(scaled) < kWideLimit)) throw OutOfRange();
    return FromUnits(Multiply(static_cast<Units>(scaled), Power10(kPlaces - places)));
}

long double ExactDecimal::ToReal() const {
    const Units whole = units_ / kOne;
    const Units fraction = units_ % kOne;
    return static_cast<long double>(whole) + static_cast<long double>(fraction) / 1e15L;
}

ExactDecimal ExactDecimal::operator*(ExactDecimal other) const {
    return FromUnits(Divide(Multiply(units_, other.units_), kOne, true));
}

ExactDecimal ExactDecimal::operator/(ExactDecimal other) const {
    return FromUnits(Divide(Multiply(units_, kOne), other.units_, true));
}

ExactDecimal ExactDecimal::RoundHalfEven(int places) const {
    const Units step = Power10(kPlaces - places);
    return FromUnits(Multiply(Divide(units_, step, true), step));
}

ExactDecimal ExactDecimal::RoundHalfUp(int places) const {
    const Units step = Power10(kPlaces - places);
    return FromUnits(Multiply(Divide(units_, step, false), step));
}

ExactDecimal::Leading ExactDecimal::LeadingDigits() const {
    __extension__ using Unsigned = unsigned __int128;
    // 10^0 .. 10^38, every power below 2^128.
    static constexpr std::array<Unsigned, 39> kPowers = [] {
        std::array<Unsigned, 39> powers{};
        Unsigned p = 1;
        for (auto& power : powers) {
            power = p;
            p *= 10;
        }
        return powers;
    }();
    const Unsigned magnitude = units_ < 0 ? -static_cast<Unsigned>(units_) : static_cast<Unsigned>(units_);
    if (magnitude == 0) return {0, 0};
    // The bit length times log10(2) (1233 / 4096) is the digit count or one below it.
    const auto high = static_cast<std::uint64_t>(magnitude >> 64);
    const int bits = high != 0 ? 128 - std::countl_zero(high)
                               : 64 - std::countl_zero(static_cast<std::uint64_t>(magnitude));
    const int guess = (bits * 1233) >> 12;
    const int length = guess + (magnitude >= kPowers[static_cast<std::size_t>(guess)] ? 1 : 0);
    constexpr int kTwelve = 12;
    const auto scale = kPowers[static_cast<std::size_t>(std::abs(length - kTwelve))];
    std::uint64_t twelve = 0;
    if (length <= kTwelve) {
        twelve = static_cast<std::uint64_t>(magnitude * scale);
    } else if (magnitude <= UINT64_MAX) {
        twelve = static_cast<std::uint64_t>(magnitude) / static_cast<std::uint64_t>(scale);
    } else {
        twelve = static_cast<std::uint64_t>(magnitude / scale);
    }
    return {twelve, length - kPlaces};
}

std::string ExactDecimal::Text(int places) const {
    const Units rounded = places == kPlaces ? units_ : Divide(units_, Power10(kPlaces - places), true);
    __extension__ using Unsigned = unsigned __int128;
    Unsigned magnitude = rounded < 0 ? -static_cast<Unsigned>(rounded) : static_cast<Unsigned>(rounded);
    // The digits from the last, written backwards into a buffer (a 128-bit value has at most 39): 19 at a
    // time with one wide division, each group in 64-bit arithmetic.
    constexpr std::uint64_t kGroup = 10'000'000'000'000'000'000ULL;
    std::array<char, 40> buffer{};
    std::size_t first = buffer.size();
    while (magnitude >= kGroup) {
        std::uint64_t group = static_cast<std::uint64_t>(magnitude % kGroup);
        magnitude /= kGroup;
        for (int i = 0; i < 19; ++i, group /= 10) buffer[--first] = static_cast<char>('0' + group % 10);
    }
    auto rest = static_cast<std::uint64_t>(magnitude);
    do {
        buffer[--first] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    const auto digitCount = static_cast<int>(buffer.size() - first);
    const int leadingZeros = places >= digitCount ? places + 1 - digitCount : 0;  // "0.032" for 32 at 3
    std::string text;
    text.reserve(static_cast<std::size_t>(digitCount + leadingZeros + 2));
    if (rounded < 0) text.push_back('-');
    text.append(static_cast<std::size_t>(leadingZeros), '0');
    text.append(buffer.data() + first, static_cast<std::size_t>(digitCount));
    if (places > 0) text.insert(text.size() - static_cast<std::size_t>(places), 1, '.');
    return text;
}

}  // namespace torvane
