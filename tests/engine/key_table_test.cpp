// Key tables of both layouts: legends, routines, hidden keys and codes outside the tables.
#include "engine/key_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "engine/rom_tables.h"
#include "engine/routine_table.h"

namespace torvane {

void PrintTo(Routine routine, std::ostream* os) {
    *os << RoutineName(routine);
}

namespace {

using enum Routine;

struct RowCase {
    const char* name;
    int model;
    int code;
    const char* main;
    const char* second;
    const char* map;
    char defaultChar;
    Routine normal;
    Routine secondRoutine;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(KeyRowTest, RowHoldsLegendsCharacterAndRoutines) {
    const RowCase& c = GetParam();
    const KeyDef& row = KeyDefinition(c.model, c.code);
    EXPECT_EQ(row.mainLegend, c.main);
    EXPECT_EQ(row.secondLegend, c.second);
    EXPECT_EQ(row.mapLegend, c.map);
    EXPECT_EQ(row.defaultChar, c.defaultChar);
    EXPECT_EQ(row.normal, c.normal);
    EXPECT_EQ(row.second, c.secondRoutine);
    EXPECT_EQ(NormalRoutine(c.model, c.code), c.normal);
    EXPECT_EQ(SecondRoutine(c.model, c.code), c.secondRoutine);
}

INSTANTIATE_TEST_SUITE_P(
    FullLayout, KeyRowTest,
    ::testing::Values(
        RowCase{"Digit0", 0, 0, "&0", "Wt/Vol", "0", '0', Digit, WeightPerVolume},
        RowCase{"Digit1", 0, 1, "&1", "Kg", "1", '1', Digit, Kilograms},
        RowCase{"Digit3", 0, 3, "&3", "metric tons", "3", '3', Digit, MetricTons},
        RowCase{"Digit5", 0, 5, "&5", "cm", "5", '5', Digit, Centimetres},
        RowCase{"Digit8", 0, 8, "&8", "Alpha", "8", '8', Digit, AlphaMode},
        RowCase{"Digit9", 0, 9, "&9", "m", "9", '9', Digit, Metres},
        RowCase{"Minus", 0, 10, "&-", "+/-", "--", '-', Subtract, ChangeSign},
        RowCase{"Plus", 0, 11, "&+", "Pi", "+", '+', Add, Pi},
        RowCase{"Divide", 0, 12, "&/", "1/x", "/", '/', Divide, Reciprocal},
        RowCase{"Times", 0, 13, "&*", "AC", "X", '*', Multiply, AllClear},
        RowCase{"Equals", 0, 14, "&=", "Tape", "=", '=', Equals, TapeReview},
        RowCase{"Conv", 0, 15, "Conv(&X)", "", "Conv", 'v', SecondFunction, SecondFunction},
        RowCase{"OnC", 0, 16, "On/&C", "", "On/C", 'n', OnClear, OnClear},
        RowCase{"Timeout", 0, 17, "Timeout(&;)", "", "---", '@', Timeout, Timeout},
        RowCase{"Off", 0, 18, "Off(&Z)", "", "Off", 'f', Off, Off},
        RowCase{"Point", 0, 19, "&.", "Deg<>DMS", ".", '.', DecimalPoint, DegreesDms},
        RowCase{"Store", 0, 20, "Store(&Q)", "Prefs", "Stor", 's', StorePrefix, PreferenceMode},
        RowCase{"Rcl", 0, 21, "&Rcl", "MR/C", "Rcl", 'l', RecallPrefix, RecallPrefix},
        RowCase{"MPlus", 0, 22, "&M+", "M-", "M+", ' ', MemoryPlus, MemoryMinus},
        RowCase{"CutSpeed", 0, 23, "Cut &Speed", "Rd Chip Thn", "CutSpeed", 't', CuttingSpeed,
                RadialChipThinning},
        RowCase{"Rpm", 0, 24, "RPM (&k)", "3WMeasure", "RPM", 'r', SpindleSpeed, ThreeWireMeasure},
        RowCase{"BoltPattern", 0, 26, "Bolt Pattern (&Y)", "Thread Class", "BoltPattern", 'b', BoltPattern,
                ThreadClass},
        RowCase{"ThreadSize", 0, 27, "&Thread Size", "%Thread", "ThreadSize", 'h', ThreadSize, PercentThread},
        RowCase{"Teeth", 0, 28, "# Teeth (&v)", "Sine", "#Teeth", '#', NumberOfTeeth, Sine},
        RowCase{"Diameter", 0, 31, "D&iameter", "Radius", "Diam", 'd', Diameter, Radius},
        RowCase{"DrillSize", 0, 32, "Dri&ll Size", "Drill Point", "DrillSize", 'z', DrillSize, DrillPoint},
        RowCase{"Opposite", 0, 34, "Opp (y) (&g)", "ArcCos", "Opp", 'p', Opposite, ArcCosine},
        RowCase{"Angle", 0, 36, "Angle (&P)", "", "Angle", 'g', Angle, Angle},
        RowCase{"Percent", 0, 37, "&%", "x^2", "%", '%', Percent, Square},
        RowCase{"Mm", 0, 38, "mm (&w)", "", "mm", 'm', Millimetres, Millimetres},
        RowCase{"Inch", 0, 39, "Inc&h", "", "Inch", 'i', Inches, Inches},
        RowCase{"FractionBar", 0, 40, "&\\", "", "\\", '\\', FractionBar, FractionBar},
        RowCase{"Thousandths", 0, 41, "1/1000\" (&u)", "", "/1000", '"', Thousandths, Thousandths},
        RowCase{"Backspace", 0, 42, "", "SqRoot", "<-", '<', Backspace, SquareRoot},
        RowCase{"Spare43", 0, 43, "", "", "---", ';', None, None},
        RowCase{"Spare44", 0, 44, "", "", "", '\0', None, None},
        RowCase{"Spare46", 0, 46, "", "", "", '\0', None, None}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    LiteLayout, KeyRowTest,
    ::testing::Values(
        RowCase{"Digit0", 1, 0, "&0", "Wt/Vol", "0", '0', Digit, WeightPerVolume},
        RowCase{"Timeout", 1, 17, "Timeout(&;)", "", "---", '@', Timeout, Timeout},
        RowCase{"MPlus", 1, 22, "&M+", "M-", "M+", ' ', MemoryPlus, MemoryMinus},
        RowCase{"Hidden23", 1, 23, "", "", "", '\0', Nothing, Nothing},
        RowCase{"Hidden27", 1, 27, "", "", "", '\0', Nothing, Nothing},
        RowCase{"CutSpeed", 1, 28, "Cut &Speed", "", "CutSpeed", 't', CuttingSpeed, CuttingSpeed},
        RowCase{"Rpm", 1, 29, "RPM (&k)", "", "RPM", 'r', SpindleSpeed, SpindleSpeed},
        RowCase{"BoltPattern", 1, 31, "Bolt Pattern (&Y)", "Angle", "BoltPattern", 'b', BoltPattern, Angle},
        RowCase{"ThreadSize", 1, 32, "&Thread Size", "", "ThreadSize", 'h', ThreadSize, ThreadSize},
        RowCase{"Teeth", 1, 33, "# Teeth (&v)", "", "#Teeth", '#', NumberOfTeeth, NumberOfTeeth},
        RowCase{"Diameter", 1, 36, "D&iameter", "", "Diam", 'd', Diameter, Diameter},
        RowCase{"DrillSize", 1, 37, "Dri&ll Size", "x^2", "DrillSize", 'z', DrillSize, Square},
        RowCase{"Mm", 1, 38, "mm (&w)", "", "mm", 'm', Millimetres, Millimetres},
        RowCase{"FractionBar", 1, 40, "&\\", "", "\\", '\\', FractionBar, FractionBar},
        RowCase{"Thousandths", 1, 41, "1/1000\" (&u)", "", "/1000", '"', Thousandths, Thousandths},
        RowCase{"Percent", 1, 42, "&%", "SqRoot", "%", '%', Percent, SquareRoot},
        RowCase{"Spare43", 1, 43, "", "", "---", ';', None, None},
        RowCase{"Spare45", 1, 45, "", "", "", '\0', None, None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyTable, HiddenKeysAreExactlyThoseWithoutMainLegend) {
    const std::set<int> hiddenFull{42, 43, 44, 45, 46};
    const std::set<int> hiddenLite{23, 24, 25, 26, 27, 43, 44, 45, 46};
    for (int code = 0; code < keys::kKeyCount; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(KeyVisible(kModelFull, code), !hiddenFull.contains(code));
        EXPECT_EQ(KeyVisible(kModelLite, code), !hiddenLite.contains(code));
    }
}

// Lite codes 28..37 carry the legends and normal routines of full-layout codes 23..32 in both columns, except
// the two second functions the Lite legends name; 42 carries the full layout's percent key.
TEST(KeyTable, LiteMachinistKeysAreTheFullKeysShiftedByFive) {
    for (int code = 28; code <= 37; ++code) {
        SCOPED_TRACE(code);
        const KeyDef& full = KeyDefinition(kModelFull, code - 5);
        const KeyDef& lite = KeyDefinition(kModelLite, code);
        EXPECT_EQ(lite.mainLegend, full.mainLegend);
        EXPECT_EQ(lite.mapLegend, full.mapLegend);
        EXPECT_EQ(lite.normal, full.normal);
        if (code == 31) {
            EXPECT_EQ(lite.second, Angle);
        } else if (code == 37) {
            EXPECT_EQ(lite.second, Square);
        } else {
            EXPECT_EQ(lite.second, full.normal);
            EXPECT_EQ(lite.secondLegend, "");
        }
    }
    EXPECT_EQ(KeyDefinition(kModelLite, 42).mainLegend, KeyDefinition(kModelFull, 37).mainLegend);
    EXPECT_EQ(NormalRoutine(kModelLite, 42), NormalRoutine(kModelFull, 37));
}

TEST(KeyTable, CodesAndModelsOutsideTheTablesHaveNoRoutine) {
    for (int model : {kModelFull, kModelLite}) {
        for (int code : {-1, 47, 1000, 32767, INT_MIN, INT_MAX}) {
            SCOPED_TRACE(testing::Message() << "model " << model << " code " << code);
            EXPECT_EQ(NormalRoutine(model, code), None);
            EXPECT_EQ(SecondRoutine(model, code), None);
            EXPECT_FALSE(KeyVisible(model, code));
            EXPECT_EQ(KeyDefinition(model, code).defaultChar, '\0');
        }
    }
    for (int model : {-1, 2, 15, 16}) {
        SCOPED_TRACE(model);
        EXPECT_EQ(NormalRoutine(model, keys::kKey5), None);
        EXPECT_EQ(SecondRoutine(model, keys::kKeyPlus), None);
        EXPECT_FALSE(KeyVisible(model, keys::kKeyOnC));
    }
}

TEST(KeyTable, EveryRoutineIsNamedAndUsed) {
    std::set<Routine> used;
    for (int model : {kModelFull, kModelLite}) {
        for (int code = 0; code < keys::kKeyCount; ++code) {
            used.insert(NormalRoutine(model, code));
            used.insert(SecondRoutine(model, code));
        }
    }
    std::set<std::string_view> names;
    for (int r = static_cast<int>(None); r <= static_cast<int>(SquareRoot); ++r) {
        const auto routine = static_cast<Routine>(r);
        SCOPED_TRACE(RoutineName(routine));
        EXPECT_TRUE(used.contains(routine));
        EXPECT_NE(RoutineName(routine), "?");
        EXPECT_TRUE(names.insert(RoutineName(routine)).second) << "name given twice";
    }
}

TEST(KeyTable, StripAcceleratorRemovesTheMarker) {
    struct Case {
        std::string_view legend;
        std::string_view stripped;
    };
    for (const Case& c : {Case{"Conv(&X)", "Conv(X)"}, Case{"Inc&h", "Inch"}, Case{"&\\", "\\"},
                          Case{"1/1000\" (&u)", "1/1000\" (u)"}, Case{"A && B", "A & B"},
                          Case{"plain", "plain"}, Case{"end&", "end&"}, Case{"", ""}}) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(StripAccelerator(c.legend), c.stripped);
    }
    EXPECT_EQ(KeyCaption(kModelFull, keys::kKeyRcl), "Rcl");
    EXPECT_EQ(KeyCaption(kModelLite, 42), "%");
    EXPECT_EQ(KeyCaption(kModelFull, 42), "");
}

// The accuracy each shortcut selects is the one its key's weight legend is printed beside: 2 -> 1/2 ... 6 ->
// 1/64.
TEST(KeyTable, AccuracyShortcutKeysSelectTheirDenominator) {
    const std::map<int, int> denominatorOfKey{{2, 2}, {4, 4}, {8, 8}, {1, 16}, {3, 32}, {6, 64}};
    for (int code = -1; code <= keys::kKeyCount; ++code) {
        SCOPED_TRACE(code);
        const int index = AccuracyShortcut(code);
        const auto found = denominatorOfKey.find(code);
        if (found == denominatorOfKey.end()) {
            EXPECT_EQ(index, -1);
        } else {
            ASSERT_GE(index, 0);
            ASSERT_LT(index, static_cast<int>(kDenominators.size()));
            EXPECT_EQ(kDenominators[static_cast<std::size_t>(index)], found->second);
        }
    }
}

TEST(KeyTable, ModelListNamesTwoEnabledModels) {
    const auto& list = ModelList();
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(list[0].name, "6141 Machinist");
    EXPECT_EQ(list[1].name, "6142 Machinist Lite");
    EXPECT_TRUE(list[0].enabled);
    EXPECT_TRUE(list[1].enabled);
    for (std::size_t i = 2; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].name, "");
        EXPECT_FALSE(list[i].enabled);
    }
    EXPECT_EQ(ModelName(kModelLite), "6142 Machinist Lite");
    EXPECT_EQ(ModelName(-1), "");
    EXPECT_EQ(ModelName(16), "");
}

}  // namespace
}  // namespace torvane
