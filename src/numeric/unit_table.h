// Unit codes carried in a register's flags and the fixed table that describes them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace torvane {

// Unit codes below 40 are family (multiple of 4) + dimension (0 plain, 1 linear, 2 square, 3 cubic).
enum UnitCode : std::uint8_t {
    kUnitNone = 0,
    kUnitInch = 4,
    kUnitFeet = 8,
    kUnitMillimetre = 12,
    kUnitCentimetre = 16,
    kUnitMetre = 20,
    kUnitDecimalFeet = 24,
    kUnitFractionFeet = 28,
    kUnitDecimalInch = 32,
    kUnitFractionInch = 36,
    kUnitTon = 40,
    kUnitPound = 41,
    kUnitPoundPerCubicFoot = 43,
    kUnitMetricTon = 44,
    kUnitKilogram = 45,
    kUnitDegrees = 46,
    kUnitGram = 47,
    kUnitDms = 48,
};

inline constexpr std::uint8_t kNoUnit = 255;
inline constexpr int kDimensionWeight = 4;

struct UnitDef {
    std::uint8_t code;
    std::string_view name;    // name in the readable register text
    std::string_view factor;  // units per base unit, as decimal text
    double factorValue;
    bool inverse;                 // factor holds base units per unit
    std::uint8_t nextLarger;      // kNoUnit when none
    std::uint8_t dimensionClass;  // 0 none, 1 linear, 4 weight
};

inline constexpr std::array<UnitDef, 19> kUnitTable{{
    {0, "", "1", 1.0, false, kNoUnit, 0},
    {4, "INCH", "1", 1.0, false, 8, 1},
    {8, "FEET", "1", 1.0, false, kNoUnit, 1},
    {12, "MMETER", "25.4", 25.4, false, 20, 1},
    {16, "CMETER", "2.54", 2.54, false, 20, 1},
    {20, "METER", "0.0254", 0.0254, false, kNoUnit, 1},
    {24, "(DEC.) FEET", "1", 1.0, false, kNoUnit, 1},
    {28, "(FRAC.) FEET", "1", 1.0, false, 24, 1},
    {32, "(DEC.) INCH", "1", 1.0, false, 8, 1},
    {36, "(FRAC.) INCH", "1", 1.0, false, 8, 1},
    {40, "T0N", "32000", 32000.0, true, kNoUnit, 4},
    {41, "LB5  ", "16", 16.0, true, 40, 4},
    {43, "LB5  ", "108", 108.0, false, kNoUnit, 4},
    {44, "MT0N ", "0.000028349523125", 0.000028349523125, false, kNoUnit, 4},
    {45, "", "0.028349523125", 0.028349523125, false, 44, 4},
    {46, "", "1", 1.0, false, kNoUnit, 0},
    {47, "GRAM", "28.349523125", 28.349523125, false, 45, 4},
    {48, "", "1", 1.0, false, kNoUnit, 0},
    {255, "", "1", 1.0, false, kNoUnit, 0},  // sentinel for unknown codes
}};

// Table row of a unit code; the family row (dimension bits cleared) below 40; the sentinel for unknown codes.
constexpr const UnitDef& UnitRow(std::uint8_t code) {
    const std::uint8_t key = code < 40 ? static_cast<std::uint8_t>(code & ~3u) : code;
    for (const auto& row : kUnitTable) {
        if (row.code == key) return row;
    }
    return kUnitTable.back();
}

// Dimension of a unit code: 0..3 below 40, the table's class (0 or 4) from 40 on.
constexpr int UnitDimension(std::uint8_t code) {
    return code < 40 ? (code & 3) : UnitRow(code).dimensionClass;
}
constexpr std::uint8_t UnitFamily(std::uint8_t code) {
    return code < 40 ? code & ~3u : code;
}

}  // namespace torvane
