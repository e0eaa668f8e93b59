// The keyboard map as the key-map window edits it and the settings store keeps it: the check that every
// character reaches one key only, and the map's text form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/key_map.h"

namespace torvane {

// Why a map cannot be used, in words for the user; nullopt when it can. A character given to two keys is
// refused (one keystroke would press both), naming the character and both keys; so are characters the
// keyboard cannot give the map (not printable ASCII, or "k", which the picture window ignores). Letters are
// compared as typed, folded to lower case.
std::optional<std::string> KeyMapProblem(const KeyMap& map);

// The name of a key in the map's messages: its map legend, or its caption where the legend is "---".
std::string KeyMapKeyName(int code);

// The stored form: each key's character code in decimal, "0" for none, parted by commas, key 0 first.
std::string KeyMapText(const KeyMap& map);

// A stored map read back: nullopt (with the reason, a sentence, in problem) when the text is not 43 codes,
// holds a code the map cannot use, or gives a character to two keys. Letters come back folded to lower case.
std::optional<KeyMap> ParseKeyMapText(std::string_view text, std::string* problem = nullptr);

}  // namespace torvane
