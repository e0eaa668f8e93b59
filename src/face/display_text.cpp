#include "face/display_text.h"

namespace torvane {
namespace {

// The text without leading or trailing spaces, and inner runs of spaces (or line breaks) as one space.
std::string Squeezed(std::string_view text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// The fraction field read as "n/d" when its bar holds a slash; otherwise its characters (a degree sign,
// minutes) as they stand.
std::string FractionReading(std::string_view field) {
    auto part = [field](std::size_t at) {
        return at < field.size() ? field.substr(at, 2) : std::string_view();
    };
    const std::string numerator = Squeezed(part(0));
    const std::string denominator = Squeezed(part(4));
    if (part(2).find('/') != std::string_view::npos && !numerator.empty() && !denominator.empty())
        return numerator + "/" + denominator;
    return Squeezed(field);
}

}  // namespace

std::string DisplayReading(const std::array<std::string, 4>& fields) {
    std::string label = Squeezed(fields[0]);
    // The display's minus sign sits at the end of the label.
    const bool negative = !label.empty() && label.back() == '_';
    if (negative) label = Squeezed(label.substr(0, label.size() - 1));
    std::string number = Squeezed(fields[1]);
    // The main field's minus stands at its left edge, apart from the digits.
    if (number.size() > 2 && number[0] == '-' && number[1] == ' ') number.erase(1, 1);
    if (negative && !number.empty()) number.insert(0, 1, '-');
    const std::string fraction = FractionReading(fields[2]);
    if (!fraction.empty()) number += number.empty() ? fraction : " " + fraction;

    std::string reading;
    for (const std::string& part : {label, number, Squeezed(fields[3])}) {
        if (part.empty()) continue;
        if (!reading.empty()) reading += ", ";
        reading += part;
    }
    return reading;
}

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
