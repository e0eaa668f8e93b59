// Typed characters to key codes: the default keyboard map of the picture window and the bench's letters.
#pragma once

#include <array>
#include <vector>

#include "engine/key_codes.h"

namespace torvane {

// The keyboard map holds one character per key code 0..42 ('\0': no character).
inline constexpr int kKeyMapSize = 43;
using KeyMap = std::array<char, kKeyMapSize>;

// The default map: each key's default character from the full layout.
KeyMap DefaultKeyMap();

// A typed character as the map compares it: "A".."Z" folded to lower case, Enter (carriage return or line
// feed) taken as "=". Other characters, Latin-1 letters included, pass unchanged.
char FoldTypedCharacter(char c);

// The control characters a terminal sends for Backspace and Delete.
inline constexpr char kBackspaceCharacter = '\b';
inline constexpr char kDeleteCharacter = '\x7f';

// Every key code whose entry in the map equals the folded character, in ascending order; none for "k",
// which the picture window ignores, and none for '\0'. Backspace and Delete (BS, DEL) press the backspace
// key.
std::vector<int> KeysForCharacter(const KeyMap& map, char c);

// The key a typed character presses through the default map; -1 when it presses none.
int KeyForCharacter(char c);

// The bench keyboard: the visible key of the model whose upper-cased main legend holds "&" followed by the
// upper-cased character; -1 when none does (the bench then looks at its command buttons).
int BenchKeyForCharacter(int model, char c);

}  // namespace torvane
