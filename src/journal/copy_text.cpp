#include "journal/copy_text.h"

namespace torvane {

std::string CopyText(std::string_view label, std::string_view main, std::string_view fraction) {
    std::string out;
    const auto last = label.find_last_not_of(' ');
    if (last != std::string_view::npos && label[last] == '_') out += '-';
    const auto first = main.find_first_not_of(' ');
    if (first != std::string_view::npos) out += main.substr(first, main.find_last_not_of(' ') - first + 1);
    out += ' ';
    // "//" reads as "/"; spaces are dropped. (Built by hand: GCC 12 warns falsely on replace() here.)
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        if (fraction[i] == '/' && i + 1 < fraction.size() && fraction[i + 1] == '/') ++i;
        if (fraction[i] != ' ') out += fraction[i];
    }
    return out;
}

}  // namespace torvane
