#include "machinist/thread_limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "machinist/thread_tables.h"

namespace torvane {

namespace {

ExactDecimal Real(long double value) {
    return ExactDecimal::FromReal(value);
}

LimitValue Limit(ExactDecimal value, int places) {
    return LimitValue{value.RoundHalfEven(places), places};
}

// ---- Unified inch threads ----------------------------------------------------------------

// Internal minor diameters of classes 1B and 2B that ASME B1.1 prints as values of its earlier
// editions, which neither its formula nor its rounding gives: size, threads per inch, minimum
// (empty when the formula's) and maximum.
struct PrintedMinor {
    ExactDecimal major;
    ExactDecimal threadsPerInch;
    std::optional<ExactDecimal> minimum;
    ExactDecimal maximum;
};
constexpr std::array<PrintedMinor, 6> kPrintedMinor = {{
    {"0.19", "24", {}, "0.156"},
    {"0.19", "36", {}, "0.166"},
    {"0.19", "48", {}, "0.172"},
    {"0.216", "36", {}, "0.192"},
    {"0.216", "48", {}, "0.198"},
    {"1.75", "5", D("1.534"), "1.568"},
}};

const PrintedMinor* FindPrintedMinor(const ThreadSpec& thread, int classNumber) {
    if (classNumber == 3) return nullptr;
    for (const auto& row : kPrintedMinor) {
        if (row.major == thread.major && row.threadsPerInch == thread.pitch) return &row;
    }
    return nullptr;
}

// Limits of classes 1 to 3 that ASME B1.1 prints one unit of the last place away from what its
// formulas give (rounded-root minor maxima of small and 5/8 in sizes, the 15/16 in 12- and 16-thread
// pitch limits, #12-32 majors): size, threads per inch, class, external, the limit and its printed value.
enum class PrintedField { MajorMax, MajorMin, PitchMax, PitchMin, MinorMax };
struct PrintedLimit {
    ExactDecimal major;
    ExactDecimal threadsPerInch;
    int classNumber;
    bool external;
    PrintedField field;
    ExactDecimal value;
};
constexpr std::array<PrintedLimit, 14> kPrintedLimits = {{
    {"0.086", "56", 2, true, PrintedField::MinorMax, "0.0642"},
    {"0.086", "56", 3, true, PrintedField::MinorMax, "0.0648"},
    {"0.099", "48", 2, true, PrintedField::MinorMax, "0.0734"},
    {"0.625", "11", 1, true, PrintedField::MinorMax, "0.5152"},
    {"0.625", "11", 3, true, PrintedField::MinorMax, "0.5168"},
    {"0.9375", "12", 2, true, PrintedField::PitchMin, "0.8760"},
    {"0.9375", "12", 2, false, PrintedField::PitchMax, "0.8908"},
    {"0.9375", "12", 3, true, PrintedField::PitchMin, "0.8793"},
    {"0.9375", "16", 2, true, PrintedField::MinorMax, "0.8615"},
    {"0.9375", "16", 2, false, PrintedField::PitchMax, "0.9034"},
    {"0.9375", "16", 3, true, PrintedField::MinorMax, "0.8630"},
    {"0.9375", "16", 3, false, PrintedField::PitchMax, "0.9018"},
    {"0.216", "32", 2, true, PrintedField::MajorMax, "0.2151"},
    {"0.216", "32", 2, true, PrintedField::MajorMin, "0.2091"},
}};

void ApplyPrintedLimits(const ThreadSpec& thread, ThreadClass threadClass, ThreadLimits& limits) {
    for (const PrintedLimit& row : kPrintedLimits) {
        if (row.major != thread.major || row.threadsPerInch != thread.pitch ||
            row.classNumber != threadClass.number || row.external == threadClass.IsInternal()) {
            continue;
        }
        std::optional<LimitValue>* field = nullptr;
        switch (row.field) {
            case PrintedField::MajorMax:
                field = &limits.majorMax;
                break;
            case PrintedField::MajorMin:
                field = &limits.majorMin;
                break;
            case PrintedField::PitchMax:
                field = &limits.pitchMax;
                break;
            case PrintedField::PitchMin:
                field = &limits.pitchMin;
                break;
            case PrintedField::MinorMax:
                field = &limits.minorMax;
                break;
        }
        *field = LimitValue{row.value, 4};
    }
}

bool IsWholeBelowTen(ExactDecimal threadsPerInch) {
    return threadsPerInch.RoundHalfEven(0) == threadsPerInch &&
           threadsPerInch < ExactDecimal::FromInteger(10);
}

// Pitch-diameter tolerance of the class-2 external thread, unrounded; cubeRootP2 is the cube root of
// the pitch squared.
ExactDecimal UsPitchToleranceClass2(const ThreadSpec& thread, ExactDecimal p, ExactDecimal cubeRootP2) {
    const ExactDecimal engagement =
        (thread.coarseOrFine || IsWholeBelowTen(thread.pitch)) ? thread.major : D("9") * p;
    return D("0.0015") * Real(std::cbrt(thread.major.ToReal())) +
           D("0.0015") * Real(std::sqrt(engagement.ToReal())) + D("0.015") * cubeRootP2;
}

// Minor-diameter tolerance of the internal thread.
ExactDecimal UsMinorTolerance(const ThreadSpec& thread, ExactDecimal p, ExactDecimal cubeRootP2,
                              int classNumber) {
    const ExactDecimal small = D("0.05") * cubeRootP2 + D("0.03") * p / thread.major - D("0.002");
    const ExactDecimal most = D("0.394") * p;
    ExactDecimal least;
    if (classNumber == 3) {
        least =
            thread.pitch > ExactDecimal::FromInteger(12) ? D("0.23") * p - D("1.5") * p * p : D("0.12") * p;
    } else {
        if (thread.major >= D("0.25")) return D("0.25") * p - D("0.4") * p * p;
        least = D("0.25") * p - D("0.04") * p * p;
    }
    if (small > most) return most;
    if (small < least) return least;
    return small;
}

// ASME B1.1 computes with the basic major diameter to 4 places, the pitch to 8 places and every
// tolerance, allowance and thread height to 6 places; limits are then rounded to 4 places (3 for
// the minor diameters of classes 1B and 2B from #6 up).
ExactDecimal Six(ExactDecimal value) {
    return value.RoundHalfEven(6);
}

ThreadLimits UsLimits(const ThreadSpec& given, ThreadClass threadClass) {
    ThreadSpec thread = given;
    thread.major = given.major.RoundHalfEven(4);
    const ExactDecimal d = thread.major;
    const ExactDecimal p = (ExactDecimal::FromInteger(1) / thread.pitch).RoundHalfEven(8);
    const long double pReal = p.ToReal();
    const ExactDecimal cubeRootP2 = Real(std::cbrt(pReal * pReal));
    const ExactDecimal td2Class2Raw = UsPitchToleranceClass2(thread, p, cubeRootP2);
    const ExactDecimal td2Class2 = Six(td2Class2Raw);
    ExactDecimal td2 = td2Class2;
    if (threadClass.number == 1) td2 = Six(td2Class2Raw * D("1.5"));
    if (threadClass.number == 3) td2 = Six(td2Class2Raw * D("0.75"));

    ThreadLimits limits;
    if (!threadClass.IsInternal()) {
        const ExactDecimal es = threadClass.number == 3 ? ExactDecimal() : Six(D("0.3") * td2Class2);
        const ExactDecimal majorMax = (d - es).RoundHalfEven(4);
        const ExactDecimal majorTolerance =
            Six((threadClass.number == 1 ? D("0.09") : D("0.06")) * cubeRootP2);
        const ExactDecimal pitchMax = (majorMax - Six(D("0.64951905") * p)).RoundHalfEven(4);
        limits.rod = Limit(d, 4);
        limits.formBlank = Limit(d - Six(D("0.7307089313") * p), 4);
        limits.majorMax = Limit(majorMax, 4);
        limits.majorMin = Limit(majorMax - majorTolerance, 4);
        limits.pitchMax = Limit(pitchMax, 4);
        limits.pitchMin = Limit(pitchMax - td2, 4);
        limits.minorMax = Limit(majorMax - Six(D("1.19078493") * p), 4);
        return limits;
    }

    const ExactDecimal pitchMin = (d - Six(D("0.64951905") * p)).RoundHalfEven(4);
    const ExactDecimal basicMinor = d - Six(D("1.08253175") * p);
    const int minorPlaces = (d < D("0.138") || threadClass.number == 3) ? 4 : 3;
    limits.pitchMin = Limit(pitchMin, 4);
    limits.pitchMax = Limit(pitchMin + Six(D("1.3") * td2), 4);
    const ExactDecimal td1 = UsMinorTolerance(thread, p, cubeRootP2, threadClass.number).RoundHalfEven(4);
    limits.minorMin = Limit(basicMinor, d <= D("0.125") ? 4 : 3);
    limits.minorMax = Limit(basicMinor + td1, minorPlaces);
    if (const PrintedMinor* printed = FindPrintedMinor(thread, threadClass.number)) {
        if (printed->minimum) limits.minorMin = LimitValue{*printed->minimum, 3};
        limits.minorMax = LimitValue{printed->maximum, 3};
    }
    limits.majorMin = Limit(d, 4);
    return limits;
}

// ---- ISO metric threads ------------------------------------------------------------------

constexpr int kNoTolerance = -1000;

struct R40Row {
    ExactDecimal bound;
    ExactDecimal value;
};
constexpr std::array<R40Row, 40> kR40Table = {{
    {"0.103", "0.1"},    {"0.109", "0.106"}, {"0.115", "0.112"},  {"0.1215", "0.118"}, {"0.1285", "0.125"},
    {"0.136", "0.132"},  {"0.145", "0.14"},  {"0.155", "0.15"},   {"0.165", "0.16"},   {"0.175", "0.17"},
    {"0.185", "0.18"},   {"0.195", "0.19"},  {"0.206", "0.2"},    {"0.218", "0.212"},  {"0.23", "0.224"},
    {"0.243", "0.236"},  {"0.2575", "0.25"}, {"0.2725", "0.265"}, {"0.29", "0.28"},    {"0.3075", "0.3"},
    {"0.325", "0.315"},  {"0.345", "0.335"}, {"0.365", "0.355"},  {"0.3875", "0.375"}, {"0.4125", "0.4"},
    {"0.4375", "0.425"}, {"0.4625", "0.45"}, {"0.4875", "0.475"}, {"0.515", "0.5"},    {"0.545", "0.53"},
    {"0.58", "0.56"},    {"0.615", "0.6"},   {"0.65", "0.63"},    {"0.69", "0.67"},    {"0.73", "0.71"},
    {"0.775", "0.75"},   {"0.825", "0.8"},   {"0.875", "0.85"},   {"0.925", "0.9"},    {"0.975", "0.95"},
}};

// A place on the R40 series: 40 places a decade, place 0 being 0.1 mm.
int R40Index(ExactDecimal value) {
    if (value <= ExactDecimal()) return kNoTolerance;
    const ExactDecimal ten = ExactDecimal::FromInteger(10);
    ExactDecimal scaled = value;
    int decade = 1;  // scaled x 10^(decade - 1) = value, scaled in [0.1, 1)
    while (scaled >= ExactDecimal::FromInteger(1)) {
        scaled = scaled / ten;
        ++decade;
    }
    while (scaled < D("0.1")) {
        scaled = scaled * ten;
        --decade;
    }
    for (int i = 0; i < static_cast<int>(kR40Table.size()); ++i) {
        if (kR40Table[i].bound > scaled) return (decade - 1) * 40 + i;
    }
    return decade * 40;
}

ExactDecimal R40Value(int index) {
    if (index == kNoTolerance) return ExactDecimal();
    const int decade = index >= 0 ? index / 40 : -((-index + 39) / 40);
    ExactDecimal value = kR40Table[index - decade * 40].value;
    for (int i = 0; i < decade; ++i) value = value * ExactDecimal::FromInteger(10);
    for (int i = 0; i > decade; --i) value = value / ExactDecimal::FromInteger(10);
    // ISO prints tolerances and deviations in whole micrometres.
    return value < D("0.1") ? value.RoundHalfEven(3) : value;
}

// A tolerance of another grade: the grade factors (0.63, 0.8, 1.25, 1.6, ...) are the
// series' own steps, so the grade-6 value moves along the series by whole places.
ExactDecimal R40Steps(int grade6Index, int steps) {
    if (grade6Index == kNoTolerance) return ExactDecimal();
    return R40Value(grade6Index + steps);
}

// Places along the series from grade 6, by grade 3..9, of the external pitch tolerance (factors
// 0.5, 0.63, 0.8, 1, 1.25, 1.6, 2), the internal one (0.85, 1.06, 1.33, 1.7, 2.12 for grades 4..8)
// and the major and minor tolerances (0.63, 0.8, 1.25, 1.6 for grades 4, 5, 7, 8).
constexpr std::array<int, 7> kExternalPitchSteps = {-12, -8, -4, 0, 4, 8, 12};
constexpr std::array<int, 7> kInternalPitchSteps = {-12, -3, 1, 5, 9, 13, 12};
constexpr std::array<int, 7> kCrestSteps = {0, -8, -4, 0, 4, 8, 0};

bool IsGrade(int grade) {
    return grade >= 3 && grade <= 9;
}

// The powers of the pitch the metric tolerances use, for one pitch.
struct PitchPowers {
    long double twoFifths;         // P^0.4
    long double oneTwentyTwo;      // P^1.22
    long double sevenTenths;       // P^0.7
    long double cubeRootOfSquare;  // P^(2/3)
    long double squareRoot;        // P^0.5
};

PitchPowers WorkOutPowers(ExactDecimal p) {
    const long double pReal = p.ToReal();
    return {std::pow(pReal, 0.4L), std::pow(pReal, 1.22L), std::pow(pReal, 0.7L), std::cbrt(pReal * pReal),
            std::sqrt(pReal)};
}

// The same values for every pitch of the metric table, worked out once and looked up by pitch: a key
// showing a limit would otherwise spend most of its time in the long double powers. A typed pitch not in
// the table is worked out as it comes.
PitchPowers PowersOf(ExactDecimal p) {
    struct Entry {
        ExactDecimal pitch;
        PitchPowers powers;
    };
    static const std::vector<Entry> table = [] {
        std::vector<ExactDecimal> pitches;
        for (int row = 0; row < kMetricThreadRowCount; ++row)
            pitches.push_back(MetricThreadFromRow(row).pitch);
        std::sort(pitches.begin(), pitches.end());
        pitches.erase(std::unique(pitches.begin(), pitches.end()), pitches.end());
        std::vector<Entry> made;
        for (const ExactDecimal pitch : pitches) made.push_back({pitch, WorkOutPowers(pitch)});
        return made;
    }();
    const auto at =
        std::lower_bound(table.begin(), table.end(), p,
                         [](const Entry& entry, ExactDecimal pitch) { return entry.pitch < pitch; });
    return at != table.end() && at->pitch == p ? at->powers : WorkOutPowers(p);
}

// Td2(6) = c x P^0.4, c = 0.09 x (geometric mean of the diameter range)^0.1, in millimetres;
// the R40 place of the grade-6 external pitch tolerance.
int MetricPitchToleranceIndex(ExactDecimal d, ExactDecimal p) {
    struct Range {
        ExactDecimal upTo;
        long double c;
    };
    static constexpr std::array<Range, 7> kRanges = {{
        {"2.8", 0.0966952129014L},
        {"5.6", 0.103278474002L},
        {"11.2", 0.110691127686L},
        {"22.4", 0.118635813192L},
        {"45", 0.127179038131L},
        {"90", 0.136337479424L},
        {"180", 0.146122892396L},
    }};
    if (d <= D("1.5")) return kNoTolerance;
    // Values that ISO 965-1 prints in place of the formula, for every diameter of the range.
    if (d > D("2.8") && d <= D("5.6") && p == D("0.5")) return R40Index(D("0.075"));
    if (d > D("45") && d <= D("90") && p == D("5")) return R40Index(D("0.25"));
    if (d > D("180") && p == D("6")) return R40Index(D("0.315"));
    if (d > D("180") && p == D("8")) return R40Index(D("0.355"));
    long double c = 0.16L;
    for (const auto& range : kRanges) {
        if (d <= range.upTo) {
            c = range.c;
            break;
        }
    }
    return R40Index(Real(c * PowersOf(p).twoFifths));
}

// Fundamental deviation of the external thread (positive; it is subtracted).
ExactDecimal MetricExternalDeviation(int letter, ExactDecimal p) {
    ExactDecimal base;
    switch (letter) {
        case kClassE:
            base = D("0.05");
            break;
        case kClassF:
            base = D("0.03");
            break;
        case kClassLowerG:
            base = D("0.015");
            break;
        default:
            return ExactDecimal();
    }
    if (letter == kClassLowerG && p == D("0.75")) return D("0.022");
    return RoundR40(base + D("0.011") * p);
}

// Fundamental deviation of the internal thread (positive; it is added): G lies as far above
// the basic size as g lies below it.
ExactDecimal MetricInternalDeviation(int letter, ExactDecimal p) {
    return letter == kClassG ? MetricExternalDeviation(kClassLowerG, p) : ExactDecimal();
}

// Major-diameter tolerance of the external thread.
ExactDecimal MetricMajorTolerance(ExactDecimal p, int grade) {
    const PitchPowers powers = PowersOf(p);
    const int grade6 = p == D("4")
                           ? R40Index(D("0.475"))
                           : R40Index(Real(0.18L * powers.cubeRootOfSquare - 0.00315L / powers.squareRoot));
    return R40Steps(grade6, kCrestSteps[grade - 3]);
}

// Minor-diameter tolerance of the internal thread.
ExactDecimal MetricMinorTolerance(ExactDecimal p, int grade) {
    int grade6;
    // ISO 965-1 prints 0.071 (its grades 4 and 5: 0.045, 0.056) where the formula gives 0.073.
    if (p == D("0.25")) {
        grade6 = R40Index(D("0.071"));
    } else if (p == D("0.5")) {
        grade6 = R40Index(D("0.14"));
    } else if (p == D("2.5")) {
        grade6 = R40Index(D("0.45"));
    } else if (p < D("1")) {
        grade6 = R40Index(Real(0.433L * p.ToReal() - 0.19L * PowersOf(p).oneTwentyTwo));
    } else {
        grade6 = R40Index(Real(0.23L * PowersOf(p).sevenTenths));
    }
    return R40Steps(grade6, kCrestSteps[grade - 3]);
}

ThreadLimits MetricLimits(const ThreadSpec& thread, ThreadClass threadClass) {
    const ExactDecimal d = thread.major;
    const ExactDecimal p = thread.pitch;
    const int grade = threadClass.number;
    const int pitchTolerance6 = MetricPitchToleranceIndex(d, p);

    ThreadLimits limits;
    if (!threadClass.IsInternal()) {
        const ExactDecimal es = MetricExternalDeviation(threadClass.letter, p);
        const ExactDecimal td2 = R40Steps(pitchTolerance6, kExternalPitchSteps[grade - 3]);
        const ExactDecimal majorMax = d - es;
        const ExactDecimal pitchMax = (majorMax - D("0.6495191") * p).RoundHalfEven(3);
        limits.rod = Limit(d, 3);
        limits.formBlank = Limit(d - D("0.7307089313") * p, 3);
        limits.majorMax = Limit(majorMax, 3);
        limits.majorMin = Limit(majorMax - MetricMajorTolerance(p, grade), 3);
        limits.pitchMax = Limit(pitchMax, 3);
        limits.pitchMin = Limit(pitchMax - td2, 3);
        limits.minorMax = Limit(pitchMax - D("0.4330127") * p, 3);
        return limits;
    }

    const ExactDecimal td2 = R40Steps(pitchTolerance6, kInternalPitchSteps[grade - 3]);
    const ExactDecimal ei = MetricInternalDeviation(threadClass.letter, p);
    const ExactDecimal pitchMin = (d + ei - D("0.6495191") * p).RoundHalfEven(3);
    const ExactDecimal minorMin = (d + ei - D("1.0825318") * p).RoundHalfEven(3);
    limits.majorMin = Limit(d + ei, 3);
    limits.pitchMin = Limit(pitchMin, 3);
    limits.pitchMax = Limit(pitchMin + td2, 3);
    limits.minorMin = Limit(minorMin, 3);
    limits.minorMax = Limit(minorMin + MetricMinorTolerance(p, grade), 3);
    return limits;
}

}  // namespace

ThreadClass ExternalCounterpart(ThreadClass threadClass) {
    switch (threadClass.letter) {
        case kClassB:
            return {threadClass.number, kClassA};
        case kClassG:
            return {threadClass.number, kClassLowerG};
        case kClassH:
            return {threadClass.number, kClassLowerH};
        default:
            return threadClass;
    }
}

ThreadSpec UsThreadFromRow(int row) {
    const UsThreadRow& r = gaUSThreadTable.at(row);
    return ThreadSpec{false, ExactDecimal::FromTableDouble(r.dMajorInch, 6),
                      ExactDecimal::FromTableDouble(r.dThreadsPerInch, 6), r.bIsCoarseOrFine};
}

ThreadSpec MetricThreadFromRow(int row) {
    const MetricThreadRow& r = gaMetricThreadTable.at(row);
    return ThreadSpec{true, ExactDecimal::FromTableDouble(r.dMajorMetric, 6),
                      ExactDecimal::FromTableDouble(r.dPitchMetric, 6), false};
}

ExactDecimal PitchLength(const ThreadSpec& thread) {
    if (thread.metric || thread.pitch.IsZero()) return thread.pitch;
    return ExactDecimal::FromInteger(1) / thread.pitch;
}

std::optional<ThreadLimits> ComputeThreadLimits(const ThreadSpec& thread, ThreadClass threadClass) {
    if (thread.pitch <= ExactDecimal() || thread.major <= ExactDecimal()) return std::nullopt;
    const bool metricClass = threadClass.letter >= kClassG;
    if (metricClass != thread.metric) return std::nullopt;
    if (thread.metric) {
        if (!IsGrade(threadClass.number)) return std::nullopt;
        return MetricLimits(thread, threadClass);
    }
    if (threadClass.number < 1 || threadClass.number > 3) return std::nullopt;
    ThreadLimits limits = UsLimits(thread, threadClass);
    ApplyPrintedLimits(thread, threadClass, limits);
    return limits;
}

ExactDecimal InchLimitInMillimetres(const LimitValue& inchLimit) {
    return inchLimit.value.RoundHalfEven(inchLimit.places) * D("25.4");
}

WireSizes ComputeWireSizes(ExactDecimal pitchLength) {
    return WireSizes{D("0.57735") * pitchLength, D("0.9") * pitchLength, D("0.56") * pitchLength};
}

ExactDecimal MeasurementOverWires(ExactDecimal pitchDiameter, ExactDecimal pitchLength, ExactDecimal wire) {
    return pitchDiameter - D("0.86603") * pitchLength + D("3") * wire;
}

ExactDecimal PitchDiameterFromMeasurement(ExactDecimal measurement, ExactDecimal pitchLength,
                                          ExactDecimal wire) {
    return measurement + D("0.86603") * pitchLength - D("3") * wire;
}

ExactDecimal RoundR40(ExactDecimal value) {
    return R40Value(R40Index(value));
}

}  // namespace torvane
