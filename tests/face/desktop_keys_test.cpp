#include "face/desktop_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvane {
namespace {

using namespace keys;

TEST(DesktopKeys, KeysPeoplePressWithoutThinking) {
    struct Case {
        const char* name;
        DesktopKeyPress press;
        char32_t separator;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"Backspace", {NamedKey::Backspace, false, U'\b'}, U'.', {kKeyBackspace}},
        {"Delete", {NamedKey::Delete, false, U'\x7f'}, U'.', {kKeyBackspace}},
        {"EscapeIsOnC", {NamedKey::Escape, false, U'\x1b'}, U'.', {kKeyOnC}},
        {"Return", {NamedKey::Return, false, U'\r'}, U'.', {kKeyEquals}},
        {"KeypadEnter", {NamedKey::Enter, true, U'\r'}, U'.', {kKeyEquals}},
        {"KeypadDigit", {NamedKey::None, true, U'7'}, U'.', {kKey7}},
        {"KeypadPlus", {NamedKey::None, true, U'+'}, U'.', {kKeyPlus}},
        {"KeypadMinus", {NamedKey::None, true, U'-'}, U'.', {kKeyMinus}},
        {"KeypadTimes", {NamedKey::None, true, U'*'}, U'.', {kKeyTimes}},
        {"KeypadDivide", {NamedKey::None, true, U'/'}, U'.', {kKeyDivide}},
        {"KeypadCommaUnderPointLocale", {NamedKey::None, true, U','}, U'.', {kKeyPoint}},
        {"KeypadPointUnderCommaLocale", {NamedKey::None, true, U'.'}, U',', {kKeyPoint}},
        {"LocaleComma", {NamedKey::None, false, U','}, U',', {kKeyPoint}},
        {"CommaOutsideItsLocale", {NamedKey::None, false, U','}, U'.', {}},
        {"PointAlwaysThroughTheMap", {NamedKey::None, false, U'.'}, U',', {kKeyPoint}},
        {"MappedLetterFolded", {NamedKey::None, false, U'V'}, U'.', {kKeyConv}},
        {"IgnoredK", {NamedKey::None, false, U'k'}, U'.', {}},
        {"BeyondLatin1", {NamedKey::None, false, U'\u2212'}, U'.', {}},
        {"NoText", {NamedKey::None, false, 0}, U'.', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DesktopKeys(DefaultKeyMap(), c.press, c.separator), c.keys);
    }
}

TEST(DesktopKeys, TypedCharactersFollowAChangedMap) {
    KeyMap map = DefaultKeyMap();
    map[keys::kKeyBackspace] = 'q';
    EXPECT_EQ(DesktopKeys(map, {NamedKey::None, false, U'q'}, U'.'), (std::vector<int>{kKeyBackspace}));
    EXPECT_EQ(DesktopKeys(map, {NamedKey::Backspace, false, 0}, U'.'), (std::vector<int>{kKeyBackspace}));
}

TEST(DesktopKeys, KeyDescriptionNamesSecondFunctionAndKeyboard) {
    struct Case {
        int code;
        char32_t separator;
        const char* description;
    };
    const Case cases[] = {
        {kKey7, U'.', "Second function: Feet. Keyboard: 7."},
        {kKeyConv, U'.', "Keyboard: v."},
        {kKeyOnC, U'.', "Keyboard: n or Escape."},
        {kKeyEquals, U'.', "Second function: Tape. Keyboard: = or Enter."},
        {kKeyBackspace, U'.', "Second function: Square Root. Keyboard: <, Backspace or Delete."},
        {kKeyMPlus, U'.', "Second function: Memory Minus. Keyboard: Space."},
        {kKeyMinus, U'.', "Second function: Change Sign. Keyboard: -."},
        {kKeyPoint, U'.', "Second function: Degrees to or from Degrees Minutes Seconds. Keyboard: .."},
        // In a comma locale the comma presses the point too.
        {kKeyPoint, U',', "Second function: Degrees to or from Degrees Minutes Seconds. Keyboard: . or ,."},
        {kKeyThousandths, U'.', "Keyboard: \"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KeyDescription(DefaultKeyMap(), c.code, c.separator), c.description);
    }
    // A changed map changes the description; a key without a character keeps only its second function.
    KeyMap map = DefaultKeyMap();
    map[kKey7] = 'q';
    EXPECT_EQ(KeyDescription(map, kKey7, U'.'), "Second function: Feet. Keyboard: q.");
    map[kKey7] = '\0';
    EXPECT_EQ(KeyDescription(map, kKey7, U'.'), "Second function: Feet.");
    map[kKeyConv] = '\0';
    EXPECT_EQ(KeyDescription(map, kKeyConv, U'.'), "");
}

}  // namespace
}  // namespace torvane
