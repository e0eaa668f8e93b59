// Typed characters to key codes.
#include "engine/key_map.h"

#include <string_view>

#include "engine/key_table.h"

namespace torvane {
namespace {

// ASCII case mapping only: engine texts are Latin-1 and the maps hold ASCII characters.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Does the legend hold "&" followed by the (upper-case) letter, comparing the legend upper-cased?
bool LegendHasAccelerator(std::string_view legend, char upper) {
    for (std::size_t i = 0; i + 1 < legend.size(); ++i) {
        if (legend[i] == '&' && AsciiUpper(legend[i + 1]) == upper) return true;
    }
    return false;
}

}  // namespace

KeyMap DefaultKeyMap() {
    KeyMap map{};
    for (int code = 0; code < kKeyMapSize; ++code) {
        map[static_cast<std::size_t>(code)] = KeyDefinition(kModelFull, code).defaultChar;
    }
    return map;
}

char FoldTypedCharacter(char c) {
    if (c == '\r' || c == '\n') return '=';
    return AsciiLower(c);
}

std::vector<int> KeysForCharacter(const KeyMap& map, char c) {
    std::vector<int> codes;
    // Backspace and Delete are the backspace key whatever the map holds: people press them without thinking.
    if (c == kBackspaceCharacter || c == kDeleteCharacter) return {keys::kKeyBackspace};
    const char folded = FoldTypedCharacter(c);
    if (folded == 'k' || folded == '\0') return codes;
    for (int code = 0; code < kKeyMapSize; ++code) {
        if (map[static_cast<std::size_t>(code)] == folded) codes.push_back(code);
    }
    return codes;
}

int KeyForCharacter(char c) {
    // The default map gives each character to one key at most.
    const std::vector<int> codes = KeysForCharacter(DefaultKeyMap(), c);
    return codes.empty() ? -1 : codes.front();
}

int BenchKeyForCharacter(int model, char c) {
    const char upper = AsciiUpper(c);
    for (int code = 0; code < keys::kKeyCount; ++code) {
        if (KeyVisible(model, code) && LegendHasAccelerator(KeyDefinition(model, code).mainLegend, upper)) {
            return code;
        }
    }
    return -1;
}

}  // namespace torvane
