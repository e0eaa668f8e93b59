// Natural logarithm and exponential, and the power, root and square root built on them.
#include <cstdint>
#include <cstdlib>

#include "numeric/arithmetic.h"
#include "numeric/primitives.h"
#include "numeric/scientific.h"
#include "numeric/unit_table.h"

namespace torvane {

namespace {

// Y is an integer when its integer part has the same magnitude. X and Y keep their values.
bool YIsInteger(Calc& c) {
    SaveRegister(c, eRegX);
    Copy(c, eRegX, eRegY);
    IntegerPart(c);
    const bool integer = CompareMagnitude(c) == 0;
    RestoreRegister(c, eRegX);
    return integer;
}

// Parity of the integer in register r, read from its last integer digit (exact for any length).
bool IsOddInteger(const Calc& c, int r) {
    const Register& reg = c.reg(r);
    const int integerDigits = 77 - reg.decimal;
    if (integerDigits < 1 || integerDigits > kDigits) return false;
    return (reg.mantissa[static_cast<std::size_t>(integerDigits - 1)] - '0') % 2 != 0;
}

// The exponent in Y as 1, 2 or 3; 0 for any larger value. Y must be a positive integer.
int SmallExponent(Calc& c) {
    SaveRegister(c, eRegX);
    SaveRegister(c, eRegY);
    Copy(c, eRegX, eRegY);
    LoadSmall(c, eRegY, 4);
    const int e = CompareMagnitude(c) < 0 ? ToSmallInteger(c) : 0;
    RestoreRegister(c, eRegY);
    RestoreRegister(c, eRegX);
    return e;
}

// X to the power Y (root false) or the Y-th root of X (root true), with the unit rules.
void PowerOrRoot(Calc& c, bool root) {
    if (UnitCode(c, eRegY) != kUnitNone) c.CalcError(kErrMath);
    if (IsZero(c, eRegY)) {
        // The zeroth root does not exist; X to the power 0 is 1.
        if (root) c.CalcError(kErrMath);
        LoadSmall(c, eRegX, 1);
        return;
    }

    std::uint8_t unit = UnitCode(c, eRegX);
    const bool integer = YIsInteger(c);
    if (unit != kUnitNone) {
        if (IsNegative(c, eRegY) || unit >= 40 || !integer) c.CalcError(kErrDim);
        const int e = SmallExponent(c);
        const int dimension = UnitDimension(unit);
        if (e == 1) {
            // the unit is kept
        } else if (!root && dimension == 1 && (e == 2 || e == 3)) {
            unit = static_cast<std::uint8_t>(UnitFamily(unit) | e);
        } else if (root && e == dimension) {
            unit = static_cast<std::uint8_t>(UnitFamily(unit) | 1);
        } else {
            c.CalcError(kErrDim);
        }
    }

    bool negative = false;
    if (IsNegative(c, eRegX)) {
        SetPositive(c, eRegX);
        if (!integer) c.CalcError(kErrMath);
        const bool odd = IsOddInteger(c, eRegY);
        if (root && !odd) c.CalcError(kErrMath);
        negative = odd;
    }

    if (IsZero(c, eRegX)) {
        // Zero to a negative power (or a root of negative degree) would divide by zero.
        if (IsNegative(c, eRegY)) c.CalcError(kErrMath);
    } else {
        SetUnitCode(c, eRegX, kUnitNone);
        NaturalLog(c);
        if (root) {
            Divide(c);
        } else {
            Multiply(c);
        }
        Exponential(c);
    }
    SetUnitCode(c, eRegX, unit);
    SetSign(c, eRegX, negative && !IsZero(c, eRegX));
}

}  // namespace

// ln X = ln m + k ln 10, with X = m 10^k and m brought into [0.23, 2.3) so that u = (m - 1) / (m + 1) stays
// small.
void NaturalLog(Calc& c) {
    if (!IsPositive(c, eRegX)) c.CalcError(kErrMath);
    SaveRegister(c, eRegY);
    Normalise(c, eRegX);
    const int before = c.reg(eRegX).decimal;
    c.reg(eRegX).decimal = 76;
    UpdateDebugText(c, eRegX);
    Copy(c, eRegY, eRegLn10);
    if (CompareMagnitude(c) >= 0) Div10(c);
    const int k = c.reg(eRegX).decimal - before;

    SaveRegister(c, eRegX);  // m
    LoadSmall(c, eRegY, 1);
    Subtract(c);
    RestoreRegister(c, eRegY);
    SaveRegister(c, eRegX);  // m - 1
    Copy(c, eRegX, eRegY);
    LoadSmall(c, eRegY, 1);
    Add(c);
    Copy(c, eRegY, eRegX);  // m + 1
    RestoreRegister(c, eRegX);
    Divide(c);
    Rational(c, 20);  // ln m

    SaveRegister(c, eRegX);
    LoadSmall(c, eRegX, std::abs(k));
    SetSign(c, eRegX, k < 0);
    Copy(c, eRegY, eRegLn10);
    Multiply(c);
    RestoreRegister(c, eRegY);
    Add(c);
    RestoreRegister(c, eRegY);
}

// e^X = 10^v with v = X / ln 10 split as n + c/10 + h: e^(h ln 10) by the Pade form, 10^(c/10) from the
// table, 10^n by the decimal position.
void Exponential(Calc& c) {
    Copy(c, eRegY, eRegLn10);
    Divide(c);
    const bool negative = IsNegative(c, eRegX);
    SetPositive(c, eRegX);

    SaveRegister(c, eRegX);  // v
    const int n = ToSmallInteger(c);
    Copy(c, eRegY, eRegX);
    RestoreRegister(c, eRegX);
    Subtract(c);  // f = v - n
    Times10(c);
    SaveRegister(c, eRegX);  // 10 f
    const int tenth = ToSmallInteger(c);
    Copy(c, eRegY, eRegX);
    RestoreRegister(c, eRegX);
    Subtract(c);
    Div10(c);  // h
    Copy(c, eRegY, eRegLn10);
    Multiply(c);  // w = h ln 10, below 0.2303

    SaveRegister(c, eRegX);  // w
    Copy(c, eRegY, eRegX);
    Multiply(c);
    Copy(c, eRegFraction, eRegX);  // t = w^2
    c.giCoefCursor = 30;           // where NaturalLog left it
    PolynomialAtCursor(c);         // P
    RestoreRegister(c, eRegY);
    Multiply(c);             // w P
    SaveRegister(c, eRegX);  // w P
    PolynomialAtCursor(c);   // Q
    RestoreRegister(c, eRegY);
    SaveRegister(c, eRegY);
    Subtract(c);  // Q - w P
    Copy(c, eRegY, eRegX);
    RestoreRegister(c, eRegX);  // w P
    SaveRegister(c, eRegY);
    Double(c);
    RestoreRegister(c, eRegY);
    Divide(c);
    LoadSmall(c, eRegY, 1);
    Add(c);  // e^w

    Copy(c, eRegY, eRegTenthPower + tenth);
    Multiply(c);  // in [1, 10)
    if (negative) {
        // Dividing before the shift gives the same digits as 1 / (X 10^n) and keeps the position in range.
        Copy(c, eRegY, eRegX);
        LoadSmall(c, eRegX, 1);
        Divide(c);
    }
    const int decimal = c.reg(eRegX).decimal + (negative ? n : -n);
    if (decimal < 0) c.CalcError(kErrMath);  // 1e77 or more does not fit a register
    if (decimal > kDecimalLimit) {
        SetZero(c, eRegX);
        return;
    }
    c.reg(eRegX).decimal = static_cast<std::uint8_t>(decimal);
    UpdateDebugText(c, eRegX);
}

void Power(Calc& c) {
    PowerOrRoot(c, false);
}

void Root(Calc& c) {
    PowerOrRoot(c, true);
}

void SquareRoot(Calc& c) {
    if (IsNegative(c, eRegX)) c.CalcError(kErrMath);
    const std::uint8_t unit = UnitCode(c, eRegX);
    // Only a plain number or an area has a root here. A weight per volume waits for the unit conversion that
    // turns it into its volume; until then it is refused like any other unit.
    if (unit != kUnitNone && (unit >= 40 || UnitDimension(unit) != 2)) c.CalcError(kErrDim);
    LoadSmall(c, eRegY, 2);
    Root(c);
    ResultCleanUp(c);
}

}  // namespace torvane
