// The unit keys: units applied to an entry or conversion of the shown value, the weight per volume, and the
// degrees/degrees-minutes-seconds switch.
#include "engine/unit_keys.h"

#include <string>

#include "engine/entry.h"
#include "engine/operations.h"
#include "engine/settings_keys.h"
#include "numeric/display.h"
#include "numeric/primitives.h"
#include "numeric/units.h"

namespace torvane {

namespace {

constexpr int kResultWeightPerVolume = 10;

// Whether the number being keyed in takes the unit itself: it has none yet; or inch follows a feet entry
// whose inch part has not begun (the feet-inch entry goes on); or the same length key comes again while the
// entry is still in its plain digits, which steps the dimension.
bool EntryTakesUnit(const Calc& c, std::uint8_t unit) {
    const std::uint8_t entryUnit = UnitCode(c, eRegEntry);
    const EntryBuffer& e = c.gtEntry;
    if (entryUnit == kUnitNone) return true;
    if (unit == kUnitInch && entryUnit == kUnitFeet + 1 && e.gbEntryFeet && !e.gbEntryInch &&
        !e.gbEntryPoint && e.giEntryState < 2) {
        return true;
    }
    return unit < 40 && c.gbUnitKeyRepeat && UnitFamily(entryUnit) == unit && e.giEntryState == 0 &&
           !e.gbEntryBar && !e.gbEntryDms;
}

void ApplyUnitToEntry(Calc& c, std::uint8_t unit) {
    const std::uint8_t entryUnit = UnitCode(c, eRegEntry);
    if (unit >= 40) {
        SetUnit(c, eRegEntry, unit);
    } else if (entryUnit != kUnitNone && UnitFamily(entryUnit) == unit) {
        // Linear, square, cubic, linear again.
        SetUnit(c, eRegEntry, static_cast<std::uint8_t>(unit + (entryUnit & 3) % 3 + 1));
    } else if (unit == kUnitInch && IsFeetFamilyCode(entryUnit)) {
        // Inches after feet: the entry stays a feet entry and goes on with its inch part.
    } else {
        SetUnit(c, eRegEntry, static_cast<std::uint8_t>(unit + 1));
    }
    if (unit == kUnitFeet) c.gtEntry.gbEntryFeet = true;
    if (unit == kUnitInch) c.gtEntry.gbEntryInch = true;
}

// The shown value (the pending entry finished first) into X; the top slot's operation code is returned so the
// converted value can go back in its place.
int TakeShownValue(Calc& c) {
    if (c.gbEntering) {
        CommitEntry(c, kOpNone);
    } else {
        ReadTop(c, eRegX);
    }
    return TopCode(c);
}

void PutBackShownValue(Calc& c, int code) {
    SetOperator(c, eRegX, static_cast<std::uint8_t>(code));
    PushSlot(c, eRegX);
}

void ConvertShownValue(Calc& c, std::uint8_t unit) {
    const int code = TakeShownValue(c);
    if (c.gixLastResultKind == kResultWeightPerVolume) c.CalcError(kErrDim);
    std::uint8_t target = unit;
    if (IsPlain(c, eRegX)) {
        // A plain number just gets the unit; feet are held in inches.
        SetUnit(c, eRegX, unit < 40 ? static_cast<std::uint8_t>(unit + 1) : unit);
        FeetToInches(c);
        if (unit == kUnitInch || unit == kUnitFeet) c.gbLinearDecimal = true;
    } else if (!IsExtended(c, eRegX) && DimensionOf(c, eRegX) == 1 && IsLengthFamilyCode(unit)) {
        // The inch and feet keys switch a length between its decimal and fractional forms.
        const std::uint8_t family = UnitOf(c, eRegX);
        if (family == kUnitFractionFeet || family == kUnitFractionInch) c.gbLinearDecimal = true;
        if (unit == kUnitFeet) {
            target = kUnitDecimalFeet;
            if (family == kUnitDecimalFeet) {
                target = kUnitFractionFeet;
                c.gbLinearDecimal = false;
            }
        } else if (unit == kUnitInch) {
            target = kUnitDecimalInch;
            if (family == kUnitDecimalInch) {
                target = kUnitFractionInch;
                c.gbLinearDecimal = false;
            }
        }
    }
    // The mm key pressed again on a shown value goes to metres.
    if (c.gbUnitKeyToggle && target == kUnitMillimetre) target = kUnitMetre;
    ConvertX(c, target);
    PutBackShownValue(c, code);
}

// The part of the machinist framework's TakeArgument this key needs (limit 0: a pure number): a keyed value
// is stored into r and the old content comes back in Y, otherwise r is recalled into X. A keyed value with a
// unit or an angle mark puts the old content back and is "DIM ". Returns whether a value was keyed.
bool TakeArgument(Calc& c, int r, int limit) {
    StoreOrRecallVariable(c, r);
    const bool inserted = (c.gbyValueFlags & kValueInserted) != 0;
    if (inserted && (IsAngle(c, eRegX) || DimensionOf(c, eRegX) > limit)) {
        Copy(c, r, eRegY);
        c.CalcError(kErrDim);
    }
    return inserted;
}

// 43 -> 41 -> 44 -> 45 -> 43: pounds per cubic foot, per cubic inch, metric tons and kilograms per cubic
// metre.
std::uint8_t NextDensityCode(std::uint8_t code) {
    switch (code) {
        case kUnitPoundPerCubicFoot:
            return kUnitPound;
        case kUnitPound:
            return kUnitMetricTon;
        case kUnitMetricTon:
            return kUnitKilogram;
        default:
            return kUnitPoundPerCubicFoot;
    }
}

int VolumeIndicator(std::uint8_t densityCode) {
    switch (PairedVolumeFamily(densityCode)) {
        case kUnitInch:
            return kIndicatorInch;
        case kUnitMetre:
            return kIndicatorM;
        default:
            return kIndicatorFeet;
    }
}

}  // namespace

void UnitKey(Calc& c, int code) {
    const auto unit = static_cast<std::uint8_t>(code);
    ClearKeyFlags(c, kKeyRcl | kKeyStore);
    // The Conv prefix that chose a second-function unit key is not tested: Feet and the metric and weight
    // units are only reachable through it, and they must still go onto a number being keyed in.
    if (c.gbEntering && EntryTakesUnit(c, unit)) {
        ApplyUnitToEntry(c, unit);
    } else {
        ConvertShownValue(c, unit);
    }
    RestoreIndicators(c);
}

void ThousandthsKey(Calc& c) {
    ClearKeyFlags(c, kKeyRcl | kKeyStore);
    const int code = TakeShownValue(c);
    if (c.gixLastResultKind == kResultWeightPerVolume) c.CalcError(kErrDim);
    if (IsPlain(c, eRegX)) {
        for (int i = 0; i < 3; ++i) Div10(c);
        ZeroForm(c, eRegX);
        SetUnit(c, eRegX, kUnitDecimalInch + 1);
    } else if (!IsExtended(c, eRegX) && DimensionOf(c, eRegX) == 1) {
        ConvertX(c, kUnitDecimalInch);
    } else {
        c.CalcError(kErrDim);
    }
    PutBackShownValue(c, code);
    RestoreIndicators(c);
}

void WeightPerVolumeKey(Calc& c) {
    // Plain presses of 0 right after it run it again.
    c.gbPrefixRepeat = true;
    bool keyed = TakeArgument(c, eWeightPerCubic, 0);
    if (IsZero(c, eRegX)) {
        // A zero density is refused.
        Copy(c, eWeightPerCubic, eRegY);
        SaveSettingRegister(c, Setting::eWeightPerCubic);
        if (keyed) {
            c.giKeyRepeatCount = 0;
            c.gbyValueFlags &= static_cast<std::uint8_t>(~kValueInserted);
            keyed = false;
        }
    }

    if (keyed) {
        c.gbyValueFlags = 0;
        c.gbWeightTyped = true;
        SetUnit(c, eRegX, c.gixCurrentWeightPerCubic);
        SetPositive(c, eRegX);
        Copy(c, eWeightPerCubic, eRegX);
    } else if (c.giKeyRepeatCount > 0 && !HasKeyFlag(c, kKeyRcl)) {
        c.gixCurrentWeightPerCubic = NextDensityCode(c.gixCurrentWeightPerCubic);
        SaveSettingNumber(c, Setting::gixCurrentWeightPerCubic, c.gixCurrentWeightPerCubic);
    } else {
        c.gbWeightTyped = false;
        ClearKeyFlags(c, kKeyRcl);
    }

    const std::uint8_t current = c.gixCurrentWeightPerCubic;
    if (c.gbWeightTyped) {
        // The number keyed stays; its unit is the one chosen now.
        SetUnit(c, eWeightPerCubic, current);
        Copy(c, eRegX, eWeightPerCubic);
    } else {
        DensityInCode(c, current);
    }

    c.gaiAnnunciator[kIndicatorS] = true;
    c.gaiAnnunciator[kIndicatorCu] = true;
    c.gaiAnnunciator[static_cast<std::size_t>(VolumeIndicator(current))] = true;
    c.gaiAnnunciator[kIndicatorPerVolume] = true;
    c.gixKeyResultKind = kResultWeightPerVolume;
    SaveSettingRegister(c, Setting::eWeightPerCubic);
}

}  // namespace torvane
