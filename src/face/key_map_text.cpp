// The keyboard map's check and stored form.
#include "face/key_map_text.h"

#include <algorithm>
#include <charconv>

#include "engine/key_table.h"

namespace torvane {
namespace {

// How a character of the map is shown in a message.
std::string Shown(char c) {
    // Characters are shown in double quotes, except the double quote itself, which is shown in
    // single quotes.
    if (c == ' ') return "the space";
    if (c == '"') return "'\"'";
    return std::string("\"") + c + "\"";
}

}  // namespace

std::string KeyMapKeyName(int code) {
    const std::string_view legend = KeyDefinition(kModelFull, code).mapLegend;
    if (legend.empty() || legend == "---") return KeyCaption(kModelFull, code);
    return std::string(legend);
}

std::optional<std::string> KeyMapProblem(const KeyMap& map) {
    for (int code = 0; code < kKeyMapSize; ++code) {
        const char c = map[static_cast<std::size_t>(code)];
        // '\0' marks a key with no character, so it is neither checked nor compared.
        if (c == '\0') continue;
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
            return "The key " + KeyMapKeyName(code) + " is given a character the keyboard cannot type.";
        }
        // Comparing folded characters makes 'A' and 'a' collide.
        const char folded = FoldTypedCharacter(c);
        if (folded == 'k') {
            return "The key " + KeyMapKeyName(code) + " is given \"k\", which the calculator window ignores.";
        }
        // Only later codes are compared, so each pair is checked once, and the first problem in
        // code order is returned.
        for (int other = code + 1; other < kKeyMapSize; ++other) {
            const char d = map[static_cast<std::size_t>(other)];
            if (d != '\0' && FoldTypedCharacter(d) == folded) {
                return "The character " + Shown(folded) + " is given to two keys, " + KeyMapKeyName(code) +
                       " and " + KeyMapKeyName(other) +
                       ": one keystroke would press both. Give each key its own character.";
            }
        }
    }
    return std::nullopt;
}

std::string KeyMapText(const KeyMap& map) {
    std::string text;
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (i > 0) text += ',';
        // The unsigned char cast keeps codes 128..255 from printing as negative numbers.
        text += std::to_string(static_cast<unsigned char>(map[i]));
    }
    return text;
}

std::optional<KeyMap> ParseKeyMapText(std::string_view text, std::string* problem) {
    auto fail = [problem](std::string why) -> std::optional<KeyMap> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    KeyMap map{};
    std::size_t code = 0;
    std::size_t pos = 0;
    while (true) {
        // The last part ends at text.size(); an empty text or a trailing comma gives an empty
        // part, which is refused.
        const std::size_t comma = std::min(text.find(',', pos), text.size());
        const std::string_view part = text.substr(pos, comma - pos);
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc{} || end != part.data() + part.size() || value > 255) {
            return fail("It holds \"" + std::string(part) + "\" where a character code belongs.");
        }
        // Checked before writing, so an extra code never writes past the array.
        if (code >= map.size()) return fail("It holds more than " + std::to_string(kKeyMapSize) + " keys.");
        map[code++] = static_cast<char>(value);
        if (comma == text.size()) break;
        pos = comma + 1;
    }
    if (code != map.size())
        return fail("it holds " + std::to_string(code) + " keys, not " + std::to_string(kKeyMapSize));
    if (auto why = KeyMapProblem(map)) return fail(*why);
    // The check already compares folded characters; folding here makes the returned map hold
    // lower-case letters.
    for (char& c : map)
        if (c >= 'A' && c <= 'Z') c = FoldTypedCharacter(c);
    return map;
}

}  // namespace torvane
