// The expanded tape fed by a running engine: what reaches it besides the key rows, and a long tape kept
// whole.
#include "journal/expanded_tape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "journal/tape_text.h"
#include "settings/memory_settings_store.h"

namespace torvane {
namespace {

class TapeOfEngine : public ::testing::Test {
  protected:
    void SetUp() override {
        tape.SetChangedHandler([this](std::size_t first) { changes.push_back(first); });
        engine.StartUp();
        changes.clear();
    }
    void Press(std::initializer_list<int> codes) {
        for (int code : codes) engine.PressKey(code);
    }

    MemorySettingsStore store;
    ExpandedTape tape;
    Engine engine{store, nullptr, &tape};
    std::vector<std::size_t> changes;
};

TEST_F(TapeOfEngine, ChangesNameTheFirstRowTouched) {
    Press({2, keys::kKeyPlus});
    Press({keys::kKeyMinus});  // replaces the operator of row 0
    Press({3, keys::kKeyEquals});
    EXPECT_EQ(changes, (std::vector<std::size_t>{0, 0, 1, 2}));
    ASSERT_EQ(tape.Rows().size(), 3U);
    EXPECT_EQ(tape.Rows()[0], (TapeRow{"2.", "", "-", ""}));
    EXPECT_EQ(tape.Rows()[2], (TapeRow{"-1.", "", "", ""}));

    tape.Clear();
    EXPECT_TRUE(tape.Rows().empty());
    EXPECT_EQ(changes.back(), 0U);
}

TEST_F(TapeOfEngine, ResetCommandAddsOneEmptyRowAndTheTapeGoesOn) {
    Press({5, keys::kKeyPlus});
    engine.HardwareReset();
    tape.AddSeparatorRow();
    Press({keys::kKeyOnC, 7, keys::kKeyEquals});
    EXPECT_EQ(tape.Rows(), (TapeRows{{"5.", "", "+", ""}, {}, {"7.", "", "=", ""}, {"7.", "", "", ""}}));
}

TEST_F(TapeOfEngine, PasteWritesNoRowsAndTheNextKeysDo) {
    engine.Paste("-2.5");
    EXPECT_TRUE(tape.Rows().empty());
    Press({keys::kKeyTimes, 2, keys::kKeyEquals});
    EXPECT_EQ(tape.Rows(), (TapeRows{{"-2.5", "", "\xD7", ""}, {"2.", "", "=", ""}, {"-5.", "", "", ""}}));
}

TEST_F(TapeOfEngine, ModelCommandReadsTheTapeFormat) {
    store.Put("Settings", "TapeDecimalPlaces", "2");
    store.Put("Settings", "TapeTrailingZero", "True");
    engine.SelectCalculatorModel("6145");
    EXPECT_EQ(tape.Format().decimalPlaces, 2);
    EXPECT_TRUE(tape.Format().trailingZeros);
    // A value the store cannot give takes the default.
    store.Put("Settings", "TapeDecimalPlaces", "9");
    engine.SelectCalculatorModel("6141");
    EXPECT_EQ(tape.Format().decimalPlaces, 5);
}

TEST_F(TapeOfEngine, TenThousandRowsSavedAndCopiedWhole) {
    for (int i = 0; i < 10000; ++i) Press({1 + i % 9, keys::kKeyPlus});
    ASSERT_EQ(tape.Rows().size(), 10000U);
    for (std::size_t i = 0; i < tape.Rows().size(); ++i) {
        ASSERT_EQ(tape.Rows()[i].value, std::to_string(1 + i % 9) + ".") << i;
    }
    const std::string file = TapeFileText(tape.Rows(), "", "\r\n");
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 10001);
    const std::string end = "\r\n1.\t\t+\t\t\r\n\t\t\t\t\r\n";  // the last key's row, then the empty row
    EXPECT_EQ(file.substr(file.size() - end.size()), end);
    const std::string copied = TapeCopyText(tape.Rows(), 0, 0, tape.Rows().size(), 3);
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\r'), 10000);
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\t'), 30003);
}

}  // namespace
}  // namespace torvane
