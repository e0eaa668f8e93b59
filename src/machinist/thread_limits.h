// Limits of size of Unified inch threads (ASME B1.1) and ISO metric threads (ISO 965-1), and the
// measuring-wire values of the three-wire method. Plain values: no engine state is read.
#pragma once

#include <optional>

#include "machinist/exact_decimal.h"

namespace torvane {

// Class letters as the settings store keeps them: A, B for Unified threads; G, H, e, f, g, h for
// metric ones. B, G and H are internal threads.
enum ThreadClassLetter : int {
    kClassA = 0,
    kClassB = 1,
    kClassG = 2,
    kClassH = 3,
    kClassE = 4,
    kClassF = 5,
    kClassLowerG = 6,
    kClassLowerH = 7,
};

struct ThreadClass {
    int number = 0;  // Unified class 1..3, or metric tolerance grade 3..9
    int letter = 0;  // a ThreadClassLetter

    bool IsInternal() const { return letter >= kClassB && letter <= kClassH; }
};

// The external class that gauges the same thread: B as A, G as g, H as h.
ThreadClass ExternalCounterpart(ThreadClass threadClass);

// A thread: a row of a thread table or a free size and pitch.
struct ThreadSpec {
    bool metric = false;
    ExactDecimal major;  // nominal major diameter: inches, or millimetres for a metric thread
    ExactDecimal pitch;  // threads per inch, or the pitch in millimetres for a metric thread
    // Unified coarse or fine series row: its pitch tolerance is taken over a length of engagement of D.
    bool coarseOrFine = false;
};

ThreadSpec UsThreadFromRow(int row);
ThreadSpec MetricThreadFromRow(int row);
// The pitch as a length: millimetres, or 1 / threads per inch in inches.
ExactDecimal PitchLength(const ThreadSpec& thread);

// One limit as the standard prints it: the value and its count of decimals.
struct LimitValue {
    ExactDecimal value;
    int places = 4;
};

// The limits shown by the Thread Size result cycle. An external thread has every field but
// the minor minimum; an internal thread has the pitch and minor limits and the major minimum.
struct ThreadLimits {
    std::optional<LimitValue> rod;        // bar stock: the nominal major diameter
    std::optional<LimitValue> formBlank;  // blank diameter for thread rolling
    std::optional<LimitValue> pitchMax;
    std::optional<LimitValue> pitchMin;
    std::optional<LimitValue> majorMax;
    std::optional<LimitValue> majorMin;
    std::optional<LimitValue> minorMax;  // external: the rounded-root (UNR) or d1 maximum
    std::optional<LimitValue> minorMin;
};

// The limits of the thread in the class (a Unified class for an inch thread, a metric tolerance
// grade and position for a metric one). Nothing when the pitch is not above 0 or the class does not
// belong to the thread's kind.
std::optional<ThreadLimits> ComputeThreadLimits(const ThreadSpec& thread, ThreadClass threadClass);

// An inch limit as shown under the metric preference: the printed inch value times 25.4.
ExactDecimal InchLimitInMillimetres(const LimitValue& inchLimit);

// Measuring wires for the three-wire method, in the thread's unit: the best wire touches the flanks
// at the pitch line; the largest and smallest still reach it.
struct WireSizes {
    ExactDecimal ideal;
    ExactDecimal largest;
    ExactDecimal smallest;
};
WireSizes ComputeWireSizes(ExactDecimal pitchLength);

// Reading over three wires of diameter `wire` on a thread of this pitch diameter.
ExactDecimal MeasurementOverWires(ExactDecimal pitchDiameter, ExactDecimal pitchLength, ExactDecimal wire);
// Pitch diameter from a reading over three wires.
ExactDecimal PitchDiameterFromMeasurement(ExactDecimal measurement, ExactDecimal pitchLength,
                                          ExactDecimal wire);

// Rounding of a metric tolerance to the R40 preferred-number series, in millimetres.
ExactDecimal RoundR40(ExactDecimal value);

}  // namespace torvane
