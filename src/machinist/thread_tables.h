// The Unified inch and ISO metric thread tables that the Thread Size key searches.
#pragma once

#include <array>
#include <cstdint>

namespace torvane {

// One Unified thread: a size and one of its threads per inch.
struct UsThreadRow {
    std::int16_t iSizeNumber;  // 0..14 for a numbered size, 99 for a size given by its diameter
    double dThreadsPerInch;
    double dMajorInch;     // nominal major diameter, inches
    bool bIsCoarseOrFine;  // coarse or fine series row: pitch tolerance over a length of engagement D
};

// One ISO metric thread: a nominal diameter and one of its pitches, millimetres.
struct MetricThreadRow {
    double dMajorMetric;
    double dPitchMetric;
};

inline constexpr int kUsThreadRowCount = 413;
inline constexpr int kUsNumberedRowCount = 32;  // rows 0..31 are the numbered sizes #0..#14
inline constexpr int kMetricThreadRowCount = 343;
inline constexpr std::int16_t kSizeByDiameter = 99;

// Ordered by size and, within a size, by threads per inch.
extern const std::array<UsThreadRow, kUsThreadRowCount> gaUSThreadTable;
// Ordered by diameter and, within a diameter, by pitch: the coarse and fine pitches of ISO 261.
extern const std::array<MetricThreadRow, kMetricThreadRowCount> gaMetricThreadTable;

// First row of the US table whose major diameter equals the value (to 1e-6 in), or -1.
int FindUsThreadSize(double majorInch);
// First of the numbered rows whose size number equals the value, or -1.
int FindUsNumberedSize(int sizeNumber);
// Row of this size (the size's first row given) with these threads per inch, or -1.
int FindUsThreadPitch(int firstRow, double threadsPerInch);
// First row of the metric table whose diameter equals the value (to 1e-6 mm), or -1.
int FindMetricThreadSize(double majorMetric);
// Row of this size (the size's first row given) with this pitch, or -1.
int FindMetricThreadPitch(int firstRow, double pitchMetric);

}  // namespace torvane
