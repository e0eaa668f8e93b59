#include "numeric/digits.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "numeric/mantissa.h"
#include "numeric/value.h"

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

void LongDivide(const Register& x, const Register& y, Register& quotient, int& divisorShift) {
    Value q = Value::Of(quotient);
    value::LongDivide(mantissa::Read(x), mantissa::Read(y), q, divisorShift);
    mantissa::Write(quotient, q.m);
    quotient.decimal = q.decimal;
    quotient.flags = q.flags;
}

}  // namespace torvane::digits
