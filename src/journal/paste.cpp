#include "journal/paste.h"

#include "numeric/keys.h"

namespace torvane {

namespace {}  // namespace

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
    std::vector<int> codes;
    const bool hasBar = text.find('/') != std::string_view::npos;
    bool negate = false;         // a leading "-" waits for the first digit
    bool inWholeNumber = false;  // digits seen since the number began, no separator among them
    bool sawSeparator = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            codes.push_back(ch - '0');
            if (negate) {
                codes.push_back(keys::kKeyConv);
                codes.push_back(keys::kKeyMinus);
                negate = false;
            }
            if (!sawSeparator) inWholeNumber = true;
        } else if (ch == decimalSeparator) {
            codes.push_back(keys::kKeyPoint);
            sawSeparator = true;
            inWholeNumber = false;
        } else if (ch == '/') {
            codes.push_back(keys::kKeyFractionBar);
            inWholeNumber = false;
        } else if (ch == '-' && i == 0) {
            negate = true;
        } else if (ch == ' ' && hasBar && inWholeNumber) {
            codes.push_back(keys::kKeyInch);
            inWholeNumber = false;
        }
    }
    return codes;
}

}  // namespace torvane
