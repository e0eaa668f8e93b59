// The tape's row store: rows read back as written across its blocks, written rows never move, the last row
// written again (from its own cells), and a cleared store written again.
#include "journal/tape_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace torvane {
namespace {

// Row i of a long tape: cells of changing lengths (empty ones included), so that rows end at every offset of
// the text blocks.
TapeRow Numbered(std::size_t i) {
    return {std::to_string(i) + ".", std::string(i % 23, 'L'), i % 3 == 0 ? "" : "\xD7",
            i % 7 == 0 ? "conv" : ""};
}

TEST(TapeRows, ReadBackAsWrittenAcrossBlocks) {
    TapeRows rows;
    constexpr std::size_t kCount = 5000;  // several index and text blocks
    for (std::size_t i = 0; i < kCount; ++i) rows.push_back(Numbered(i));
    ASSERT_EQ(rows.size(), kCount);
    std::size_t i = 0;
    for (const TapeRow& row : rows) {
        ASSERT_EQ(row, Numbered(i)) << i;
        ASSERT_EQ(rows.Cell(i, 1), Numbered(i).label) << i;
        ++i;
    }
    EXPECT_EQ(i, kCount);
    EXPECT_EQ(rows.back(), Numbered(kCount - 1));
    EXPECT_EQ(rows.end() - rows.begin(), static_cast<std::ptrdiff_t>(kCount));
}

TEST(TapeRows, RowsNeverMoveAsTheTapeGrows) {
    TapeRows rows;
    rows.push_back({"1.", "FEET INCH", "+", ""});
    const std::string_view first = rows.Cell(0, 1);
    for (std::size_t i = 0; i < 20000; ++i) rows.push_back(Numbered(i));
    EXPECT_EQ(rows.Cell(0, 1).data(), first.data());
    EXPECT_EQ(first, "FEET INCH");
}

TEST(TapeRows, CellsLongerThanABlockAreKeptWhole) {
    TapeRows rows;
    const std::string longLabel(40000, 'X');
    rows.push_back({"1.", "", "", ""});
    rows.push_back({"2.", longLabel, "=", "conv"});
    rows.push_back({"3.", "", "", ""});
    EXPECT_EQ(rows[1], (TapeRow{"2.", longLabel, "=", "conv"}));
    EXPECT_EQ(rows[0].value, "1.");
    EXPECT_EQ(rows[2].value, "3.");
}

TEST(TapeRows, LastRowWrittenAgainFromItsOwnCells) {
    TapeRows rows{{"2.", "", "+", ""}, {"5.", "SQ INCH", "", ""}};
    // The new label is longer than the old and is read from the row itself: both cells must survive.
    const std::string label = std::string(rows.Cell(1, 1)) + " " + std::string(rows.Cell(1, 2));
    rows.ReplaceLast(rows.Cell(1, 0), rows.Cell(1, 1), "=", rows.Cell(1, 0));
    EXPECT_EQ(rows[1], (TapeRow{"5.", "SQ INCH", "=", "5."}));
    rows.ReplaceLast(rows.Cell(1, 0), label, "", "");
    EXPECT_EQ(rows[1], (TapeRow{"5.", "SQ INCH ", "", ""}));
    EXPECT_EQ(rows[0], (TapeRow{"2.", "", "+", ""}));
    rows.push_back({"7.", "", "", ""});
    EXPECT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[1].label, "SQ INCH ");
    EXPECT_EQ(rows[2].value, "7.");
}

TEST(TapeRows, ClearedStoreHoldsOnlyTheRowsWrittenAfter) {
    TapeRows rows;
    for (std::size_t i = 0; i < 3000; ++i) rows.push_back(Numbered(i));
    rows.clear();
    EXPECT_TRUE(rows.empty());
    for (std::size_t i = 0; i < 1500; ++i) rows.push_back(Numbered(i + 7));
    ASSERT_EQ(rows.size(), 1500U);
    for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i], Numbered(i + 7)) << i;

    TapeRows copy = rows;
    EXPECT_EQ(copy, rows);
    copy.ReplaceLast("x", "", "", "");
    EXPECT_FALSE(copy == rows);
}

}  // namespace
}  // namespace torvane
