#include "machinist/thread_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace torvane {
namespace {

TEST(ThreadTables, RowCountsPerKind) {
    int numbered = 0;
    std::set<double> diameters;
    for (const UsThreadRow& row : gaUSThreadTable) {
        if (row.iSizeNumber == kSizeByDiameter) {
            diameters.insert(row.dMajorInch);
        } else {
            ++numbered;
        }
    }
    EXPECT_EQ(numbered, kUsNumberedRowCount);
    EXPECT_EQ(gaUSThreadTable.size() - numbered, 381u);
    EXPECT_EQ(diameters.size(), 58u);
    EXPECT_DOUBLE_EQ(*diameters.begin(), 0.25);
    EXPECT_DOUBLE_EQ(*diameters.rbegin(), 6.0);

    std::set<double> metricDiameters;
    int upTo1_5 = 0;
    for (const MetricThreadRow& row : gaMetricThreadTable) {
        metricDiameters.insert(row.dMajorMetric);
        if (row.dMajorMetric <= 1.5) ++upTo1_5;
    }
    EXPECT_EQ(gaMetricThreadTable.size(), 343u);
    EXPECT_EQ(metricDiameters.size(), 115u);
    EXPECT_EQ(upTo1_5, 18);
}

TEST(ThreadTables, RowsOrderedBySizeThenPitch) {
    for (std::size_t i = 1; i < gaUSThreadTable.size(); ++i) {
        const auto& a = gaUSThreadTable[i - 1];
        const auto& b = gaUSThreadTable[i];
        SCOPED_TRACE(i);
        ASSERT_LE(a.dMajorInch, b.dMajorInch);
        if (a.dMajorInch == b.dMajorInch) {
            ASSERT_LT(a.dThreadsPerInch, b.dThreadsPerInch);
        }
    }
    for (std::size_t i = 1; i < gaMetricThreadTable.size(); ++i) {
        const auto& a = gaMetricThreadTable[i - 1];
        const auto& b = gaMetricThreadTable[i];
        SCOPED_TRACE(i);
        ASSERT_LE(a.dMajorMetric, b.dMajorMetric);
        if (a.dMajorMetric == b.dMajorMetric) {
            ASSERT_LT(a.dPitchMetric, b.dPitchMetric);
        }
    }
}

// Every pitch is one the Thread Size key lets the user type for that size (below 100 threads per
// inch, at most 10 mm), and lies between 1/100 and 3/10 of the diameter, as ISO 261 and the
// Unified series do.
TEST(ThreadTables, EveryPitchWithinItsSizeRange) {
    for (const UsThreadRow& row : gaUSThreadTable) {
        SCOPED_TRACE(row.dMajorInch);
        EXPECT_GT(row.dThreadsPerInch, 0.0);
        EXPECT_LT(row.dThreadsPerInch, 100.0);
        const double ratio = 1.0 / row.dThreadsPerInch / row.dMajorInch;
        EXPECT_GE(ratio, 0.01) << row.dThreadsPerInch;
        EXPECT_LE(ratio, 0.3) << row.dThreadsPerInch;
        // A numbered size's diameter is 0.06 in + 0.013 in per number.
        if (row.iSizeNumber != kSizeByDiameter) {
            EXPECT_NEAR(row.dMajorInch, 0.06 + 0.013 * row.iSizeNumber, 1e-9);
        }
    }
    for (const MetricThreadRow& row : gaMetricThreadTable) {
        SCOPED_TRACE(row.dMajorMetric);
        EXPECT_LE(row.dPitchMetric, 10.0);
        const double ratio = row.dPitchMetric / row.dMajorMetric;
        EXPECT_GE(ratio, 0.01) << row.dPitchMetric;
        EXPECT_LE(ratio, 0.3) << row.dPitchMetric;
    }
}

// The coarse and fine series rows, whose pitch tolerance is taken over a length of engagement D.
TEST(ThreadTables, CoarseAndFineMarks) {
    struct Case {
        double major;
        double threadsPerInch;
        bool marked;
    };
    const Case cases[] = {
        {0.112, 36, false}, {0.112, 40, true},  {0.112, 48, true},  {0.19, 24, true},  {0.19, 28, false},
        {0.19, 32, true},   {0.216, 32, false}, {0.242, 20, false}, {0.25, 20, true},  {0.25, 28, true},
        {0.25, 32, false},  {0.5, 12, false},   {0.5, 13, true},    {0.5, 20, true},   {1, 8, false},
        {1, 12, true},      {1.375, 6, false},  {1.5, 6, false},    {1.5, 12, true},   {1.75, 5, false},
        {2, 4.5, false},    {2.25, 4.5, true},  {2.5, 4, false},    {0.39, 27, false}, {6, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "-" + std::to_string(c.threadsPerInch));
        const int row = FindUsThreadPitch(FindUsThreadSize(c.major), c.threadsPerInch);
        ASSERT_GE(row, 0);
        EXPECT_EQ(gaUSThreadTable[row].bIsCoarseOrFine, c.marked);
    }
    int marked = 0;
    for (const UsThreadRow& row : gaUSThreadTable) marked += row.bIsCoarseOrFine ? 1 : 0;
    EXPECT_EQ(marked, 45);
}

TEST(ThreadTables, SearchesFindTheFirstRowOfASize) {
    EXPECT_EQ(FindUsNumberedSize(0), 0);
    EXPECT_EQ(FindUsNumberedSize(10), 16);
    EXPECT_EQ(gaUSThreadTable[16].dThreadsPerInch, 24);
    EXPECT_EQ(FindUsNumberedSize(7), -1);
    EXPECT_EQ(FindUsNumberedSize(99), -1);

    const int quarter = FindUsThreadSize(0.25);
    ASSERT_EQ(quarter, kUsNumberedRowCount);
    EXPECT_EQ(gaUSThreadTable[quarter].dThreadsPerInch, 20);
    EXPECT_EQ(FindUsThreadSize(0.39), FindUsThreadSize(0.375) + 9);
    EXPECT_EQ(FindUsThreadSize(0.3), -1);
    EXPECT_EQ(FindUsThreadSize(6), kUsThreadRowCount - 4);
    EXPECT_EQ(FindUsThreadPitch(quarter, 28), quarter + 3);
    EXPECT_EQ(FindUsThreadPitch(quarter, 13), -1);
    // A pitch of the next size is not this size's.
    EXPECT_EQ(FindUsThreadPitch(quarter, 18), -1);

    EXPECT_EQ(FindMetricThreadSize(0.3), 0);
    const int m10 = FindMetricThreadSize(10);
    ASSERT_GE(m10, 0);
    EXPECT_EQ(gaMetricThreadTable[m10].dPitchMetric, 0.75);
    EXPECT_EQ(gaMetricThreadTable[m10 - 1].dMajorMetric, 9);
    EXPECT_EQ(FindMetricThreadPitch(m10, 1.5), m10 + 3);
    EXPECT_EQ(FindMetricThreadPitch(m10, 1.75), -1);
    EXPECT_EQ(FindMetricThreadSize(13), -1);
    EXPECT_EQ(FindMetricThreadSize(300), kMetricThreadRowCount - 2);
}

}  // namespace
}  // namespace torvane
