#include "journal/tape_strings.h"

#include <cctype>
#include <cstring>

namespace torvane::tape {

std::size_t FindAfterSpaces(std::string_view s, std::string_view part, std::size_t from) {
    const std::size_t anchor = part.find_first_not_of(' ');
    if (anchor == 0 || anchor == std::string_view::npos) return s.find(part, from);
    if (part.size() > s.size() || from > s.size() - part.size()) return std::string_view::npos;
    // Each place of the anchor character, left to right, is a start to try: the first that matches is the
    // first occurrence.
    const std::size_t lastStart = s.size() - part.size();
    std::size_t at = from + anchor;
    while (at <= lastStart + anchor) {
        const void* hit = std::memchr(s.data() + at, part[anchor], lastStart + anchor + 1 - at);
        if (hit == nullptr) break;
        const auto found = static_cast<std::size_t>(static_cast<const char*>(hit) - s.data());
        const std::size_t start = found - anchor;
        if (std::memcmp(s.data() + start, part.data(), part.size()) == 0) return start;
        at = found + 1;
    }
    return std::string_view::npos;
}

bool AllSpaces(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        if (s.substr(i, 8) != "        ") return false;
    }
    for (; i < s.size(); ++i) {
        if (s[i] != ' ') return false;
    }
    return true;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(s);
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t hit = Find(s, from, at);
        if (hit == std::string_view::npos) break;
        out.append(s.substr(at, hit - at));
        out.append(to);
        at = hit + from.size();
    }
    out.append(s.substr(at));
    return out;
}

void Replace(std::string& s, std::string_view from, std::string_view to) {
    std::size_t hit = Find(s, from);
    if (hit == std::string::npos || from.empty()) return;
    if (to.size() > from.size()) {
        s = ReplaceAll(s, from, to);
        return;
    }
    // The text between hits moves left over what each hit gave up; the search runs ahead of the writing.
    using Chars = std::char_traits<char>;
    char* d = s.data();
    std::size_t out = hit;
    std::size_t at = hit;
    while (hit != std::string::npos) {
        Chars::move(d + out, d + at, hit - at);
        out += hit - at;
        Chars::copy(d + out, to.data(), to.size());
        out += to.size();
        at = hit + from.size();
        hit = Find(s, from, at);
    }
    const std::size_t tail = s.size() - at;
    Chars::move(d + out, d + at, tail);
    s.resize(out + tail);
}

std::string Trim(std::string_view s) {
    return std::string(TrimView(s));
}

namespace {
char LowerChar(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}
char UpperChar(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}
}  // namespace

bool EqualsLower(std::string_view s, std::string_view lower) {
    if (s.size() != lower.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (LowerChar(s[i]) != lower[i]) return false;
    }
    return true;
}

bool ContainsUpper(std::string_view s, std::string_view upper) {
    if (upper.empty()) return true;
    if (upper.size() > s.size()) return false;
    // Each place of the first character, in either case, is a start to try.
    const std::size_t starts = s.size() - upper.size() + 1;
    const auto matchesAt = [&](std::size_t at) {
        for (std::size_t i = 1; i < upper.size(); ++i) {
            if (UpperChar(s[at + i]) != upper[i]) return false;
        }
        return true;
    };
    for (const char first : {upper[0], LowerChar(upper[0])}) {
        std::size_t at = 0;
        while (at < starts) {
            const void* hit = std::memchr(s.data() + at, first, starts - at);
            if (hit == nullptr) break;
            at = static_cast<std::size_t>(static_cast<const char*>(hit) - s.data());
            if (matchesAt(at)) return true;
            ++at;
        }
        if (LowerChar(upper[0]) == upper[0]) break;  // not a letter: one search
    }
    return false;
}

void TrimInPlace(std::string& s) {
    if (s.empty() || (!IsBlankChar(s.front()) && !IsBlankChar(s.back()))) return;  // mostly so
    const std::string_view kept = TrimView(s);
    if (kept.size() == s.size()) return;
    if (kept.empty()) {  // all blank: the view points nowhere into s
        s.clear();
        return;
    }
    const auto first = static_cast<std::size_t>(kept.data() - s.data());
    s.erase(first + kept.size());
    s.erase(0, first);
}

void CollapseSpacesInPlace(std::string& s) {
    // Nothing is written before the first run of two spaces; after it, each run is stepped over eight
    // spaces at a time where it is long.
    const std::size_t size = s.size();
    char* d = s.data();
    std::size_t i = 1;
    while (i < size && !(d[i] == ' ' && d[i - 1] == ' ')) ++i;
    if (i >= size) return;
    std::size_t out = i;  // d[out - 1] is the run's one kept space
    while (i < size) {
        if (d[i] == ' ' && d[out - 1] == ' ') {
            while (i + 8 <= size && std::string_view(d + i, 8) == "        ") i += 8;
            while (i < size && d[i] == ' ') ++i;
            continue;
        }
        d[out++] = d[i++];
    }
    s.resize(out);
}

void DropLineBreaks(std::string& s) {
    std::erase_if(s, [](char ch) { return ch == '\r' || ch == '\n'; });
}

void UpperInPlace(std::string& s) {
    for (char& ch : s) ch = UpperChar(ch);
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
