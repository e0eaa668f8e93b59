// The four raw operations on X and Y, digit by digit, twelve digits kept and the rest cut off.
#include "numeric/arithmetic.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "numeric/digits.h"
#include "numeric/primitives.h"

namespace torvane {

namespace {

void Refresh(Calc& c) {
    UpdateDebugText(c, eRegX);
    UpdateDebugText(c, eRegY);
}

// The smaller operand is shifted right onto the larger one's decimal; the larger keeps all its digits.
void Align(Register& x, Register& y) {
    digits::ZeroForm(x);
    digits::ZeroForm(y);
    if (digits::CompareMagnitude(x, y) != -1) {
        while (y.decimal != x.decimal) {
            if (digits::ShiftRight(y)) break;
        }
    } else {
        while (x.decimal != y.decimal) {
            if (digits::ShiftRight(x)) {
                x.decimal = y.decimal;
                break;
            }
        }
    }
}

// A result whose magnitude reaches 10^77 does not fit a register: the math error, never a wrapped value.
void StoreResultDecimal(Calc& c, Register& x, int decimal) {
    if (!digits::StoreDecimal(x, decimal)) c.CalcError(kErrMath);
}

// |X| + |Y| into X, X's sign kept; a carry out of the first digit costs the last digit.
void MagnitudeAdd(Calc& c, Register& x, const Register& y) {
    int carry = 0;
    for (int i = kDigits - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        const int s = (x.mantissa[at] - '0') + (y.mantissa[at] - '0') + carry;
        x.mantissa[at] = static_cast<char>('0' + s % 10);
        carry = s / 10;
    }
    if (carry != 0) {
        std::rotate(x.mantissa.rbegin(), x.mantissa.rbegin() + 1, x.mantissa.rend());
        x.mantissa.front() = '1';
        StoreResultDecimal(c, x, x.decimal - 1);
    }
}

// |X| - |Y| into X. When |Y| is the larger the operands change places: X takes its entry flags with the sign
// inverted (and keeps its own operator byte, which belongs to the chain). Y is left as it was after
// alignment.
void MagnitudeSubtract(Calc& c, Register& x, const Register& y) {
    const Register* larger = &x;
    const Register* smaller = &y;
    if (digits::Compare(digits::Text(y), digits::Text(x)) > 0) {
        std::swap(larger, smaller);
        digits::WriteSign(x, !digits::SignSet(x));
    }
    std::array<char, kDigits> difference{};
    int borrow = 0;
    for (int i = kDigits - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        int d = (larger->mantissa[at] - '0') - (smaller->mantissa[at] - '0') - borrow;
        borrow = d < 0 ? 1 : 0;
        if (d < 0) d += 10;
        difference[at] = static_cast<char>('0' + d);
    }
    if (borrow != 0) c.CalcError(kErrInternal);
    x.decimal = larger->decimal;
    x.mantissa = difference;
    digits::ZeroForm(x);
}

void AddOrSubtract(Calc& c, bool subtract) {
    Register& x = c.reg(eRegX);
    Register& y = c.reg(eRegY);
    Align(x, y);
    const bool sameSigns = digits::SignSet(x) == digits::SignSet(y);
    if (sameSigns != subtract) {
        MagnitudeAdd(c, x, y);
    } else {
        MagnitudeSubtract(c, x, y);
    }
    Refresh(c);
}

}  // namespace

void Add(Calc& c) {
    AddOrSubtract(c, false);
}

void Subtract(Calc& c) {
    AddOrSubtract(c, true);
}

void Multiply(Calc& c) {
    Register& x = c.reg(eRegX);
    Register& y = c.reg(eRegY);
    const bool xZero = digits::ZeroForm(x);
    const bool yZero = digits::ZeroForm(y);
    if (xZero || yZero) {
        SetZero(c, eRegX);
        UpdateDebugText(c, eRegY);
        return;
    }
    digits::Normalise(y);
    digits::Normalise(x);
    const bool negative = digits::SignSet(x) != digits::SignSet(y);
    const std::string product = digits::MultiplyMantissas(digits::Text(x), digits::Text(y));
    const int decimal = x.decimal - static_cast<int>(product.size()) + 24 + y.decimal - 77;
    std::copy(product.begin(), product.begin() + kDigits, x.mantissa.begin());
    StoreResultDecimal(c, x, decimal);
    digits::WriteSign(x, negative);
    Refresh(c);
}

void Divide(Calc& c) {
    if (IsZero(c, eRegY)) c.CalcError(kErrMath);
    Register& x = c.reg(eRegX);
    Register& y = c.reg(eRegY);
    if (digits::ZeroForm(x)) {
        SetZero(c, eRegX);
        return;
    }
    const std::uint8_t entryFlags = x.flags;
    const bool negative = digits::SignSet(x) != digits::SignSet(y);
    digits::Normalise(y);
    digits::Normalise(x);

    Copy(c, eRegQuotient, eRegX);
    Register& quotient = c.reg(eRegQuotient);
    quotient.mantissa.fill('0');
    int divisorShift = 0;
    digits::LongDivide(x, y, quotient, divisorShift);
    UpdateDebugText(c, eRegQuotient);

    Copy(c, eRegX, eRegQuotient);
    x.flags = entryFlags;
    digits::WriteSign(x, negative);
    StoreResultDecimal(c, x, x.decimal + 76 - y.decimal - divisorShift);
    Refresh(c);
}

void AddSigned(Calc& c) {
    digits::WriteSign(c.reg(eRegY), digits::SignSet(c.reg(eRegX)));
    Add(c);
}

void Double(Calc& c) {
    Copy(c, eRegY, eRegX);
    Add(c);
}

void Half(Calc& c) {
    LoadSmall(c, eRegY, 5);
    c.reg(eRegY).decimal = 77;
    Multiply(c);
}

void RoundStep(Calc& c) {
    Add(c);
    RestoreRegister(c, eRegY);
    Operate(c, kOpMultiply);
    IntegerPart(c);
    Operate(c, kOpDivide);
}

}  // namespace torvane
