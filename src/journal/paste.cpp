#include "journal/paste.h"

namespace torvane {

namespace {
constexpr int kKeyPoint = 19;
constexpr int kKeyBar = 40;
constexpr int kKeyConv = 15;
constexpr int kKeyMinus = 10;
constexpr int kKeyInch = 39;

}  // namespace

std::string NormalisePasteText(std::string_view text) {
    // One pass: each run of spaces becomes one space, which is left out before "-" or "/" and after "/".
    std::string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != ' ') {
            s += text[i++];
            continue;
        }
        const std::size_t runEnd = text.find_first_not_of(' ', i);
        const bool beforeSign =
            runEnd != std::string_view::npos && (text[runEnd] == '-' || text[runEnd] == '/');
        const bool afterBar = i > 0 && text[i - 1] == '/';
        if (!beforeSign && !afterBar) s += ' ';
        i = runEnd == std::string_view::npos ? text.size() : runEnd;
    }
    return s;
}

std::vector<int> PasteKeys(std::string_view text, char decimalSeparator) {
    std::vector<int> keys;
    const bool hasBar = text.find('/') != std::string_view::npos;
    bool negate = false;        // a leading "-" waits for the first digit
    bool inWholeNumber = false;  // digits seen since the number began, no separator among them
    bool sawSeparator = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            keys.push_back(ch - '0');
            if (negate) {
                keys.push_back(kKeyConv);
                keys.push_back(kKeyMinus);
                negate = false;
            }
            if (!sawSeparator) inWholeNumber = true;
        } else if (ch == decimalSeparator) {
            keys.push_back(kKeyPoint);
            sawSeparator = true;
            inWholeNumber = false;
        } else if (ch == '/') {
            keys.push_back(kKeyBar);
            inWholeNumber = false;
        } else if (ch == '-' && i == 0) {
            negate = true;
        } else if (ch == ' ' && hasBar && inWholeNumber) {
            keys.push_back(kKeyInch);
            inWholeNumber = false;
        }
    }
    return keys;
}

}  // namespace torvane
