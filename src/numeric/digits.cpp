#include "numeric/digits.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "numeric/mantissa.h"

namespace torvane::digits {

void ShiftLeft(Register& r, char fill) {
    std::memmove(r.mantissa.data(), r.mantissa.data() + 1, kDigits - 1);
    r.mantissa.back() = fill;
    r.decimal = static_cast<std::uint8_t>(r.decimal + 1);
}

bool ShiftRight(Register& r, char fill) {
    r.decimal = static_cast<std::uint8_t>(r.decimal - 1);
    std::memmove(r.mantissa.data() + 1, r.mantissa.data(), kDigits - 1);
    r.mantissa.front() = fill;
    // Only a "0" shifted in can leave twelve zeros (the display shifts in spaces).
    return fill == '0' && ZeroForm(r);
}

void Normalise(Register& r) {
    if (ZeroForm(r) || r.decimal >= kNormaliseLimit) return;
    // Every leading zero goes in one move, as far as the limit allows.
    const auto zeros = static_cast<int>(
        std::find_if(r.mantissa.begin(), r.mantissa.end(), [](char ch) { return ch != '0'; }) -
        r.mantissa.begin());
    const int shift = std::min(zeros, kNormaliseLimit - r.decimal);
    if (shift == 0) return;
    std::copy(r.mantissa.begin() + shift, r.mantissa.end(), r.mantissa.begin());
    std::fill(r.mantissa.end() - shift, r.mantissa.end(), '0');
    r.decimal = static_cast<std::uint8_t>(r.decimal + shift);
}

int CompareMagnitude(Register& x, Register& y) {
    if (ZeroForm(y)) {
        y.decimal = x.decimal;
        return AllZero(x) ? 0 : 1;
    }
    if (ZeroForm(x)) {
        x.decimal = y.decimal;
        return -1;
    }
    Normalise(x);
    Normalise(y);
    if (x.decimal != y.decimal) return x.decimal < y.decimal ? 1 : -1;
    const int order = Text(x).compare(Text(y));
    return order > 0 ? 1 : (order < 0 ? -1 : 0);
}

bool StoreDecimal(Register& r, int decimal) {
    if (decimal < 0) return false;
    if (decimal > kDecimalLimit) {
        r.mantissa.fill('0');
        ZeroForm(r);
    } else {
        r.decimal = static_cast<std::uint8_t>(decimal);
    }
    return true;
}

Product MultiplyMantissas(std::uint64_t x, std::uint64_t y) {
    // y split into six-digit halves keeps every partial product below 10^18, inside 64 bits:
    // x * y = a * 10^6 + b = (a div 10^6) * 10^12 + c with c = (a mod 10^6) * 10^6 + b.
    constexpr std::uint64_t kHalf = mantissa::kPowerOfTen[kDigits / 2];
    const std::uint64_t a = x * (y / kHalf);
    const std::uint64_t b = x * (y % kHalf);
    const std::uint64_t c = (a % kHalf) * kHalf + b;
    const std::uint64_t high = a / kHalf + c / mantissa::kLimit;  // the product's digits above 10^12
    const std::uint64_t low = c % mantissa::kLimit;
    if (high >= mantissa::kPowerOfTen[kDigits - 1]) return {high, 2 * kDigits};
    return {high * 10 + low / mantissa::kPowerOfTen[kDigits - 1], 2 * kDigits - 1};
}

void LongDivide(const Register& x, const Register& y, Register& quotient, int& divisorShift) {
    // The divisor is y's digits moved left until the first is not zero; the remainder stays below ten
    // times the divisor, so every quotient digit is a single digit, as in the repeated subtraction.
    const std::uint64_t yDigits = mantissa::Read(y);
    divisorShift = kDigits - mantissa::Length(yDigits);
    const std::uint64_t divisor = yDigits * mantissa::kPowerOfTen[static_cast<std::size_t>(divisorShift)];
    std::uint64_t remainder = mantissa::Read(x);

    // A leading zero quotient digit does not count: the quotient gains a decimal place instead.
    int decimal = quotient.decimal;
    for (int skipped = 0; remainder < divisor && skipped <= kDigits; ++skipped) {
        remainder *= 10;
        ++decimal;
    }
    // The twelve digits in three runs (1, 6 and 5 digits), each remainder times its power of ten staying
    // below 10^18.
    const std::uint64_t first = remainder / divisor;
    remainder = remainder % divisor * mantissa::kPowerOfTen[6];
    const std::uint64_t middle = remainder / divisor;
    remainder = remainder % divisor * mantissa::kPowerOfTen[5];
    const std::uint64_t last = remainder / divisor;
    mantissa::Write(quotient, (first * mantissa::kPowerOfTen[6] + middle) * mantissa::kPowerOfTen[5] + last);
    // The quotient only grows smaller here: the position can only rise.
    (void)StoreDecimal(quotient, decimal);
}

}  // namespace torvane::digits
