#include "face/desktop_keys.h"

#include <algorithm>

#include "face/face_layout.h"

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

namespace {

// A keyboard character as a person reads it: the space by name, anything else as itself (Latin-1).
std::string CharacterName(char32_t c) {
    if (c == U' ') return "Space";
    return c <= 0xFF ? std::string(1, static_cast<char>(static_cast<unsigned char>(c))) : "?";
}

}  // namespace

std::string KeyDescription(const KeyMap& map, int code, char32_t decimalSeparator) {
    std::vector<std::string> keyboard;
    if (code >= 0 && code < kKeyMapSize && map[static_cast<std::size_t>(code)] != '\0') {
        keyboard.push_back(CharacterName(static_cast<unsigned char>(map[static_cast<std::size_t>(code)])));
    }
    // The desktop's own keys, as DesktopKeys turns them into calculator keys.
    auto pressedBy = [&](const DesktopKeyPress& press, const char* name) {
        const std::vector<int> codes = DesktopKeys(map, press, decimalSeparator);
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) return;
        const std::string n(name);
        if (std::find(keyboard.begin(), keyboard.end(), n) == keyboard.end()) keyboard.push_back(n);
    };
    pressedBy({NamedKey::Backspace, false, 0}, "Backspace");
    pressedBy({NamedKey::Delete, false, 0}, "Delete");
    pressedBy({NamedKey::Escape, false, 0}, "Escape");
    pressedBy({NamedKey::Return, false, 0}, "Enter");
    pressedBy({NamedKey::None, false, decimalSeparator}, CharacterName(decimalSeparator).c_str());

    std::string text;
    const std::string second = FaceSecondLegend(code);
    if (!second.empty()) text = "Second function: " + SpokenLegend(second) + ".";
    if (!keyboard.empty()) {
        if (!text.empty()) text += ' ';
        text += "Keyboard: ";
        for (std::size_t i = 0; i < keyboard.size(); ++i) {
            if (i > 0) text += i + 1 == keyboard.size() ? " or " : ", ";
            text += keyboard[i];
        }
        text += '.';
    }
    return text;
}

}  // namespace torvane
