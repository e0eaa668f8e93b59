// The fixed tables built at start-up.
#include "engine/rom_tables.h"

namespace torvane {
namespace {

constexpr UnitKeyTable kUnitKeys = BuildUnitKeyTable(false);
constexpr UnitKeyTable kSecondUnitKeys = BuildUnitKeyTable(true);

// Replaces every occurrence of `from` by `to`.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

bool IsUnitKey(bool second, int code, int model) {
    if (code < 0 || code >= keys::kKeyCount || model < 0 || model >= kUnitKeyModelColumns) return false;
    const UnitKeyTable& table = second ? kSecondUnitKeys : kUnitKeys;
    return table[static_cast<std::size_t>(code)][static_cast<std::size_t>(model)];
}

std::string BuildLabelRow(const std::array<bool, kAnnunciatorCount>& annunciators) {
    std::string row;
    for (int index : kLabelRowOrder) {
        if (index < 0) continue;
        const std::string_view word = kAnnunciatorLabel[static_cast<std::size_t>(index)];
        if (annunciators[static_cast<std::size_t>(index)]) {
            row.append(word);
        } else {
            row.append(word.size(), ' ');
        }
    }
    return row;
}

std::string BuildIndicatorLine(const std::array<bool, kAnnunciatorCount>& annunciators) {
    std::string line = BuildLabelRow(annunciators);
    ReplaceAll(line, "FEETINCH", "FEET INCH");
    ReplaceAll(line, "SMM", "S MM");
    ReplaceAll(line, "DRILLSIZE", "DRILL SIZE");
    ReplaceAll(line, "SQCM", "SQ CM");
    return line;
}

std::array<bool, kJumperCount> DefaultJumpers() {
    std::array<bool, kJumperCount> jumpers{};
    for (std::size_t i = 0; i < jumpers.size(); ++i) jumpers[i] = kJumpers[i].setByDefault;
    return jumpers;
}

std::array<bool, kJumperCount> JumpersFromValue(unsigned value) {
    std::array<bool, kJumperCount> jumpers{};
    for (std::size_t i = 0; i < jumpers.size(); ++i) jumpers[i] = (value & kJumpers[i].bit) != 0;
    return jumpers;
}

}  // namespace torvane
