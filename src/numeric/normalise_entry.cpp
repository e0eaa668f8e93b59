// Normalisation of a finished entry: the entry register and the entry buffer's feet-inch-fraction or
// degrees-minutes-seconds fields become one register value in X and register 7.
#include <algorithm>
#include <string>

#include "numeric/arithmetic.h"
#include "numeric/digits.h"
#include "numeric/display.h"
#include "numeric/primitives.h"
#include "numeric/units.h"

namespace torvane {

namespace {

constexpr int kFinestAccuracy = 5;

// The number in a two-character entry field, a blank read as "0".
int FieldNumber(const std::string& field) {
    int n = 0;
    for (const char ch : field) n = n * 10 + (ch >= '0' && ch <= '9' ? ch - '0' : 0);
    return n;
}

bool EntrySignSet(const Calc& c) {
    return digits::SignSet(c.reg(eRegEntry));
}

// Linear inch and feet take their decimal or fractional form from gbLinearDecimal.
void FormStep(Calc& c) {
    if (IsExtended(c, eRegX) || DimensionOf(c, eRegX) != 1) return;
    const std::uint8_t family = UnitOf(c, eRegX);
    if (family == kUnitFeet) {
        SetUnit(c, eRegX, (c.gbLinearDecimal ? kUnitDecimalFeet : kUnitFractionFeet) + 1);
    } else if (family == kUnitInch) {
        SetUnit(c, eRegX, (c.gbLinearDecimal ? kUnitDecimalInch : kUnitFractionInch) + 1);
    }
}

// X <- +-(leading number x 12 for feet, or the leading number for inches, + inches + numerator /
// denominator), in the entry's unit; register 7 holds the leading number on entry.
void ComposeFeetInchFraction(Calc& c) {
    const EntryBuffer& e = c.gtEntry;
    c.gbLinearDecimal = true;
    SetZero(c, eRegX);

    const int den = FieldNumber(e.gsEntryDenominator);
    if (den != 0) {
        // A typed denominator finer than the display accuracy raises the accuracy (at most 1/64).
        while (DisplayDenominator(c) < den && c.gixDenominatorAccuracy < kFinestAccuracy)
            ++c.gixDenominatorAccuracy;
        LoadSmall(c, eRegY, den);
    } else {
        LoadSmall(c, eRegY, DisplayDenominator(c));
    }
    LoadSmall(c, eRegX, FieldNumber(e.gsEntryNumerator));
    Divide(c);
    LoadSmall(c, eRegY, FieldNumber(e.gsEntryInches));
    AddSigned(c);
    if (!IsZero(c, eRegX)) c.gbLinearDecimal = false;

    if (FeetFamily(c, eRegNormal)) {
        SaveRegister(c, eRegX);
        Copy(c, eRegX, eRegNormal);
        LoadSmall(c, eRegY, 12);
        MultiplyWithUnits(c);
        Copy(c, eRegNormal, eRegX);
        RestoreRegister(c, eRegX);
    }
    // The sign bit of the entry counts even for a zero leading number (-0 feet 6 inches is negative); the
    // product above has dropped it from a zero.
    if (EntrySignSet(c)) SetNegative(c, eRegNormal);
    CopySignAndUnit(c, eRegX, eRegNormal);
    Copy(c, eRegY, eRegNormal);
    Add(c);
}

// X <- X x 60 + n, n carrying X's sign and unit.
void SixtyTimesPlus(Calc& c, int n) {
    LoadSmall(c, eRegY, 60);
    Multiply(c);
    LoadSmall(c, eRegY, n);
    CopySignAndUnit(c, eRegY, eRegX);
    Add(c);
}

// ((D x 60 + M) x 60 + S) / 3600 in degrees, marked degrees-minutes-seconds.
void ComposeDms(Calc& c) {
    const EntryBuffer& e = c.gtEntry;
    Copy(c, eRegX, eRegNormal);
    SixtyTimesPlus(c, FieldNumber(e.gsEntryInches));
    SixtyTimesPlus(c, FieldNumber(e.gsEntryNumerator));
    ParseText(c, eRegY, "360");
    DivideWithUnits(c);
    Div10(c);
    // A zero degrees part lost its sign in the product; the entry's sign bit decides (-0.30 is -0.5 degrees).
    if (!IsZero(c, eRegX)) SetSign(c, eRegX, EntrySignSet(c));
    SetUnit(c, eRegX, kUnitDms);
    Copy(c, eRegNormal, eRegX);
}

// The decimals typed beyond the digit limit, in the order typed: "89" is 0.89 and a single 8 is 0.8.
std::string OverflowDecimalsText(const std::string& field) {
    std::string text = "0.";
    for (const char ch : field) {
        if (ch >= '0' && ch <= '9') text += ch;
    }
    return text;
}

}  // namespace

void NormaliseEntry(Calc& c) {
    if (!c.gbEntering) return;
    const EntryBuffer& e = c.gtEntry;

    // The entry's digit string read as an integer moved left by the digits typed after the point.
    Copy(c, eRegNormal, eRegEntry);
    const int typedDecimals = c.reg(eRegEntry).decimal & 15;
    c.reg(eRegNormal).decimal = static_cast<std::uint8_t>(0x40 | std::max(typedDecimals, 1));
    UpdateDebugText(c, eRegNormal);

    if (IsAngle(c, eRegNormal)) {
        ComposeDms(c);
        return;
    }

    Copy(c, eRegX, eRegNormal);
    if (DimensionOf(c, eRegEntry) < 2 && (e.gbEntryFeet || e.gbEntryInch)) {
        if (!e.gbEntryPoint) {
            ComposeFeetInchFraction(c);
            FormStep(c);
            Copy(c, eRegNormal, eRegX);
            return;
        }
        c.gbLinearDecimal = true;
        FormStep(c);
    }

    if (e.gbEntryOverflow) {
        const std::uint8_t code = UnitCode(c, eRegX);
        if (code == kUnitInch + 1) {
            SetUnit(c, eRegX, kUnitDecimalInch + 1);
            c.gbLinearDecimal = true;
        } else if (code == kUnitFeet + 1) {
            SetUnit(c, eRegX, kUnitDecimalFeet + 1);
            c.gbLinearDecimal = true;
        }
        ParseText(c, eRegY, OverflowDecimalsText(e.gsEntryInches));
        AddSigned(c);
    }

    FeetToInches(c);
    Copy(c, eRegNormal, eRegX);
}

}  // namespace torvane
