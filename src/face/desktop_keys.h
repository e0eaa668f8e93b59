// What a key pressed on the desktop keyboard presses on the calculator, decided without the window toolkit:
// the typed character through the keyboard map, and the keys people press without thinking.
#pragma once

#include <string>
#include <vector>

#include "engine/key_map.h"

namespace torvane {

// The keys the desktop names rather than types.
enum class NamedKey { None, Backspace, Delete, Escape, Return, Enter };

struct DesktopKeyPress {
    NamedKey named = NamedKey::None;
    bool keypad = false;     // the key is on the numeric keypad
    char32_t character = 0;  // the one character the key typed, 0 when it typed none or several
};

// The calculator keys of a key press, in the order to press them; none when it means nothing to the
// calculator. Backspace and Delete press the backspace key, Escape On/C, Return and the keypad's Enter "=";
// the locale's decimal separator, and the keypad's point or comma whatever the locale, press the point; any
// other typed character goes through the keyboard map.
std::vector<int> DesktopKeys(const KeyMap& map, const DesktopKeyPress& press, char32_t decimalSeparator);

// How a person is told what a key of the picture does besides its name: its second function (after Conv)
// and what presses it on the keyboard, e.g. "Second function: Feet. Keyboard: 7." The keyboard part follows
// the map and the desktop's own keys (Backspace and Delete, Escape, Enter, the decimal separator). Empty for
// a key with neither.
std::string KeyDescription(const KeyMap& map, int code, char32_t decimalSeparator);

}  // namespace torvane
