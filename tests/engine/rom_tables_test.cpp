// Fixed tables: unit keys, the indicator line, memories, jumpers and model flags.
#include "engine/rom_tables.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace torvane {
namespace {

TEST(UnitKeyTables, UnitKeysOfBothModels) {
    const std::set<int> unshifted{38, 39, 41};
    const std::set<int> second{1, 2, 3, 4, 5, 6, 7, 8, 9, 38, 39, 41};
    for (int model = 0; model < kUnitKeyModelColumns; ++model) {
        for (int code = 0; code < keys::kKeyCount; ++code) {
            SCOPED_TRACE(testing::Message() << "model " << model << " code " << code);
            const bool named = model <= 1;
            EXPECT_EQ(IsUnitKey(false, code, model), named && unshifted.contains(code));
            EXPECT_EQ(IsUnitKey(true, code, model), named && second.contains(code));
        }
    }
}

TEST(UnitKeyTables, LookupOutsideTheTablesIsFalse) {
    for (bool shifted : {false, true}) {
        for (int code : {-1, 47, 1000, 32767, INT_MIN}) {
            SCOPED_TRACE(code);
            EXPECT_FALSE(IsUnitKey(shifted, code, 0));
        }
        for (int model : {-1, 17, INT_MAX}) {
            SCOPED_TRACE(model);
            EXPECT_FALSE(IsUnitKey(shifted, keys::kKeyMm, model));
        }
    }
}

using Lit = std::set<int>;

std::array<bool, kAnnunciatorCount> Annunciators(const Lit& lit) {
    std::array<bool, kAnnunciatorCount> flags{};
    for (int i : lit) flags[static_cast<std::size_t>(i)] = true;
    return flags;
}

struct LineCase {
    const char* name;
    Lit lit;
    std::string_view row;   // BuildLabelRow
    std::string_view line;  // BuildIndicatorLine
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class IndicatorLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(IndicatorLineTest, WordsInPositionOrder) {
    const LineCase& c = GetParam();
    ASSERT_EQ(c.row.size(), 36u) << "malformed case";
    EXPECT_EQ(BuildLabelRow(Annunciators(c.lit)), c.row);
    EXPECT_EQ(BuildIndicatorLine(Annunciators(c.lit)), c.line);
}

// Positions: M S MM /REV DRILL SIZE CU SQ C M M FEET INCH /MIN, 36 characters in all.
INSTANTIATE_TEST_SUITE_P(
    LabelRow, IndicatorLineTest,
    ::testing::Values(
        LineCase{
            "AllOff", {}, "                                    ", "                                    "},
        LineCase{"AllOn",
                 {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14},
                 "MSMM/REVDRILLSIZECUSQCMMFEETINCH/MIN",
                 "MS MM/REVDRILL SIZECUSQ CMMFEET INCH/MIN"},
        LineCase{"MinuteLast",
                 {6},
                 "                                /MIN",
                 "                                /MIN"},
        LineCase{"MemoryFirst",
                 {0},
                 "M                                   ",
                 "M                                   "},
        LineCase{"Millimetres",
                 {11, 12},
                 "                      MM            ",
                 "                      MM            "},
        LineCase{"FeetInch",
                 {13, 14},
                 "                        FEETINCH    ",
                 "                        FEET INCH    "},
        LineCase{"FeetAlone",
                 {13},
                 "                        FEET        ",
                 "                        FEET        "},
        LineCase{"StoredMm",
                 {1, 2},
                 " SMM                                ",
                 " S MM                                "},
        LineCase{"DrillSize",
                 {4, 5},
                 "        DRILLSIZE                   ",
                 "        DRILL SIZE                   "},
        LineCase{"SquareCm",
                 {9, 10, 11},
                 "                   SQCM             ",
                 "                   SQ CM             "},
        LineCase{"CubicInch",
                 {8, 14},
                 "                 CU         INCH    ",
                 "                 CU         INCH    "},
        // Annunciators without a word (degrees, all segments, large number, negative) leave the row blank.
        LineCase{"NoWord",
                 {7, 18, 19, 20, 22, 25, 28, 30},
                 "                                    ",
                 "                                    "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RomTables, MemoriesAndDenominators) {
    EXPECT_EQ(kMemoryRegister[0], 40);
    for (int digit = 1; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        EXPECT_EQ(kMemoryRegister[static_cast<std::size_t>(digit)], 39 + digit);
    }
    EXPECT_EQ(kDenominators, (std::array<int, 6>{2, 4, 8, 16, 32, 64}));
}

TEST(RomTables, JumpersFromAValueAndByDefault) {
    EXPECT_EQ(kJumpers[0].caption, "jp1-mport2");
    EXPECT_EQ(kJumpers[1].caption, "jp2-mport4      metric");
    EXPECT_EQ(kJumpers[3].caption, "jp7b-mport7b");
    EXPECT_EQ(kJumpers[5].caption, "Show Mess");
    EXPECT_FALSE(kJumpers[7].visible);

    using Set = std::array<bool, kJumperCount>;
    EXPECT_EQ(DefaultJumpers(), (Set{false, false, false, false, false, true, false, false}));
    EXPECT_EQ(JumpersFromValue(0x00), Set{});
    EXPECT_EQ(JumpersFromValue(0x81), (Set{true, false, false, false, false, true, false, false}));
    EXPECT_EQ(JumpersFromValue(0x42), (Set{false, true, false, false, false, false, true, false}));
    // Two hexadecimal digits never reach the hidden jumper's bit.
    EXPECT_EQ(JumpersFromValue(0xFF), (Set{true, true, true, true, true, true, true, false}));
    EXPECT_EQ(JumpersFromValue(0x100), (Set{false, false, false, false, false, false, false, true}));
    EXPECT_EQ(JumpersFromValue(0x20), Set{});
}

TEST(RomTables, ModelFlags) {
    EXPECT_TRUE(kModelFlags.tapeReviewAvailable);
    EXPECT_FALSE(kModelFlags.parenthesesEnabled);
    EXPECT_EQ(kModelFlags.feetLimits[0], "1199999999.94");
    EXPECT_EQ(kModelFlags.feetLimits[1], "14399999999.2");
    EXPECT_EQ(kModelFlags.feetLimits[2], "172799999991.0");
}

}  // namespace
}  // namespace torvane
