#include "face/bench_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/key_table.h"

namespace torvane {
namespace {

using namespace keys;
using Kind = BenchAction::Kind;

TEST(BenchKeyboard, CharactersFindKeysThenCommands) {
    struct Case {
        const char* name;
        int model;
        char typed;
        Kind kind;
        int value;
    };
    const Case cases[] = {
        {"Digit", kModelFull, '5', Kind::Key, kKey5},
        {"LowerCaseLetterFolded", kModelFull, 'c', Kind::Key, kKeyOnC},
        {"LetterInsideLegend", kModelFull, 'X', Kind::Key, kKeyConv},
        {"LetterOfLongLegend", kModelFull, 's', Kind::Key, kKeyCutSpeed},
        {"LiteLayoutMovesTheLegend", kModelLite, 's', Kind::Key, 28},
        {"LiteHidesKeyOfFullLayout", kModelLite, 'y', Kind::Key, 31},
        {"RecordFieldsCommand", kModelFull, '_', Kind::Auxiliary, kAuxRecordFields},
        {"LiftCommand", kModelFull, '<', Kind::Auxiliary, kAuxLiftAllKeys},
        {"HoldCommand", kModelFull, '>', Kind::Auxiliary, kAuxHoldNextKey},
        {"ResetCommand", kModelFull, '^', Kind::Auxiliary, kAuxHardwareReset},
        {"Space", kModelFull, ' ', Kind::None, 0},
        {"ControlCharacter", kModelFull, '\t', Kind::None, 0},
        {"NothingHoldsIt", kModelFull, '!', Kind::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BenchKeyboard keyboard;
        const BenchAction action = keyboard.Type(c.typed, c.model);
        EXPECT_EQ(action.kind, c.kind);
        EXPECT_EQ(action.value, c.value);
        EXPECT_EQ(action.record, "");
    }
}

// Types a text and returns every action it gave.
std::vector<BenchAction> TypeAll(BenchKeyboard& keyboard, std::string_view text) {
    std::vector<BenchAction> actions;
    for (char c : text) actions.push_back(keyboard.Type(c, kModelFull));
    return actions;
}

TEST(BenchKeyboard, JumperEntryTakesTwoHexDigitsAndRecordsThem) {
    BenchKeyboard keyboard;
    auto actions = TypeAll(keyboard, "&0 5");
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0].record, "&");
    EXPECT_EQ(actions[1].kind, Kind::None);
    EXPECT_EQ(actions[1].record, "0");
    EXPECT_EQ(actions[2].record, "");  // the space is ignored, inside an entry too
    EXPECT_EQ(actions[3].kind, Kind::Jumpers);
    EXPECT_EQ(actions[3].value, 0x05);
    EXPECT_EQ(actions[3].record, "5");
    EXPECT_FALSE(keyboard.InJumperEntry());

    // Letters fold to upper case: "&c1" is 0xC1.
    actions = TypeAll(keyboard, "&c1");
    EXPECT_EQ(actions.back().kind, Kind::Jumpers);
    EXPECT_EQ(actions.back().value, 0xC1);

    // A character that is no hexadecimal digit drops the entry; the next character is a key again.
    actions = TypeAll(keyboard, "&G5");
    EXPECT_EQ(actions[1].kind, Kind::None);
    EXPECT_EQ(actions[2].kind, Kind::Key);
    EXPECT_EQ(actions[2].value, kKey5);
}

TEST(BenchText, DisplayFieldsRecordKeepsCharactersFromTheSpaceUp) {
    EXPECT_EQ(DisplayFieldsRecord({"M+   ", "  12.5\x01", "", "\xB0 FEET\n"}), "|M+   |  12.5||\xB0 FEET\n");
}

TEST(BenchText, CommandCaptions) {
    EXPECT_EQ(AuxiliaryCaption(0), "");
    EXPECT_EQ(AuxiliaryCaption(kAuxRecord), "Record Off");
    EXPECT_EQ(AuxiliaryCaption(kAuxRecord, true), "Record On");
    EXPECT_EQ(AuxiliaryCaption(kAuxHardwareReset), "&^ Hardware Reset");
    EXPECT_EQ(AuxiliaryCaption(kAuxiliaryCount), "");
}

class BenchViews : public testing::EngineTest {};

// Whether a register's readable text ("000000000002. ", "5.00000000000 ") shows the value v.
bool Shows(const std::string& text, double v) {
    return !text.empty() && std::stod(text) == v;
}

TEST_F(BenchViews, SolutionTextShowsEntryAndDisplayRegisters) {
    Press({kKey1, kKey2, kKeyPoint, kKey5});
    const std::string text = SolutionText(State());
    // The entry register keeps its digits to the right and counts its decimals; the display register is
    // shown as it is.
    const Register& x = State().reg(eRegX);
    EXPECT_EQ(text, "2_000000000125_0_  _  _  \n" + std::to_string(x.decimal) + "_" + x.digits());
}

TEST_F(BenchViews, StackRowsShowSlotsOperationsAndTop) {
    Press({kKey2, kKeyPlus, kKey3, kKeyTimes});
    const std::vector<StackRow> rows = StackRows(State());
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0].operation, "+");
    EXPECT_TRUE(Shows(rows[0].text, 2.0)) << rows[0].text;
    EXPECT_EQ(rows[0].top, "");
    EXPECT_EQ(rows[1].operation, "X");
    EXPECT_TRUE(Shows(rows[1].text, 3.0)) << rows[1].text;
    EXPECT_EQ(rows[1].top, "->");
    EXPECT_EQ(rows[1].unit, "0");
    EXPECT_EQ(rows[1].dimension, "0");
    EXPECT_EQ(rows[2].top, "");
}

TEST(BenchText, StackOperationTexts) {
    const std::vector<std::pair<int, std::string>> cases{{0, "-"}, {1, "+"}, {2, "\xF7"}, {3, "X"},
                                                         {5, "="}, {4, "4"}, {31, "1F"}};
    for (const auto& [code, text] : cases) EXPECT_EQ(StackOperationText(code), text) << code;
}

TEST_F(BenchViews, RingRowsShowRecordsAndTheNextSlot) {
    Press({kKey2, kKeyPlus, kKey3, kKeyEquals});
    const std::vector<RingRow> rows = RingRows(State());
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows[0].number, "1");
    EXPECT_TRUE(Shows(rows[0].text, 2.0)) << rows[0].text;
    EXPECT_EQ(rows[2].number, "3");
    EXPECT_EQ(rows[2].code, "5");  // the total
    EXPECT_TRUE(Shows(rows[2].text, 5.0)) << rows[2].text;
    EXPECT_EQ(rows[3].next, "->");
    EXPECT_EQ(rows[3].number, "");
    EXPECT_EQ(rows[0].next, "");
}

}  // namespace
}  // namespace torvane
