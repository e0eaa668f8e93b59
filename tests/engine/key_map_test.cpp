// Typed characters to key codes: the default keyboard map and the bench's accelerator letters.
#include "engine/key_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "engine/key_table.h"

namespace torvane {
namespace {

TEST(KeyMap, EveryDefaultCharacterPressesItsKey) {
    const KeyMap map = DefaultKeyMap();
    std::set<char> seen;
    for (int code = 0; code < kKeyMapSize; ++code) {
        SCOPED_TRACE(code);
        const char c = map[static_cast<std::size_t>(code)];
        EXPECT_EQ(c, KeyDefinition(kModelFull, code).defaultChar);
        EXPECT_NE(c, '\0');
        EXPECT_TRUE(seen.insert(c).second) << "character given to two keys";
        EXPECT_EQ(KeyForCharacter(c), code);
    }
}

TEST(KeyMap, CharactersOfTheShellTable) {
    struct Case {
        char typed;
        int code;
    };
    for (const Case& c :
         {Case{'0', 0}, Case{'9', 9}, Case{'-', 10}, Case{'*', 13}, Case{'=', 14}, Case{'v', 15},
          Case{'@', 17}, Case{' ', 22}, Case{'t', 23}, Case{'#', 28}, Case{'%', 37}, Case{'\\', 40},
          Case{'"', 41}, Case{'<', 42},
          // Upper case folds to lower case; Enter is "=".
          Case{'V', 15}, Case{'T', 23}, Case{'Z', 32}, Case{'M', 38}, Case{'\r', 14}, Case{'\n', 14},
          // Backspace (BS) and Delete (DEL) are the backspace key.
          Case{'\b', 42}, Case{'\x7f', 42}}) {
        SCOPED_TRACE(testing::Message() << "char " << static_cast<int>(c.typed));
        EXPECT_EQ(KeyForCharacter(c.typed), c.code);
    }
}

TEST(KeyMap, IgnoredAndUnknownCharactersPressNothing) {
    // ";" belongs to code 43, which the map (codes 0..42) does not hold.
    for (char c : {'k', 'K', 'q', 'u', 'w', 'x', 'j', '!', '&', ';', '\t', '\0', '\xE9', '\xC9'}) {
        SCOPED_TRACE(testing::Message() << "char " << static_cast<int>(c));
        EXPECT_EQ(KeyForCharacter(c), -1);
    }
}

TEST(KeyMap, ChangedMapPressesEveryMatchingKeyInOrder) {
    KeyMap map = DefaultKeyMap();
    map[30] = 'a';  // now shared with 33
    map[5] = 'a';
    map[12] = 'k';
    map[0] = '\0';
    map[42] = '\0';
    EXPECT_EQ(KeysForCharacter(map, 'A'), (std::vector<int>{5, 30, 33}));
    EXPECT_TRUE(KeysForCharacter(map, 'k').empty());
    EXPECT_TRUE(KeysForCharacter(map, '\0').empty());
    EXPECT_TRUE(KeysForCharacter(map, 'c').empty());
    EXPECT_EQ(KeysForCharacter(map, '\x7f'), (std::vector<int>{42}));  // whatever the map holds
}

// Every visible key answers the letter after its "&", in either case; hidden keys answer nothing.
TEST(BenchKeyboard, EveryVisibleKeyAnswersItsAccelerator) {
    for (int model : {kModelFull, kModelLite}) {
        for (int code = 0; code < keys::kKeyCount; ++code) {
            if (!KeyVisible(model, code)) continue;
            SCOPED_TRACE(testing::Message() << "model " << model << " code " << code);
            const std::string_view legend = KeyDefinition(model, code).mainLegend;
            const auto at = legend.find('&');
            ASSERT_NE(at, std::string_view::npos);
            ASSERT_LT(at + 1, legend.size());
            const char letter = legend[at + 1];
            EXPECT_EQ(BenchKeyForCharacter(model, letter), code);
            if (letter >= 'a' && letter <= 'z') {
                EXPECT_EQ(BenchKeyForCharacter(model, static_cast<char>(letter - 'a' + 'A')), code);
            }
            if (letter >= 'A' && letter <= 'Z') {
                EXPECT_EQ(BenchKeyForCharacter(model, static_cast<char>(letter - 'A' + 'a')), code);
            }
        }
    }
}

TEST(BenchKeyboard, LettersFollowTheModelsLayout) {
    struct Case {
        int model;
        char typed;
        int code;
    };
    for (const Case& c :
         {Case{kModelFull, 'T', 27}, Case{kModelLite, 't', 32}, Case{kModelFull, 'k', 24},
          Case{kModelLite, 'K', 29}, Case{kModelFull, ';', 17}, Case{kModelFull, '\\', 40},
          Case{kModelFull, 'u', 41}, Case{kModelLite, '%', 42}, Case{kModelFull, '%', 37},
          // Adj, Opp, Hyp and Angle are not on the Lite layout.
          Case{kModelFull, 'n', 33}, Case{kModelLite, 'n', -1}, Case{kModelLite, 'P', -1},
          Case{kModelFull, 'b', -1}, Case{kModelFull, '&', -1}, Case{2, '1', -1}, Case{-1, 'X', -1}}) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " char " << c.typed);
        EXPECT_EQ(BenchKeyForCharacter(c.model, c.typed), c.code);
    }
}

}  // namespace
}  // namespace torvane
