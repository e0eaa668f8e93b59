// Sine, cosine and tangent of degrees and their inverses in degrees, on the truncating register arithmetic.
#include <cstdint>

#include "numeric/arithmetic.h"
#include "numeric/primitives.h"
#include "numeric/scientific.h"
#include "numeric/unit_table.h"
#include "numeric/value.h"

namespace torvane {

namespace {

constexpr double kHalfPi = 1.57079632679;
constexpr double kDegreesPerRadian = 57.2957795131;
constexpr double kHalfRootTwo = 0.707106781187;
constexpr double kTangentPole = 1e9;

// |X| against the small integer n (1, 0 or -1); Y is used.
int CompareMagnitudeWith(Calc& c, int n) {
    LoadSmall(c, eRegY, n);
    return CompareMagnitude(c);
}

// X <- n - X, raw; Y is used.
void SubtractFrom(Calc& c, int n) {
    Copy(c, eRegY, eRegX);
    LoadSmall(c, eRegX, n);
    Subtract(c);
}

// X <- 90 carrying X's flags (sign and unit).
void NinetyWithFlagsOfX(Calc& c) {
    LoadSmall(c, eRegY, 90);
    CopySignAndUnit(c, eRegY, eRegX);
    Copy(c, eRegX, eRegY);
}

// The functions on values (see ValueWork): the same operations in the same order as their register forms.
// They give up (false) where the register form raises an error, reduces an angle of 180 or more, or meets
// the tangent's pole.

bool TangentOnValues(const Calc& c, ValueWork& w) {
    bool negative = w.x.Negative() && w.x.m != 0;
    w.x.SetSign(false);
    if (w.CompareWith(180) >= 0) return false;
    if (w.CompareWith(90) > 0) {
        if (!w.SubtractFrom(180)) return false;
        negative = !negative;
    }
    const bool complement = w.CompareWith(45) > 0;
    if (complement && !w.SubtractFrom(90)) return false;
    w.SetY(SmallValue(45));
    if (!w.Divide() || !RationalOnValues(c, w, 10)) return false;
    if (complement) {
        if (w.x.m == 0) return false;
        w.SetY(w.x);
        w.x = SmallValue(1);
        if (!w.Divide()) return false;
    }
    w.x.SetSign(negative && w.x.m != 0);
    return ResultCleanUpOnValues(w);
}

bool SineOfHalfTangentOnValues(ValueWork& w) {
    w.Save(w.x);  // t
    w.SetY(w.x);
    if (!w.Multiply()) return false;
    w.SetY(SmallValue(1));
    if (!w.Add()) return false;  // 1 + t^2
    w.SetY(w.slot);              // t
    w.Save(w.x);
    w.x = w.y;
    w.SetY(w.x);
    if (!w.Add()) return false;  // 2t
    w.SetY(w.slot);
    return w.Divide();
}

bool SineOnValues(const Calc& c, ValueWork& w) {
    Value half = SmallValue(5);
    half.decimal = 77;
    w.SetY(half);
    if (!w.Multiply() || w.CompareWith(180) >= 0) return false;
    if (w.CompareWith(90) == 0) {
        w.x.m = 0;
        w.x.ZeroForm();
        w.x.flags = static_cast<std::uint8_t>(w.x.flags & kSignBit);  // no unit
    } else if (!TangentOnValues(c, w) || !SineOfHalfTangentOnValues(w)) {
        return false;
    }
    return ResultCleanUpOnValues(w);
}

bool CosineOnValues(const Calc& c, ValueWork& w) {
    w.x.flags = static_cast<std::uint8_t>(w.x.flags & kSignBit);  // no unit
    return w.SubtractFrom(90) && SineOnValues(c, w) && ResultCleanUpOnValues(w);
}

// Tangent of X degrees; at the pole either error 6 or 1e9 with the sign of the angle.
void TangentOfDegrees(Calc& c, bool errorAtPole) {
    if (RunOnValues(c, [&](ValueWork& w) { return TangentOnValues(c, w); })) return;
    bool negative = IsNegative(c, eRegX);
    SetPositive(c, eRegX);
    Reduce180(c);
    if (CompareMagnitudeWith(c, 90) > 0) {
        SubtractFrom(c, 180);
        negative = !negative;
    }
    // Above 45 degrees the cotangent of the complement: 90 - x is exact in degrees, so the angle keeps all
    // its digits however close it comes to the pole.
    const bool complement = CompareMagnitudeWith(c, 45) > 0;
    if (complement) SubtractFrom(c, 90);
    LoadSmall(c, eRegY, 45);
    Divide(c);  // x in [0, 1]
    Rational(c, 10);
    if (complement) {
        if (IsZero(c, eRegX)) {
            if (errorAtPole) c.CalcError(kErrTrig);
            LoadConstant(c, eRegX, kTangentPole);
        } else {
            Copy(c, eRegY, eRegX);
            LoadSmall(c, eRegX, 1);
            Divide(c);
        }
    }
    SetSign(c, eRegX, negative && !IsZero(c, eRegX));
    ResultCleanUp(c);
}

// One step: X - 180 * IntegerPart(X / 180).
void ReduceOnce180(Calc& c) {
    SaveRegister(c, eRegX);
    LoadSmall(c, eRegY, 180);
    Operate(c, kOpDivide);
    IntegerPart(c);
    LoadSmall(c, eRegY, 180);
    Multiply(c);
    Copy(c, eRegY, eRegX);
    RestoreRegister(c, eRegX);
    Subtract(c);
}

}  // namespace

void Reduce180(Calc& c) {
    // A quotient truncated to twelve digits may leave a multiple of 180 behind: reduce until below.
    while (CompareMagnitudeWith(c, 180) >= 0) ReduceOnce180(c);
}

void Tangent(Calc& c) {
    TangentOfDegrees(c, true);
}

void TangentNoError(Calc& c) {
    TangentOfDegrees(c, false);
}

void SineOfHalfTangent(Calc& c) {
    if (RunOnValues(c, SineOfHalfTangentOnValues)) return;
    SaveRegister(c, eRegX);  // t
    Copy(c, eRegY, eRegX);
    Multiply(c);
    LoadSmall(c, eRegY, 1);
    Add(c);                     // 1 + t^2
    RestoreRegister(c, eRegY);  // t
    SaveRegister(c, eRegX);
    Copy(c, eRegX, eRegY);
    Double(c);  // 2t
    RestoreRegister(c, eRegY);
    Divide(c);
}

// sin X = 2t / (1 + t^2) with t = tan(X / 2).
void Sine(Calc& c) {
    if (RunOnValues(c, [&](ValueWork& w) { return SineOnValues(c, w); })) return;
    Half(c);
    Reduce180(c);
    if (CompareMagnitudeWith(c, 90) == 0) {
        SetZero(c, eRegX);
        SetUnitCode(c, eRegX, kUnitNone);
    } else {
        TangentOfDegrees(c, true);
        SineOfHalfTangent(c);
    }
    ResultCleanUp(c);
}

void Cosine(Calc& c) {
    if (RunOnValues(c, [&](ValueWork& w) { return CosineOnValues(c, w); })) return;
    SetUnitCode(c, eRegX, kUnitNone);
    SubtractFrom(c, 90);
    Sine(c);
    ResultCleanUp(c);
}

void ArcSine(Calc& c) {
    const int againstOne = CompareMagnitudeWith(c, 1);
    if (againstOne == 0) {
        NinetyWithFlagsOfX(c);
        return;
    }
    if (againstOne > 0) c.CalcError(kErrTrig);

    LoadConstant(c, eRegY, kHalfRootTwo);
    if (CompareMagnitude(c) < 0) {
        Rational(c, 0);
    } else {
        // Near 1 the series is slow: arcsin x = pi/2 - 2 arcsin sqrt((1 - x) / 2).
        const bool negative = IsNegative(c, eRegX);
        SetPositive(c, eRegX);
        SubtractFrom(c, 1);
        LoadSmall(c, eRegY, 2);
        Divide(c);
        SquareRoot(c);
        Rational(c, 0);
        Double(c);
        Copy(c, eRegY, eRegX);
        LoadConstant(c, eRegX, kHalfPi);
        Subtract(c);
        SetSign(c, eRegX, negative);
    }
    LoadConstant(c, eRegY, kDegreesPerRadian);
    Multiply(c);
    ResultCleanUp(c);
}

// arccos x = 90 - arcsin x up to 1/sqrt 2, beyond it 2 arcsin sqrt((1 - x) / 2), whose 1 - x is exact;
// reflected to 180 - that for a negative x.
void ArcCosine(Calc& c) {
    if (IsZero(c, eRegX)) {
        // A zero that still carries a sign bit is no reason for -90.
        LoadSmall(c, eRegX, 90);
        return;
    }
    const bool negative = IsNegative(c, eRegX);
    SetPositive(c, eRegX);
    if (CompareMagnitudeWith(c, 1) >= 0) {
        // sqrt(1 - x^2): "MATH" when x^2 exceeds 1 by more than 0.0001, else 0.
        Copy(c, eRegY, eRegX);
        LoadSmall(c, eRegX, 1);
        Operate(c, kOpLeg);
        SetZero(c, eRegX);
    } else {
        LoadConstant(c, eRegY, kHalfRootTwo);
        if (CompareMagnitude(c) < 0) {
            ArcSine(c);
            SubtractFrom(c, 90);
        } else {
            SubtractFrom(c, 1);
            LoadSmall(c, eRegY, 2);
            Divide(c);
            SquareRoot(c);
            ArcSine(c);
            Double(c);
        }
    }
    if (negative) SubtractFrom(c, 180);
}

// arctan x = arcsin(x / sqrt(x^2 + 1)) for |x| up to 1; beyond, 90 - arctan(1 / |x|) with the sign of x, so
// the quotient never comes near 1 where the arcsine loses digits. From 1e9 on, the tangent that stands for a
// right angle, exactly 90 (the true value differs by less than the display shows).
void ArcTangent(Calc& c) {
    SetUnitCode(c, eRegX, kUnitNone);
    LoadConstant(c, eRegY, kTangentPole);
    if (CompareMagnitude(c) >= 0) {
        NinetyWithFlagsOfX(c);
        return;
    }
    const bool negative = IsNegative(c, eRegX);
    SetPositive(c, eRegX);
    const bool complement = CompareMagnitudeWith(c, 1) > 0;
    if (complement) {
        Copy(c, eRegY, eRegX);
        LoadSmall(c, eRegX, 1);
        Divide(c);
    }
    if (!IsZero(c, eRegX)) {
        SaveRegister(c, eRegX);
        Operate(c, kOpHypotOne);
        Copy(c, eRegY, eRegX);
        RestoreRegister(c, eRegX);
        Divide(c);
        ArcSine(c);
    }
    if (complement) SubtractFrom(c, 90);
    SetSign(c, eRegX, negative && !IsZero(c, eRegX));
}

void TrigFunction(Calc& c, int n) {
    const std::uint8_t unit = UnitCode(c, eRegX);
    if (UnitDimension(unit) != 0) c.CalcError(kErrTrig);
    const bool inverse = n >= 3;
    if (inverse && (unit == kUnitDegrees || unit == kUnitDms)) c.CalcError(kErrTrig);
    switch (n) {
        case 0:
            Sine(c);
            break;
        case 1:
            Cosine(c);
            break;
        case 2:
            Tangent(c);
            break;
        case 3:
            ArcSine(c);
            break;
        case 4:
            ArcCosine(c);
            break;
        case 5:
            ArcTangent(c);
            break;
        default:
            c.CalcError(kErrInternal);
    }
    if (inverse) SetUnitCode(c, eRegX, kUnitDegrees);
}

}  // namespace torvane
