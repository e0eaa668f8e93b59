// The drill a chart names for a hole: the search against a plain walk over every row, with the same rule
// for which drills may name it.
#include "machinist/thread_holes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "machinist/drill_table.h"

namespace torvane {
namespace {

ExactDecimal Size(int i, bool millimetres) {
    // Made once: the reference reads every row for every hole.
    static const auto sizes = [] {
        std::vector<std::pair<ExactDecimal, ExactDecimal>> made;
        for (int row = 0; row < kDrillCount; ++row) {
            made.emplace_back(ExactDecimal::FromTableDouble(DrillAt(row).dInch, 6),
                              ExactDecimal::FromTableDouble(DrillAt(row).dMetric, 6));
        }
        return made;
    }();
    const auto& [inches, mm] = sizes[static_cast<std::size_t>(i)];
    return millimetres ? mm : inches;
}

// Every row looked at in order: the largest allowed size not above the hole and the smallest not below
// it, the first row of a size, the nearer of the two, the smaller when both are as near.
int Reference(ExactDecimal hole, bool millimetres, DrillChoice choice) {
    const bool metric = choice == DrillChoice::Metric;
    ExactDecimal value = hole;
    if (millimetres && !metric) value = hole / D("25.4");
    if (!millimetres && metric) value = hole * D("25.4");
    const bool letterRange = value <= Size(DrillByLetter('Z'), false);
    int below = kNoDrill;
    int above = kNoDrill;
    for (int i = 0; i < kDrillCount; ++i) {
        if (!DrillMayName(i, choice, letterRange)) continue;
        const ExactDecimal size = Size(i, metric);
        if (size <= value && (below == kNoDrill || size > Size(below, metric))) below = i;
        if (size >= value && (above == kNoDrill || size < Size(above, metric))) above = i;
    }
    if (above == kNoDrill) return metric ? below : kNoDrill;
    if (below == kNoDrill) return above;
    return Size(above, metric) - value < value - Size(below, metric) ? above : below;
}

TEST(NearestDrill, AgreesWithEveryRowLookedAt) {
    // Every drill's size in both units, a step of the last place either side, and the points halfway
    // between neighbours (the ties), below the smallest and above the largest.
    std::vector<std::pair<ExactDecimal, bool>> holes;
    const ExactDecimal step = D("0.000001");
    for (int i = 0; i < kDrillCount; ++i) {
        for (const bool mm : {false, true}) {
            const ExactDecimal size = mm ? Size(i, false) * D("25.4") : Size(i, false);
            const ExactDecimal next =
                mm ? Size((i + 1) % kDrillCount, false) * D("25.4") : Size((i + 1) % kDrillCount, false);
            for (const ExactDecimal hole : {size - step, size, size + step, (size + next) / D("2")}) {
                holes.emplace_back(hole, mm);
            }
            if (mm && DrillAt(i).dMetric != 0) holes.emplace_back(Size(i, true), true);
        }
    }
    holes.emplace_back(D("0.001"), false);
    holes.emplace_back(D("4"), false);
    holes.emplace_back(D("120"), true);
    for (const auto& [hole, mm] : holes) {
        for (const DrillChoice choice :
             {DrillChoice::Inch, DrillChoice::Any, DrillChoice::Metric, DrillChoice::Clearance}) {
            const int expected = Reference(hole, mm, choice);
            const int found = NearestDrill(hole, mm, choice);
            if (found != expected) {
                ADD_FAILURE() << hole.Text(6) << (mm ? " mm" : " in") << " choice "
                              << static_cast<int>(choice) << ": " << found << " instead of " << expected;
            }
        }
    }
}

TEST(NearestDrill, NamesTheChartsDrill) {
    EXPECT_EQ(NearestDrill(D("0.201"), false, DrillChoice::Inch), DrillByGauge(7));
    EXPECT_EQ(NearestDrill(D("0.2005"), false, DrillChoice::Inch), DrillByGauge(7));
    EXPECT_EQ(NearestDrill(D("0.2"), false, DrillChoice::Inch),
              DrillByGauge(8));  // as near as #7: the smaller
    int quarter = 0;             // the fractional 1/4 in, beside the letter E of the same size
    while (!(KindOf(DrillAt(quarter)) == DrillKind::Fractional && DrillAt(quarter).dInch == 0.25)) ++quarter;
    EXPECT_EQ(NearestDrill(D("0.25"), false, DrillChoice::Inch), quarter);
    EXPECT_EQ(NearestDrill(D("6.8"), true, DrillChoice::Metric),
              NearestDrill(D("0.26772"), false, DrillChoice::Metric));
    EXPECT_EQ(NearestDrill(D("4"), false, DrillChoice::Inch), kNoDrill);  // above the largest
}

}  // namespace
}  // namespace torvane
