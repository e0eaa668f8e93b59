#include "machinist/thread_holes.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "machinist/drill_table.h"

namespace torvane {

namespace {

// The largest letter drill: clearance charts name number and letter drills up to it.
constexpr char kLastLetter = 'Z';

// A fractional drill of the same size as row i: the table keeps rows of one size together.
bool SharesFractionalSize(int i) {
    for (int j : {i - 1, i + 1}) {
        if (j < 0 || j >= kDrillCount) continue;
        if (KindOf(DrillAt(j)) == DrillKind::Fractional && DrillAt(j).dInch == DrillAt(i).dInch) return true;
    }
    return false;
}

// Every drill's size as a decimal, in inches (fractions of 64ths have six places) and in millimetres
// (metric drills, two places; 0 for the others), made once, with the rows in order of each size (rows of
// one size by index), so that a search starts where the hole falls.
struct RowSizes {
    std::array<ExactDecimal, kDrillCount> inches;
    std::array<ExactDecimal, kDrillCount> millimetres;
    std::array<int, kDrillCount> byInches;
    std::array<int, kDrillCount> byMillimetres;
    ExactDecimal lastLetterInches;  // the largest letter drill: the top of the chart's letter range
};

const RowSizes& Sizes() {
    static const RowSizes sizes = [] {
        RowSizes made;
        for (int i = 0; i < kDrillCount; ++i) {
            made.inches[static_cast<std::size_t>(i)] = ExactDecimal::FromTableDouble(DrillAt(i).dInch, 6);
            made.millimetres[static_cast<std::size_t>(i)] =
                ExactDecimal::FromTableDouble(DrillAt(i).dMetric, 6);
        }
        auto sortBySize = [](std::array<int, kDrillCount>& order,
                             const std::array<ExactDecimal, kDrillCount>& size) {
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&size](int a, int b) {
                return size[static_cast<std::size_t>(a)] < size[static_cast<std::size_t>(b)];
            });
        };
        sortBySize(made.byInches, made.inches);
        sortBySize(made.byMillimetres, made.millimetres);
        made.lastLetterInches = made.inches[static_cast<std::size_t>(DrillByLetter(kLastLetter))];
        return made;
    }();
    return sizes;
}

ExactDecimal Percent(ExactDecimal percent) {
    return percent / ExactDecimal::FromInteger(100);
}

struct Step {
    ExactDecimal below;
    ExactDecimal amount;
};

ExactDecimal ByStep(ExactDecimal major, const Step* steps, std::size_t count, ExactDecimal last) {
    for (std::size_t i = 0; i < count; ++i) {
        if (major < steps[i].below) return steps[i].amount;
    }
    return last;
}

}  // namespace

bool DrillMayName(int i, DrillChoice choice, bool chartLetterRange) {
    const DrillKind kind = KindOf(DrillAt(i));
    switch (choice) {
        case DrillChoice::Inch:
            return kind != DrillKind::Metric;
        case DrillChoice::Any:
            return true;
        case DrillChoice::Metric:
            return kind == DrillKind::Metric;
        case DrillChoice::Clearance:
            if (!chartLetterRange) return kind == DrillKind::Fractional;
            return (kind == DrillKind::Number || kind == DrillKind::Letter) && !SharesFractionalSize(i);
    }
    return false;
}

int NearestDrill(ExactDecimal hole, bool millimetres, DrillChoice choice) {
    const bool metricCompare = choice == DrillChoice::Metric;
    // A millimetre hole compared with inch drills is taken in inches, and an inch hole with metric drills
    // in millimetres.
    ExactDecimal value = hole;
    if (millimetres && !metricCompare) value = hole / D("25.4");
    if (!millimetres && metricCompare) value = hole * D("25.4");
    const RowSizes& sizes = Sizes();
    const bool chartLetterRange = value <= sizes.lastLetterInches;
    const auto& table = metricCompare ? sizes.millimetres : sizes.inches;
    const auto& order = metricCompare ? sizes.byMillimetres : sizes.byInches;
    auto sizeOf = [&table](int i) -> const ExactDecimal& { return table[static_cast<std::size_t>(i)]; };
    const auto firstAbove =
        std::partition_point(order.begin(), order.end(), [&](int i) { return sizeOf(i) <= value; });
    const auto firstAtOrAbove =
        std::partition_point(order.begin(), firstAbove, [&](int i) { return sizeOf(i) < value; });
    // Below: the largest allowed size not above the hole, the lowest row of that size.
    int below = kNoDrill;
    for (auto at = firstAbove; at != order.begin();) {
        const int i = *--at;
        if (below != kNoDrill && sizeOf(i) != sizeOf(below)) break;
        if (DrillMayName(i, choice, chartLetterRange)) below = i;
    }
    // Above: the smallest allowed size not below the hole, the lowest row of that size.
    int above = kNoDrill;
    for (auto at = firstAtOrAbove; at != order.end(); ++at) {
        if (DrillMayName(*at, choice, chartLetterRange)) {
            above = *at;
            break;
        }
    }
    if (above == kNoDrill) return metricCompare ? below : kNoDrill;
    if (below == kNoDrill) return above;
    const ExactDecimal down = value - sizeOf(below);
    const ExactDecimal up = sizeOf(above) - value;
    return up < down ? above : below;
}

ExactDecimal UsTapDrill(ExactDecimal major, ExactDecimal pitch, ExactDecimal percent) {
    return major - D("1.3") * pitch * Percent(percent);
}

ExactDecimal MetricTapDrill(ExactDecimal major, ExactDecimal pitch, ExactDecimal percent) {
    return major - D("1.33333333") * pitch * Percent(percent);
}

ExactDecimal RollFormTapDrill(ExactDecimal major, ExactDecimal pitch, ExactDecimal percent) {
    return major - D("0.68") * pitch * Percent(percent);
}

ExactDecimal UsCloseHole(ExactDecimal major) {
    static constexpr std::array<Step, 3> kFactors = {
        {{"0.164", "1.0500001"}, {"0.625", "1.03"}, {"1.125", "1.02"}}};
    return major * ByStep(major, kFactors.data(), kFactors.size(), "1.01");
}

ExactDecimal UsFreeHole(ExactDecimal major) {
    if (major == D("0.06") || major == D("0.112")) return major * D("1.15");
    static constexpr std::array<Step, 3> kSmall = {{{"0.112", "1.11"}, {"0.19", "1.08"}, {"0.75", "1.06"}}};
    if (major < D("0.75")) return major * ByStep(major, kSmall.data(), kSmall.size(), "1.06");
    const ExactDecimal rounded = major.RoundHalfUp(4);
    static constexpr std::array<Step, 2> kLarge = {{{"1", "1.04"}, {"1.3125", "1.03"}}};
    return major * ByStep(rounded, kLarge.data(), kLarge.size(), "1.02");
}

ExactDecimal MetricCloseHole(ExactDecimal major) {
    static constexpr std::array<Step, 10> kClearance = {{{"1.2", "0.05"},
                                                         {"2", "0.1"},
                                                         {"4", "0.2"},
                                                         {"6", "0.3"},
                                                         {"9", "0.4"},
                                                         {"11", "0.5"},
                                                         {"48", "1"},
                                                         {"90", "2"},
                                                         {"100", "3"},
                                                         {"150", "4"}}};
    return major + ByStep(major, kClearance.data(), kClearance.size(), "5");
}

ExactDecimal MetricFreeHole(ExactDecimal major) {
    static constexpr std::array<Step, 18> kClearance = {{{"1.2", "0.2"},
                                                         {"1.6", "0.3"},
                                                         {"2", "0.4"},
                                                         {"3.5", "0.6"},
                                                         {"4", "0.7"},
                                                         {"6", "0.8"},
                                                         {"8", "1"},
                                                         {"12", "2"},
                                                         {"20", "3"},
                                                         {"25", "4"},
                                                         {"36", "5"},
                                                         {"45", "6"},
                                                         {"48", "7"},
                                                         {"52", "8"},
                                                         {"80", "10"},
                                                         {"95", "11"},
                                                         {"130", "12"},
                                                         {"140", "14"}}};
    return major + ByStep(major, kClearance.data(), kClearance.size(), "15");
}

}  // namespace torvane
