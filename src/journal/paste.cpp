#include "journal/paste.h"

#include <initializer_list>

#include "numeric/keys.h"

namespace torvane {

namespace {

// What a code point beyond ASCII reads as: a Latin-1 character, or 0 to drop it.
char ReadAs(char32_t cp) {
    switch (cp) {
        case 0x2212:  // minus sign
        case 0x2010:  // hyphen
        case 0x2011:  // non-breaking hyphen
        case 0x2012:  // figure dash
        case 0x2013:  // en dash
        case 0x2014:  // em dash
        case 0xFE63:  // small hyphen-minus
        case 0xFF0D:  // full-width hyphen-minus
            return '-';
        case 0x00A0:  // no-break space
        case 0x202F:  // narrow no-break space
        case 0x205F:  // medium mathematical space
        case 0x3000:  // ideographic space
            return ' ';
        case 0x2032:  // prime
        case 0x2018:  // quotation marks
        case 0x2019:
        case 0x00B4:  // acute accent
            return '\'';
        case 0x2033:  // double prime
        case 0x201C:
        case 0x201D:
            return '"';
        case 0x00BA:  // ordinal indicator: the display's degree sign
        case 0x00B0:
        case 0x02DA:  // ring above
            return kPasteDegree;
        case 0x2044:  // fraction slash
        case 0x2215:  // division slash
        case 0xFF0F:  // full-width solidus
            return '/';
        default:
            break;
    }
    if (cp >= 0x2000 && cp <= 0x200A) return ' ';  // the typographic spaces
    if (cp >= 0xFF10 && cp <= 0xFF19) return static_cast<char>('0' + (cp - 0xFF10));  // full-width digits
    if (cp < 0x100) return static_cast<char>(cp);
    return 0;
}

// The code point of the UTF-8 sequence at text[i], its length in n; a byte that begins no valid sequence
// is taken alone, as Latin-1.
char32_t Decode(std::string_view text, std::size_t i, std::size_t& n) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    n = 1;
    if (b < 0x80) return b;
    std::size_t len = 0;
    char32_t cp = 0;
    if ((b & 0xE0) == 0xC0) {
        len = 2;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4;
        cp = b & 0x07;
    } else {
        return b;
    }
    if (i + len > text.size()) return b;
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return b;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[len] || cp > 0x10FFFF) return b;  // over-long or out of range: not UTF-8
    n = len;
    return cp;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string NormalisePasteText(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    bool pendingSpace = false;  // a run of spaces seen, written once the next character is known
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const char32_t cp = Decode(text, i, n);
        i += n;
        char c = ReadAs(cp);
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
        if (c == 0) continue;
        if (c == ' ') {
            pendingSpace = true;
            continue;
        }
        // The run of spaces is kept only between two characters, and not around a bar or before a sign.
        if (pendingSpace && !s.empty() && s.back() != '/' && c != '-' && c != '/') s += ' ';
        pendingSpace = false;
        s += c;
    }
    if (pendingSpace && !s.empty() && s.back() != '/') s += ' ';
    return s;
}

std::vector<int> PasteKeys(std::string_view text, char decimalSeparator) {
    std::vector<int> codes;
    const bool hasBar = text.find('/') != std::string_view::npos;
    bool negate = false;         // a leading "-" waits for the first digit
    bool inWholeNumber = false;  // digits of a whole field just keyed: no separator, bar or mark since
    bool sawSeparator = false;
    bool sawBar = false;
    bool degrees = false;  // the degree sign began a degrees-minutes-seconds number
    const auto press = [&codes](std::initializer_list<int> keysToPress) {
        codes.insert(codes.end(), keysToPress);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (IsDigit(ch)) {
            codes.push_back(ch - '0');
            if (negate) {
                press({keys::kKeyConv, keys::kKeyMinus});
                negate = false;
            }
            inWholeNumber = (!sawSeparator || degrees) && !sawBar;
            continue;
        }
        const bool afterWhole = inWholeNumber;
        inWholeNumber = false;
        if (ch == decimalSeparator) {
            press({keys::kKeyPoint});
            sawSeparator = true;
        } else if (ch == '/') {
            press({keys::kKeyFractionBar});
            sawBar = true;
        } else if (ch == '-' && i == 0) {
            negate = true;
        } else if (!afterWhole) {
            // Marks and spaces mean something only right after a whole number; everything else is skipped.
        } else if (ch == kPasteDegree) {
            press({keys::kKeyPoint});
            sawSeparator = true;
            degrees = true;
        } else if (ch == '\'' && degrees) {
            press({keys::kKeyPoint});
        } else if (ch == '\'' || (ch == '-' && next == ' ')) {
            press({keys::kKeyConv, keys::kKey7});  // Feet
        } else if (ch == '"' && !degrees) {
            press({keys::kKeyInch});
        } else if ((ch == ' ' || (ch == '-' && IsDigit(next))) && hasBar) {
            press({keys::kKeyInch});
        }
    }
    return codes;
}

}  // namespace torvane
