// The rules behind the limits: ties, R40 rounding, classes of the other kind, and the wire values.
#include "machinist/thread_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "machinist/exact_decimal.h"
#include "machinist/thread_tables.h"

namespace torvane {
namespace {

ExactDecimal D(const char* text) {
    return ExactDecimal::Parse(text);
}

ThreadSpec Inch(const char* major, const char* tpi, bool coarseOrFine) {
    return ThreadSpec{false, D(major), D(tpi), coarseOrFine};
}
ThreadSpec Metric(const char* major, const char* pitch) {
    return ThreadSpec{true, D(major), D(pitch), false};
}

std::string Shown(const std::optional<LimitValue>& limit) {
    return limit ? limit->value.Text(limit->places) : "none";
}

TEST(ExactDecimal, ParsesAndPrintsExactly) {
    EXPECT_EQ(D("0.64951905").Text(8), "0.64951905");
    EXPECT_EQ(D("-2").Text(3), "-2.000");
    EXPECT_EQ(D(".5").Text(1), "0.5");
    EXPECT_EQ((D("0.1") + D("0.2")), D("0.3"));
    EXPECT_EQ(D("1") / D("8"), D("0.125"));
    EXPECT_EQ(ExactDecimal::FromTableDouble(0.073, 6), D("0.073"));
    EXPECT_EQ(ExactDecimal::FromReal(0.25L), D("0.25"));
    EXPECT_THROW(D("1.2.3"), std::invalid_argument);
    EXPECT_THROW(D("0.1234567890123456"), std::invalid_argument);
}

TEST(ExactDecimal, SourceLiteralsTextAndRegisterDigits) {
    // A literal read at compile time is the value read at run time.
    static_assert(torvane::D("0.64951905") == ExactDecimal::Parse("0.64951905"));
    static_assert(torvane::D("-25.4") < ExactDecimal());
    // Text of values whose units need more than one 64-bit group, and of negatives below one.
    EXPECT_EQ(D("12345678901234.123456789012345").Text(15), "12345678901234.123456789012345");
    EXPECT_EQ(D("-0.000000000000001").Text(15), "-0.000000000000001");
    EXPECT_EQ(D("-0.0004").Text(3), "0.000");
    EXPECT_EQ(D("99999.9995").Text(3), "100000.000");
    struct Case {
        const char* digits;  // as a register holds them
        int exponent;
        bool negative;
        const char* value;
    };
    const Case cases[] = {
        {"250000000000", 1, false, "2.5"},
        {"000000250000", 7, false, "2.5"},                 // leading zeros move the point
        {"123456789012", -3, false, "0.000123456789012"},  // fifteen places kept
        {"123456789012", -4, false, "0.000012345678901"},  // the rest cut, not rounded
        {"999999999999", -20, true, "0"},                  // far below the last place
        {"123456789012", 9, false, "1234567.89012"},       // no more than seven whole digits
        {"000000000000", 3, true, "0"},
        {"750000000000", 0, true, "-0.75"},
        // Forty digits: only those down to the fifteenth place are read.
        {"9999999999999999999999999999999999999999", 7, false, "9999999.999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(ExactDecimal::FromDigits(c.digits, c.exponent, c.negative), D(c.value));
    }
}

TEST(ExactDecimal, FromRealCutsTheWholeAndRoundsTheFifteenthPlaceHalfAway) {
    // The reference: the whole part cut, the fraction's fifteen places rounded half away from zero.
    auto reference = [](long double value) {
        const long double whole = std::trunc(value);
        const long double fraction = std::round((value - whole) * 1e15L);
        __extension__ using Wide = __int128;
        Wide units =
            Wide{static_cast<long long>(whole)} * 1000000000000000LL + static_cast<long long>(fraction);
        const bool negative = units < 0;
        if (negative) units = -units;
        std::string digits;
        for (; units != 0 || digits.size() < 16; units /= 10)
            digits.insert(digits.begin(), char('0' + units % 10));
        digits.insert(digits.size() - 15, ".");
        return ExactDecimal::Parse((negative ? "-" : "") + digits);
    };
    std::vector<long double> values = {0.0L,
                                       0.25L,
                                       -0.25L,
                                       5e-16L,
                                       -5e-16L,
                                       1.5e-15L,
                                       -2.5e-15L,
                                       0.9999999999999995L,
                                       -0.9999999999999995L,
                                       123456.0000000000005L,
                                       1e17L,
                                       -1e17L};
    std::mt19937_64 random(17);
    for (int i = 0; i < 20000; ++i) {
        const long double magnitude = std::pow(10.0L, static_cast<long double>(random() % 20) - 4);
        const long double value = magnitude * (static_cast<long double>(random()) / 1.8446744073709552e19L);
        values.push_back(i % 2 == 0 ? value : -value);
        // A value exactly half a unit of the fifteenth place away from a multiple of it.
        values.push_back(static_cast<long double>(random() % 1000000) / 1e6L + 5e-16L);
    }
    for (const long double value : values) {
        SCOPED_TRACE(static_cast<double>(value));
        ASSERT_EQ(ExactDecimal::FromReal(value), reference(value));
    }
}

TEST(ExactDecimal, RoundsHalfToEvenOnlyOnTrueTies) {
    struct Case {
        const char* value;
        int places;
        const char* even;
        const char* up;
    };
    const Case cases[] = {
        {"0.91005", 4, "0.9100", "0.9101"},     {"0.06865", 4, "0.0686", "0.0687"},
        {"0.0425", 3, "0.042", "0.043"},        {"0.0315", 3, "0.032", "0.032"},
        {"0.910050001", 4, "0.9101", "0.9101"}, {"-0.0425", 3, "-0.042", "-0.043"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(D(c.value).RoundHalfEven(c.places).Text(c.places), c.even);
        EXPECT_EQ(D(c.value).RoundHalfUp(c.places).Text(c.places), c.up);
    }
}

TEST(ExactDecimal, OperationsAtTheEdgeOfTheRangeAreExactOrOutOfRange) {
    // The largest count of units, 2^127 - 1, and the most negative, -2^127.
    const ExactDecimal max = D("170141183460469231731687.303715884105727");
    const ExactDecimal unit = D("0.000000000000001");
    const ExactDecimal min = -max - unit;
    // Operands whose counts multiply to 2^127 (one beyond the range) or less.
    const ExactDecimal two64 = D("18446.744073709551616");
    const ExactDecimal two63 = D("9223.372036854775808");
    // The largest dividend: its count times 10^15 still fits.
    const ExactDecimal dividend = D("170141183.460469231731687");
    const ExactDecimal one = D("1");
    struct Case {
        const char* name;
        std::function<ExactDecimal()> operation;
        const char* value;  // nullptr: OutOfRange
    };
    const Case cases[] = {
        {"max + 0", [&] { return max + ExactDecimal(); }, "170141183460469231731687.303715884105727"},
        {"max + unit", [&] { return max + unit; }, nullptr},
        {"min + unit", [&] { return min + unit; }, "-170141183460469231731687.303715884105727"},
        {"min - unit", [&] { return min - unit; }, nullptr},
        {"max - min", [&] { return max - min; }, nullptr},
        {"-max", [&] { return -max; }, "-170141183460469231731687.303715884105727"},
        {"-min", [&] { return -min; }, nullptr},
        {"2^64 x (2^63 - 1)", [&] { return two64 * (two63 - unit); }, "170141183.460469231713241"},
        {"-2^64 x 2^63", [&] { return -two64 * two63; }, "-170141183.460469231731687"},
        {"2^64 x 2^63", [&] { return two64 * two63; }, nullptr},
        {"2^63 x 2^63", [&] { return two63 * two63; }, "85070591.730234615865844"},
        {"max x 1", [&] { return max * one; }, nullptr},
        {"dividend / 1", [&] { return dividend / one; }, "170141183.460469231731687"},
        {"dividend / 0.5", [&] { return dividend / D("0.5"); }, "340282366.920938463463374"},
        {"-dividend / -1", [&] { return -dividend / -one; }, "170141183.460469231731687"},
        {"(dividend + unit) / 1", [&] { return (dividend + unit) / one; }, nullptr},
        {"min rounded to 15 places", [&] { return min.RoundHalfEven(15); },
         "-170141183460469231731687.303715884105728"},
        {"max to 2 places, even", [&] { return max.RoundHalfEven(2); }, "170141183460469231731687.30"},
        {"max to 3 places, even", [&] { return max.RoundHalfEven(3); }, nullptr},
        {"max to 3 places, up", [&] { return max.RoundHalfUp(3); }, nullptr},
        {"min to 0 places, up", [&] { return min.RoundHalfUp(0); }, "-170141183460469231731687"},
        {"largest 64-bit integer",
         [] { return ExactDecimal::FromInteger(std::numeric_limits<long long>::max()); },
         "9223372036854775807"},
        {"smallest 64-bit integer",
         [] { return ExactDecimal::FromInteger(std::numeric_limits<long long>::min()); },
         "-9223372036854775808"},
        {"real 10^23", [] { return ExactDecimal::FromReal(1e23L); }, "100000000000000000000000"},
        {"real -9e18 - 1/2", [] { return ExactDecimal::FromReal(-9e18L - 0.5L); }, "-9000000000000000000.5"},
        {"real 10^24", [] { return ExactDecimal::FromReal(1e24L); }, nullptr},
        {"real 10^40", [] { return ExactDecimal::FromReal(1e40L); }, nullptr},
        {"real infinity", [] { return ExactDecimal::FromReal(std::numeric_limits<long double>::infinity()); },
         nullptr},
        {"real not a number",
         [] { return ExactDecimal::FromReal(std::numeric_limits<long double>::quiet_NaN()); }, nullptr},
        {"table 2^76", [] { return ExactDecimal::FromTableDouble(0x1p76, 0); }, "75557863725914323419136"},
        {"table 2^78", [] { return ExactDecimal::FromTableDouble(0x1p78, 0); }, nullptr},
        {"table 10^300", [] { return ExactDecimal::FromTableDouble(1e300, 6); }, nullptr},
        {"text one unit beyond", [] { return D("170141183460469231731687.303715884105728"); }, nullptr},
        {"text of 41 digits", [] { return D("10000000000000000000000000000000000000000"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.value == nullptr) {
            EXPECT_THROW(c.operation(), ExactDecimal::OutOfRange);
        } else {
            EXPECT_EQ(c.operation(), D(c.value));
        }
    }
    // The exception is an overflow, as the engine's fault numbers class it.
    EXPECT_THROW(max + unit, std::overflow_error);
}

TEST(ThreadLimits, R40RoundingOfMetricTolerances) {
    struct Case {
        const char* value;
        const char* rounded;
    };
    const Case cases[] = {
        {"0.1302", "0.132"}, {"0.0315", "0.032"},  // 0.0315 is a series value, printed in whole micrometres
        {"0.23", "0.236"},                         // a value on a row's bound takes the next row
        {"0.0425", "0.042"}, {"0.9", "0.9"},       {"0.98", "1"}, {"1.302", "1.32"},
        {"0.0236", "0.024"}, {"0.02875", "0.028"}, {"0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundR40(D(c.value)), D(c.rounded));
    }
}

// Worked values of the limits: the last digit decided by a tie or by the rounding order.
TEST(ThreadLimits, UnifiedRoundingOfTiesAndTolerances) {
    // 1-8 UNC 2A: 0.9168 - 0.00675 = 0.91005, printed 0.9100.
    const auto oneInch = ComputeThreadLimits(Inch("1", "8", false), {2, kClassA});
    ASSERT_TRUE(oneInch);
    EXPECT_EQ(Shown(oneInch->pitchMax), "0.9168");
    EXPECT_EQ(Shown(oneInch->pitchMin), "0.9100");
    EXPECT_EQ(Shown(oneInch->majorMax), "0.9980");

    // 1/4-20 UNC 2A: td2 0.003731, allowance 0.0011193.
    const auto quarter = ComputeThreadLimits(UsThreadFromRow(FindUsThreadSize(0.25)), {2, kClassA});
    ASSERT_TRUE(quarter);
    EXPECT_EQ(Shown(quarter->rod), "0.2500");
    EXPECT_EQ(Shown(quarter->majorMax), "0.2489");
    EXPECT_EQ(Shown(quarter->pitchMax), "0.2164");
    EXPECT_EQ(Shown(quarter->formBlank), "0.2135");
    EXPECT_FALSE(quarter->minorMin.has_value());

    // Internal: the minor tolerance is rounded to 4 places before it is added (#1-64: 0.0623).
    const auto one64 = ComputeThreadLimits(UsThreadFromRow(FindUsNumberedSize(1)), {2, kClassB});
    ASSERT_TRUE(one64);
    EXPECT_EQ(Shown(one64->minorMax), "0.0623");
    EXPECT_FALSE(one64->majorMax.has_value());
    EXPECT_FALSE(one64->rod.has_value());
}

// A numbered size's pitch tolerance follows its own row's series mark, not the first row's.
TEST(ThreadLimits, LengthOfEngagementFollowsTheRowsOwnMark) {
    const int four = FindUsNumberedSize(4);
    ASSERT_FALSE(gaUSThreadTable[four].bIsCoarseOrFine);  // #4-36
    const int fourForty = FindUsThreadPitch(four, 40);
    const auto asTable = ComputeThreadLimits(UsThreadFromRow(fourForty), {2, kClassA});
    const auto asFirstRow = ComputeThreadLimits(Inch("0.112", "40", false), {2, kClassA});
    ASSERT_TRUE(asTable && asFirstRow);
    EXPECT_EQ(Shown(asTable->pitchMin), "0.0925");
    EXPECT_NE(Shown(asFirstRow->pitchMin), Shown(asTable->pitchMin));
    // Whole threads per inch below 10 take D whatever the mark: 3-4 UNC 2B.
    EXPECT_EQ(Shown(ComputeThreadLimits(Inch("3", "4", false), {2, kClassB})->pitchMax), "2.8515");
}

TEST(ThreadLimits, MetricDeviationsAndGrades) {
    // M10 x 1.5: Td2(6) 0.132; TD2 of grades 4 to 8.
    const char* internalMax[] = {"9.138", "9.166", "9.206", "9.250", "9.306"};
    for (int grade = 4; grade <= 8; ++grade) {
        SCOPED_TRACE(grade);
        const auto limits = ComputeThreadLimits(Metric("10", "1.5"), {grade, kClassH});
        ASSERT_TRUE(limits);
        EXPECT_EQ(Shown(limits->pitchMin), "9.026");
        EXPECT_EQ(Shown(limits->pitchMax), internalMax[grade - 4]);
    }
    // es of g at P 2.5: 0.0425 printed 0.042; of g at P 0.75: 0.022; of e and f at P 1.5 by the
    // formula: 0.0665 and 0.0465, R40-rounded to 0.067 and 0.0475, the latter printed 0.048.
    EXPECT_EQ(Shown(ComputeThreadLimits(Metric("20", "2.5"), {6, kClassLowerG})->majorMax), "19.958");
    EXPECT_EQ(Shown(ComputeThreadLimits(Metric("10", "0.75"), {6, kClassLowerG})->majorMax), "9.978");
    EXPECT_EQ(Shown(ComputeThreadLimits(Metric("10", "1.5"), {6, kClassE})->majorMax), "9.933");
    EXPECT_EQ(Shown(ComputeThreadLimits(Metric("10", "1.5"), {6, kClassF})->majorMax), "9.952");
    // G lies above the basic size by the amount g lies below it.
    EXPECT_EQ(Shown(ComputeThreadLimits(Metric("10", "1.5"), {6, kClassG})->majorMin), "10.032");
    // Minor tolerance from ISO's table at P 0.5 and 2.5.
    EXPECT_EQ(Shown(ComputeThreadLimits(Metric("3", "0.5"), {6, kClassH})->minorMax), "2.599");
    EXPECT_EQ(Shown(ComputeThreadLimits(Metric("20", "2.5"), {6, kClassH})->minorMax), "17.744");
}

TEST(ThreadLimits, NoLimitsForAThreadOrClassThatDoNotFit) {
    EXPECT_FALSE(ComputeThreadLimits(Inch("0.25", "0", false), {2, kClassA}));
    EXPECT_FALSE(ComputeThreadLimits(Inch("0.25", "20", false), {6, kClassH}));
    EXPECT_FALSE(ComputeThreadLimits(Metric("10", "1.5"), {2, kClassB}));
    EXPECT_FALSE(ComputeThreadLimits(Inch("0.25", "20", false), {4, kClassA}));
    EXPECT_FALSE(ComputeThreadLimits(Metric("10", "1.5"), {10, kClassLowerG}));
    EXPECT_FALSE(ComputeThreadLimits(Metric("10", "-1.5"), {6, kClassLowerG}));
}

TEST(ThreadLimits, ExternalCounterpartOfEachClass) {
    const std::pair<int, int> letters[] = {
        {kClassA, kClassA}, {kClassB, kClassA}, {kClassG, kClassLowerG},      {kClassH, kClassLowerH},
        {kClassE, kClassE}, {kClassF, kClassF}, {kClassLowerG, kClassLowerG}, {kClassLowerH, kClassLowerH}};
    for (const auto& [letter, external] : letters) {
        const ThreadClass counterpart = ExternalCounterpart({5, letter});
        EXPECT_EQ(counterpart.letter, external) << letter;
        EXPECT_EQ(counterpart.number, 5);
        EXPECT_FALSE(counterpart.IsInternal());
    }
}

TEST(ThreadLimits, InchLimitShownInMillimetresFromItsPrintedValue) {
    // 0.248881 in unrounded would give 6.3216; the printed 0.2489 gives 6.32206.
    EXPECT_EQ(InchLimitInMillimetres(LimitValue{D("0.2489"), 4}), D("6.32206"));
    EXPECT_EQ(InchLimitInMillimetres(LimitValue{D("0.196"), 3}), D("4.9784"));
}

TEST(ThreadWires, WireSizesAndMeasurementOverWires) {
    const ExactDecimal p = D("0.05");  // 20 threads per inch
    const WireSizes wires = ComputeWireSizes(p);
    EXPECT_EQ(wires.ideal.Text(4), "0.0289");
    EXPECT_EQ(wires.ideal, D("0.0288675"));
    EXPECT_EQ(wires.largest, D("0.045"));
    EXPECT_EQ(wires.smallest, D("0.028"));
    // 1/4-20 2A, pitch diameter 0.2164, over ideal wires.
    const ExactDecimal over = MeasurementOverWires(D("0.2164"), p, wires.ideal);
    EXPECT_EQ(over, D("0.2597010"));
    EXPECT_EQ(PitchDiameterFromMeasurement(over, p, wires.ideal), D("0.2164"));
    EXPECT_EQ(PitchLength(Inch("0.25", "20", true)), p);
    EXPECT_EQ(PitchLength(Metric("10", "1.5")), D("1.5"));
}

}  // namespace
}  // namespace torvane
