#include "face/desktop_keys.h"

namespace torvane {

std::vector<int> DesktopKeys(const KeyMap& map, const DesktopKeyPress& press, char32_t decimalSeparator) {
    switch (press.named) {
        case NamedKey::Backspace:
        case NamedKey::Delete:
            return {keys::kKeyBackspace};
        case NamedKey::Escape:
            return {keys::kKeyOnC};
        case NamedKey::Return:
        case NamedKey::Enter:
            return KeysForCharacter(map, '\r');
        case NamedKey::None:
            break;
    }
    const char32_t c = press.character;
    if (c == 0) return {};
    if (c == decimalSeparator || (press.keypad && (c == U'.' || c == U','))) return {keys::kKeyPoint};
    if (c > 0xFF) return {};
    return KeysForCharacter(map, static_cast<char>(static_cast<unsigned char>(c)));
}

}  // namespace torvane
