#include "journal/tape_strings.h"

#include <cctype>

namespace torvane::tape {

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(s);
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t hit = s.find(from, at);
        if (hit == std::string_view::npos) break;
        out.append(s.substr(at, hit - at));
        out.append(to);
        at = hit + from.size();
    }
    out.append(s.substr(at));
    return out;
}

std::string Trim(std::string_view s) {
    constexpr std::string_view kBlank = " \t\r\n";
    const auto b = s.find_first_not_of(kBlank);
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(kBlank) - b + 1));
}

std::string CollapseSpaces(std::string_view s) {
    std::string out;
    for (char ch : s) {
        if (ch == ' ' && !out.empty() && out.back() == ' ') continue;
        out += ch;
    }
    return out;
}

std::string WithoutLineBreaks(std::string_view s) {
    std::string out;
    for (char ch : s) {
        if (ch != '\r' && ch != '\n') out += ch;
    }
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& ch : out) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& ch : out) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return out;
}

bool IsPlainNumber(std::string_view s, char separator) {
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
    bool digit = false;
    bool point = false;
    for (char ch : s) {
        if (ch >= '0' && ch <= '9') {
            digit = true;
        } else if (ch == separator && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

}  // namespace torvane::tape
