#include "journal/paste.h"

#include "numeric/keys.h"

namespace torvane {

namespace {

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
}
}  // namespace

std::string NormalisePasteText(std::string_view text) {
    std::string s(text);
    while (s.find("  ") != std::string::npos) ReplaceAll(s, "  ", " ");
    ReplaceAll(s, " -", "-");
    ReplaceAll(s, " /", "/");
    ReplaceAll(s, "/ ", "/");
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
