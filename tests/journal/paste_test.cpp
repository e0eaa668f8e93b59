#include "journal/paste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/copy_text.h"

namespace torvane {
namespace {

struct PasteCase {
    const char* name;
    const char* text;
    char separator;
    std::vector<int> keys;
};

class PasteWalk : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteWalk, PressesTheKeysOfTheText) {
    const auto& p = GetParam();
    EXPECT_EQ(PasteKeys(NormalisePasteText(p.text), p.separator), p.keys);
}

// 15, 10 is the sign change; 19 the point; 39 Inch; 40 the fraction bar.
INSTANTIATE_TEST_SUITE_P(
    Texts, PasteWalk,
    ::testing::Values(PasteCase{"WholeNumber", "125", '.', {1, 2, 5}},
                      PasteCase{"Decimal", "2.5", '.', {2, 19, 5}},
                      PasteCase{"NegativeDecimalKeepsItsSign", "-2.5", '.', {2, 15, 10, 19, 5}},
                      PasteCase{"CommaSeparator", "3,75", ',', {3, 19, 7, 5}},
                      PasteCase{"PointIsSkippedUnderCommaLocale", "3.75", ',', {3, 7, 5}},
                      PasteCase{"MixedFraction", "5 3/4", '.', {5, 39, 3, 40, 4}},
                      PasteCase{"MixedFractionWithSpacesAroundBar", "5  3 / 4", '.', {5, 39, 3, 40, 4}},
                      PasteCase{"NegativeMixedFraction", "-5 3/4", '.', {5, 15, 10, 39, 3, 40, 4}},
                      PasteCase{"SimpleFraction", "3/8", '.', {3, 40, 8}},
                      PasteCase{"SpaceWithoutBarIsSkipped", "12 34", '.', {1, 2, 3, 4}},
                      PasteCase{"SpaceAfterDecimalIsNotInch", "2.5 1/2", '.', {2, 19, 5, 1, 40, 2}},
                      PasteCase{"LettersAreSkipped", "abc 7x", '.', {7}},
                      PasteCase{"InnerMinusIsSkipped", "4-2", '.', {4, 2}}, PasteCase{"Empty", "", '.', {}},
                      // Hand-typed and copied forms. 15, 7 is Feet.
                      PasteCase{"FeetInchesAndFraction", "5' 3 1/2\"", '.', {5, 15, 7, 3, 39, 1, 40, 2}},
                      PasteCase{"FeetInchesPrimes", "5\xE2\x80\xB2 3\xE2\x80\xB3", '.', {5, 15, 7, 3, 39}},
                      PasteCase{"DisplayedFeetInch", "7- 5 1/2", '.', {7, 15, 7, 5, 39, 1, 40, 2}},
                      PasteCase{"MixedFractionWithHyphen", "3-3/4", '.', {3, 39, 3, 40, 4}},
                      PasteCase{"InchMark", "3\"", '.', {3, 39}},
                      PasteCase{"UnicodeMinus",
                                "\xE2\x88\x92"
                                "2.5",
                                '.',
                                {2, 15, 10, 19, 5}},
                      PasteCase{"NoBreakSpace",
                                "3\xC2\xA0"
                                "3/4",
                                '.',
                                {3, 39, 3, 40, 4}},
                      PasteCase{"Latin1NoBreakSpace",
                                "3\xA0"
                                "3/4",
                                '.',
                                {3, 39, 3, 40, 4}},
                      PasteCase{"DegreesMinutesSeconds",
                                "30\xC2\xB0"
                                "30'15\"",
                                '.',
                                {3, 0, 19, 3, 0, 19, 1, 5}},
                      PasteCase{"Latin1Degrees",
                                "-5\xB0"
                                "30'15\"",
                                ',',
                                {5, 15, 10, 19, 3, 0, 19, 1, 5}},
                      PasteCase{"ThousandsCommaUnderPoint", "1,234.5", '.', {1, 2, 3, 4, 19, 5}},
                      PasteCase{"ThousandsPointUnderComma", "1.234,5", ',', {1, 2, 3, 4, 19, 5}},
                      PasteCase{"LargeNumber", "1234567.89", '.', {1, 2, 3, 4, 5, 6, 7, 19, 8, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PasteNormalise, CollapsesSpacesAndJoinsSignsAndBars) {
    const struct {
        const char* text;
        const char* normalised;
    } cases[]{
        {"1    2", "1 2"},
        {"5 - 3 / 4", "5- 3/4"},
        {"   -7", "-7"},
        {"3/    8  ", "3/8 "},
        {"1 /  / 2", "1//2"},
        {"a\t \r\n b", "a b"},
        {"  ", ""},
        {"/ ", "/"},
        // Unicode read as what it means; a byte that is not UTF-8 is Latin-1; other characters dropped.
        {"\xE2\x88\x92"
         "2",
         "-2"},
        {"1\xE2\x80\xAF"
         "234",
         "1 234"},
        {"5\xE2\x80\xB2", "5'"},
        {"\xC2\xBA", "\xB0"},
        {"\xBA", "\xB0"},
        {"7\xF0\x9F\x98\x80"
         "8",
         "78"},
        {"\xC3", "\xC3"},
        {"\xE2\x88", "\xE2\x88"},
        {"1\xE2\x81\x84"
         "2",
         "1/2"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalisePasteText(c.text), c.normalised) << "[" << c.text << "]";
    // A long paste is cleaned in one pass: a run of a million spaces is one space.
    EXPECT_EQ(NormalisePasteText("1" + std::string(1000000, ' ') + "2"), "1 2");
}

TEST(CopyText, BuildsTheClipboardText) {
    struct Case {
        const char* label;
        const char* main;
        const char* fraction;
        const char* expected;
    };
    const Case cases[] = {
        {"     ", "     12.5", "      ", "12.5"},
        {"     ", "       2.", " 9//16", "2 9/16"},
        {"     ", "       0.", " 1 / 2", "1/2"},
        {"    _", "12345678.", "      ", "-12345678"},
        {"     ", "-     2.5", "      ", "-2.5"},
        {"     ", " 1234567.", "89    ", "1234567.89"},
        {"     ", "    5- 3", " 1 / 2", "5' 3 1/2\""},
        {"     ", "-   7- 0", "      ", "-7' 0\""},
        {"DMS  ", " 30.30.00", "      ",
         "30\xB0"
         "30'00\""},
        {"DMS  ", " 30.30. 0", "      ",
         "30\xB0"
         "30'00\""},  // an entry's seconds
        {"     ", "     30.5", "\xBA     ", "30.5"},
        {"     ", "       3", " 1    ", "3"},  // an inch entry's numerator before its bar
        {"ENTRY", " Error  ", "      ", "Error"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main);
        EXPECT_EQ(CopyText(c.label, c.main, c.fraction), c.expected);
    }
    // The locale's separator, in the number and in a large number's decimals.
    EXPECT_EQ(CopyText("     ", "     12.5", "      ", ','), "12,5");
    EXPECT_EQ(CopyText("     ", " 1234567.", "89    ", ','), "1234567,89");
}

}  // namespace
}  // namespace torvane
