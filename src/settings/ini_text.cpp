#include "settings/ini_text.h"

#include <cstdint>

namespace torvane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

unsigned char byteAt(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

bool isContinuation(std::string_view s, std::size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
    return i < s.size() && byteAt(s, i) >= lo && byteAt(s, i) <= hi;
}

// Length of the well-formed UTF-8 sequence starting at s[i] (1 for ASCII), or 0 when it is not one.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const unsigned b = byteAt(s, i);
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return isContinuation(s, i + 1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        const unsigned lo = b == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = b == 0xED ? 0x9F : 0xBF;  // no surrogates
        return isContinuation(s, i + 1, lo, hi) && isContinuation(s, i + 2) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        const unsigned lo = b == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = b == 0xF4 ? 0x8F : 0xBF;  // nothing beyond U+10FFFF
        return isContinuation(s, i + 1, lo, hi) && isContinuation(s, i + 2) && isContinuation(s, i + 3) ? 4
                                                                                                        : 0;
    }
    return 0;
}

// Appends the Latin-1 character read at s[i] and returns how many bytes it took.
std::size_t appendDecoded(std::string_view s, std::size_t i, std::string& out) {
    const std::size_t n = sequenceLength(s, i);
    if (n == 0 || n == 1) {
        out += s[i];  // ASCII, or a byte that is not UTF-8: taken as Latin-1
        return 1;
    }
    if (n == 2) {
        const unsigned cp = ((byteAt(s, i) & 0x1Fu) << 6) | (byteAt(s, i + 1) & 0x3Fu);
        out += cp <= 0xFF ? static_cast<char>(cp) : '?';
        return 2;
    }
    out += '?';  // three and four byte characters all lie beyond Latin-1
    return n;
}

unsigned char foldByte(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);  // Latin-1 letters
    return c;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string hexByte(unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[c >> 4], kHex[c & 0xF]};
}

bool isBlankLine(const IniLine& line) {
    return trim(line.raw).empty();
}

}  // namespace

std::string latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string utf8ToLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) i += appendDecoded(utf8, i, out);
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldByte(byteAt(a, i)) != foldByte(byteAt(b, i))) return false;
    }
    return true;
}

std::string foldCase(std::string_view latin1) {
    std::string out(latin1);
    for (char& ch : out) ch = static_cast<char>(foldByte(static_cast<unsigned char>(ch)));
    return out;
}

void appendFolded(std::string& out, std::string_view latin1) {
    const std::size_t start = out.size();
    out.resize(start + latin1.size());
    char* to = out.data() + start;
    for (const char ch : latin1) *to++ = static_cast<char>(foldByte(static_cast<unsigned char>(ch)));
}

std::string escapeValue(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size() + 8);
    for (std::size_t i = 0; i < latin1.size(); ++i) {
        const auto c = byteAt(latin1, i);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x" + hexByte(c);
        } else if (c == ' ' && (i == 0 || i + 1 == latin1.size())) {
            out += "\\s";
        } else {
            out += latin1ToUtf8(latin1.substr(i, 1));
        }
    }
    return out;
}

std::optional<std::string> unescapeValue(std::string_view fileText, std::string* error) {
    std::string out;
    out.reserve(fileText.size());
    for (std::size_t i = 0; i < fileText.size();) {
        if (fileText[i] != '\\') {
            i += appendDecoded(fileText, i, out);
            continue;
        }
        if (i + 1 == fileText.size()) {
            *error = "the value ends in a lone backslash";
            return std::nullopt;
        }
        const char e = fileText[i + 1];
        switch (e) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 's':
                out += ' ';
                break;
            case 'x': {
                const int hi = i + 2 < fileText.size() ? hexDigit(fileText[i + 2]) : -1;
                const int lo = i + 3 < fileText.size() ? hexDigit(fileText[i + 3]) : -1;
                if (hi < 0 || lo < 0) {
                    *error = "\"\\x\" in the value is not followed by two hexadecimal digits";
                    return std::nullopt;
                }
                out += static_cast<char>(hi * 16 + lo);
                i += 4;
                continue;
            }
            default:
                *error = std::string("unknown escape \"\\") + e +
                         "\" in the value (write \"\\\\\" for a backslash)";
                return std::nullopt;
        }
        i += 2;
    }
    return out;
}

IniSection* IniDocument::findSection(std::string_view name) {
    const auto it = sectionIndex_.find(foldCase(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const IniSection* IniDocument::findSection(std::string_view name) const {
    return const_cast<IniDocument*>(this)->findSection(name);
}

IniSection& IniDocument::addSection(std::string name, std::string rawHeader) {
    sectionIndex_.emplace(foldCase(name), sections_.size());
    IniSection& added = sections_.emplace_back();
    added.name = std::move(name);
    added.rawHeader = std::move(rawHeader);
    return added;
}

const std::string* IniDocument::find(std::string_view section, std::string_view key) const {
    const IniSection* s = findSection(section);
    if (s == nullptr) return nullptr;
    const auto it = s->entries.find(foldCase(key));
    return it == s->entries.end() ? nullptr : &s->lines[it->second].value;
}

bool IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    IniSection* s = findSection(section);
    if (s == nullptr) {
        // Keep a blank line between the previous content and the new section.
        std::vector<IniLine>& before = sections_.empty() ? preamble_ : sections_.back().lines;
        if (!before.empty() && !isBlankLine(before.back())) before.push_back(IniLine{});
        s = &addSection(std::string(section), "[" + latin1ToUtf8(section) + "]");
    }
    std::string folded = foldCase(key);
    if (const auto it = s->entries.find(folded); it != s->entries.end()) {
        IniLine& line = s->lines[it->second];
        if (line.value == value) return false;
        line.value = std::string(value);
        line.raw = line.rawKey + "=" + escapeValue(value);
        return true;
    }
    IniLine entry;
    entry.isEntry = true;
    entry.key = std::string(key);
    entry.rawKey = latin1ToUtf8(key);
    entry.value = std::string(value);
    entry.raw = entry.rawKey + "=" + escapeValue(value);
    // A new key goes after the section's last key (or its last non-blank line when it has none), so that
    // blank lines and comments leading to the next section stay where they are. Only lines that are not
    // entries follow that place, so no entry's index moves.
    auto at = s->lines.end();
    while (at != s->lines.begin() && !(at - 1)->isEntry) --at;
    if (at == s->lines.begin()) {
        at = s->lines.end();
        while (at != s->lines.begin() && isBlankLine(*(at - 1))) --at;
    }
    const auto index = static_cast<std::size_t>(at - s->lines.begin());
    s->lines.insert(at, std::move(entry));
    s->entries.emplace(std::move(folded), index);
    return true;
}

std::string IniDocument::text() const {
    std::size_t size = kByteOrderMark.size();
    for (const auto& line : preamble_) size += line.raw.size() + 1;
    for (const auto& section : sections_) {
        size += section.rawHeader.size() + 1;
        for (const auto& line : section.lines) size += line.raw.size() + 1;
    }
    std::string out;
    out.reserve(size);
    if (byteOrderMark_) out += kByteOrderMark;
    auto append = [&out](const std::string& raw) {
        out += raw;
        out += '\n';
    };
    for (const auto& line : preamble_) append(line.raw);
    for (const auto& section : sections_) {
        append(section.rawHeader);
        for (const auto& line : section.lines) append(line.raw);
    }
    return out;
}

struct IniParser {
    IniParseResult result;
    IniSection* current = nullptr;          // the section the lines now belong to
    std::vector<std::size_t> sectionLines;  // line of each section header

    void problem(std::size_t line, std::string message, std::string key = {}) {
        result.problems.push_back(IniProblem{line, std::move(message), std::move(key)});
    }

    void parseLine(std::size_t number, std::string_view raw) {
        IniDocument& doc = result.document;
        for (char ch : raw) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == 0) return problem(number, "NUL byte (the file is damaged)");
            if ((c < 0x20 && c != '\t') || c == 0x7F) {
                return problem(number, "control character 0x" + hexByte(c) + " in the line");
            }
        }
        const std::string_view text = trim(raw);
        IniLine line;
        line.raw = std::string(raw);
        if (text.empty() || text.front() == ';' || text.front() == '#') {
            (current == nullptr ? doc.preamble_ : current->lines).push_back(std::move(line));
            return;
        }
        if (text.front() == '[') {
            if (text.back() != ']') return problem(number, "section header without a closing \"]\"");
            const std::string_view inner = trim(text.substr(1, text.size() - 2));
            if (inner.empty()) return problem(number, "section header without a name");
            if (inner.find_first_of("[]") != std::string_view::npos) {
                return problem(number, "section name holds \"[\" or \"]\"");
            }
            std::string name = utf8ToLatin1(inner);
            if (IniSection* seen = doc.findSection(name)) {
                const auto index = static_cast<std::size_t>(seen - doc.sections_.data());
                problem(number, "section [" + std::string(inner) + "] appears a second time (first at line " +
                                    std::to_string(sectionLines[index]) +
                                    "); its keys are read into the first");
                current = seen;
                return;
            }
            sectionLines.push_back(number);
            current = &doc.addSection(std::move(name), line.raw);
            return;
        }
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) {
            return problem(number, "the line is neither a [section], a key=value pair nor a comment");
        }
        const std::string_view rawKey = trim(text.substr(0, equals));
        if (rawKey.empty()) return problem(number, "key=value line without a key");
        std::string key = utf8ToLatin1(rawKey);
        if (current == nullptr) return problem(number, "key=value line before the first [section]", key);
        std::string error;
        std::optional<std::string> value = unescapeValue(trim(text.substr(equals + 1)), &error);
        if (!value) return problem(number, error, key);
        std::string folded = foldCase(key);
        if (const auto first = current->entries.find(folded); first != current->entries.end()) {
            return problem(number,
                           "key \"" + std::string(rawKey) + "\" appears a second time in [" +
                               latin1ToUtf8(current->name) + "] (first at line " +
                               std::to_string(current->lines[first->second].number) +
                               "); the first value is kept",
                           key);
        }
        line.isEntry = true;
        line.number = number;
        line.rawKey = std::string(rawKey);
        line.key = std::move(key);
        line.value = std::move(*value);
        current->entries.emplace(std::move(folded), current->lines.size());
        current->lines.push_back(std::move(line));
    }

    void parse(std::string_view text) {
        if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            result.document.byteOrderMark_ = true;
            text.remove_prefix(kByteOrderMark.size());
        }
        std::size_t number = 0;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view raw = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);  // CR LF line ends
            parseLine(++number, raw);
        }
    }
};

IniParseResult parseIni(std::string_view text) {
    IniParser parser;
    parser.parse(text);
    return std::move(parser.result);
}

}  // namespace torvane
