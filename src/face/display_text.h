// What the picture's four display elements show of the engine's display fields, and which fonts they use.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace torvane {

// Font families standing in for the calculator's display fonts: seven-segment digits for the main and
// fraction elements ("7SEG"), fourteen-segment letters for the label ("Calc14"), and the plain font that
// stands in for "Arial".
inline constexpr std::string_view kFontSevenSegment = "DSEG7 Classic";
inline constexpr std::string_view kFontFourteenSegment = "DSEG14 Classic";
inline constexpr std::string_view kFontArial = "Liberation Sans";

// The font menu's two choices, saved under "Font" as "0" and "1".
enum class DisplayFont { Calculator = 0, Arial = 1 };

// The saved "Font": "0" is Calculator; an empty value, "1" or anything else is Arial.
DisplayFont FontFromSetting(std::string_view saved);
std::string_view FontSettingText(DisplayFont font);

// The fraction field as the fraction element shows it: numerator (characters 1-2), a line break, the bar
// (3-4; "//" and " /" become "--"), a line break, the denominator (5-6).
std::string StackedFraction(std::string_view field);

// Whether the fraction element's text, with "--", line breaks and spaces removed, is a degree sign
// (Latin-1 0xB0 or 0xBA); such a text is shown in the plain font under either choice.
bool FractionIsDegreeSign(std::string_view shown);

// The main element's text right after a font change: the field unchanged under Calculator, upper-cased
// (Latin-1) under Arial.
std::string MainTextAfterFontChange(std::string_view field, DisplayFont font);

// The fonts of the label, main and fraction elements after a font command, given which segment fonts
// could be used. Any that cannot be used turns all three to the plain font and hides the font menu.
struct DisplayFontChoice {
    std::string label;
    std::string main;
    std::string fraction;
    bool hideFontMenu = false;
};
DisplayFontChoice ChooseDisplayFonts(DisplayFont font, bool sevenSegmentUsable, bool fourteenSegmentUsable);

// The fraction element's font for its shown text (FixFont): the plain font for a degree sign or under Arial,
// else seven segments when usable; hideFontMenu when it had to fall back.
DisplayFontChoice ChooseFractionFont(DisplayFont font, std::string_view shownFraction,
                                     bool sevenSegmentUsable);

// The display as a person reads it from the four display fields (label, main, fraction, indicator line),
// Latin-1: the label word, the number with its sign (the label's "_"), the fraction as "3/4" after it, then
// the indicator words, e.g. "STORE, -12.5 3/4, FEET INCH" or "MATH, Error". Runs of spaces count as one;
// an empty display reads as "".
std::string DisplayReading(const std::array<std::string, 4>& fields);

}  // namespace torvane
