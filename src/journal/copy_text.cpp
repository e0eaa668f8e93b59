#include "journal/copy_text.h"

namespace torvane {

std::string CopyText(std::string_view label, std::string_view main, std::string_view fraction) {
    std::string out;
    const auto last = label.find_last_not_of(' ');
    if (last != std::string_view::npos && label[last] == '_') out += '-';
    const auto first = main.find_first_not_of(' ');
    if (first != std::string_view::npos) out += main.substr(first, main.find_last_not_of(' ') - first + 1);
    out += ' ';
    std::string frac(fraction);
    for (auto at = frac.find("//"); at != std::string::npos; at = frac.find("//", at + 1)) frac.replace(at, 2, "/");
    for (char ch : frac) {
        if (ch != ' ') out += ch;
    }
    return out;
}

}  // namespace torvane
