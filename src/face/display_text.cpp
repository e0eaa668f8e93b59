#include "face/display_text.h"

namespace torvane {

DisplayFont FontFromSetting(std::string_view saved) {
    return saved == "0" ? DisplayFont::Calculator : DisplayFont::Arial;
}

std::string_view FontSettingText(DisplayFont font) {
    return font == DisplayFont::Calculator ? "0" : "1";
}

std::string StackedFraction(std::string_view field) {
    auto part = [field](std::size_t at) {
        return at < field.size() ? std::string(field.substr(at, 2)) : std::string();
    };
    std::string bar = part(2);
    if (bar == "//" || bar == " /") bar = "--";
    return part(0) + "\n" + bar + "\n" + part(4);
}

bool FractionIsDegreeSign(std::string_view shown) {
    std::string rest(shown);
    for (auto at = rest.find("--"); at != std::string::npos; at = rest.find("--")) rest.erase(at, 2);
    std::string kept;
    for (char c : rest) {
        if (c != '\n' && c != '\r' && c != ' ') kept += c;
    }
    return kept == "\xB0" || kept == "\xBA";
}

std::string MainTextAfterFontChange(std::string_view field, DisplayFont font) {
    std::string text(field);
    if (font == DisplayFont::Calculator) return text;
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Latin-1 lower case: a-z, and 0xE0-0xFE but the division sign 0xF7.
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) c = static_cast<char>(u - 0x20);
    }
    return text;
}

DisplayFontChoice ChooseDisplayFonts(DisplayFont font, bool sevenSegmentUsable, bool fourteenSegmentUsable) {
    const std::string arial(kFontArial);
    if (font == DisplayFont::Arial) return {arial, arial, arial, false};
    if (!sevenSegmentUsable || !fourteenSegmentUsable) return {arial, arial, arial, true};
    return {std::string(kFontFourteenSegment), std::string(kFontSevenSegment), std::string(kFontSevenSegment),
            false};
}

DisplayFontChoice ChooseFractionFont(DisplayFont font, std::string_view shownFraction,
                                     bool sevenSegmentUsable) {
    DisplayFontChoice choice;
    choice.fraction = std::string(kFontArial);
    if (font == DisplayFont::Arial || FractionIsDegreeSign(shownFraction)) return choice;
    if (sevenSegmentUsable) {
        choice.fraction = std::string(kFontSevenSegment);
    } else {
        choice.hideFontMenu = true;
    }
    return choice;
}

}  // namespace torvane
