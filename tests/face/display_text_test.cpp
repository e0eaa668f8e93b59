// What the display elements show of the display fields, and the font choice with its fallback.
#include "face/display_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace torvane {
namespace {

TEST(DisplayText, StackedFraction) {
    struct Case {
        const char* field;
        const char* shown;
    };
    for (const Case& c :
         {Case{" 3//4 ", " 3\n--\n4 "}, Case{" 3 / 4", " 3\n--\n 4"}, Case{"15//16", "15\n--\n16"},
          Case{"12\xB0"
               "30",
               "12\n\xB0"
               "3\n0"},  // any other bar stays as written
          Case{"      ", "  \n  \n  "}, Case{"", "\n\n"}, Case{" 7", " 7\n\n"}}) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(StackedFraction(c.field), c.shown);
    }
}

TEST(DisplayText, DegreeSignFraction) {
    EXPECT_TRUE(FractionIsDegreeSign("  \n \xB0\n  "));
    EXPECT_TRUE(FractionIsDegreeSign("\n--\xBA\n"));
    EXPECT_FALSE(FractionIsDegreeSign(" 3\n--\n 4"));
    EXPECT_FALSE(FractionIsDegreeSign("\xB0\xB0"));
    EXPECT_FALSE(FractionIsDegreeSign("\n\n"));
}

TEST(DisplayText, MainTextAfterFontChange) {
    EXPECT_EQ(MainTextAfterFontChange(" Error  ", DisplayFont::Calculator), " Error  ");
    EXPECT_EQ(MainTextAfterFontChange(" Error  ", DisplayFont::Arial), " ERROR  ");
    EXPECT_EQ(MainTextAfterFontChange("ab\xE9\xF7z1.", DisplayFont::Arial), "AB\xC9\xF7Z1.");
}

TEST(DisplayText, FontSettingAndChoice) {
    EXPECT_EQ(FontFromSetting("0"), DisplayFont::Calculator);
    EXPECT_EQ(FontFromSetting("1"), DisplayFont::Arial);
    EXPECT_EQ(FontFromSetting(""), DisplayFont::Arial);
    EXPECT_EQ(FontSettingText(DisplayFont::Calculator), "0");

    const DisplayFontChoice calc = ChooseDisplayFonts(DisplayFont::Calculator, true, true);
    EXPECT_EQ(calc.label, kFontFourteenSegment);
    EXPECT_EQ(calc.main, kFontSevenSegment);
    EXPECT_EQ(calc.fraction, kFontSevenSegment);
    EXPECT_FALSE(calc.hideFontMenu);
    // Either segment font missing: all three plain, the font menu hidden.
    for (const auto& [seven, fourteen] : {std::pair{false, true}, std::pair{true, false}}) {
        const DisplayFontChoice fallback = ChooseDisplayFonts(DisplayFont::Calculator, seven, fourteen);
        EXPECT_EQ(fallback.label, kFontArial);
        EXPECT_EQ(fallback.main, kFontArial);
        EXPECT_EQ(fallback.fraction, kFontArial);
        EXPECT_TRUE(fallback.hideFontMenu);
    }
    const DisplayFontChoice arial = ChooseDisplayFonts(DisplayFont::Arial, false, false);
    EXPECT_EQ(arial.main, kFontArial);
    EXPECT_FALSE(arial.hideFontMenu);

    EXPECT_EQ(ChooseFractionFont(DisplayFont::Calculator, " 3\n--\n 4", true).fraction, kFontSevenSegment);
    EXPECT_EQ(ChooseFractionFont(DisplayFont::Calculator, "  \n\xB0 \n  ", true).fraction, kFontArial);
    EXPECT_EQ(ChooseFractionFont(DisplayFont::Arial, " 3\n--\n 4", true).fraction, kFontArial);
    const DisplayFontChoice missing = ChooseFractionFont(DisplayFont::Calculator, " 3\n--\n 4", false);
    EXPECT_EQ(missing.fraction, kFontArial);
    EXPECT_TRUE(missing.hideFontMenu);
}

TEST(DisplayText, DisplayReadingAsAPersonReadsIt) {
    struct Case {
        const char* name;
        std::array<std::string, 4> fields;
        const char* reading;
    };
    const Case cases[] = {
        {"Plain", {"     ", "     12.5", "      ", ""}, "12.5"},
        {"NegativeInTheLabel", {"    _", "12345678.", "      ", ""}, "-12345678."},
        {"NegativeAtTheLeftOfTheMain", {"     ", "-      3.", "      ", ""}, "-3."},
        {"LabelAndNegative", {"STOR_", "       3.", "      ", ""}, "STOR, -3."},
        {"MixedFraction",
         {"     ", "       3.", " 3//4 ", "                            INCH    "},
         "3. 3/4, INCH"},
        {"FractionBarWithSpace", {"     ", "       0.", " 1 / 2", ""}, "0. 1/2"},
        {"FeetInch",
         {"     ", "    5- 6", " 3//4 ", "                        FEET INCH    "},
         "5- 6 3/4, FEET INCH"},
        {"FractionBeingKeyedIn", {"     ", "    5- 6", " 3 /  ", ""}, "5- 6 3 /"},
        {"Degrees", {"     ", "      45", "\xBA     ", ""}, "45 \xBA"},
        {"Error", {"DIM  ", " Error  ", "      ", ""}, "DIM, Error"},
        {"IndicatorWordsOnly", {"", "", "", "  SQ CM  "}, "SQ CM"},
        {"Off", {"", "", "", ""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DisplayReading(c.fields), c.reading);
    }
}

}  // namespace
}  // namespace torvane
