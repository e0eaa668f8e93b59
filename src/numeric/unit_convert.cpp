// The unit table's factors, the unit queries and the conversion of a register value between units.
#include <array>
#include <string>
#include <tuple>

#include "numeric/arithmetic.h"
#include "numeric/primitives.h"
#include "numeric/units.h"

namespace torvane {

namespace {

// The text of 1 moved to a factor's decimal position: 25.4 gives "10", 2.54 "1", 0.0254 "0.01".
std::string PowerOfTenText(int decimal) {
    if (decimal <= kOneDigitDecimal)
        return "1" + std::string(static_cast<std::size_t>(kOneDigitDecimal - decimal), '0');
    return "0." + std::string(static_cast<std::size_t>(decimal - kOneDigitDecimal - 1), '0') + "1";
}

// Y <- the factor of a unit, or 1 at the factor's decimal position when the other factor of the step has the
// same digits, so that steps between metric units (and between units of factor 1) are exact powers of ten.
void LoadFactorIntoY(Calc& c, std::uint8_t code, bool sameDigits) {
    const Register& factor = UnitFactor(c, code);
    if (sameDigits) {
        ParseText(c, eRegY, PowerOfTenText(factor.decimal));
    } else {
        c.reg(eRegY) = factor;
        UpdateDebugText(c, eRegY);
    }
}

int StepCount(std::uint8_t code, int dimension) {
    if (code >= 40 || dimension > 3) return 1;
    return dimension;
}

// X from its unit into target (both families), Y used as scratch: X x g(target)^k / g(current)^k'.
void PlainConvert(Calc& c, std::uint8_t target) {
    const std::uint8_t current = UnitOf(c, eRegX);
    if (target == current || target == kUnitNone || target == kNoUnit || current == kUnitNone ||
        current == kNoUnit) {
        return;
    }
    const int d = DimensionOf(c, eRegX);
    const bool targetWeight = IsWeightCode(target);
    // A weight target needs a weight; any other target must be a length, taking X's dimension.
    if (targetWeight != IsWeight(c, eRegX)) c.CalcError(kErrDim);
    if (!targetWeight && !IsLengthFamilyCode(target)) c.CalcError(kErrDim);

    const bool sameDigits = UnitFactor(c, target).digits() == UnitFactor(c, current).digits();
    const bool targetInverse = UnitRow(target).inverse;
    const bool currentInverse = UnitRow(current).inverse;
    for (int k = StepCount(target, d); k > 0; --k) {
        LoadFactorIntoY(c, target, sameDigits);
        if (targetInverse) {
            Divide(c);
        } else {
            Multiply(c);
        }
    }
    for (int k = StepCount(current, d); k > 0; --k) {
        LoadFactorIntoY(c, current, sameDigits);
        if (currentInverse) {
            Multiply(c);
        } else {
            Divide(c);
        }
    }
    SetUnit(c, eRegX, target >= 40 ? target : static_cast<std::uint8_t>(target + d));
}

// ConvertX without saving Y.
void ConvertCore(Calc& c, std::uint8_t target) {
    target = UnitFamily(target);
    if (target == kUnitNone || DimensionOf(c, eRegX) == 0) return;
    const bool targetWeight = IsWeightCode(target);
    const bool weight = IsWeight(c, eRegX);
    const auto density = UnitCode(c, eWeightPerCubic);
    if (targetWeight && !weight) {
        // Volume x density = weight.
        if (DimensionOf(c, eRegX) != 3) c.CalcError(kErrDim);
        PlainConvert(c, PairedVolumeFamily(density));
        Copy(c, eRegY, eWeightPerCubic);
        Multiply(c);
        SetUnit(c, eRegX, density);
    } else if (weight && !targetWeight) {
        // Weight / density = volume.
        if (!IsLengthFamilyCode(target)) c.CalcError(kErrDim);
        PlainConvert(c, density);
        Copy(c, eRegY, eWeightPerCubic);
        Divide(c);
        SetUnit(c, eRegX, static_cast<std::uint8_t>(PairedVolumeFamily(density) + 3));
    }
    PlainConvert(c, target);
}

// Multiplier of a feet-family value of dimension d held in inches: 12, 144 or 1728 into Y.
void LoadFeetMultiplier(Calc& c, int dimension) {
    if (dimension == 1) {
        LoadSmall(c, eRegY, 12);
    } else if (dimension == 2) {
        LoadSmall(c, eRegY, 144);
    } else {
        ParseText(c, eRegY, "1728");
    }
}

void ScaleFeet(Calc& c, bool toInches) {
    if (!FeetFamily(c, eRegX)) return;
    const int d = DimensionOf(c, eRegX);
    if (d < 1 || d > 3) return;
    SaveRegister(c, eRegY);
    LoadFeetMultiplier(c, d);
    if (toInches) {
        Multiply(c);
    } else {
        Divide(c);
    }
    RestoreRegister(c, eRegY);
}

}  // namespace

// The factor texts of every unit code as ParseText reads them, read at compile time.
constexpr auto kParsedFactors = [] {
    std::array<ParsedText, std::tuple_size_v<decltype(Calc::gaUnitFactor)>> parsed{};
    for (std::size_t code = 0; code < parsed.size(); ++code) {
        parsed[code] = ParseDecimal(UnitRow(static_cast<std::uint8_t>(code)).factor);
    }
    return parsed;
}();

void LoadUnitDefinitions(Calc& c) {
    // Parsed in Y, which is put back as it was: the table may be loaded in the middle of a conversion.
    const Register savedY = c.reg(eRegY);
    for (std::size_t code = 0; code < c.gaUnitFactor.size(); ++code) {
        ClearRegister(c, eRegY);
        LoadParsed(c, eRegY, kParsedFactors[code]);
        c.gaUnitFactor[code] = c.reg(eRegY);
    }
    c.reg(eRegY) = savedY;
    c.gbUnitFactorsLoaded = true;
}

const Register& UnitFactor(Calc& c, std::uint8_t code) {
    if (!c.gbUnitFactorsLoaded) LoadUnitDefinitions(c);
    if (code >= c.gaUnitFactor.size()) return c.gaUnitFactor[kUnitNone];
    return c.gaUnitFactor[code];
}

void SetUnit(Calc& c, int r, std::uint8_t code) {
    SetUnitCode(c, r, code);
}

void SetDimension(Calc& c, int r, int dimension) {
    const std::uint8_t code = UnitCode(c, r);
    if (code >= 40) return;
    SetUnitCode(c, r, static_cast<std::uint8_t>(UnitFamily(code) + (dimension & 3)));
}

std::uint8_t UnitOf(const Calc& c, int r) {
    return UnitFamily(UnitCode(c, r));
}

int DimensionOf(const Calc& c, int r) {
    return UnitDimension(UnitCode(c, r));
}

bool IsExtended(const Calc& c, int r) {
    return UnitCode(c, r) >= 40;
}

bool IsWeight(const Calc& c, int r) {
    return IsWeightCode(UnitCode(c, r));
}

bool IsPlain(const Calc& c, int r) {
    const std::uint8_t code = UnitCode(c, r);
    return code < 40 && UnitDimension(code) == 0;
}

bool InchFamily(const Calc& c, int r) {
    return IsInchFamilyCode(UnitCode(c, r));
}

bool FeetFamily(const Calc& c, int r) {
    return IsFeetFamilyCode(UnitCode(c, r));
}

bool MetricFamily(const Calc& c, int r) {
    return IsMetricFamilyCode(UnitCode(c, r));
}

bool IsAngle(const Calc& c, int r) {
    return IsAngleCode(UnitCode(c, r));
}

void ConvertX(Calc& c, std::uint8_t target) {
    SaveRegister(c, eRegY);
    ConvertCore(c, target);
    RestoreRegister(c, eRegY);
    UpdateDebugText(c, eRegX);
    UpdateDebugText(c, eRegY);
}

void ConvertRegister(Calc& c, int r, std::uint8_t target) {
    if (r == eRegX) {
        ConvertX(c, target);
        return;
    }
    SaveRegister(c, eRegX);
    Copy(c, eRegX, r);
    ConvertX(c, target);
    Copy(c, r, eRegX);
    RestoreRegister(c, eRegX);
}

void ConvertYToX(Calc& c) {
    const std::uint8_t target = UnitOf(c, eRegX);
    SaveRegister(c, eRegX);
    Copy(c, eRegX, eRegY);
    ConvertX(c, target);
    Copy(c, eRegY, eRegX);
    RestoreRegister(c, eRegX);
}

void FeetToInches(Calc& c) {
    ScaleFeet(c, true);
}

void TakeUnitOf(Calc& c, int to, int from) {
    if (UnitCode(c, to) != 0) return;
    SetUnitCode(c, to, UnitCode(c, from));
    if (!FeetFamily(c, to) || IsZero(c, to)) return;
    const Register savedX = c.reg(eRegX);
    Copy(c, eRegX, to);
    FeetToInches(c);
    Copy(c, to, eRegX);
    if (to != eRegX) c.reg(eRegX) = savedX;
}

void InchesToFeet(Calc& c) {
    ScaleFeet(c, false);
}

void MarkDegrees(Calc& c) {
    if (IsPlain(c, eRegX)) SetUnit(c, eRegX, kUnitDegrees);
}

void ToggleDegreesDms(Calc& c) {
    const std::uint8_t code = UnitCode(c, eRegX);
    if (IsPlain(c, eRegX) || code == kUnitDegrees) {
        SetUnit(c, eRegX, kUnitDms);
    } else if (code == kUnitDms) {
        SetUnit(c, eRegX, kUnitDegrees);
    }
}

void WeightToVolume(Calc& c) {
    if (IsWeight(c, eRegX)) ConvertX(c, PairedVolumeFamily(UnitCode(c, eWeightPerCubic)));
}

void DensityInCode(Calc& c, std::uint8_t code) {
    SaveRegister(c, eRegY);
    Copy(c, eRegX, eWeightPerCubic);
    const std::uint8_t own = UnitCode(c, eRegX);
    // The weight part: weight units per cubic base unit.
    ConvertX(c, code);
    // One held cubic unit of the stored density's volume unit, expressed in the volume unit of `code`. Feet
    // and inch values are both held in inches, so between them the size is 1.
    SaveRegister(c, eRegX);
    LoadSmall(c, eRegX, 1);
    SetUnit(c, eRegX, static_cast<std::uint8_t>(PairedVolumeFamily(own) + 3));
    ConvertX(c, PairedVolumeFamily(code));
    Copy(c, eRegY, eRegX);
    RestoreRegister(c, eRegX);
    Divide(c);
    SetUnit(c, eRegX, code);
    RestoreRegister(c, eRegY);
}

}  // namespace torvane
