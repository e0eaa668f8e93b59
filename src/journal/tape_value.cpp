#include "journal/tape_value.h"

#include <algorithm>
#include <charconv>

#include "journal/tape_strings.h"

namespace torvane {
namespace {

constexpr char kDegreeSign = '\xB0';
constexpr char kRaisedMinus = '\xAF';

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// Adds one to a string of decimal digits; the result may be one digit longer.
std::string Increment(std::string digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return digits;
        }
        *it = '0';
    }
    return "1" + digits;
}

// "1.25E-3" in plain decimal form ("0.00125"); nullopt-like empty text when the exponent is not a number.
// Only negative exponents are rewritten; any other value comes back as it is.
bool PlainFromExponent(std::string& v, char separator) {
    const auto e = v.find('E');
    if (e == std::string::npos) return true;
    const std::string expText = tape::Trim(v.substr(e + 1));
    int exponent = 0;
    const char* first = expText.data();
    if (!expText.empty() && expText[0] == '+') ++first;
    const auto [end, ec] = std::from_chars(first, expText.data() + expText.size(), exponent);
    if (ec != std::errc() || end != expText.data() + expText.size()) return false;
    if (exponent >= 0) return true;
    std::string mantissa = tape::Trim(v.substr(0, e));
    std::string sign;
    if (!mantissa.empty() && mantissa[0] == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    const auto point = mantissa.find(separator);
    const std::string whole = mantissa.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : mantissa.substr(point + 1);
    if (!std::all_of(whole.begin(), whole.end(), IsDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), IsDigit)) {
        return false;
    }
    const std::string digits = whole + fraction;
    const long pointAt = static_cast<long>(whole.size()) + exponent;
    if (pointAt <= 0) {
        v = sign + "0" + separator + std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else {
        v = sign + digits.substr(0, static_cast<std::size_t>(pointAt)) + separator +
            digits.substr(static_cast<std::size_t>(pointAt));
    }
    return true;
}

}  // namespace

std::string FormatTapeValue(std::string_view value, const TapeFormat& format, bool entering, char separator) {
    const int places = format.decimalPlaces;
    std::string v(value);
    if (tape::Contains(v, "^") || !format.Rounds()) return v;

    // A finished value: a leading "0" before the separator goes, and a whole number gets the separator.
    if (!entering && (v.find(kDegreeSign) != std::string::npos || v.find(separator) != std::string::npos)) {
        const bool negative = !v.empty() && v[0] == '-';
        if (negative) v.erase(0, 1);
        if (v.size() >= 2 && v[0] == '0' && v[1] == separator) v.erase(0, 1);
        if (v.find(separator) == std::string::npos) v += separator;
        if (negative) v.insert(0, "-");
    }
    if (!PlainFromExponent(v, separator)) return std::string(value);

    const auto point = v.find(separator);
    if (point == std::string::npos) return v;
    std::string whole = v.substr(0, point);
    const std::string rest = v.substr(point + 1);
    const auto digitsEnd = std::find_if_not(rest.begin(), rest.end(), IsDigit);
    const std::string decimals(rest.begin(), digitsEnd);
    const std::string suffix(digitsEnd, rest.end());
    // Fractions, feet-inch and degrees-minutes-seconds values hold further digits: they are not decimals.
    if (std::any_of(suffix.begin(), suffix.end(), IsDigit)) return v;

    const bool negative = !whole.empty() && whole[0] == '-';
    std::string wholeDigits = negative ? whole.substr(1) : whole;
    if (!std::all_of(wholeDigits.begin(), wholeDigits.end(), IsDigit)) return v;

    // Half away from zero: a carry out of the kept decimals moves the whole part one unit from zero.
    std::string kept = decimals.substr(0, std::min<std::size_t>(decimals.size(), places));
    bool carry = false;
    if (decimals.size() > static_cast<std::size_t>(places) && decimals[places] >= '5') {
        if (kept.empty()) {
            carry = true;
        } else {
            const std::string up = Increment(kept);
            carry = up.size() > kept.size();
            kept = carry ? std::string(kept.size(), '0') : up;
        }
    }
    if (carry) wholeDigits = Increment(wholeDigits.empty() ? "0" : wholeDigits);
    while (!kept.empty() && kept.back() == '0') kept.pop_back();
    if (format.trailingZeros) kept.append(static_cast<std::size_t>(places) - kept.size(), '0');
    if (wholeDigits.empty()) wholeDigits = "0";

    const bool zero = std::all_of(wholeDigits.begin(), wholeDigits.end(), [](char c) { return c == '0'; }) &&
                      std::all_of(kept.begin(), kept.end(), [](char c) { return c == '0'; });
    return std::string(negative && !zero ? "-" : "") + wholeDigits + separator + kept + suffix;
}

void CleanValueText(std::string& value, const tape::HeldChars& held) {
    using namespace tape;
    // The passes after the first run only when the value holds what they change.
    CollapseSpacesInPlace(value);
    if (held.HasLower()) UpperInPlace(value);
    if (held.Has('/')) {
        Replace(value, "//", "/");
        Replace(value, " / ", "/");
    }
    if (EndsWith(value, "_")) value.back() = '-';
}

bool ValueColumn(std::string& value, const ValueColumnInputs& in, std::string& scratch) {
    using namespace tape;
    const char separator = in.separator;
    // What the value holds, kept up to date with what the steps below add: a step whose characters the
    // value does not hold changes nothing and is skipped.
    HeldChars held = HeldChars::WithSpaceRuns(value);
    if (held.HasLineBreak()) {
        DropLineBreaks(value);
        held.SpaceRunMayForm();  // the spaces either side of a break meet
    }
    TrimInPlace(value);
    if (in.entryBar) {
        if (!value.empty() && value.back() == separator) value.pop_back();
        const char raisedMinus[] = {separator, kRaisedMinus};
        Replace(value, std::string_view(raisedMinus, 2), "^ -");
        held.Add('^');
        held.Add('-');
    }
    if (EndsWith(in.op, "_") && !StartsWith(value, "-")) {
        value.insert(0, "-");
        held.Add('-');
    }
    bool overflow = false;
    if (held.MayHold("OFL") && Contains(value, "OFLO")) {
        value = "OFLO";
        overflow = true;
    } else if ((!held.Has('/') || !Contains(value, "/")) && Contains(in.fraction, "/")) {
        std::string& fraction = scratch;
        fraction.assign(in.fraction);
        DropLineBreaks(fraction);
        Replace(fraction, "//", "/");
        value += ' ';
        value += fraction;
        CollapseSpacesInPlace(value);
        Replace(value, " / ", "/");
        held.Add(fraction);
    }
    TrimInPlace(value);
    if (EndsWith(value, "/")) value.pop_back();
    // A raw entry keeps its digits as keyed; the mark itself is not written.
    const bool raw = held.Has('^') && Contains(value, "^");
    if (raw) {
        Replace(value, "^", "");
        held.SpaceRunMayForm();  // " ^ " leaves two spaces
    }
    // Runs of spaces come only from the value as handed over, a dropped line break or a dropped mark; a
    // fraction joined above was collapsed there.
    if (held.MayHaveSpaceRun()) CollapseSpacesInPlace(value);
    TrimInPlace(value);
    // The display's minus stands apart from the digits; on the tape it is the number's sign.
    if (StartsWith(value, "- ")) value.erase(1, 1);
    // A whole number is written with its separator, typed or computed alike.
    if (IsPlainNumber(value, separator) && value.find(separator) == std::string::npos) value += separator;
    if (in.format.Rounds() && !raw && value.find(separator) != std::string::npos) {
        value = FormatTapeValue(value, in.format, in.entering, separator);
    }
    if (in.separatorRow) value.clear();
    Replace(value, "--", "-");
    return overflow;
}

}  // namespace torvane
