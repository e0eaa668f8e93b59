// Drill look-ups that compare sizes in the register arithmetic, the drill's diameter and point depth, and
// the letter number of the alpha choice.
#include <array>

#include "machinist/drill_table.h"
#include "numeric/arithmetic.h"
#include "numeric/primitives.h"
#include "numeric/scientific.h"
#include "numeric/units.h"

namespace torvane {

namespace {

constexpr int kXGreater = 1;
constexpr int kXLess = 255;
constexpr double kMillimetresPerInch = 25.4;
// Half the width of the window of rows, in inches, whose order by millimetres may differ from their order by
// dInch: a metric row's dInch is rounded to 4 decimals, so it is off by at most 0.00005 in.
constexpr double kWindow = 0.0001;

// The digits LoadConstant gives every row's dInch and dMetric, worked out once: a look-up loads a dozen
// rows, and turning a double into its digits costs more than the comparison.
struct RowDigits {
    std::array<ParsedText, kDrillCount> inches;
    std::array<ParsedText, kDrillCount> metric;
};

const RowDigits& Digits() {
    static const RowDigits digits = [] {
        RowDigits made{};
        for (int i = 0; i < kDrillCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            // Every size is finite and far below 10^77: the digits are always complete.
            (void)ConstantDigits(DrillAt(i).dInch, made.inches[at]);
            (void)ConstantDigits(DrillAt(i).dMetric, made.metric[at]);
        }
        return made;
    }();
    return digits;
}

// Register r <- the row's dInch or dMetric, as LoadConstant would load it.
void LoadRowInches(Calc& c, int r, int index) {
    LoadParsed(c, r, Digits().inches[static_cast<std::size_t>(index)]);
}
void LoadRowMillimetres(Calc& c, int r, int index) {
    LoadParsed(c, r, Digits().metric[static_cast<std::size_t>(index)]);
}

// Y <- the row's size: dInch, or in millimetres dMetric for a metric drill and dInch x 25.4 for the others
// (exact: at most seven digits times three). X is kept.
void LoadRowSizeIntoY(Calc& c, int index, bool millimetres) {
    const DrillRow& row = DrillAt(index);
    if (!millimetres) {
        LoadRowInches(c, eRegY, index);
    } else if (KindOf(row) == DrillKind::Metric) {
        LoadRowMillimetres(c, eRegY, index);
    } else {
        SaveRegister(c, eRegX);
        LoadRowInches(c, eRegX, index);
        LoadConstant(c, eRegY, kMillimetresPerInch);
        Multiply(c);
        Copy(c, eRegY, eRegX);
        RestoreRegister(c, eRegX);
    }
}

// The search on the plain, non-negative size in X (inches, or millimetres): the first row of exactly that
// size, else the last row (in table order) below it, row 0 when none is below, kNoDrill when every row is
// below. Ordered by dInch, the rows are ordered by millimetres too except within the window around the size,
// which is searched row by row. X is kept; Y is used.
int SearchBySize(Calc& c, bool millimetres) {
    SaveRegister(c, eRegX);
    if (millimetres) {
        LoadConstant(c, eRegY, kMillimetresPerInch);
        Divide(c);
    }
    LoadConstant(c, eRegY, kWindow);
    Subtract(c);  // the window's low end, in inches

    // First row whose dInch reaches the window.
    int first = 0;
    int past = kDrillCount;
    while (first < past) {
        const int middle = (first + past) / 2;
        LoadRowInches(c, eRegY, middle);
        if (CompareXY(c) == kXGreater) {
            first = middle + 1;
        } else {
            past = middle;
        }
    }
    // Rows up to the window's high end.
    LoadConstant(c, eRegY, 2 * kWindow);
    Add(c);
    int end = first;
    while (end < kDrillCount) {
        LoadRowInches(c, eRegY, end);
        if (CompareXY(c) == kXLess) break;
        ++end;
    }
    RestoreRegister(c, eRegX);

    // Every row before the window is below the size and every row after it above.
    int equal = kNoDrill;
    int below = first - 1;
    bool reached = end < kDrillCount;
    for (int i = first; i < end; ++i) {
        LoadRowSizeIntoY(c, i, millimetres);
        const int order = CompareXY(c);
        if (order == 0 && equal == kNoDrill) equal = i;
        if (order == kXGreater) {
            below = i;
        } else {
            reached = true;
        }
    }
    if (equal != kNoDrill) return equal;
    if (!reached) return kNoDrill;
    return below < 0 ? 0 : below;
}

// The size in X made plain in the unit of the search, searched; X and Y restored.
int SearchRegister(Calc& c, int r, bool millimetres) {
    SaveRegister(c, eRegX);
    SaveRegister(c, eRegY);
    Copy(c, eRegX, r);
    SetPositive(c, eRegX);
    if (UnitCode(c, eRegX) != kUnitNone) {
        if (DimensionOf(c, eRegX) != 1 || !IsLengthFamilyCode(UnitCode(c, eRegX))) c.CalcError(kErrDim);
        ConvertX(c, millimetres ? kUnitMillimetre : kUnitDecimalInch);
        SetUnitCode(c, eRegX, kUnitNone);
    }
    const int found = SearchBySize(c, millimetres);
    RestoreRegister(c, eRegY);
    RestoreRegister(c, eRegX);
    return found;
}

}  // namespace

int DrillByInch(Calc& c, int r) {
    return SearchRegister(c, r, false);
}

int DrillByMillimetre(Calc& c, int r) {
    return SearchRegister(c, r, true);
}

int LookUpDrill(Calc& c, int r, bool metricPreference) {
    const std::uint8_t unit = UnitCode(c, r);
    if (unit == kUnitNone) {
        SaveRegister(c, eRegX);
        SaveRegister(c, eRegY);
        Copy(c, eRegX, r);
        SetPositive(c, eRegX);
        LoadSmall(c, eRegY, kLargestGauge);
        int gauge = -1;
        if (IsInteger(c, eRegX) && CompareXY(c) != kXGreater) gauge = ToByte(c, eRegX);
        RestoreRegister(c, eRegY);
        RestoreRegister(c, eRegX);
        if (gauge >= 0) return DrillByGauge(gauge);
        return metricPreference ? DrillByMillimetre(c, r) : DrillByInch(c, r);
    }
    return IsMetricFamilyCode(unit) ? DrillByMillimetre(c, r) : DrillByInch(c, r);
}

void LoadDrillDiameter(Calc& c, int r, int index) {
    const DrillRow& row = DrillAt(index);
    if (KindOf(row) == DrillKind::Metric) {
        LoadRowMillimetres(c, r, index);
        SetUnit(c, r, kUnitMillimetre + 1);
    } else {
        LoadRowInches(c, r, index);
        SetUnit(c, r, kUnitDecimalInch + 1);
    }
}

void DrillPointDepth(Calc& c, int index, int angleReg) {
    if (index < 0) {
        ClearRegister(c, eRegX);
        SetUnit(c, eRegX, kUnitDecimalInch + 1);
        return;
    }
    Copy(c, eRegX, angleReg);
    SetUnitCode(c, eRegX, kUnitNone);
    LoadSmall(c, eRegY, 2);
    Divide(c);
    Tangent(c);
    SetUnitCode(c, eRegX, kUnitNone);
    Double(c);
    Copy(c, eRegY, eRegX);
    LoadDrillDiameter(c, eRegX, index);
    Divide(c);
}

int AlphaLetterNumber(Calc& c, int r) {
    if (UnitCode(c, r) != kUnitNone) return 1;
    SaveRegister(c, eRegX);
    SaveRegister(c, eRegY);
    Copy(c, eRegX, r);
    SetPositive(c, eRegX);
    // Rounded to four decimals, then cut to the whole number.
    LoadConstant(c, eRegY, 0.00005);
    Add(c);
    LoadConstant(c, eRegY, 10000);
    Multiply(c);
    IntegerPart(c);
    Divide(c);
    IntegerPart(c);
    int letter = 1;
    LoadSmall(c, eRegY, 26);
    if (!IsZero(c, eRegX) && CompareXY(c) != kXGreater) letter = ToByte(c, eRegX);
    RestoreRegister(c, eRegY);
    RestoreRegister(c, eRegX);
    return letter;
}

}  // namespace torvane
