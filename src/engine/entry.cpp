// Number entry. Register 2 keeps the keyed digits right-aligned with a decimal *count* (0 no point, 1 point
// and no digit after it, n point and n - 1 digits after it); the entry buffer keeps the feet-inch-fraction
// and degrees-minutes-seconds fields until an operator normalises the whole entry.
#include "engine/entry.h"

#include <cstdint>
#include <string>

#include "engine/operations.h"
#include "engine/preferences.h"
#include "engine/reset.h"
#include "numeric/primitives.h"
#include "numeric/unit_table.h"

namespace torvane {

namespace {

constexpr std::uint8_t kLinearInch = kUnitInch + 1;
constexpr std::uint8_t kLinearFeet = kUnitFeet + 1;
constexpr int kMaxDecimalCount = 8;  // point plus seven decimals

Register& EntryRegister(Calc& c) {
    return c.reg(eRegEntry);
}

// Two-character fields fill from the right; a field holding only zeros takes a non-zero digit in place of
// its last zero and ignores further zeros. Returns false when the digit is refused.
bool PushField(std::string& field, char digit) {
    if (field == "00" || field == " 0") {
        if (digit == '0') return false;
        field[1] = digit;
        return true;
    }
    if (field[0] != ' ') return false;
    field[0] = field[1];
    field[1] = digit;
    return true;
}

// Plain shift into a field (the decimals beyond the digit limit keep their zeros).
bool ShiftField(std::string& field, char digit) {
    if (field[0] != ' ') return false;
    field[0] = field[1];
    field[1] = digit;
    return true;
}

// Drops the last digit of a field; false when the field was already empty.
bool PopField(std::string& field) {
    if (field == "  ") return false;
    field[1] = field[0];
    field[0] = ' ';
    return true;
}

bool FieldEmpty(const std::string& field) {
    return field == "  ";
}
bool FieldFull(const std::string& field) {
    return field[0] != ' ';
}
bool FieldHasOneDigit(const std::string& field) {
    return field[0] == ' ' && field[1] != ' ';
}

// Positions are 1-based, as the digit string is described.
bool DigitsZero(const Register& r, int from, int to) {
    for (int p = from; p <= to; ++p) {
        if (r.mantissa[static_cast<std::size_t>(p - 1)] != '0') return false;
    }
    return true;
}

void AppendDigit(Register& r, char digit) {
    for (std::size_t i = 0; i + 1 < r.mantissa.size(); ++i) r.mantissa[i] = r.mantissa[i + 1];
    r.mantissa.back() = digit;
}

void DropDigit(Register& r) {
    for (std::size_t i = r.mantissa.size() - 1; i > 0; --i) r.mantissa[i] = r.mantissa[i - 1];
    r.mantissa.front() = '0';
}

int EntryDimension(const Calc& c) {
    return UnitDimension(UnitCode(c, eRegEntry));
}

void EnterStateZero(Calc& c) {
    c.gtEntry.giEntryState = 0;
    c.gtEntry.gbEntryOverflow = false;
}

// A digit of the plain number: at most eight digits and seven decimals.
void PlainDigit(Calc& c, char digit) {
    Register& r = EntryRegister(c);
    if (r.mantissa[4] != '0' || r.decimal == kMaxDecimalCount) return;
    AppendDigit(r, digit);
    if (r.decimal != 0) ++r.decimal;
}

// Fraction numerator (after Feet or Inch), overflowing into the denominator; or the seconds of an angle.
void ThirdField(Calc& c, char digit) {
    EntryBuffer& e = c.gtEntry;
    if (e.gbEntryFeet || e.gbEntryInch) {
        e.giEntryState = 2;
        if (FieldFull(e.gsEntryNumerator)) {
            e.gbEntryBar = true;
            PushField(e.gsEntryDenominator, digit);
        } else {
            PushField(e.gsEntryNumerator, digit);
        }
        return;
    }
    PushField(e.gsEntryNumerator, digit);
}

// Inches after feet, minutes of an angle, or the decimals beyond the digit limit.
void SecondField(Calc& c, char digit) {
    EntryBuffer& e = c.gtEntry;
    if (e.gbEntryOverflow) {
        ShiftField(e.gsEntryInches, digit);
        return;
    }
    if (e.gbEntryInch || FieldFull(e.gsEntryInches)) {
        ThirdField(c, digit);
        return;
    }
    PushField(e.gsEntryInches, digit);
}

// A second point turns the decimals keyed so far into minutes: 5.30.15 is 5 degrees 30 minutes 15 seconds.
void SecondPoint(Calc& c) {
    EntryBuffer& e = c.gtEntry;
    if (e.giEntryState == 2 || UnitCode(c, eRegEntry) != 0) return;
    Register& r = EntryRegister(c);
    const int decimals = r.decimal - 1;
    const int integerDigits = kDigits - decimals;
    if (!DigitsZero(r, 1, integerDigits - 4)) c.CalcError(kErrEntry);  // 10000 or more
    if (decimals > 2) c.CalcError(kErrEntry);
    switch (decimals) {
        case 0:
            e.gsEntryInches = "00";
            break;
        case 1:
            e.gsEntryInches = std::string("0") + r.mantissa[11];
            DropDigit(r);
            r.decimal = static_cast<std::uint8_t>(r.decimal - 1);
            break;
        default:
            e.gsEntryInches = std::string{r.mantissa[10], r.mantissa[11]};
            DropDigit(r);
            DropDigit(r);
            r.decimal = static_cast<std::uint8_t>(r.decimal - 2);
            break;
    }
    SetUnitCode(c, eRegEntry, kUnitDegrees);
    e.gbEntryDms = true;
    e.giEntryState = 2;
}

// On/C while a number is keyed: an empty entry showing 0, and the temporary fraction accuracy ends.
void ClearEntryAsOnC(Calc& c) {
    ClearEntry(c);
    c.gixDenominatorAccuracy = c.gixPermanentDenominatorAccuracy;
}

void BackspaceDigits(Calc& c) {
    EntryBuffer& e = c.gtEntry;
    if (UnitCode(c, eRegEntry) != 0 || e.gbEntryFeet || e.gbEntryInch) {
        SetUnitCode(c, eRegEntry, 0);
        e.gbEntryFeet = false;
        e.gbEntryInch = false;
        return;
    }
    Register& r = EntryRegister(c);
    DropDigit(r);
    if (r.decimal != 0) {
        r.decimal = static_cast<std::uint8_t>(r.decimal - 1);
        if (r.decimal == 0) e.gbEntryPoint = false;
    }
    if (DigitsZero(r, 1, kDigits)) ClearEntryAsOnC(c);
}

// State 1: inches after feet, minutes, or the decimals beyond the digit limit.
void BackspaceSecondField(Calc& c) {
    EntryBuffer& e = c.gtEntry;
    if (e.gbEntryInch) {
        e.gbEntryInch = false;
        e.gbEntryFeet = true;
        return;
    }
    const bool oneDigit = FieldHasOneDigit(e.gsEntryInches);
    if (PopField(e.gsEntryInches)) {
        if (oneDigit && e.gbEntryFeet) EnterStateZero(c);
        return;
    }
    EnterStateZero(c);
    if (!e.gbEntryFeet) BackspaceDigits(c);
}

// State 2: fraction numerator or seconds.
void BackspaceThirdField(Calc& c) {
    EntryBuffer& e = c.gtEntry;
    if (PopField(e.gsEntryNumerator)) return;
    if (e.gbEntryDms) {
        // The minutes go back behind the point as two decimals.
        Register& r = EntryRegister(c);
        for (const char ch : e.gsEntryInches) AppendDigit(r, ch == ' ' ? '0' : ch);
        SetUnitCode(c, eRegEntry, 0);
        r.decimal = 3;
        e.gsEntryInches = "00";
        e.gbEntryDms = false;
        EnterStateZero(c);
        return;
    }
    if (UnitFamily(UnitCode(c, eRegEntry)) == kUnitFeet) {
        e.giEntryState = 1;
        BackspaceSecondField(c);
        return;
    }
    EnterStateZero(c);
    if (!e.gbEntryFeet) BackspaceDigits(c);
}

}  // namespace

void ResetEntry(Calc& c) {
    c.gtEntry = EntryBuffer{};
    c.gtEntry.giEntryOrigin = 1;
    ClearRegister(c, eRegEntry);
    EntryRegister(c).decimal = 0;
}

void BeginEntry(Calc& c) {
    c.gbEntering = true;
    SetKeyFlags(c, kKeyOperand);
    c.gbPercentDone = false;
    ResetEntry(c);
}

void PrepareDigit(Calc& c) {
    SetKeyFlags(c, kKeyOperand);
    if (!c.gbEntering) {
        BeginEntry(c);
        return;
    }
    const std::uint8_t unit = UnitCode(c, eRegEntry);
    if (unit == 0 || c.gtEntry.gbEntryDms) return;
    // Only a feet or inch entry without a point goes on (into inches or a fraction); 5 mm 3 starts anew.
    const bool feetOrInch = unit == kLinearFeet || unit == kLinearInch;
    if (!feetOrInch || c.gtEntry.gbEntryPoint) BeginEntry(c);
}

void DigitKey(Calc& c, int digit) {
    c.gbPrefixRepeat = false;
    PrepareDigit(c);
    const char ch = static_cast<char>('0' + digit);
    EntryBuffer& e = c.gtEntry;
    switch (e.giEntryState) {
        case 3:
            PushField(e.gsEntryDenominator, ch);
            return;
        case 2:
            ThirdField(c, ch);
            return;
        case 1:
            SecondField(c, ch);
            return;
        default:
            break;
    }
    if (e.gbEntryDms) {
        e.giEntryState = 1;
        PushField(e.gsEntryInches, ch);
        return;
    }
    if (!e.gbEntryPoint && EntryDimension(c) <= 1) {
        if (e.gbEntryFeet) {
            if (DigitsZero(EntryRegister(c), 1, 8)) {
                e.giEntryState = 1;
                PushField(e.gsEntryInches, ch);
                return;
            }
            BeginEntry(c);
        } else if (e.gbEntryInch) {
            e.giEntryState = 2;
            PushField(e.gsEntryNumerator, ch);
            SetUnitCode(c, eRegEntry, kLinearInch);
            return;
        }
    }
    PlainDigit(c, ch);
}

void PointKey(Calc& c) {
    if (c.gixLastResultKind == 9) {
        DegreesConversionKey(c);
        return;
    }
    if (c.gbEntering) {
        if (c.gtEntry.gbEntryOverflow) return;
        if (c.gtEntry.gbEntryPoint) {
            SecondPoint(c);
            return;
        }
        const std::uint8_t unit = UnitCode(c, eRegEntry);
        if (unit == kLinearInch || unit == kLinearFeet) return;
    }
    PrepareDigit(c);
    c.gtEntry.gbEntryPoint = true;
    Register& r = EntryRegister(c);
    r.decimal = 1;
    // Seven or more digits before the point: further decimals go to the two-character field.
    if (r.mantissa[4] != '0' || r.mantissa[5] != '0') {
        c.gtEntry.giEntryState = 1;
        c.gtEntry.gbEntryOverflow = true;
    }
}

void FractionBarKey(Calc& c) {
    if (HasKeyFlag(c, kKeyRcl)) {
        ShowFractionPreference(c, c.gbFixedFraction ? "C0N5T" : "5TD ",
                               c.gbFineFraction ? 5 : c.gixDenominatorAccuracy);
        return;
    }
    EntryBuffer& e = c.gtEntry;
    if (c.gbEntering) {
        const int dimension = EntryDimension(c);
        if (dimension == 2 || dimension == 3 || !HasKeyFlag(c, kKeyOperand) || e.gbEntryBar ||
            e.gbEntryPoint) {
            return;
        }
        Register& r = EntryRegister(c);
        if (e.gbEntryFeet) {
            if (!DigitsZero(r, 3, 6)) return;
            SetUnitCode(c, eRegEntry, kLinearFeet);
            if (e.giEntryState == 1) {
                e.gsEntryNumerator = e.gsEntryInches;
                e.gsEntryInches = " 0";
            }
        } else if (!e.gbEntryInch) {
            if (UnitCode(c, eRegEntry) != 0) return;
            e.gbEntryInch = true;
            SetUnitCode(c, eRegEntry, kLinearInch);
            if (e.giEntryState == 0) {
                // 1 3 / 4 is thirteen quarters: the digits before the bar are the numerator.
                e.gsEntryNumerator =
                    std::string{r.mantissa[10] == '0' ? ' ' : r.mantissa[10], r.mantissa[11]};
                DropDigit(r);
                DropDigit(r);
            }
        }
        if (FieldEmpty(e.gsEntryNumerator)) e.gsEntryNumerator = " 0";
        if (FieldEmpty(e.gsEntryInches)) e.gsEntryInches = " 0";
        e.giEntryState = 3;
        e.gbEntryBar = true;
        c.gbEntering = true;
        return;
    }
    // On a shown fraction the key toggles the 1/64 display accuracy.
    ReadTop(c, eRegX);
    const std::uint8_t unit = UnitCode(c, eRegX);
    const bool fractionForm = unit == kUnitFractionFeet + 1 || unit == kUnitFractionInch + 1 ||
                              ((unit == kLinearFeet || unit == kLinearInch) && !c.gbLinearDecimal);
    if (fractionForm) c.gbFineFraction = !c.gbFineFraction;
}

void BackspaceKey(Calc& c) {
    if (!c.gbEntering) return;
    EntryBuffer& e = c.gtEntry;
    switch (e.giEntryState) {
        case 3:
            if (PopField(e.gsEntryDenominator)) return;
            e.gbEntryBar = false;
            e.giEntryState = 2;
            BackspaceThirdField(c);
            return;
        case 2:
            BackspaceThirdField(c);
            return;
        case 1:
            BackspaceSecondField(c);
            return;
        default:
            BackspaceDigits(c);
            return;
    }
}

void ChangeSign(Calc& c) {
    if (c.gbEntering) {
        Negate(c, eRegEntry);
        return;
    }
    // An empty stack shows zero, which has no sign to change.
    if (c.giStackTop < 0) return;
    ReadTop(c, eRegX);
    Negate(c, eRegX);
    Copy(c, SlotRegister(c.giStackTop), eRegX);
}

void DegreesConversionKey(Calc& c) {
    c.gixKeyResultKind = 9;
    ClearKeyFlags(c, kKeyPrefixes);
    if (c.gbEntering) CommitEntry(c, 31);
    ReadTop(c, eRegX);
    const std::uint8_t unit = UnitCode(c, eRegX);
    if (unit == kUnitNone || unit == kUnitDegrees) {
        SetUnitCode(c, eRegX, kUnitDms);
    } else if (unit == kUnitDms) {
        SetUnitCode(c, eRegX, kUnitDegrees);
    }
    PushSlot(c, eRegX);
}

int ValueOrigin(Calc& c) {
    int origin = kValueCalculated;
    if (HasKeyFlag(c, kKeyRcl)) {
        origin = kValueRecalled;
    } else if (c.gbPercentDone) {
        origin = kValuePercent | kValueInserted;
    } else if (HasKeyFlag(c, kKeyStore | kKeyOperand)) {
        origin = kValueInserted;
    }
    c.gbPercentDone = false;
    return origin;
}

void StoreOrRecallVariable(Calc& c, int r) {
    SaveRegister(c, r);
    c.gbyValueFlags = static_cast<std::uint8_t>(ValueOrigin(c));
    if (c.gbyValueFlags & kValueInserted) {
        FinishCalculation(c, 255);
        c.reg(eRegX).flags2 |= 0x20;  // the value was keyed
        Copy(c, r, eRegX);
    } else {
        if (c.gbyValueFlags & kValueCalculated) {
            c.reg(r).flags2 = static_cast<std::uint8_t>(c.reg(eRegX).flags2 & ~0x20);
        }
        Copy(c, eRegX, r);
    }
    c.gbValuePlaced = true;
    RestoreRegister(c, eRegY);
}

}  // namespace torvane
