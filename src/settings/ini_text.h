// The text of a settings INI file: parsing, writing back, and the Latin-1 <-> UTF-8 edge.
//
// File format (UTF-8, one entry a line):
//   [Section]            section header; names compare without regard to case, each appears once
//   key=value            spaces and tabs around key and value are ignored; keys also compare without
//                        regard to case (as INI readers do) and keep the spelling first written
//   ; comment, # comment, blank lines
// A value is one line. Its bytes are escaped so that no value can break the file: "\\" backslash, "\n"
// line feed, "\r" carriage return, "\t" tab, "\s" a space at either end of the value (plain spaces there
// would be trimmed), "\xHH" any other control byte. Any other backslash sequence is an error.
// Engine texts are Latin-1; the file holds them as UTF-8. On reading, a byte that does not begin a
// well-formed UTF-8 sequence is taken as the Latin-1 character of that byte; a well-formed character
// beyond Latin-1 reads as '?' (the line itself is kept as it is until that key is written).
//
// A line that cannot be read is skipped and reported with its number, and every other line is read: a line
// that is none of the forms above, a key=value line before the first section, a value with an unknown
// escape, a line holding a NUL or another control byte besides tab (the usual sign of a damaged file). A key
// that appears a second time in its section keeps its first value; a section that appears a second time is
// read into the first. Skipped lines are not written back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torvane {

// Latin-1 text to UTF-8.
std::string latin1ToUtf8(std::string_view latin1);
// UTF-8 text to Latin-1, by the reading rule above.
std::string utf8ToLatin1(std::string_view utf8);

// Compares two Latin-1 texts without regard to the case of their letters.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// The Latin-1 text with its letters in lower case: equal for texts equalsIgnoreCase finds equal.
std::string foldCase(std::string_view latin1);
// foldCase appended to out, which keeps its storage.
void appendFolded(std::string& out, std::string_view latin1);

// A Latin-1 value as written after "key=" (UTF-8, escaped).
std::string escapeValue(std::string_view latin1);
// The Latin-1 value of the text after "key=" (already trimmed); nullopt and *error set when it holds an
// unknown or unfinished escape.
std::optional<std::string> unescapeValue(std::string_view fileText, std::string* error);

// One line of the file, kept as read so that comments and lines this program never changes are written
// back byte for byte.
struct IniLine {
    std::string raw;  // the line without its line end
    bool isEntry = false;
    std::string rawKey;      // key as spelt in the file (UTF-8), entries only
    std::string key;         // Latin-1 key
    std::string value;       // Latin-1 value
    std::size_t number = 0;  // the line's number in the file read (1-based), 0 for a line added since
};

struct IniSection {
    std::string rawHeader;
    std::string name;  // Latin-1
    std::vector<IniLine> lines;
    std::unordered_map<std::string, std::size_t> entries;  // folded key -> index in lines
};

class IniDocument {
  public:
    // The value of key in section, or nullptr when there is none.
    const std::string* find(std::string_view section, std::string_view key) const;
    // Sets a value, adding the section or the key at its end when missing; returns whether the text of the
    // document changed.
    bool set(std::string_view section, std::string_view key, std::string_view value);
    // The file text: every line followed by a line feed.
    std::string text() const;
    // Whether a section is named (any case) sectionName or an entry's key is one that isKey accepts.
    template <typename IsKey>
    bool holdsAny(std::string_view sectionName, IsKey&& isKey) const {
        for (const auto& section : sections_) {
            if (equalsIgnoreCase(section.name, sectionName)) return true;
            for (const auto& line : section.lines) {
                if (line.isEntry && isKey(std::string_view(line.key))) return true;
            }
        }
        return false;
    }

  private:
    friend struct IniParser;
    IniSection* findSection(std::string_view name);
    const IniSection* findSection(std::string_view name) const;
    IniSection& addSection(std::string name, std::string rawHeader);

    bool byteOrderMark_ = false;
    std::vector<IniLine> preamble_;  // comments and blank lines before the first section
    std::vector<IniSection> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_;  // folded name -> index in sections_
};

// A line that could not be read (and was skipped), or a key or section read a second time.
struct IniProblem {
    std::size_t line = 0;  // 1-based
    std::string message;
    std::string key;  // the Latin-1 key of a key=value line that was skipped, else ""
};

struct IniParseResult {
    IniDocument document;              // every line that could be read
    std::vector<IniProblem> problems;  // in the order of the lines
};

// Reads the lines of text in one pass.
IniParseResult parseIni(std::string_view text);

}  // namespace torvane
