// Tap drills and clearance holes against a published chart, and the thread keys' behaviour that a key
// table cannot show: the class kept in the settings store, the full reset, and the Lite layout's short cycle.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/engine.h"
#include "machinist/drill_table.h"
#include "machinist/shop_functions.h"
#include "machinist/thread_holes.h"
#include "numeric/keys.h"
#include "settings/memory_settings_store.h"

namespace torvane {
namespace {

ExactDecimal D(const char* text) {
    return ExactDecimal::Parse(text);
}

std::string DrillFor(ExactDecimal hole, DrillChoice choice) {
    const int index = NearestDrill(hole, false, choice);
    return index < 0 ? "none" : DrillName(index);
}

// manufacturinget.org, Tap & Clearance Hole Chart: tap drills for 75 % and 50 % thread, close and free fit
// clearance drills, machine screws #0 to 3/8 in; 7/16 and 1/2 in from the same chart's fractional rows.
struct ChartRow {
    const char* major;
    const char* threadsPerInch;
    const char* tap75;
    const char* tap50;  // empty where this test does not check it
    const char* close;
    const char* free;
};
constexpr std::array<ChartRow, 22> kChart = {{
    {"0.06", "80", "3/64", "", "52", "50"},     {"0.073", "64", "53", "", "48", "46"},
    {"0.073", "72", "53", "", "48", "46"},      {"0.086", "56", "50", "", "43", "41"},
    {"0.086", "64", "50", "", "43", "41"},      {"0.099", "48", "47", "", "37", "35"},
    {"0.099", "56", "45", "", "37", "35"},      {"0.112", "40", "43", "", "32", "30"},
    {"0.112", "48", "42", "", "32", "30"},      {"0.125", "40", "38", "", "30", "29"},
    {"0.125", "44", "37", "", "30", "29"},      {"0.138", "32", "36", "32", "27", "25"},
    {"0.164", "32", "29", "", "18", "16"},      {"0.19", "24", "25", "20", "9", "7"},
    {"0.19", "32", "21", "", "9", "7"},         {"0.216", "24", "16", "", "2", "1"},
    {"0.25", "20", "7", "7/32", "F", "H"},      {"0.25", "28", "3", "1", "F", "H"},
    {"0.3125", "18", "F", "J", "P", "Q"},       {"0.375", "16", "5/16", "Q", "W", "X"},
    {"0.4375", "14", "", "", "29/64", "15/32"}, {"0.5", "13", "", "", "33/64", "17/32"},
}};

TEST(ThreadHoles, NameThePublishedChartsDrills) {
    for (const ChartRow& row : kChart) {
        SCOPED_TRACE(std::string(row.major) + "-" + row.threadsPerInch);
        const ExactDecimal major = D(row.major);
        const ExactDecimal pitch = ExactDecimal::FromInteger(1) / D(row.threadsPerInch);
        if (*row.tap75 != '\0') {
            EXPECT_EQ(DrillFor(UsTapDrill(major, pitch, D("75")), DrillChoice::Inch), row.tap75);
        }
        if (*row.tap50 != '\0') {
            EXPECT_EQ(DrillFor(UsTapDrill(major, pitch, D("50")), DrillChoice::Inch), row.tap50);
        }
        EXPECT_EQ(DrillFor(UsCloseHole(major), DrillChoice::Clearance), row.close);
        EXPECT_EQ(DrillFor(UsFreeHole(major), DrillChoice::Clearance), row.free);
    }
}

TEST(ThreadHoles, ClearanceChartsNameNumberAndLetterDrillsBelowZ) {
    // #14 close: 0.2493 in lies nearer E (0.250, the size of the 1/4 in screw) than D, but the chart names
    // D; 1/4 free: 0.265 in lies nearer 17/64 than H, but the chart names H.
    EXPECT_EQ(DrillFor(UsCloseHole(D("0.242")), DrillChoice::Clearance), "D");
    EXPECT_EQ(DrillFor(UsFreeHole(D("0.25")), DrillChoice::Clearance), "H");
    EXPECT_EQ(DrillFor(UsFreeHole(D("0.25")), DrillChoice::Inch), "17/64");
}

TEST(ThreadHoles, MetricHolesAndTheirLimits) {
    // ISO 273 medium and coarse series for M10 and M6; the tap drill for 75 % of M10 x 1.5 is 8.5 mm.
    EXPECT_EQ(MetricCloseHole(D("10")), D("10.5"));
    EXPECT_EQ(MetricFreeHole(D("10")), D("12"));
    EXPECT_EQ(MetricCloseHole(D("6")), D("6.4"));
    EXPECT_EQ(MetricFreeHole(D("6")), D("7"));
    EXPECT_EQ(DrillName(NearestDrill(MetricTapDrill(D("10"), D("1.5"), D("75")), true, DrillChoice::Metric)),
              "8_50");
    // An inch hole beyond the largest drill has none.
    EXPECT_EQ(NearestDrill(D("3.6"), false, DrillChoice::Inch), kNoDrill);
}

// An engine on a store that outlives it, started as the front ends start it.
struct Calculator {
    explicit Calculator(MemorySettingsStore& store) : engine(store) {
        machinist::RegisterShopFunctions(engine);
        engine.StartUp();
    }
    void Press(std::initializer_list<int> codes) {
        for (int code : codes) engine.PressKey(code, false);
    }
    std::string Main() const { return engine.DisplayFields()[1]; }
    std::string Label() const { return engine.DisplayFields()[0]; }
    Engine engine;
};

TEST(ThreadClassKey, ClassIsKeptAcrossRunsAndRestoredByTheFullReset) {
    using namespace keys;
    MemorySettingsStore store;
    {
        Calculator first(store);
        first.Press({kKey3, kKeyConv, kKeyBoltPattern, kKeyBoltPattern});  // 3B, then 3A
        first.Press({kKey5, kKeyConv, kKeyBoltPattern, kKeyBoltPattern});  // metric 5H, then 5g
        ASSERT_EQ(first.Main(), "   5G   ");
    }
    Calculator second(store);
    second.Press({kKeyConv, kKeyBoltPattern});
    EXPECT_EQ(second.Main(), "   3A   ");
    EXPECT_EQ(second.Label(), "EXT  ");
    second.engine.HardwareReset();
    second.Press({kKeyOnC, kKeyConv, kKeyBoltPattern});
    EXPECT_EQ(second.Main(), "   2B   ");
    EXPECT_EQ(store.Get("Settings", "giOstrelMetricThreadClassNumber"), "6");
    EXPECT_EQ(store.Get("Settings", "giOstrelMetricThreadClassLetter"), "3");
}

TEST(ThreadSizeKey, LiteLayoutCyclesDesignationTapAndMajorDiameter) {
    using namespace keys;
    constexpr int kLiteThreadSize = 32;
    MemorySettingsStore store;
    Calculator lite(store);
    lite.engine.SelectModel(1);
    lite.engine.HardwareReset();
    lite.Press({kKeyOnC, kKey1, kKey0, kKeyMm, kLiteThreadSize, kKey1, kKeyPoint, kKey5, kLiteThreadSize});
    EXPECT_EQ(lite.Main(), "  10.-1.5");
    lite.Press({kLiteThreadSize});
    EXPECT_EQ(lite.Label(), "TAP  ");
    EXPECT_EQ(lite.Main(), "      8.5");
    lite.Press({kLiteThreadSize});
    EXPECT_EQ(lite.Label(), "OD   ");
    EXPECT_EQ(lite.Main(), "  10.0000");
    lite.Press({kLiteThreadSize});
    EXPECT_EQ(lite.Label(), "THRED");
}

}  // namespace
}  // namespace torvane
