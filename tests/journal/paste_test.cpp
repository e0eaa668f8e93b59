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
                      PasteCase{"InnerMinusIsSkipped", "4-2", '.', {4, 2}}, PasteCase{"Empty", "", '.', {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PasteNormalise, CollapsesSpacesAndJoinsSignsAndBars) {
    const struct {
        const char* text;
        const char* normalised;
    } cases[]{
        {"1    2", "1 2"},    {"5 - 3 / 4", "5- 3/4"}, {"   -7", "-7"}, {"3/    8  ", "3/8 "},
        {"1 /  / 2", "1//2"}, {"a\t  b", "a\t b"},     {"  ", " "},     {"/ ", "/"},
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
        {"     ", "     12.5", "      ", "12.5 "},      {"     ", "       2.", " 9//16", "2. 9/16"},
        {"     ", "       2.", "  1/ 2", "2. 1/2"},     {"    _", "12345678.", "      ", "-12345678. "},
        {"DMS  ", "  30.30.00", "      ", "30.30.00 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main);
        EXPECT_EQ(CopyText(c.label, c.main, c.fraction), c.expected);
    }
}

}  // namespace
}  // namespace torvane
