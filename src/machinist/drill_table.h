// The drill table (number, letter, fractional-inch and metric drills in one list ordered by size) and the
// look-ups the Drill Size, Drill Point and Alpha keys make in it. No key handling and no engine state here:
// the look-ups take values (registers, integers) and return a row index.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "numeric/calc.h"

namespace torvane {

struct DrillRow {
    double dInch;        // diameter in inches; a metric drill's millimetres / 25.4 to 4 decimals
    double dMetric;      // millimetres for a metric drill, else 0
    std::int16_t iCode;  // 128 + gauge for a number drill, the letter's code for a letter drill, else 0
    std::int16_t iSixtyFourths;  // a fractional drill's part below the whole inch in 64ths, else 0
};

enum class DrillKind { Number, Letter, Fractional, Metric };

constexpr DrillKind KindOf(const DrillRow& row) {
    if (row.iCode >= 128) return DrillKind::Number;
    if (row.iCode >= 'A' && row.iCode <= 'Z') return DrillKind::Letter;
    if (row.dMetric != 0.0) return DrillKind::Metric;
    return DrillKind::Fractional;
}

inline constexpr int kDrillCount = 546;
inline constexpr int kNoDrill = -1;  // the drill index meaning none, and the result of a failed look-up
inline constexpr int kLastNumberDrillRow = 206;
inline constexpr int kFirstLetterDrillRow = 209;
inline constexpr int kLastLetterDrillRow = 297;
inline constexpr int kLargestGauge = 127;  // a plain whole number up to this is read as a gauge number

// Every row, ascending by dInch; of two rows of the same dInch the number drill comes before the metric one
// and the fraction 1/4 before the letter E.
std::span<const DrillRow> DrillRows();
const DrillRow& DrillAt(int index);  // 0 <= index < kDrillCount

// --- Look-ups: a row index, or kNoDrill ---

// Number drill #gauge (1..97).
int DrillByGauge(int gauge);
// Letter drill A..Z (upper case).
int DrillByLetter(char letter);
// Size look-ups on register r, a diameter: the drill of exactly that size, else the largest drill below it
// (of any kind), the smallest drill (#97) for a size below it, kNoDrill above the largest (3 1/2 in).
// DrillByInch compares inches (r in an inch or feet unit, or plain inches); DrillByMillimetre compares
// millimetres, a non-metric drill being dInch x 25.4 (r in a metric unit, or plain millimetres), and of a
// number drill and a metric drill of one dInch it takes the metric one for a size equal to the metric drill.
// Both use the save stack; every register but X and Y is left alone, and X and Y are restored.
int DrillByInch(Calc& c, int r);
int DrillByMillimetre(Calc& c, int r);
// The look-up of a typed diameter in register r (its sign ignored): a plain whole number 0..127 is a gauge
// number; another plain value is millimetres under the metric preference, else inches; a metric unit is
// looked up in millimetres and any other length in inches.
int LookUpDrill(Calc& c, int r, bool metricPreference);

// --- Stepping ---

// The next drill up, wrapping from the largest (or any index beyond it) to #97.
constexpr int NextDrill(int index) {
    return index >= kDrillCount - 1 ? 0 : index + 1;
}
// The next drill down, wrapping from #97 to the largest. A negative index (no drill) only moves further from
// the table and still means no drill.
constexpr int PreviousDrill(int index) {
    return (index == 0 ? kDrillCount : index) - 1;
}

// --- What is shown for a drill ---

// The drill's name in the characters the label is written with, in order (the label keeps the last five):
// "97" for #97; the letter, with O written as the digit 0; the whole inches and a blank, then the reduced
// fraction ("1/4", "1 1/64", "2 "); millimetres, "_" and two digits of hundredths ("0_20", "6_40").
std::string DrillName(int index);
// Register r <- the drill's diameter: a metric drill in millimetres, any other in decimal inches.
void LoadDrillDiameter(Calc& c, int r, int index);
// X <- the depth of the drill's point for the point angle (degrees) in register angleReg:
// D / (2 tan(angle / 2)), in millimetres for a metric drill, else in decimal inches; 0 inches when index is
// negative (no drill). The tangent raises "TRIG" at a point angle of 180 degrees, and "MATH" follows from a
// zero tangent.
void DrillPointDepth(Calc& c, int index, int angleReg);

// --- The alpha choice of a letter drill ---

// The letter number 1..26 that the typed value in register r chooses: its magnitude rounded to four
// decimals and cut to a whole number when that is 1..26, else 1 (also for a value with a unit).
int AlphaLetterNumber(Calc& c, int r);
constexpr int NextLetterNumber(int n) {
    return n >= 26 ? 1 : n + 1;
}
constexpr int PreviousLetterNumber(int n) {
    return n <= 1 ? 26 : n - 1;
}

}  // namespace torvane
