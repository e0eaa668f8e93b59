// The clean-up of display words into the tape's label: words removed one after another, a word that only
// appears once an earlier one is gone included.
#include "journal/tape_words.h"

#include <gtest/gtest.h>

#include <string>

namespace torvane::tape {
namespace {

TEST(TapeWords, LabelWordsRemovedInTurn) {
    struct Case {
        const char* label;
        const char* expected;
    };
    const Case cases[] = {
        {"THRED SIZE INCH", "SIZE INCH"},
        // " MIN" exists only once "THRED" is gone.
        {" MTHREDIN X", "X"},
        {"MEM-3 FEET", "FEET"},
        {"SMM", "MM"},
        {"     ", ""},
        {"DRILLSIZE", "DRILL SIZE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string label = c.label;
        std::string op = "+";
        CleanLabelWords(label, op, false, false);
        EXPECT_EQ(label, c.expected);
        EXPECT_EQ(op, "+");
    }
}

TEST(TapeWords, ColumnsSpellOutMarkedEndings) {
    std::string label = "HYP_";
    LabelColumn(label);
    EXPECT_EQ(label, "HYP");
    label = "TTL= 12";
    LabelColumn(label);
    EXPECT_EQ(label, "12 TTL=");
    std::string op = "M+ _";
    OperatorColumn(op);
    EXPECT_EQ(op, "M+");
    op = "RCL";
    OperatorColumn(op);
    EXPECT_EQ(op, "");
    op = "+";
    OperatorColumn(op);
    EXPECT_EQ(op, "+");
}

}  // namespace
}  // namespace torvane::tape
