// The clean-up of display words into the tape's label: words removed one after another, a word that only
// appears once an earlier one is gone included.
#include "journal/tape_words.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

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
        // A word led by a space, after runs of spaces as long as the search skips and longer.
        {"A        MIN", "A"},
        {"A                MIN MIN", "A"},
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

// The clean-up as a plain chain of replacements, every word searched in turn: what the writer must give.
std::string ChainedClean(std::string label) {
    if (label.find_first_not_of(' ') == std::string::npos) return "";
    const auto dropPrefix = [&label](std::string_view prefix) {
        if (label.starts_with(prefix)) label.erase(0, prefix.size());
    };
    const auto replace = [&label](std::string_view from, std::string_view to) {
        std::string out;
        std::size_t at = 0;
        for (std::size_t hit = label.find(from); hit != std::string::npos; hit = label.find(from, at)) {
            out.append(label, at, hit - at).append(to);
            at = hit + from.size();
        }
        label = out.append(label, at);
    };
    dropPrefix("ROD");
    dropPrefix("CFORM");
    for (std::string_view word : {"THRED", "BOLTS", "ADJST", "OPP", "HYP", "FPT", "CUT", "P-DIA", "RPM",
                                  "FEED", "TEETH", "DIA", "R-TAP", "TAP", "ADJ "}) {
        replace(word, "");
    }
    for (std::string_view word :
         {"MEM-1", "MEM-2", "MEM-3", "MEM-4", "MEM-5",  "MEM-6", "MEM-7", "MEM-8", "MEM-9", "CONV",
          "RAD",   "AREA",  "CIRC",  "EXT",   "INT",    " MIN",  " MAX",  "TOTAL", "3WMAX", " MS ",
          "MINR-", "MINR+", "PTCH+", "PTCH-", "CLOSE ", "FREE ", "MAJR+", "MAJR-"}) {
        replace(word, "");
    }
    replace("SMM", "MM");
    for (std::string_view word : {"3WMIN", "3WIRE", "WIRE ", "IDEAL", "THRD%", "ANGLE", "DEPTH"})
        replace(word, "");
    replace("MEM-_", "MEM");
    for (std::string_view word : {"OC-OC", "Xoc", "Yoc"}) replace(word, "");
    dropPrefix("MIN ");
    for (std::string_view seven : {"      M", "M+    M", "M-    M"}) {
        if (label.starts_with(seven)) {
            label.erase(0, seven.size());
            break;
        }
    }
    dropPrefix("M+");
    dropPrefix("M-");
    label.erase(0, label.find_first_not_of(" \t\r\n"));
    label.erase(label.find_last_not_of(" \t\r\n") + 1);
    if (label == "S" || label == "SM") label.clear();
    if (label.find("MS                    M") != std::string::npos) label = "m";
    dropPrefix("S ");
    replace(" S ", "");
    replace("DRILLSIZE", "DRILL SIZE");
    replace("SQCM", "SQ CM");
    if (label.ends_with(" S")) label.erase(label.size() - 2);
    return label;
}

// Labels made of words, their pieces and the display's spaces and marks, so that words meet and a removal
// brings two pieces together: the writer's clean-up gives what the plain chain gives on every one.
TEST(TapeWords, LabelCleanUpMatchesPlainChain) {
    const std::array<std::string_view, 40> pieces{
        "THRED", "THR", "ED",  "PTCH+", "PTCH", "+",       "-",  " ",    "  ",    "           ",
        "S",     "M",   "_",   "MEM-",  "MEM",  "3",       "1",  "SIZE", "INCH",  " MIN",
        "MI",    "N",   "ADJ", "ADJ ",  "SMM",  "SM",      "W",  "IRE ", "3WIRE", "OC-",
        "OC",    "Xoc", "ROD", "CFORM", "MIN ", "      M", "M+", "MS",   "DRILL", "SQCM"};
    std::mt19937 random(17);
    for (int n = 0; n < 20000; ++n) {
        std::string label;
        const auto count = 1 + random() % 8;
        for (unsigned i = 0; i < count; ++i) label += pieces[random() % pieces.size()];
        SCOPED_TRACE("[" + label + "]");
        const std::string expected = ChainedClean(label);
        std::string op = "+";
        CleanLabelWords(label, op, false, false);
        ASSERT_EQ(label, expected);
    }
}

TEST(TapeWords, ColumnsSpellOutMarkedEndings) {
    std::string label = "HYP_";
    LabelColumn(label);
    EXPECT_EQ(label, "HYP");
    label = "ANGLE S 3";  // no mark: only the unmarked word
    LabelColumn(label);
    EXPECT_EQ(label, "ANGLE 3");
    label = "_ SQRT AVG_";
    LabelColumn(label);
    EXPECT_EQ(label, "SQRT AVG");
    label = "TTL= 12";
    LabelColumn(label);
    EXPECT_EQ(label, "12 TTL=");
    std::string op = "M+ _";
    OperatorColumn(op);
    EXPECT_EQ(op, "M+");
    op = "RCL";
    OperatorColumn(op);
    EXPECT_EQ(op, "");
    op = "TTL=RCL X";
    OperatorColumn(op);
    EXPECT_EQ(op, " X");
    op = "MEM-_HYP_";
    OperatorColumn(op);
    EXPECT_EQ(op, "HYP");
    op = "+";
    OperatorColumn(op);
    EXPECT_EQ(op, "+");
}

}  // namespace
}  // namespace torvane::tape
