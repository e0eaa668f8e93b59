// The four raw operations on X and Y: the digits taken as whole numbers, twelve digits kept and the rest cut
// off, exactly as the digit-by-digit firmware routines cut them.
#include "numeric/arithmetic.h"

#include <algorithm>
#include <cstdint>

#include "numeric/digits.h"
#include "numeric/mantissa.h"
#include "numeric/primitives.h"

namespace torvane {

namespace {

void Refresh(Calc& c) {
    UpdateDebugText(c, eRegX);
    UpdateDebugText(c, eRegY);
}

// A register's sign, decimal and flags with its digits held as a number while an operation works on it; the
// digits go back into the register with Store.
struct Operand {
    Register& r;
    std::uint64_t m;
    std::uint64_t read;  // the digits as read: unchanged digits need no writing back

    explicit Operand(Register& reg) : r(reg), m(mantissa::Read(reg)), read(m) {}
    void Store() const {
        if (m != read) mantissa::Write(r, m);
    }

    // Zero in the zero form (decimal 76, sign clear), as ZeroForm of the register.
    bool ZeroForm() {
        if (m != 0) return false;
        r.decimal = kOneDigitDecimal;  // the zero form
        digits::WriteSign(r, false);
        return true;
    }
    // Leading zeros removed until the first digit is not zero or the decimal reaches the normalise limit.
    void Normalise() {
        if (ZeroForm() || r.decimal >= digits::kNormaliseLimit) return;
        const int shift = std::min(kDigits - mantissa::Length(m), digits::kNormaliseLimit - r.decimal);
        m *= mantissa::kPowerOfTen[static_cast<std::size_t>(shift)];
        r.decimal = static_cast<std::uint8_t>(r.decimal + shift);
    }
    // Shifted right (a "0" in front, the last digit dropped, the decimal one lower) until the decimal is
    // `target`; true when the digits ran out first, leaving the zero form.
    bool ShiftRightTo(int target) {
        int shift = r.decimal - target;
        if (shift < 0) shift += 256;  // the decimal byte wraps on its way down
        if (shift >= mantissa::Length(m)) {
            m = 0;
            ZeroForm();
            return true;
        }
        m /= mantissa::kPowerOfTen[static_cast<std::size_t>(shift)];
        r.decimal = static_cast<std::uint8_t>(target);
        return false;
    }
};

// |x| against |y| as digits::CompareMagnitude: zeros take the other's decimal, the others are normalised.
int CompareMagnitude(Operand& x, Operand& y) {
    if (y.ZeroForm()) {
        y.r.decimal = x.r.decimal;
        return x.m == 0 ? 0 : 1;
    }
    if (x.ZeroForm()) {
        x.r.decimal = y.r.decimal;
        return -1;
    }
    x.Normalise();
    y.Normalise();
    if (x.r.decimal != y.r.decimal) return x.r.decimal < y.r.decimal ? 1 : -1;
    return x.m > y.m ? 1 : (x.m < y.m ? -1 : 0);
}

// The smaller operand is shifted right onto the larger one's decimal; the larger keeps all its digits.
void Align(Operand& x, Operand& y) {
    x.ZeroForm();
    y.ZeroForm();
    if (CompareMagnitude(x, y) != -1) {
        if (x.r.decimal != y.r.decimal) y.ShiftRightTo(x.r.decimal);
    } else if (x.r.decimal != y.r.decimal && x.ShiftRightTo(y.r.decimal)) {
        x.r.decimal = y.r.decimal;
    }
}

// A result whose magnitude reaches 10^77 does not fit a register: the math error, never a wrapped value.
void StoreResultDecimal(Calc& c, Register& x, int decimal) {
    if (!digits::StoreDecimal(x, decimal)) c.CalcError(kErrMath);
}

void AddOrSubtract(Calc& c, bool subtract) {
    Operand x(c.reg(eRegX));
    Operand y(c.reg(eRegY));
    Align(x, y);
    const bool sameSigns = digits::SignSet(x.r) == digits::SignSet(y.r);
    if (sameSigns != subtract) {
        // |X| + |Y|, X's sign kept; a carry out of the first digit costs the last digit.
        x.m += y.m;
        if (x.m >= mantissa::kLimit) {
            x.m /= 10;
            x.Store();
            y.Store();
            StoreResultDecimal(c, x.r, x.r.decimal - 1);
        }
    } else {
        // |X| - |Y|. When |Y| is the larger the operands change places: X takes its entry flags with the sign
        // inverted (and keeps its own operator byte, which belongs to the chain). Y stays as aligned.
        if (y.m > x.m) {
            digits::WriteSign(x.r, !digits::SignSet(x.r));
            x.m = y.m - x.m;
            x.r.decimal = y.r.decimal;
        } else {
            x.m -= y.m;
        }
        x.ZeroForm();
    }
    x.Store();
    y.Store();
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
    Operand x(c.reg(eRegX));
    Operand y(c.reg(eRegY));
    const bool xZero = x.ZeroForm();
    const bool yZero = y.ZeroForm();
    if (xZero || yZero) {
        SetZero(c, eRegX);
        UpdateDebugText(c, eRegY);
        return;
    }
    y.Normalise();
    x.Normalise();
    const bool negative = digits::SignSet(x.r) != digits::SignSet(y.r);
    const digits::Product product = digits::MultiplyMantissas(x.m, y.m);
    x.m = product.leading;
    x.Store();
    y.Store();
    StoreResultDecimal(c, x.r, x.r.decimal - product.length + 24 + y.r.decimal - 77);
    digits::WriteSign(x.r, negative);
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
