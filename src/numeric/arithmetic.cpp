// The four raw operations on X and Y: the digits taken as whole numbers, twelve digits kept and the rest cut
// off, exactly as the digit-by-digit firmware routines cut them.
#include "numeric/arithmetic.h"

#include <cstdint>

#include "numeric/digits.h"
#include "numeric/mantissa.h"
#include "numeric/primitives.h"
#include "numeric/value.h"

namespace torvane {

namespace {

void Refresh(Calc& c) {
    UpdateDebugText(c, eRegX);
    UpdateDebugText(c, eRegY);
}

// X and Y read as values for one operation and written back (the digits only where they changed).
struct Operands {
    Register& xr;
    Register& yr;
    Value x;
    Value y;
    std::uint64_t xRead;
    std::uint64_t yRead;

    explicit Operands(Calc& c)
        : xr(c.reg(eRegX)), yr(c.reg(eRegY)), x(Value::Of(xr)), y(Value::Of(yr)), xRead(x.m), yRead(y.m) {}
    static void Put(Register& r, const Value& v, std::uint64_t read) {
        if (v.m != read) mantissa::Write(r, v.m);
        r.decimal = v.decimal;
        r.flags = v.flags;
    }
    void Store() const {
        Put(xr, x, xRead);
        Put(yr, y, yRead);
    }
};

void AddOrSubtract(Calc& c, bool subtract) {
    Operands operands(c);
    const bool fits = value::AddOrSubtract(operands.x, operands.y, subtract);
    operands.Store();
    if (!fits) c.CalcError(kErrMath);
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
    Operands operands(c);
    const bool fits = value::Multiply(operands.x, operands.y);
    operands.Store();
    if (!fits) c.CalcError(kErrMath);
    Refresh(c);
}

void Divide(Calc& c) {
    Operands operands(c);
    Value quotient;
    const value::Division outcome = value::Divide(operands.x, operands.y, quotient);
    if (outcome == value::Division::kByZero) c.CalcError(kErrMath);
    if (outcome == value::Division::kZeroDividend) {
        Operands::Put(operands.xr, operands.x, operands.xRead);
        UpdateDebugText(c, eRegX);
        return;
    }
    Operands::Put(operands.yr, operands.y, operands.yRead);
    // The quotient register is a copy of the normalised X given the quotient's record; X is then a copy of it
    // given its own flags, sign and decimal (its digits too when the quotient underflowed).
    Register& q = c.reg(eRegQuotient);
    q = operands.xr;
    quotient.WriteTo(q);
    UpdateDebugText(c, eRegQuotient);
    operands.xr = q;
    Operands::Put(operands.xr, operands.x, quotient.m);
    if (outcome == value::Division::kOverflow) c.CalcError(kErrMath);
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
