// Small text helpers of the tape: the journal works on the display's Latin-1 texts, one byte a character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace torvane::tape {

// Where part first occurs in s at or after from, as string_view::find tells. A part that starts with spaces
// is looked for by its first other character: the display's texts are mostly spaces.
std::size_t FindAfterSpaces(std::string_view s, std::string_view part, std::size_t from);
inline std::size_t Find(std::string_view s, std::string_view part, std::size_t from = 0) {
    if (part.empty() || part[0] != ' ') return s.find(part, from);
    return FindAfterSpaces(s, part, from);
}
// Whether s is empty or all spaces; eight characters at a time.
bool AllSpaces(std::string_view s);
inline bool Contains(std::string_view s, std::string_view part) {
    return Find(s, part) != std::string_view::npos;
}
// Both look at the one character that mostly tells first.
inline bool StartsWith(std::string_view s, std::string_view part) {
    if (part.empty()) return true;
    return s.size() >= part.size() && s[0] == part[0] && s.substr(0, part.size()) == part;
}
inline bool EndsWith(std::string_view s, std::string_view part) {
    if (part.empty()) return true;
    return s.size() >= part.size() && s.back() == part.back() && s.substr(s.size() - part.size()) == part;
}

namespace char_classes {
// Classes: each letter (either case; a lower-case one sets kLower too), each digit, and the marks the row
// writer looks for; every other character shares kOther.
constexpr int kDigits = 26;
constexpr std::uint64_t kLower = std::uint64_t{1} << 36;
constexpr std::uint64_t kSpace = std::uint64_t{1} << 37;
constexpr std::uint64_t kLineBreak = std::uint64_t{1} << 38;
constexpr std::uint64_t kOther = std::uint64_t{1} << 39;
constexpr std::string_view kMarks = "/_^$=-";  // classes 40 on
constexpr std::array<std::uint64_t, 256> MakeClasses() {
    std::array<std::uint64_t, 256> classes{};
    for (std::size_t i = 0; i < 256; ++i) {
        const auto ch = static_cast<char>(i);
        if (ch >= 'A' && ch <= 'Z') {
            classes[i] = std::uint64_t{1} << (ch - 'A');
        } else if (ch >= 'a' && ch <= 'z') {
            classes[i] = (std::uint64_t{1} << (ch - 'a')) | kLower;
        } else if (ch >= '0' && ch <= '9') {
            classes[i] = std::uint64_t{1} << (kDigits + ch - '0');
        } else if (ch == ' ') {
            classes[i] = kSpace;
        } else if (ch == '\r' || ch == '\n') {
            classes[i] = kLineBreak;
        } else if (kMarks.find(ch) != std::string_view::npos) {
            classes[i] = std::uint64_t{1} << (40 + kMarks.find(ch));
        } else {
            classes[i] = kOther;
        }
    }
    return classes;
}
inline constexpr std::array<std::uint64_t, 256> kClasses = MakeClasses();
// The classes of every character of s.
constexpr std::uint64_t Of(std::string_view s) {
    std::uint64_t classes = 0;
    for (const char ch : s) classes |= kClasses[static_cast<unsigned char>(ch)];
    return classes;
}
}  // namespace char_classes

// Which characters a text may hold: one scan, after which a search for a word the text cannot hold, or a pass
// that would change nothing, is skipped. Characters are told by class, a letter in either case alike, so the
// set may say more than the text holds but never less. It stays true of a text that only loses characters;
// what a text gains is added.
class HeldChars {
  public:
    HeldChars() = default;
    explicit HeldChars(std::string_view s) { Add(s); }
    // The same, and whether two spaces stand side by side (otherwise assumed).
    static HeldChars WithSpaceRuns(std::string_view s) {
        HeldChars held(s);
        char last = '\0';
        held.spaceRun_ = false;
        for (const char ch : s) {
            if (ch == ' ' && last == ' ') {
                held.spaceRun_ = true;
                break;
            }
            last = ch;
        }
        return held;
    }
    void Add(std::string_view s) {
        std::uint64_t classes = classes_;
        std::size_t i = 0;
        // Eight spaces at a time: the display's texts are mostly runs of them.
        for (; i + 8 <= s.size(); i += 8) {
            if (s.substr(i, 8) == "        ") {
                classes |= char_classes::kSpace;
                continue;
            }
            for (std::size_t k = i; k < i + 8; ++k) classes |= ClassOf(s[k]);
        }
        for (; i < s.size(); ++i) classes |= ClassOf(s[i]);
        classes_ = classes;
    }
    void Add(char ch) { classes_ |= ClassOf(ch); }
    bool Has(char ch) const { return (classes_ & ClassOf(ch)) == ClassOf(ch); }
    // Every character of chars may be held: only then may the text hold a word made of them.
    bool MayHold(std::string_view chars) const {
        std::uint64_t wanted = 0;
        for (const char ch : chars) wanted |= ClassOf(ch);
        return (classes_ & wanted) == wanted;
    }
    // The classes held (see char_classes).
    std::uint64_t Classes() const { return classes_; }
    bool HasLower() const { return (classes_ & kLower) != 0; }
    bool HasLineBreak() const { return (classes_ & kLineBreak) != 0; }
    // Nothing but spaces (or nothing at all).
    bool OnlySpaces() const { return (classes_ & ~kSpace) == 0; }
    // Two spaces may stand side by side.
    bool MayHaveSpaceRun() const { return spaceRun_; }
    void SpaceRunMayForm() { spaceRun_ = true; }

  private:
    static constexpr std::uint64_t kLower = char_classes::kLower;
    static constexpr std::uint64_t kSpace = char_classes::kSpace;
    static constexpr std::uint64_t kLineBreak = char_classes::kLineBreak;
    static std::uint64_t ClassOf(char ch) { return char_classes::kClasses[static_cast<unsigned char>(ch)]; }

    std::uint64_t classes_ = 0;
    bool spaceRun_ = true;
};

// A text of up to five pieces, joined only where it is stored: the row writer's callers hand their cells
// this way instead of building temporaries.
struct Joined {
    std::array<std::string_view, 5> parts{};

    Joined() = default;
    Joined(const char* text) : parts{std::string_view(text)} {}
    Joined(std::string_view text) : parts{text} {}
    Joined(const std::string& text) : parts{std::string_view(text)} {}
    Joined(std::string_view a, std::string_view b, std::string_view c, std::string_view d = {},
           std::string_view e = {})
        : parts{a, b, c, d, e} {}
    // out made the joined text; its storage is reused.
    void AssignTo(std::string& out) const {
        out.clear();
        for (std::string_view part : parts) out.append(part);
    }
};

// Every occurrence of from replaced by to, left to right, without rescanning the replacement.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);
// The same in place: nothing is copied when from does not occur, nor when to is no longer than from.
void Replace(std::string& s, std::string_view from, std::string_view to);
// Leading and trailing spaces (and line breaks and tabs) removed.
std::string Trim(std::string_view s);
// The same as a view into s: nothing copied. Inline: the writer trims short texts many times a row.
inline bool IsBlankChar(char ch) {
    constexpr std::uint64_t kBlanks = (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') |
                                      (std::uint64_t{1} << '\r') | (std::uint64_t{1} << '\n');
    const auto byte = static_cast<unsigned char>(ch);
    return byte <= ' ' && (kBlanks >> byte & 1) != 0;
}
inline std::string_view TrimView(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    // Long runs of spaces eight at a time, then one character at a time.
    while (e - b >= 8 && s.substr(b, 8) == "        ") b += 8;
    while (b < e && IsBlankChar(s[b])) ++b;
    while (e - b >= 8 && s.substr(e - 8, 8) == "        ") e -= 8;
    while (e > b && IsBlankChar(s[e - 1])) --e;
    return s.substr(b, e - b);
}
// Whether s equals lower, ASCII letters of s compared lower-cased (lower is all lower case).
bool EqualsLower(std::string_view s, std::string_view lower);
// Whether s holds upper, ASCII letters of s compared upper-cased (upper is all upper case).
bool ContainsUpper(std::string_view s, std::string_view upper);
// Trim, CollapseSpaces and WithoutLineBreaks in place, without a copy.
void TrimInPlace(std::string& s);
void CollapseSpacesInPlace(std::string& s);
void DropLineBreaks(std::string& s);
// ASCII letters upper-cased in place.
void UpperInPlace(std::string& s);
// Every run of spaces made one space.
std::string CollapseSpaces(std::string_view s);
// Line breaks removed.
std::string WithoutLineBreaks(std::string_view s);
// ASCII letters upper- or lower-cased; the Latin-1 signs stay.
std::string Upper(std::string_view s);
std::string Lower(std::string_view s);
// Whether s is a plain number: an optional sign, digits, at most one separator, at least one digit.
bool IsPlainNumber(std::string_view s, char separator);

}  // namespace torvane::tape
