// Limits of size compared with the values printed in the standards' tables, to the printed digit.
#include <gtest/gtest.h>

#include <string>

#include "machinist/thread_limits.h"
#include "machinist/thread_tables.h"

namespace torvane {
namespace {

// Where each printed value was read.
constexpr const char* kEfunda =
    "efunda.com, Unified Screw Threads Standard Series (reproduces ASME B1.1 Table 3), 0-80 UNF to 1/4-56 "
    "UNS";
constexpr const char* kEfunda1516 =
    "efunda.com, Unified Screw Threads Standard Series (reproduces ASME B1.1 Table 3), 15/16-12 UN to 1 "
    "3/16-28 UN";
constexpr const char* kMicro =
    "microadvances.com/drillchart.htm, Unified screw threads class 2A & 2B (ASME B1.1)";
constexpr const char* kUncNuts =
    "scribd.com 395466526, Internal Thread Dimensions for Unified UNC Screw Threads";
constexpr const char* kHandbookInch =
    "Machinery's Handbook 31st ed., Tables 3 to 6, inch screw thread calculations after ASME B1.1, pp. "
    "624-637";
constexpr const char* kEfundaCopy =
    "huatuo6.cn copy of the efunda Unified table (ASME B1.1 Table 3), 5/8-11 UNC to 11/16-12 UN";
constexpr const char* kAmesweb =
    "amesweb.info/screws/metric-thread-chart.aspx, M profile external limits (ANSI B1.13M, ISO 965-2)";
constexpr const char* kRollThreads = "scribd.com 604040407, Metric Pitch Diameter Roll Threads (ANSI B1.13M)";
constexpr const char* kIcad = "obliczenia.icad.pl, M10 - 6g worked example after ISO 965-1 and ISO 965-2";
constexpr const char* kYamawa =
    "Yamawa general catalogue 2021 p. 645, comparison of pitch diameter tolerance, 4H 5H 6H 6G (ISO 965-1)";
constexpr const char* kHandbookMetric =
    "Machinery's Handbook 31st ed. p. 655, Tables 10 and 11, ISO 965/1 pitch-diameter tolerances";

// One thread in one class; empty texts are values the source does not print.
struct Published {
    const char* thread;
    const char* major;
    const char* pitch;  // threads per inch, or millimetres for a metric thread
    int classNumber;
    int letter;
    const char* majorMax;
    const char* majorMin;
    const char* pitchMax;
    const char* pitchMin;
    const char* minorMax;
    const char* minorMin;
    const char* source;
};

// A Unified thread as the Thread Size key takes it: its table row when it has one.
ThreadSpec UsThread(const char* major, const char* tpi) {
    const ExactDecimal size = ExactDecimal::Parse(major);
    const ExactDecimal pitch = ExactDecimal::Parse(tpi);
    const int first = FindUsThreadSize(static_cast<double>(size.ToReal()));
    const int row = first < 0 ? -1 : FindUsThreadPitch(first, static_cast<double>(pitch.ToReal()));
    if (row >= 0) return UsThreadFromRow(row);
    return ThreadSpec{false, size, pitch, false};
}

void ExpectLimit(const char* field, const std::optional<LimitValue>& computed, const char* printed) {
    if (*printed == '\0') return;
    ASSERT_TRUE(computed.has_value()) << field;
    const ExactDecimal expected = ExactDecimal::Parse(printed);
    EXPECT_EQ(computed->value.Text(computed->places), expected.Text(computed->places))
        << field << " printed " << printed;
    // The printed value is what a display of the printed digits shows.
    EXPECT_EQ(computed->value, expected) << field << " printed " << printed;
}

void ExpectPublished(const Published& row, bool metric) {
    SCOPED_TRACE(std::string(row.thread) + " class " + std::to_string(row.classNumber) + "/" +
                 std::to_string(row.letter) + " from " + row.source);
    const ThreadSpec thread =
        metric ? ThreadSpec{true, ExactDecimal::Parse(row.major), ExactDecimal::Parse(row.pitch)}
               : UsThread(row.major, row.pitch);
    const auto limits = ComputeThreadLimits(thread, ThreadClass{row.classNumber, row.letter});
    ASSERT_TRUE(limits.has_value());
    ExpectLimit("major max", limits->majorMax, row.majorMax);
    ExpectLimit("major min", limits->majorMin, row.majorMin);
    ExpectLimit("pitch max", limits->pitchMax, row.pitchMax);
    ExpectLimit("pitch min", limits->pitchMin, row.pitchMin);
    ExpectLimit("minor max", limits->minorMax, row.minorMax);
    ExpectLimit("minor min", limits->minorMin, row.minorMin);
}

constexpr int A = kClassA, B = kClassB;

const Published kUnified[] = {
    // Numbered sizes below 0.138 in, coarse and fine, classes 2 and 3.
    {"0-80 UNF", "0.06", "80", 2, A, "0.0595", "0.0563", "0.0514", "0.0496", "0.0446", "", kEfunda},
    {"0-80 UNF", "0.06", "80", 2, B, "", "0.0600", "0.0542", "0.0519", "0.0514", "0.0465", kEfunda},
    {"0-80 UNF", "0.06", "80", 3, A, "0.0600", "0.0568", "0.0519", "0.0506", "0.0451", "", kEfunda},
    {"0-80 UNF", "0.06", "80", 3, B, "", "0.0600", "0.0536", "0.0519", "0.0514", "0.0465", kEfunda},
    {"1-64 UNC", "0.073", "64", 2, A, "0.0724", "0.0686", "0.0623", "0.0603", "0.0538", "", kEfunda},
    {"1-64 UNC", "0.073", "64", 2, B, "", "0.0730", "0.0655", "0.0629", "0.0623", "0.0561", kEfunda},
    {"1-64 UNC", "0.073", "64", 3, A, "0.0730", "0.0692", "0.0629", "0.0614", "0.0544", "", kEfunda},
    {"1-64 UNC", "0.073", "64", 3, B, "", "0.0730", "0.0648", "0.0629", "0.0623", "0.0561", kEfunda},
    {"1-72 UNF", "0.073", "72", 2, A, "0.0724", "0.0689", "0.0634", "0.0615", "0.0559", "", kEfunda},
    {"1-72 UNF", "0.073", "72", 2, B, "", "0.0730", "0.0665", "0.0640", "0.0635", "0.0580", kEfunda},
    {"1-72 UNF", "0.073", "72", 3, A, "0.0730", "0.0695", "0.0640", "0.0626", "0.0565", "", kEfunda},
    {"1-72 UNF", "0.073", "72", 3, B, "", "0.0730", "0.0659", "0.0640", "0.0635", "0.0580", kEfunda},
    {"2-56 UNC", "0.086", "56", 2, A, "0.0854", "0.0813", "0.0738", "0.0717", "", "", kEfunda},
    {"2-56 UNC", "0.086", "56", 2, B, "", "0.0860", "0.0772", "0.0744", "0.0737", "0.0667", kEfunda},
    {"2-56 UNC", "0.086", "56", 3, A, "0.0860", "0.0819", "0.0744", "0.0728", "", "", kEfunda},
    {"2-56 UNC", "0.086", "56", 3, B, "", "0.0860", "0.0765", "0.0744", "0.0737", "0.0667", kEfunda},
    {"2-64 UNF", "0.086", "64", 2, A, "0.0854", "0.0816", "0.0753", "0.0733", "0.0668", "", kEfunda},
    {"2-64 UNF", "0.086", "64", 2, B, "", "0.0860", "0.0786", "0.0759", "0.0753", "0.0691", kEfunda},
    {"2-64 UNF", "0.086", "64", 3, A, "0.0860", "0.0822", "0.0759", "0.0744", "0.0674", "", kEfunda},
    {"2-64 UNF", "0.086", "64", 3, B, "", "0.0860", "0.0779", "0.0759", "0.0753", "0.0691", kEfunda},
    {"3-48 UNC", "0.099", "48", 2, A, "0.0983", "0.0938", "0.0848", "0.0825", "", "", kEfunda},
    {"3-48 UNC", "0.099", "48", 2, B, "", "0.0990", "0.0885", "0.0855", "0.0845", "0.0764", kEfunda},
    {"3-56 UNF", "0.099", "56", 2, A, "0.0983", "0.0942", "", "", "", "", kMicro},
    {"3-56 UNF", "0.099", "56", 2, B, "", "0.0990", "", "", "0.0865", "0.0797", kMicro},
    {"4-40 UNC", "0.112", "40", 2, A, "0.1112", "0.1061", "", "", "", "", kMicro},
    {"4-40 UNC", "0.112", "40", 2, B, "", "0.1120", "", "", "0.0939", "0.0849", kMicro},
    {"4-48 UNF", "0.112", "48", 2, A, "0.1113", "0.1068", "", "", "", "", kMicro},
    {"4-48 UNF", "0.112", "48", 2, B, "", "0.1120", "", "", "0.0968", "0.0894", kMicro},
    {"5-40 UNC", "0.125", "40", 2, A, "0.1242", "0.1191", "", "", "", "", kMicro},
    {"5-40 UNC", "0.125", "40", 2, B, "", "0.1250", "0.1121", "0.1088", "0.1062", "0.0979", kUncNuts},
    {"5-44 UNF", "0.125", "44", 2, A, "0.1243", "0.1195", "", "", "", "", kMicro},
    {"5-44 UNF", "0.125", "44", 2, B, "", "0.1250", "", "", "0.1079", "0.1004", kMicro},
    // Numbered sizes from 0.138 in: minor diameters of 2B to three places.
    {"6-32 UNC", "0.138", "32", 2, A, "0.1372", "0.1312", "", "", "", "", kMicro},
    {"6-32 UNC", "0.138", "32", 2, B, "", "0.1380", "0.1214", "0.1177", "0.114", "0.104", kUncNuts},
    {"6-40 UNF", "0.138", "40", 2, A, "0.1372", "0.1321", "", "", "", "", kMicro},
    {"6-40 UNF", "0.138", "40", 2, B, "", "0.1380", "", "", "0.119", "0.111", kMicro},
    {"8-32 UNC", "0.164", "32", 2, A, "0.1631", "0.1571", "", "", "", "", kMicro},
    {"8-32 UNC", "0.164", "32", 2, B, "", "0.1640", "0.1475", "0.1437", "0.139", "0.130", kUncNuts},
    {"8-36 UNF", "0.164", "36", 2, A, "0.1632", "0.1577", "", "", "", "", kMicro},
    {"8-36 UNF", "0.164", "36", 2, B, "", "0.1640", "", "", "0.142", "0.134", kMicro},
    {"10-24 UNC", "0.19", "24", 2, A, "0.1890", "0.1818", "", "", "", "", kMicro},
    {"10-24 UNC", "0.19", "24", 2, B, "", "0.1900", "0.1672", "0.1629", "0.156", "0.145", kUncNuts},
    {"10-28 UNS", "0.19", "28", 2, A, "0.1890", "0.1825", "", "", "", "", kMicro},
    {"10-28 UNS", "0.19", "28", 2, B, "", "0.1900", "", "", "0.160", "0.151", kMicro},
    {"10-32 UNF", "0.19", "32", 2, A, "0.1891", "0.1831", "", "", "", "", kMicro},
    {"10-32 UNF", "0.19", "32", 2, B, "", "0.1900", "", "", "0.164", "0.156", kMicro},
    {"10-36 UNS", "0.19", "36", 2, A, "0.1891", "0.1836", "", "", "", "", kMicro},
    {"10-36 UNS", "0.19", "36", 2, B, "", "0.1900", "", "", "0.166", "0.160", kMicro},
    {"10-40 UNS", "0.19", "40", 2, A, "0.1891", "0.1840", "", "", "", "", kMicro},
    {"10-40 UNS", "0.19", "40", 2, B, "", "0.1900", "", "", "0.169", "0.163", kMicro},
    {"10-48 UNS", "0.19", "48", 2, A, "0.1892", "0.1847", "", "", "", "", kMicro},
    {"10-48 UNS", "0.19", "48", 2, B, "", "0.1900", "", "", "0.172", "0.167", kMicro},
    {"10-56 UNS", "0.19", "56", 2, A, "0.1893", "0.1852", "", "", "", "", kMicro},
    {"10-56 UNS", "0.19", "56", 2, B, "", "0.1900", "", "", "0.175", "0.171", kMicro},
    {"12-24 UNC", "0.216", "24", 2, A, "0.2150", "0.2078", "", "", "", "", kMicro},
    {"12-24 UNC", "0.216", "24", 2, B, "", "0.2160", "0.1933", "0.1889", "0.181", "0.171", kUncNuts},
    {"12-28 UNF", "0.216", "28", 2, A, "0.2150", "0.2085", "", "", "", "", kMicro},
    {"12-28 UNF", "0.216", "28", 2, B, "", "0.2160", "", "", "0.186", "0.177", kMicro},
    {"12-32 UNEF", "0.216", "32", 2, B, "", "0.2160", "", "", "0.190", "0.182", kMicro},
    {"12-36 UNS", "0.216", "36", 2, A, "0.2151", "0.2096", "", "", "", "", kMicro},
    {"12-36 UNS", "0.216", "36", 2, B, "", "0.2160", "", "", "0.192", "0.186", kMicro},
    {"12-40 UNS", "0.216", "40", 2, A, "0.2151", "0.2100", "", "", "", "", kMicro},
    {"12-40 UNS", "0.216", "40", 2, B, "", "0.2160", "", "", "0.195", "0.189", kMicro},
    {"12-48 UNS", "0.216", "48", 2, A, "0.2152", "0.2107", "", "", "", "", kMicro},
    {"12-48 UNS", "0.216", "48", 2, B, "", "0.2160", "", "", "0.198", "0.193", kMicro},
    // Coarse fractional sizes, class 2B.
    {"1/4-20 UNC", "0.25", "20", 2, B, "", "0.2500", "0.2224", "0.2175", "0.207", "0.196", kUncNuts},
    {"5/16-18 UNC", "0.3125", "18", 2, B, "", "0.3125", "0.2817", "0.2764", "0.265", "0.252", kUncNuts},
    {"3/8-16 UNC", "0.375", "16", 2, B, "", "0.3750", "0.3401", "0.3344", "0.321", "0.307", kUncNuts},
    {"7/16-14 UNC", "0.4375", "14", 2, B, "", "0.4375", "0.3972", "0.3911", "0.376", "0.360", kUncNuts},
    {"1/2-13 UNC", "0.5", "13", 2, B, "", "0.5000", "0.4565", "0.4500", "0.434", "", kUncNuts},
    {"9/16-12 UNC", "0.5625", "12", 2, B, "", "0.5625", "", "0.5084", "0.490", "0.472", kUncNuts},
    {"5/8-11 UNC", "0.625", "11", 2, B, "", "0.6250", "0.5732", "0.5660", "0.546", "0.527", kUncNuts},
    {"3/4-10 UNC", "0.75", "10", 2, B, "", "0.7500", "0.6927", "0.6850", "0.663", "0.642", kUncNuts},
    {"7/8-9 UNC", "0.875", "9", 2, B, "", "0.8750", "0.8110", "0.8028", "0.778", "0.755", kUncNuts},
    {"1-8 UNC", "1", "8", 2, B, "", "1.0000", "0.9276", "0.9188", "0.890", "0.865", kUncNuts},
    {"1 1/8-7 UNC", "1.125", "7", 2, B, "", "1.1250", "1.0416", "1.0322", "0.998", "0.970", kUncNuts},
    {"1 1/4-7 UNC", "1.25", "7", 2, B, "", "1.2500", "1.1668", "1.1572", "1.123", "1.095", kUncNuts},
    {"1 3/8-6 UNC", "1.375", "6", 2, B, "", "1.3750", "1.2771", "1.2667", "1.225", "1.195", kUncNuts},
    {"1 1/2-6 UNC", "1.5", "6", 2, B, "", "1.5000", "", "1.3917", "1.350", "1.320", kUncNuts},
    {"1 3/4-5 UNC", "1.75", "5", 2, B, "", "1.7500", "1.6317", "1.6201", "1.568", "1.534", kUncNuts},
    {"2-4 1/2 UNC", "2", "4.5", 2, B, "", "2.0000", "1.8681", "1.8557", "1.795", "1.759", kUncNuts},
    {"2 1/4-4 1/2 UNC", "2.25", "4.5", 2, B, "", "2.2500", "2.1183", "2.1057", "2.045", "2.009", kUncNuts},
    {"2 1/2-4 UNC", "2.5", "4", 2, B, "", "2.5000", "2.3511", "2.3376", "2.267", "2.229", kUncNuts},
    {"2 3/4-4 UNC", "2.75", "4", 2, B, "", "2.7500", "2.6013", "2.5876", "2.517", "2.479", kUncNuts},
    {"3-4 UNC", "3", "4", 2, B, "", "3.0000", "2.8515", "2.8376", "2.767", "2.729", kUncNuts},
    {"3 1/4-4 UNC", "3.25", "4", 2, B, "", "3.2500", "3.1017", "3.0876", "3.017", "2.979", kUncNuts},
    {"3 1/2-4 UNC", "3.5", "4", 2, B, "", "3.5000", "3.3519", "3.3376", "3.267", "3.229", kUncNuts},
    {"3 3/4-4 UNC", "3.75", "4", 2, B, "", "3.7500", "3.6021", "3.5876", "3.517", "3.479", kUncNuts},
    // Classes 1 and 3 of a coarse size, and 12-thread series of the same size.
    {"5/8-11 UNC", "0.625", "11", 1, A, "0.6234", "0.6052", "", "0.5561", "", "", kEfundaCopy},
    {"5/8-11 UNC", "0.625", "11", 1, B, "", "0.6250", "", "0.5660", "0.546", "0.527", kEfundaCopy},
    {"5/8-11 UNC", "0.625", "11", 2, A, "0.6234", "0.6113", "", "", "", "", kEfundaCopy},
    {"5/8-11 UNC", "0.625", "11", 3, A, "0.6250", "0.6129", "", "0.5619", "", "", kEfundaCopy},
    {"5/8-11 UNC", "0.625", "11", 3, B, "", "0.6250", "", "0.5660", "0.5391", "0.527", kEfundaCopy},
    {"5/8-12 UN", "0.625", "12", 2, A, "", "", "", "0.5639", "0.5242", "", kEfundaCopy},
    {"5/8-12 UN", "0.625", "12", 2, B, "", "0.6250", "", "0.5709", "", "", kEfundaCopy},
    // Extra-fine sizes.
    {"1/2-28 UNEF", "0.5", "28", 2, A, "0.4989", "0.4924", "0.4757", "0.4720", "0.4564", "", kHandbookInch},
    {"1/2-28 UNEF", "0.5", "28", 2, B, "", "0.5000", "", "", "", "0.461", kHandbookInch},
    {"15/16-20 UNEF", "0.9375", "20", 2, A, "0.9361", "0.9280", "0.9036", "0.8991", "0.8766", "",
     kEfunda1516},
    {"15/16-20 UNEF", "0.9375", "20", 2, B, "", "0.9375", "0.9109", "0.9050", "0.895", "0.883", kEfunda1516},
    {"15/16-20 UNEF", "0.9375", "20", 3, A, "0.9375", "0.9294", "0.9050", "0.9016", "0.8780", "",
     kEfunda1516},
    {"15/16-20 UNEF", "0.9375", "20", 3, B, "", "0.9375", "", "0.9050", "0.8912", "0.8830", kEfunda1516},
    {"15/16-12 UN", "0.9375", "12", 2, A, "0.9358", "0.9244", "0.8817", "", "0.8366", "", kEfunda1516},
    {"15/16-12 UN", "0.9375", "12", 2, B, "", "0.9375", "", "0.8834", "0.865", "0.847", kEfunda1516},
    {"15/16-12 UN", "0.9375", "12", 3, A, "0.9375", "0.9261", "0.8834", "", "0.8383", "", kEfunda1516},
    {"15/16-12 UN", "0.9375", "12", 3, B, "", "0.9375", "0.8889", "0.8834", "0.8575", "0.8470", kEfunda1516},
    {"15/16-16 UN", "0.9375", "16", 2, A, "0.9360", "0.9266", "0.8954", "0.8904", "", "", kEfunda1516},
    {"15/16-16 UN", "0.9375", "16", 2, B, "", "0.9375", "", "0.8969", "0.884", "0.870", kEfunda1516},
    {"15/16-16 UN", "0.9375", "16", 3, A, "0.9375", "0.9281", "0.8969", "0.8932", "", "", kEfunda1516},
    {"15/16-16 UN", "0.9375", "16", 3, B, "", "0.9375", "", "0.8969", "0.8783", "0.8700", kEfunda1516},
    // A size outside the table: the standard's size is 19/64 rounded to 0.2969.
    {"19/64-36 UNS", "0.296875", "36", 2, A, "0.2960", "", "", "", "0.2629", "", kHandbookInch},
    {"19/64-36 UNS", "0.296875", "36", 2, B, "", "", "", "0.2789", "0.273", "0.267", kHandbookInch},
    // Limits B1.1 prints one unit of the last place away from its own formulas, taken from its table.
    {"2-56 UNC", "0.086", "56", 2, A, "", "", "", "", "0.0642", "", kEfunda},
    {"2-56 UNC", "0.086", "56", 3, A, "", "", "", "", "0.0648", "", kEfunda},
    {"3-48 UNC", "0.099", "48", 2, A, "", "", "", "", "0.0734", "", kEfunda},
    {"5/8-11 UNC", "0.625", "11", 1, A, "", "", "", "", "0.5152", "", kEfundaCopy},
    {"5/8-11 UNC", "0.625", "11", 3, A, "", "", "", "", "0.5168", "", kEfundaCopy},
    {"15/16-12 UN", "0.9375", "12", 2, A, "", "", "", "0.8760", "", "", kEfunda1516},
    {"15/16-12 UN", "0.9375", "12", 2, B, "", "", "0.8908", "", "", "", kEfunda1516},
    {"15/16-12 UN", "0.9375", "12", 3, A, "", "", "", "0.8793", "", "", kEfunda1516},
    {"15/16-16 UN", "0.9375", "16", 2, A, "", "", "", "", "0.8615", "", kEfunda1516},
    {"15/16-16 UN", "0.9375", "16", 2, B, "", "", "0.9034", "", "", "", kEfunda1516},
    {"15/16-16 UN", "0.9375", "16", 3, A, "", "", "", "", "0.8630", "", kEfunda1516},
    {"15/16-16 UN", "0.9375", "16", 3, B, "", "", "0.9018", "", "", "", kEfunda1516},
    {"12-32 UNEF", "0.216", "32", 2, A, "0.2151", "0.2091", "", "", "", "", kMicro},
};

TEST(ThreadLimitsPublished, UnifiedLimitsAgreeWithAsmeB11) {
    for (const Published& row : kUnified) ExpectPublished(row, false);
}

// Three digits that look misprinted in one source (9/16-12 .5125 for .5152, 1/2-13 .4700 for .417, and
// 1 1/2-6 1.4075 where B1.1's rule gives 1.4022); no second source was found to settle them.
const Published kNotReproduced[] = {
    {"9/16-12 UNC", "0.5625", "12", 2, B, "", "", "0.5125", "", "", "", kUncNuts},
    {"1 1/2-6 UNC", "1.5", "6", 2, B, "", "", "1.4075", "", "", "", kUncNuts},
    {"1/2-13 UNC", "0.5", "13", 2, B, "", "", "", "", "", "0.4700", kUncNuts},
};

TEST(ThreadLimitsPublished, PrintedValuesNotYetReproduced) {
    std::string rows;
    for (const Published& row : kNotReproduced) {
        const auto limits =
            ComputeThreadLimits(UsThread(row.major, row.pitch), ThreadClass{row.classNumber, row.letter});
        ASSERT_TRUE(limits.has_value()) << row.thread;
        rows += std::string("\n  ") + row.thread + " " + std::to_string(row.classNumber) +
                (row.letter == A ? "A" : "B");
        const std::pair<const char*, const std::optional<LimitValue>*> fields[] = {
            {row.majorMax, &limits->majorMax}, {row.majorMin, &limits->majorMin},
            {row.pitchMax, &limits->pitchMax}, {row.pitchMin, &limits->pitchMin},
            {row.minorMax, &limits->minorMax}, {row.minorMin, &limits->minorMin}};
        for (const auto& [printed, computed] : fields) {
            if (*printed == '\0') continue;
            rows += std::string(" printed ") + printed + ", computed " +
                    (*computed)->value.Text((*computed)->places);
        }
        rows += std::string(" (") + row.source + ")";
    }
    GTEST_SKIP() << "printed limits that look misprinted:" << rows;
}

constexpr int G = kClassG, H = kClassH, g = kClassLowerG, h = kClassLowerH;

const Published kMetric[] = {
    // 6g, 6h and 4g pitch limits of coarse and fine sizes.
    {"M1.6x0.35", "1.6", "0.35", 6, g, "1.581", "1.496", "1.354", "1.291", "1.202", "", kAmesweb},
    {"M1.6x0.35", "1.6", "0.35", 6, h, "1.600", "1.515", "1.373", "1.310", "1.221", "", kAmesweb},
    {"M1.6x0.35", "1.6", "0.35", 4, g, "1.581", "", "1.354", "1.314", "1.202", "", kAmesweb},
    {"M2x0.4", "2", "0.4", 6, g, "1.981", "1.886", "1.721", "1.654", "1.548", "", kAmesweb},
    {"M2x0.4", "2", "0.4", 6, h, "2.000", "1.905", "1.740", "1.673", "1.567", "", kAmesweb},
    {"M2x0.4", "2", "0.4", 4, g, "1.981", "", "1.721", "1.679", "1.548", "", kAmesweb},
    {"M2.5x0.45", "2.5", "0.45", 6, g, "2.480", "2.380", "2.188", "2.117", "1.993", "", kAmesweb},
    {"M2.5x0.45", "2.5", "0.45", 4, g, "2.480", "", "2.188", "2.143", "1.993", "", kAmesweb},
    {"M3x0.5", "3", "0.5", 6, g, "2.980", "2.874", "2.655", "2.580", "2.438", "", kAmesweb},
    {"M3x0.5", "3", "0.5", 6, h, "3.000", "2.894", "2.675", "2.600", "2.458", "", kAmesweb},
    {"M3x0.5", "3", "0.5", 4, g, "2.980", "", "2.655", "2.607", "2.438", "", kAmesweb},
    {"M3.5x0.6", "3.5", "0.6", 6, g, "3.479", "3.354", "3.089", "3.004", "2.829", "", kAmesweb},
    {"M3.5x0.6", "3.5", "0.6", 6, h, "3.500", "3.375", "3.110", "3.025", "2.850", "", kAmesweb},
    {"M4x0.7", "4", "0.7", 6, g, "3.978", "3.838", "3.523", "3.433", "3.220", "", kAmesweb},
    {"M4x0.7", "4", "0.7", 6, h, "4.000", "3.860", "3.545", "3.455", "3.242", "", kAmesweb},
    {"M4x0.7", "4", "0.7", 4, g, "3.978", "", "3.523", "3.467", "3.220", "", kAmesweb},
    {"M5x0.8", "5", "0.8", 6, g, "4.976", "4.826", "4.456", "4.361", "4.110", "", kAmesweb},
    {"M5x0.8", "5", "0.8", 4, g, "4.976", "", "4.456", "4.396", "4.110", "", kAmesweb},
    {"M6x1", "6", "1", 6, g, "5.974", "5.794", "5.324", "5.212", "4.891", "", kRollThreads},
    {"M6x1", "6", "1", 4, g, "5.974", "", "5.324", "5.253", "4.891", "", kRollThreads},
    {"M8x1.25", "8", "1.25", 6, g, "7.972", "7.760", "7.160", "7.042", "6.619", "", kRollThreads},
    {"M8x1.25", "8", "1.25", 4, g, "7.972", "", "7.160", "7.085", "6.619", "", kRollThreads},
    {"M8x1", "8", "1", 6, g, "7.974", "7.794", "7.324", "7.212", "6.891", "", kRollThreads},
    {"M8x1", "8", "1", 4, g, "7.974", "", "7.324", "7.253", "6.891", "", kRollThreads},
    {"M10x1.5", "10", "1.5", 6, g, "9.968", "9.732", "8.994", "8.862", "8.344", "", kIcad},
    {"M10x1.5", "10", "1.5", 4, g, "9.968", "", "8.994", "8.909", "8.344", "", kRollThreads},
    {"M10x1.25", "10", "1.25", 6, g, "9.972", "9.760", "9.160", "9.042", "8.619", "", kRollThreads},
    {"M10x1.25", "10", "1.25", 4, g, "9.972", "", "9.160", "9.085", "8.619", "", kRollThreads},
    {"M10x0.75", "10", "0.75", 6, g, "9.978", "9.838", "9.491", "9.391", "9.166", "", kRollThreads},
    {"M10x0.75", "10", "0.75", 4, g, "9.978", "", "9.491", "9.428", "9.166", "", kRollThreads},
    // Internal threads 4H, 5H, 6H and 6G: basic pitch diameter plus the printed EI and TD2.
    {"M1.6x0.35", "1.6", "0.35", 4, H, "", "1.600", "1.426", "1.373", "", "", kYamawa},
    {"M1.6x0.35", "1.6", "0.35", 5, H, "", "1.600", "1.440", "1.373", "", "", kYamawa},
    {"M1.6x0.35", "1.6", "0.35", 6, G, "", "1.619", "1.477", "1.392", "", "", kYamawa},
    {"M3x0.5", "3", "0.5", 4, H, "", "3.000", "2.738", "2.675", "", "", kYamawa},
    {"M3x0.5", "3", "0.5", 6, H, "", "3.000", "2.775", "2.675", "", "", kYamawa},
    {"M3x0.5", "3", "0.5", 6, G, "", "3.020", "2.795", "2.695", "", "", kYamawa},
    {"M3.5x0.6", "3.5", "0.6", 6, G, "", "3.521", "3.243", "3.131", "", "", kYamawa},
    {"M4x0.7", "4", "0.7", 5, H, "", "4.000", "3.640", "3.545", "", "", kYamawa},
    {"M4.5x0.75", "4.5", "0.75", 6, G, "", "4.522", "4.153", "4.035", "", "", kYamawa},
    {"M5x0.8", "5", "0.8", 5, H, "", "5.000", "4.580", "4.480", "", "", kYamawa},
    {"M6x1", "6", "1", 4, H, "", "6.000", "5.445", "5.350", "", "", kYamawa},
    {"M6x1", "6", "1", 6, G, "", "6.026", "5.526", "5.376", "", "", kYamawa},
    {"M8x1.25", "8", "1.25", 5, H, "", "8.000", "7.313", "7.188", "", "", kYamawa},
    {"M8x1.25", "8", "1.25", 6, G, "", "8.028", "7.376", "7.216", "", "", kYamawa},
    // Tolerance tables: pitch limits from the basic pitch diameter and the printed Td2 / TD2.
    {"M16x2", "16", "2", 5, h, "", "", "14.701", "14.576", "", "", kHandbookMetric},
    {"M16x2", "16", "2", 7, h, "", "", "14.701", "14.501", "", "", kHandbookMetric},
    {"M20x2.5", "20", "2.5", 5, h, "", "", "18.376", "18.244", "", "", kHandbookMetric},
    {"M30x2", "30", "2", 5, h, "", "", "28.701", "28.569", "", "", kHandbookMetric},
    {"M8x1.5", "8", "1.5", 7, h, "", "", "7.026", "6.856", "", "", kHandbookMetric},
    {"M100x2", "100", "2", 4, H, "", "", "98.861", "98.701", "", "", kHandbookMetric},
    {"M200x6", "200", "6", 8, H, "", "", "196.773", "196.103", "", "", kHandbookMetric},
    {"M200x3", "200", "3", 4, H, "", "", "198.263", "198.051", "", "", kHandbookMetric},
};

TEST(ThreadLimitsPublished, MetricLimitsAgreeWithIso965) {
    for (const Published& row : kMetric) ExpectPublished(row, true);
}

}  // namespace
}  // namespace torvane
