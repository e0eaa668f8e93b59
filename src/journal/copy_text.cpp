#include "journal/copy_text.h"

#include "journal/paste.h"

namespace torvane {

namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string WithoutSpaces(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

}  // namespace

std::string CopyText(std::string_view label, std::string_view main, std::string_view fraction,
                     char decimalSeparator) {
    std::string body = WithoutSpaces(main);
    const std::string_view shownLabel = Trim(label);
    bool negative = !shownLabel.empty() && shownLabel.back() == '_';
    if (!body.empty() && body.front() == '-') {
        negative = true;
        body.erase(0, 1);
    }
    if (body.empty() || body.find_first_not_of("0123456789.-") != std::string::npos) {
        return std::string(Trim(main));  // a message, or nothing shown
    }

    // The fraction field: numerator, bar, denominator, two characters each.
    const std::string_view field = fraction.size() >= 6 ? fraction : std::string_view("      ");
    const std::string numerator = WithoutSpaces(field.substr(0, 2));
    const bool bar = field.substr(2, 2).find('/') != std::string_view::npos;
    const std::string denominator = WithoutSpaces(field.substr(4, 2));
    const bool digitsOnly = numerator.find_first_not_of("0123456789") == std::string::npos;
    std::string fractionText;
    if (bar && !numerator.empty() && !denominator.empty()) fractionText = numerator + "/" + denominator;

    std::string out = negative ? "-" : "";
    if (const auto dash = body.find('-'); dash != std::string::npos) {
        // Feet, "-" and inches.
        out += body.substr(0, dash) + "' " + body.substr(dash + 1);
        if (!fractionText.empty()) out += " " + fractionText;
        return out + '"';
    }
    if (const auto first = body.find('.'); first != std::string::npos) {
        if (const auto second = body.find('.', first + 1); second != std::string::npos) {
            // Degrees, minutes and seconds, two digits each (an entry shows the seconds 0 as " 0").
            const auto twoDigits = [](std::string s) {
                return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
            };
            return out + body.substr(0, first) + kPasteDegree +
                   twoDigits(body.substr(first + 1, second - first - 1)) + "'" +
                   twoDigits(body.substr(second + 1)) + '"';
        }
    }
    // A plain number: a trailing point is dropped, unless the decimals of a large number follow it from the
    // fraction field.
    const bool decimalsInFraction =
        !bar && !numerator.empty() && digitsOnly && denominator.empty() && body.back() == '.';
    if (body.back() == '.' && !decimalsInFraction) body.pop_back();
    if (decimalsInFraction) body += numerator;
    if (!fractionText.empty()) {
        if (body == "0") return out + fractionText;
        body += " " + fractionText;
    }
    for (char& c : body)
        if (c == '.') c = decimalSeparator;
    return out + body;
}

}  // namespace torvane
