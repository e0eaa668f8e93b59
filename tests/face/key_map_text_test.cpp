#include "face/key_map_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvane {
namespace {

using namespace keys;

KeyMap With(std::vector<std::pair<int, char>> changes) {
    KeyMap map = DefaultKeyMap();
    for (auto [code, c] : changes) map[static_cast<std::size_t>(code)] = c;
    return map;
}

TEST(KeyMapProblem, RefusesWhatOneKeystrokeCannotMean) {
    struct Case {
        const char* name;
        KeyMap map;
        std::vector<std::string> problemHolds;  // empty: the map is accepted
    };
    const Case cases[] = {
        {"DefaultMap", DefaultKeyMap(), {}},
        {"MovedToAFreeCharacter", With({{kKey5, 'q'}}), {}},
        {"TwoEmptyFields", With({{kKey5, '\0'}, {kKey7, '\0'}}), {}},
        {"DigitOnTwoKeys", With({{kKey7, '5'}}), {"\"5\"", "two keys", " 5 ", " 7:"}},
        {"UpperCaseMeetsLowerCase", With({{kKey0, 'V'}}), {"\"v\"", "0", "Conv"}},
        {"SpaceOnTwoKeys", With({{kKeyPlus, ' '}}), {"the space", "+", "M+"}},
        {"IgnoredLetter", With({{kKey1, 'k'}}), {"\"k\"", "ignores"}},
        {"ControlCharacter", With({{kKey1, '\t'}}), {"cannot type"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problem = KeyMapProblem(c.map);
        if (c.problemHolds.empty()) {
            EXPECT_FALSE(problem.has_value()) << *problem;
            continue;
        }
        ASSERT_TRUE(problem.has_value());
        for (const std::string& part : c.problemHolds)
            EXPECT_NE(problem->find(part), std::string::npos) << *problem;
    }
}

TEST(KeyMapText, RoundTripsAndFoldsLetters) {
    const KeyMap moved = With({{kKey5, 'q'}, {kKeyPlus, '\0'}});
    const std::string text = KeyMapText(moved);
    EXPECT_EQ(text.substr(0, 12), "48,49,50,51,");
    EXPECT_EQ(ParseKeyMapText(text), moved);
    EXPECT_EQ(ParseKeyMapText(KeyMapText(DefaultKeyMap())), DefaultKeyMap());

    KeyMap upper = DefaultKeyMap();
    upper[kKey5] = 'Q';
    EXPECT_EQ(ParseKeyMapText(KeyMapText(upper)), With({{kKey5, 'q'}}));
}

TEST(KeyMapText, DamagedTextIsRefusedWithItsReason) {
    const std::string good = KeyMapText(DefaultKeyMap());
    struct Case {
        const char* name;
        std::string text;
        const char* reasonHolds;
    };
    const Case cases[] = {
        {"Empty", "", "where a character code belongs"},
        {"TooFew", "48,49", "holds 2 keys"},
        {"TooMany", good + ",50", "more than 43"},
        {"NotANumber", "x" + good.substr(2), "\"x\""},
        {"BeyondAByte", "300" + good.substr(2), "\"300\""},
        {"TrailingComma", good + ",", "\"\""},
        {"DuplicateCharacter", "49" + good.substr(2), "two keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_FALSE(ParseKeyMapText(c.text, &problem).has_value());
        EXPECT_NE(problem.find(c.reasonHolds), std::string::npos) << problem;
    }
}

}  // namespace
}  // namespace torvane
