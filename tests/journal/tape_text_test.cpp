#include "journal/tape_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvane {
namespace {

const TapeRows kRows{{"2.", "", "+", ""}, {"3.", "", "\xD7", ""}, {"6.", "SQ INCH", "", "conv"}};

TEST(TapeFile, EmptyTapeIsOneLineOfFourTabs) {
    EXPECT_EQ(TapeFileText({}, "", "\r\n"), "\t\t\t\t\r\n");
    // The placeholder is not the user's heading.
    EXPECT_EQ(TapeFileText({}, kTapeHeadingPlaceholder, "\r\n"), "\t\t\t\t\r\n");
    EXPECT_EQ(TapeFileText({}, "   ", "\r\n"), "\t\t\t\t\r\n");
}

TEST(TapeFile, RowsAreUtf8WithATabAfterEachCell) {
    EXPECT_EQ(TapeFileText(kRows, "Shop 4, job 17", "\r\n"),
              "Shop 4, job 17\r\n\r\n"
              "2.\t\t+\t\t\r\n"
              "3.\t\t\xC3\x97\t\t\r\n"
              "6.\tSQ INCH\t\tconv\t\r\n"
              "\t\t\t\t\r\n");
    EXPECT_EQ(TapeFileText(kRows, "", "\n"),
              "2.\t\t+\t\t\n3.\t\t\xC3\x97\t\t\n6.\tSQ INCH\t\tconv\t\n\t\t\t\t\n");
}

TEST(TapeCopy, SelectedBlockByTabsAndCarriageReturns) {
    EXPECT_EQ(TapeCopyText(kRows, 0, 0, 3, 3), "2.\t\t+\t\r3.\t\t\xC3\x97\t\r6.\tSQ INCH\t\tconv\r\t\t\t");
    EXPECT_EQ(TapeCopyText(kRows, 1, 2, 2, 3), "\xC3\x97\t\r\tconv");
    // A block past the grid is cut at its last row and column.
    EXPECT_EQ(TapeCopyText(kRows, 2, 3, 99, 99), "conv\r");
}

TEST(TapeHeading, WordsWrapWithinTheWidth) {
    const auto width = [](std::string_view s) { return static_cast<double>(s.size()); };
    EXPECT_EQ(WrapWords("Acme tool works job 4711", 10, width),
              (std::vector<std::string>{"Acme tool", "works job", "4711"}));
    EXPECT_EQ(WrapWords("averyveryverylongword x\nsecond line", 10, width),
              (std::vector<std::string>{"averyveryverylongword", "x", "second", "line"}));
}

TEST(TapePrint, EveryRowOncePageByPageWithHeaderAndFooter) {
    TapeRows rows;
    for (int i = 0; i < 10000; ++i) rows.push_back({std::to_string(i) + ".", "", "+", ""});
    const auto pages = PrintedPages(rows, {"Job 12"}, "Top", "Bottom", 60, 70);
    std::size_t next = 0;
    for (const PrintedPage& page : pages) {
        EXPECT_EQ(page.header, "Top");
        EXPECT_EQ(page.footer, "Bottom");
        for (const auto& cells : page.rows) {
            ASSERT_EQ(cells.size(), 4U);
            EXPECT_EQ(cells[0], next < rows.size() ? rows[next].value : "");
            ++next;
        }
    }
    EXPECT_EQ(next, rows.size() + 1);  // the empty receiving row too
    EXPECT_EQ(pages.front().headingLines, (std::vector<std::string>{"Job 12", ""}));
    EXPECT_EQ(pages.front().rows.size(), 60U);
    EXPECT_TRUE(pages.back().headingLines.empty());
    EXPECT_EQ(pages.size(), 1 + (10001 - 60 + 69) / 70);
}

TEST(TapePrint, EmptyTapePrintsOnePageWithItsEmptyRow) {
    const auto pages = PrintedPages({}, {}, "", "", 10, 10);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(pages[0].rows.size(), 1U);
    EXPECT_TRUE(pages[0].headingLines.empty());
}

}  // namespace
}  // namespace torvane
