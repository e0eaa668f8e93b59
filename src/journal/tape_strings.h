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

// Which characters a text holds, and whether it has a run of two spaces: one scan, after which a search for a
// word the text cannot hold, or a pass that would change nothing, is skipped. The set stays true of the text
// (a set of what it may hold) while the text only loses characters; whatever a text gains is added, and a
// change that may bring two spaces together is told with SpaceRunMayForm.
class HeldChars {
  public:
    HeldChars() = default;
    explicit HeldChars(std::string_view s) { Add(s); }
    // s scanned, as if appended to what was scanned before.
    void Add(std::string_view s) {
        for (const char ch : s) {
            Add(ch);
            if (ch == ' ' && last_ == ' ') spaceRun_ = true;
            last_ = ch;
        }
    }
    // A character the text gained (not a space: see SpaceRunMayForm).
    void Add(char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        bits_[byte >> 6] |= std::uint64_t{1} << (byte & 63);
    }
    bool Has(char ch) const {
        const auto byte = static_cast<unsigned char>(ch);
        return (bits_[byte >> 6] >> (byte & 63) & 1) != 0;
    }
    // Every character of chars is held: only then may the text hold a word made of them.
    bool MayHold(std::string_view chars) const {
        for (const char ch : chars) {
            if (!Has(ch)) return false;
        }
        return true;
    }
    // The same for upper-case letters found in either case.
    bool MayHoldCaseBlind(std::string_view upper) const {
        for (const char ch : upper) {
            const bool letter = ch >= 'A' && ch <= 'Z';
            if (!Has(ch) && !(letter && Has(static_cast<char>(ch - 'A' + 'a')))) return false;
        }
        return true;
    }
    bool HasLower() const { return (bits_[1] & kLowerBits) != 0; }
    bool HasLineBreak() const { return Has('\r') || Has('\n'); }
    // Nothing but spaces (or nothing at all).
    bool OnlySpaces() const {
        return bits_[0] == (bits_[0] & (std::uint64_t{1} << ' ')) && bits_[1] == 0 && bits_[2] == 0 &&
               bits_[3] == 0;
    }
    // Two spaces may stand side by side.
    bool MayHaveSpaceRun() const { return spaceRun_; }
    void SpaceRunMayForm() { spaceRun_ = true; }

  private:
    static constexpr std::uint64_t kLowerBits = ((std::uint64_t{1} << 26) - 1) << ('a' - 64);
    std::array<std::uint64_t, 4> bits_{};
    bool spaceRun_ = false;
    char last_ = '\0';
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
// The same as a view into s: nothing copied.
std::string_view TrimView(std::string_view s);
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
