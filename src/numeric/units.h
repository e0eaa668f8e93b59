// Units and dimensions of register values: conversion between units, the dimension rules of the unit-aware
// operations, the weight per volume that links weights to volumes, and the normalisation of a finished entry.
#pragma once

#include <cstdint>

#include "numeric/calc.h"
#include "numeric/unit_table.h"

namespace torvane {

// Family groups of unit codes (a code below 40 is family + dimension).
constexpr bool IsInchFamilyCode(std::uint8_t code) {
    const std::uint8_t f = UnitFamily(code);
    return code < 40 && (f == kUnitInch || f == kUnitDecimalInch || f == kUnitFractionInch);
}
constexpr bool IsFeetFamilyCode(std::uint8_t code) {
    const std::uint8_t f = UnitFamily(code);
    return code < 40 && (f == kUnitFeet || f == kUnitDecimalFeet || f == kUnitFractionFeet);
}
constexpr bool IsMetricFamilyCode(std::uint8_t code) {
    const std::uint8_t f = UnitFamily(code);
    return code < 40 && (f == kUnitMillimetre || f == kUnitCentimetre || f == kUnitMetre);
}
constexpr bool IsLengthFamilyCode(std::uint8_t code) {
    return IsInchFamilyCode(code) || IsFeetFamilyCode(code) || IsMetricFamilyCode(code);
}
constexpr bool IsAngleCode(std::uint8_t code) {
    return code == kUnitDegrees || code == kUnitDms;
}
constexpr bool IsWeightCode(std::uint8_t code) {
    return code >= 40 && UnitRow(code).dimensionClass == kDimensionWeight;
}

// The volume family that a weight-per-volume code is paired with: 41 cubic inch, 44 and 45 cubic metre, and
// cubic feet for 43 (and any other code).
constexpr std::uint8_t PairedVolumeFamily(std::uint8_t densityCode) {
    switch (densityCode) {
        case kUnitPound:
            return kUnitInch;
        case kUnitMetricTon:
        case kUnitKilogram:
            return kUnitMetre;
        default:
            return kUnitFeet;
    }
}

// The unit table's factors as registers (index = unit code), parsed once from their decimal texts. Called by
// the start-up and reset initialisation; the conversion loads them itself when nobody has.
void LoadUnitDefinitions(Calc& c);
const Register& UnitFactor(Calc& c, std::uint8_t code);

// Queries and setters on register r.
void SetUnit(Calc& c, int r, std::uint8_t code);   // sign kept
void SetDimension(Calc& c, int r, int dimension);  // below 40 only; codes from 40 on keep their class
std::uint8_t UnitOf(const Calc& c, int r);         // the family below 40, the whole code from 40
int DimensionOf(const Calc& c, int r);             // dimension bits, or the table's class from 40
bool IsExtended(const Calc& c, int r);             // code 40 or above
bool IsWeight(const Calc& c, int r);
bool IsPlain(const Calc& c, int r);  // no unit and no dimension
bool InchFamily(const Calc& c, int r);
bool FeetFamily(const Calc& c, int r);
bool MetricFamily(const Calc& c, int r);
bool IsAngle(const Calc& c, int r);

// Conversion of X into the family of target (error 3 where the dimensions do not fit); Y is kept.
void ConvertX(Calc& c, std::uint8_t target);
// The same on register r, through X (X restored afterwards).
void ConvertRegister(Calc& c, int r, std::uint8_t target);
// Y into X's unit family, keeping Y's dimension (a weight goes through the density into a volume).
void ConvertYToX(Calc& c);

// X in a feet-family unit times or divided by 12, 144 or 1728 (linear, square, cubic); Y is kept.
void FeetToInches(Calc& c);
// A plain register `to` takes the unit of `from`; in a feet-family unit its value is then held in inches
// (x 12, 144 or 1728), so a plain 1 added to feet is one foot. X and Y are kept.
void TakeUnitOf(Calc& c, int to, int from);
void InchesToFeet(Calc& c);

// A plain X becomes degrees (46).
void MarkDegrees(Calc& c);
// Degrees <-> degrees-minutes-seconds on X: plain or 46 becomes 48, 48 becomes 46, other units stay.
void ToggleDegreesDms(Calc& c);

// A weight in X is turned through the density into a volume of the density's paired volume unit (the step
// before a square root).
void WeightToVolume(Calc& c);

// X <- the stored density (register 11) expressed in the weight-per-volume code `code`; register 11
// unchanged.
void DensityInCode(Calc& c, std::uint8_t code);

// The unit-aware operations of the dispatcher (codes 0..3, 28, 29): X <- X op Y with the dimension rules.
void SubtractWithUnits(Calc& c);
void AddWithUnits(Calc& c);
void DivideWithUnits(Calc& c);
void MultiplyWithUnits(Calc& c);
void AddMixedWithUnits(Calc& c);  // code 28: the unit mix recorded, then add
void SquareWithUnits(Calc& c);    // code 29: Y <- X, then multiply
void UnitOperate(Calc& c, int code);
// UNITRESULT and SAMEUNITS for the key cycle from the units of X and Y.
void RecordUnitMix(Calc& c);

// The finished entry (register 2 and the entry buffer) into X and register 7; nothing unless an entry runs.
void NormaliseEntry(Calc& c);

}  // namespace torvane
