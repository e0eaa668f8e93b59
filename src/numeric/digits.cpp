#include "numeric/digits.h"

#include <algorithm>
#include <array>

namespace torvane::digits {

namespace {

std::string_view StripLeadingZeros(std::string_view s) {
    const auto first = s.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

}  // namespace

std::string_view Text(const Register& r) {
    return {r.mantissa.data(), r.mantissa.size()};
}

bool AllZero(const Register& r) {
    return std::all_of(r.mantissa.begin(), r.mantissa.end(), [](char ch) { return ch == '0'; });
}

bool SignSet(const Register& r) {
    return (r.flags & kSignBit) != 0;
}

void WriteSign(Register& r, bool negative) {
    r.flags = negative ? static_cast<std::uint8_t>(r.flags | kSignBit)
                       : static_cast<std::uint8_t>(r.flags & ~kSignBit);
}

bool ZeroForm(Register& r) {
    if (!AllZero(r)) return false;
    r.decimal = kOneDigitDecimal;  // the zero form
    WriteSign(r, false);
    return true;
}

void ShiftLeft(Register& r, char fill) {
    std::rotate(r.mantissa.begin(), r.mantissa.begin() + 1, r.mantissa.end());
    r.mantissa.back() = fill;
    r.decimal = static_cast<std::uint8_t>(r.decimal + 1);
}

bool ShiftRight(Register& r, char fill) {
    r.decimal = static_cast<std::uint8_t>(r.decimal - 1);
    std::rotate(r.mantissa.rbegin(), r.mantissa.rbegin() + 1, r.mantissa.rend());
    r.mantissa.front() = fill;
    return ZeroForm(r);
}

void Normalise(Register& r) {
    if (ZeroForm(r)) return;
    while (r.mantissa.front() == '0' && r.decimal < kNormaliseLimit) ShiftLeft(r);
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

int Compare(std::string_view a, std::string_view b) {
    a = StripLeadingZeros(a);
    b = StripLeadingZeros(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string Add(std::string_view a, std::string_view b) {
    const std::size_t n = std::max(a.size(), b.size());
    std::string out(n, '0');
    int carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int s = da + db + carry;
        out[n - 1 - i] = static_cast<char>('0' + s % 10);
        carry = s / 10;
    }
    if (carry != 0) out.insert(out.begin(), '1');
    return out;
}

bool Subtract(std::string_view a, std::string_view b, std::string& out) {
    const std::size_t n = std::max(a.size(), b.size());
    out.assign(n, '0');
    int borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        int d = da - db - borrow;
        borrow = d < 0 ? 1 : 0;
        if (d < 0) d += 10;
        out[n - 1 - i] = static_cast<char>('0' + d);
    }
    return borrow == 0;
}

std::string MultiplyMantissas(std::string_view x, std::string_view y) {
    // Fixed digit arrays, most significant first, so that the repeated additions allocate nothing.
    std::array<int, 2 * kDigits> product{};
    std::array<int, kDigits + 1> xs{};
    for (int i = 0; i < kDigits; ++i)
        xs[static_cast<std::size_t>(i + 1)] = x[static_cast<std::size_t>(i)] - '0';
    for (int k = kDigits; k >= 1; --k) {
        const int d = y[static_cast<std::size_t>(k - 1)] - '0';
        // The partial product: x added d times to zero.
        std::array<int, kDigits + 1> partial{};
        for (int rep = 0; rep < d; ++rep) {
            int carry = 0;
            for (int i = kDigits; i >= 0; --i) {
                const auto at = static_cast<std::size_t>(i);
                const int sum = partial[at] + xs[at] + carry;
                partial[at] = sum % 10;
                carry = sum / 10;
            }
        }
        // Added into the product with 12 - k zeros after it.
        const int last = 2 * kDigits - 1 - (kDigits - k);
        int carry = 0;
        for (int i = kDigits; i >= 0; --i) {
            const auto at = static_cast<std::size_t>(last - (kDigits - i));
            const int sum = product[at] + partial[static_cast<std::size_t>(i)] + carry;
            product[at] = sum % 10;
            carry = sum / 10;
        }
        for (int at = last - kDigits - 1; carry != 0 && at >= 0; --at) {
            const int sum = product[static_cast<std::size_t>(at)] + carry;
            product[static_cast<std::size_t>(at)] = sum % 10;
            carry = sum / 10;
        }
    }
    // The text grows from 23 to 24 digits only on a carry into the front, as the string sums did.
    const int length = product[0] != 0 ? 2 * kDigits : 2 * kDigits - 1;
    std::string out(static_cast<std::size_t>(length), '0');
    for (int i = 0; i < length; ++i) {
        out[static_cast<std::size_t>(i)] =
            static_cast<char>('0' + product[static_cast<std::size_t>(2 * kDigits - length + i)]);
    }
    return out;
}

void LongDivide(const Register& x, const Register& y, Register& quotient, int& divisorShift) {
    // A divisor that normalisation left with leading zeros is moved left here, so that every quotient
    // digit stays a single digit. Divisor and remainder are thirteen-digit arrays (most significant first):
    // the remainder stays below ten times the divisor.
    const std::string_view ySignificant = StripLeadingZeros(Text(y));
    divisorShift = static_cast<int>(kDigits - ySignificant.size());
    std::array<int, kDigits + 1> divisor{};
    for (std::size_t i = 0; i < ySignificant.size(); ++i) divisor[i + 1] = ySignificant[i] - '0';
    std::array<int, kDigits + 1> remainder{};
    const std::string_view xText = Text(x);
    for (std::size_t i = 0; i < xText.size(); ++i) remainder[i + 1] = xText[i] - '0';

    int decimal = quotient.decimal;
    int produced = 0;
    int skipped = 0;
    while (produced < kDigits) {
        int q = 0;
        while (!std::lexicographical_compare(remainder.begin(), remainder.end(), divisor.begin(),
                                             divisor.end())) {
            int borrow = 0;
            for (int i = kDigits; i >= 0; --i) {
                const auto at = static_cast<std::size_t>(i);
                int d = remainder[at] - divisor[at] - borrow;
                borrow = d < 0 ? 1 : 0;
                remainder[at] = d < 0 ? d + 10 : d;
            }
            ++q;
        }
        // Remainder times ten: below the divisor, its first digit is 0.
        std::rotate(remainder.begin(), remainder.begin() + 1, remainder.end());
        remainder.back() = 0;
        if (produced == 0 && q == 0 && skipped <= kDigits) {
            // A leading zero digit does not count: the quotient gains a decimal place instead.
            ++decimal;
            ++skipped;
            continue;
        }
        std::rotate(quotient.mantissa.begin(), quotient.mantissa.begin() + 1, quotient.mantissa.end());
        quotient.mantissa.back() = static_cast<char>('0' + q);
        ++produced;
    }
    // The quotient only grows smaller here: the position can only rise.
    (void)StoreDecimal(quotient, decimal);
}

}  // namespace torvane::digits
