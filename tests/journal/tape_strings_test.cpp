#include "journal/tape_strings.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace torvane::tape {
namespace {

// The in-place helpers give what their copying forms give, blank and empty texts included.
TEST(TapeStrings, InPlaceFormsMatchCopies) {
    for (const char* text : {"", " ", "   \r\n ", "  12.5  ", "a  b   c", "\r\nFEET\r\n INCH ", "x", "  x",
                             "        ", "                 ", "        x", "x        ", "                M",
                             "a b  c          d\t  ", "  \t\n", "x                                 y  z"}) {
        SCOPED_TRACE(std::string("[") + text + "]");
        std::string trimmed = text;
        TrimInPlace(trimmed);
        EXPECT_EQ(trimmed, Trim(text));
        EXPECT_EQ(TrimView(text), Trim(text));
        std::string collapsed = text;
        CollapseSpacesInPlace(collapsed);
        EXPECT_EQ(collapsed, CollapseSpaces(text));
        std::string unbroken = text;
        DropLineBreaks(unbroken);
        EXPECT_EQ(unbroken, WithoutLineBreaks(text));
        EXPECT_EQ(AllSpaces(text), std::string_view(text).find_first_not_of(' ') == std::string_view::npos);
        std::string upper = text;
        UpperInPlace(upper);
        EXPECT_EQ(upper, Upper(text));
    }
}

// Replace in place gives what the copying ReplaceAll gives: shorter, equal and longer replacements, hits at
// both ends, next to each other, a pattern overlapping itself, and no hit.
TEST(TapeStrings, ReplaceInPlaceMatchesCopy) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"MEM-_ 12 MEM-_", "MEM-_", "MEM"},
        {"///", "//", "/"},
        {"a//b//", "//", "/"},
        {"RCLRCL x", "RCL", ""},
        {"TOTA_", "TOTA_", "TOTAL"},
        {"DRILLSIZE", "DRILLSIZE", "DRILL SIZE"},
        {"no hit", "STORE", ""},
        {"", "x", ""},
        {"x", "", "y"},
        {"^^^", "^", ""},
        {"5.\xAF"
         "3",
         "\xAF", "^ -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.text + "] " + c.from + " -> " + c.to);
        std::string text = c.text;
        Replace(text, c.from, c.to);
        EXPECT_EQ(text, ReplaceAll(c.text, c.from, c.to));
    }
}

// Find tells what string_view::find tells, for every start: parts led by spaces (found by their first other
// character), all spaces, empty, at both ends, overlapping themselves, and longer than the text.
TEST(TapeStrings, FindMatchesStandardFind) {
    const char* texts[] = {
        "", " ", "THRED  S           SIZE   S S ", "  MIN MIN", " S", "S ", "   S   M  MS  M"};
    const char* parts[] = {"",     " ",   "   ",   " S ",  " S", "S ",
                           " MIN", "  M", "MS  M", "SIZE", "x",  "  MIN MIN  "};
    for (const char* text : texts) {
        const std::string_view s = text;
        for (const char* part : parts) {
            for (std::size_t from = 0; from <= s.size() + 1; ++from) {
                SCOPED_TRACE(std::string("[") + text + "] [" + part + "] from " + std::to_string(from));
                EXPECT_EQ(Find(s, part, from), s.find(part, from));
            }
        }
    }
}

TEST(TapeStrings, CaseBlindComparisons) {
    EXPECT_TRUE(EqualsLower("OFF(Z)", "off(z)"));
    EXPECT_TRUE(EqualsLower("Inch", "inch"));
    EXPECT_FALSE(EqualsLower("inches", "inch"));
    EXPECT_FALSE(EqualsLower("", "inch"));
    EXPECT_TRUE(ContainsUpper(" Error  ", "ERROR"));
    EXPECT_TRUE(ContainsUpper("error", "ERROR"));
    EXPECT_FALSE(ContainsUpper("ERRO", "ERROR"));
    EXPECT_FALSE(ContainsUpper("", "ERROR"));
    EXPECT_TRUE(ContainsUpper("EERRORR", "ERROR"));
    EXPECT_FALSE(ContainsUpper("ERR OR", "ERROR"));
    EXPECT_TRUE(ContainsUpper("x1/1000\" (u)", "1/1000\" (U)"));
    EXPECT_FALSE(ContainsUpper("x1/100", "1/1000"));
    // Latin-1 signs are not letters: they compare only with themselves.
    EXPECT_FALSE(EqualsLower("\xD7", "\xF7"));
}

// The writer's trims and run collapse, which step over long runs of spaces eight at a time, give what the
// plain forms give on generated texts of runs of every length.
TEST(TapeStrings, TrimAndCollapseMatchPlainForms) {
    const std::string_view pieces[] = {" ", "       ", "        ", "         ", "\t", "\r\n", "A", "BC", "_"};
    std::mt19937 random(9);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const auto count = random() % 9;
        for (unsigned i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        const std::string plainTrim = first == std::string::npos
                                          ? ""
                                          : text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
        ASSERT_EQ(TrimView(text), plainTrim) << "[" << text << "]";
        std::string trimmed = text;
        TrimInPlace(trimmed);
        ASSERT_EQ(trimmed, plainTrim) << "[" << text << "]";
        std::string plainCollapse = text;
        for (std::size_t at; (at = plainCollapse.find("  ")) != std::string::npos;)
            plainCollapse.erase(at, 1);
        std::string collapsed = text;
        CollapseSpacesInPlace(collapsed);
        ASSERT_EQ(collapsed, plainCollapse) << "[" << text << "]";
    }
}

// What a scan of a text tells: every character it holds is held (letters in either case alike), nothing it
// lacks is claimed beyond its class, and runs of spaces are found wherever they stand.
TEST(TapeStrings, HeldCharsTellWhatATextMayHold) {
    struct Case {
        const char* text;
        const char* held;     // each is held
        const char* notHeld;  // none is held
        bool lower;
        bool lineBreak;
        bool onlySpaces;
        bool spaceRun;
    };
    const Case cases[] = {
        {"", "", "A /", false, false, true, false},
        {"                 ", " ", "A_", false, false, true, true},
        {"DIA    S                          INCH    ", "DIASNCH ", "ETRO_$=/8", false, false, false, true},
        {"x1_01 BLD", "XBLD1_0x", "8ER", true, false, false, false},
        {"88/88\r\n", "8/", "0 ", false, true, false, false},
        {"Error $=-^", "EROerr$=-^ ", "T_/", true, false, false, false},
        // A run of spaces split over an eight-character step, and a long run ending the text.
        {"1234567  9", "19 ", "8", false, false, false, true},
        {"abcdefg h        ", "ABCH ", "IZ", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.text + "]");
        const HeldChars held = HeldChars::WithSpaceRuns(c.text);
        for (const char* ch = c.held; *ch != '\0'; ++ch) EXPECT_TRUE(held.Has(*ch)) << *ch;
        for (const char* ch = c.notHeld; *ch != '\0'; ++ch) EXPECT_FALSE(held.Has(*ch)) << *ch;
        EXPECT_TRUE(held.MayHold(c.held));
        EXPECT_EQ(held.HasLower(), c.lower);
        EXPECT_EQ(held.HasLineBreak(), c.lineBreak);
        EXPECT_EQ(held.OnlySpaces(), c.onlySpaces);
        EXPECT_EQ(held.MayHaveSpaceRun(), c.spaceRun);
        EXPECT_TRUE(HeldChars(c.text).MayHaveSpaceRun());  // not looked for: assumed
    }
    // Characters added later are held, and a run may form when told.
    HeldChars held = HeldChars::WithSpaceRuns("AB");
    EXPECT_FALSE(held.MayHold("AB-"));
    held.Add('-');
    EXPECT_TRUE(held.MayHold("AB-"));
    EXPECT_FALSE(held.MayHaveSpaceRun());
    held.SpaceRunMayForm();
    EXPECT_TRUE(held.MayHaveSpaceRun());
}

// Over generated texts, a word the scan rules out is never there.
TEST(TapeStrings, HeldCharsNeverRuleOutAWordThatIsThere) {
    const std::string_view alphabet = "AEIMSTaemst -_/$=^01\r\n\xB0\xAF";
    const std::string_view words[] = {"STD", "ERROR", "MS", "1_0", "BLD", "SQCM", "OFLO", "-", "  "};
    std::mt19937 random(5);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const auto size = random() % 24;
        for (unsigned i = 0; i < size; ++i) text += alphabet[random() % alphabet.size()];
        const HeldChars held = HeldChars::WithSpaceRuns(text);
        for (std::string_view word : words) {
            if (text.find(word) != std::string::npos) {
                ASSERT_TRUE(held.MayHold(word)) << "[" << text << "] " << word;
            }
        }
        if (text.find("  ") != std::string::npos) {
            ASSERT_TRUE(held.MayHaveSpaceRun()) << "[" << text << "]";
        }
        ASSERT_EQ(held.OnlySpaces(), AllSpaces(text)) << "[" << text << "]";
    }
}

}  // namespace
}  // namespace torvane::tape
