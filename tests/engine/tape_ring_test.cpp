// The tape ring: recording, wrapping after 32 entries, and the review with its labels.
#include "engine/tape_ring.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/routine_keypad.h"

namespace torvane::testing {
namespace {

class TapeRingTest : public ::testing::Test {
  protected:
    // Records the number n with the code, through register 5.
    void Record(int n, int code) {
        c.reg(5) = test::Num(std::to_string(n));
        RecordTapeEntry(c, 5, code);
    }
    std::string ShownValue() const { return test::Value(c.reg(eRegX)); }

    RoutineKeypad pad;
    KeypadCalc& c = pad.c;
};

TEST_F(TapeRingTest, ClearEmptiesEverySlotAndKeepsRegisterZero) {
    Record(1, 5);
    c.gbTapeReview = true;
    c.reg(eRegX) = test::Num("42");
    ClearTapeRing(c);
    EXPECT_EQ(TapeEntryCount(c), 0);
    EXPECT_EQ(c.giTapeWrite, 0);
    EXPECT_EQ(c.giTapeTotal, 0);
    EXPECT_EQ(c.giTapeCounter, 0);
    EXPECT_FALSE(c.gbTapeReview);
    for (int slot = 0; slot < kTapeSlots; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(c.gaiTapeRingCode[static_cast<std::size_t>(slot)], 31);
        EXPECT_EQ(c.gaiTapeRingNumber[static_cast<std::size_t>(slot)], 255);
        EXPECT_EQ(test::Value(c.gaTapeRing[static_cast<std::size_t>(slot)]), "0");
    }
    EXPECT_EQ(ShownValue(), "42");
    EXPECT_EQ(c.giSaveDepth, 0);
}

TEST_F(TapeRingTest, RecordFillsNextSlotAndHandsOutTheDroppedValue) {
    Record(7, 1);
    Record(9, 5);
    EXPECT_EQ(TapeEntryCount(c), 2);
    EXPECT_EQ(c.giTapeWrite, 2);
    EXPECT_EQ(c.giTapeTotal, 1);
    EXPECT_EQ(c.gaiTapeRingNumber[1], 2);
    EXPECT_EQ(test::Value(c.gaTapeRing[1]), "9");
    EXPECT_EQ(test::Value(c.reg(eRegY)), "0");  // the empty slot it replaced

    c.gbTapeSuppress = true;
    Record(11, 1);
    EXPECT_EQ(TapeEntryCount(c), 2);
}

TEST_F(TapeRingTest, ThirtyThirdRecordOverwritesOldest) {
    for (int n = 1; n <= 33; ++n) Record(n, 1);
    EXPECT_EQ(TapeEntryCount(c), 32);
    EXPECT_EQ(c.giTapeWrite, 1);
    EXPECT_EQ(test::Value(c.reg(eRegY)), "1");  // record 1 dropped out

    EnterTapeReview(c);
    EXPECT_EQ(ShownValue(), "33");
    EXPECT_EQ(c.gsLabel, "33+  ");
    StepTapeReview(c, 1);  // forward from the newest wraps to the oldest
    EXPECT_EQ(ShownValue(), "2");
    EXPECT_EQ(c.gsLabel, "02+  ");
    StepTapeReview(c, 0);  // and back again
    EXPECT_EQ(ShownValue(), "33");
}

TEST_F(TapeRingTest, EntryNumbersAreShownModuloHundred) {
    for (int n = 1; n <= 105; ++n) Record(n, 3);
    EnterTapeReview(c);
    EXPECT_EQ(c.gsLabel, "05X  ");

    c.giTapeCounter = 32767;  // the 16-bit counter at its limit keeps counting in the shown digits
    Record(7, 3);
    EXPECT_EQ(TapeEntryCount(c), 32);
    ShowNewestTapeEntry(c);
    EXPECT_EQ(c.gsLabel, "68X  ");
}

TEST_F(TapeRingTest, ReviewOfPartialRingWrapsBothWays) {
    Record(10, 31);
    Record(20, 1);
    Record(30, 5);
    EnterTapeReview(c);
    EXPECT_EQ(ShownValue(), "30");
    StepTapeReview(c, 1);
    EXPECT_EQ(ShownValue(), "10");
    StepTapeReview(c, 0);
    StepTapeReview(c, 0);
    EXPECT_EQ(ShownValue(), "20");
    StepTapeReview(c, 2);  // any code other than plus steps back
    EXPECT_EQ(ShownValue(), "10");
}

TEST_F(TapeRingTest, EmptyRingShowsNone) {
    EnterTapeReview(c);
    EXPECT_TRUE(c.gbTapeReview);
    EXPECT_EQ(c.gtMessage.text, "  nonE  ");
    EXPECT_EQ(c.gixLastKey, 254);
    EXPECT_EQ(c.giStackTop, -1);
}

TEST_F(TapeRingTest, OnlyLastTotalIsTotalOlderOnesAreSubtotals) {
    Record(5, 5);
    Record(2, 31);
    Record(9, 4);
    ShowNewestTapeEntry(c);
    EXPECT_EQ(c.gsLabel, "TTL% ");
    StepTapeReview(c, 0);
    StepTapeReview(c, 0);
    EXPECT_EQ(c.gsLabel, "SUB= ");
}

TEST_F(TapeRingTest, LabelShowsNumberAndOperation) {
    struct {
        int code;
        const char* label;
    } cases[] = {{0, "01-  "},  {1, "01+  "},  {2, "01/  "},  {3, "01X  "},  {7, "01%  "},
                 {12, "01v  "}, {13, "01^  "}, {31, "01   "}, {33, "01+% "}, {35, "01X% "},
                 {44, "01v% "}, {5, "TTL= "},  {4, "TTL% "}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.code);
        ClearTapeRing(c);
        Record(3, t.code);
        ShowNewestTapeEntry(c);
        EXPECT_EQ(c.gsLabel, t.label);
    }
}

TEST_F(TapeRingTest, ReviewedValueBecomesFinishedOperand) {
    pad.Keys("4 + 6 = 5 + rcl =");  // review starts at the 5 keyed last
    EXPECT_TRUE(c.gbTapeReview);
    EXPECT_EQ(pad.Shown(), "5");
    EXPECT_EQ(c.giStackTop, 1);
    EXPECT_EQ(pad.TopCodeValue(), 5);
    EXPECT_FALSE(c.gbyKeyFlags & kKeyOperand);
    c.gbTapeReview = false;  // left by the next key, which the review consumes
    pad.Keys("=");
    EXPECT_EQ(pad.Shown(), "10");
}

TEST_F(TapeRingTest, CalculationRecordsOperandsAndTotalAndNewCalculationStartsOver) {
    pad.Keys("2 + 3 =");
    ASSERT_EQ(TapeEntryCount(c), 3);
    EXPECT_EQ(c.gaiTapeRingCode[0], 31);
    EXPECT_EQ(c.gaiTapeRingCode[1], 1);
    EXPECT_EQ(c.gaiTapeRingCode[2], 5);
    EXPECT_EQ(c.giTapeTotal, 2);

    pad.Keys("x 4 =");  // the result goes on: the ring keeps growing
    EXPECT_EQ(TapeEntryCount(c), 5);

    ClearStack(c);  // as On/C after a result leaves it
    pad.Keys("7 +");
    EXPECT_EQ(TapeEntryCount(c), 1);
    EXPECT_EQ(test::Value(c.gaTapeRing[0]), "7");
}

TEST_F(TapeRingTest, FunctionOnResultLeavesOldestEntryOfFullRing) {
    pad.Keys("6 =");
    for (int n = 1; n <= 40; ++n) Record(n, 1);
    ASSERT_EQ(TapeEntryCount(c), 32);
    const int oldest = c.giTapeWrite;
    const std::string before = test::Value(c.gaTapeRing[static_cast<std::size_t>(oldest)]);
    pad.Keys("sq");
    EXPECT_EQ(pad.Shown(), "36");
    EXPECT_EQ(TapeEntryCount(c), 32);
    EXPECT_EQ(test::Value(c.gaTapeRing[static_cast<std::size_t>(oldest)]), before);
}

}  // namespace
}  // namespace torvane::testing
