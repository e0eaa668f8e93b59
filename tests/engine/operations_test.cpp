// Operations and evaluation: the operation stack in ORDER and CHAIN mode, constants of repeated =, percent,
// one-operand functions, unit finishing and the build-information sequence.
#include "engine/operations.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/routine_keypad.h"
#include "engine/tape_ring.h"
#include "version/version.h"

namespace torvane::testing {
namespace {

struct EvaluationCase {
    const char* keys;
    const char* order;  // result in ORDER mode (the default)
    const char* chain;  // result in CHAIN mode
};

class Evaluation : public ::testing::TestWithParam<EvaluationCase> {};

TEST_P(Evaluation, GivesResultInBothModes) {
    const EvaluationCase& t = GetParam();
    for (const bool chain : {false, true}) {
        SCOPED_TRACE(chain ? "CHAIN" : "ORDER");
        RoutineKeypad pad;
        pad.c.gbIsOrderChain = chain;
        pad.Keys(t.keys);
        EXPECT_EQ(pad.c.lastError, 0);
        EXPECT_EQ(pad.Shown(), chain ? t.chain : t.order);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Evaluation,
    ::testing::Values(EvaluationCase{"2 + 3 x 4 =", "14", "20"},      //
                      EvaluationCase{"2 x 3 + 4 =", "10", "10"},      //
                      EvaluationCase{"10 - 4 - 3 =", "3", "3"},       //
                      EvaluationCase{"12 / 4 / 3 =", "1", "1"},       //
                      EvaluationCase{"2 + 3 x 4 + 1 =", "15", "21"},  //
                      EvaluationCase{"1 + 2 x 3 x 4 - 5 =", "20", "31"},
                      EvaluationCase{"5 + x 3 =", "15", "15"},  // the second operator replaces the first
                      EvaluationCase{"5 x =", "25", "25"},      // the left operand is the right one too
                      EvaluationCase{"7 + 2 = =", "11", "11"},  //
                      EvaluationCase{"7 + 2 = = =", "13", "13"},
                      EvaluationCase{"5 x 3 = 4 =", "20", "20"},  // the left operand applies to a new number
                      EvaluationCase{"10 - 4 = 20 =", "-10", "-10"},
                      EvaluationCase{"5 x 3 = x 2 =", "30", "30"}, EvaluationCase{"200 + 10 %", "220", "220"},
                      EvaluationCase{"200 - 10 %", "180", "180"}, EvaluationCase{"200 x 10 %", "20", "20"},
                      EvaluationCase{"200 / 10 %", "2000", "2000"}, EvaluationCase{"50 %", "0.5", "0.5"},
                      EvaluationCase{"5 + 9 sqrt =", "8", "8"},  // the function applies to the operand keyed
                      EvaluationCase{"2 + 3 sq =", "11", "11"}, EvaluationCase{"4 1/x", "0.25", "0.25"},
                      EvaluationCase{"2 + pi =", "5.14159265359", "5.14159265359"},
                      EvaluationCase{"3 chs x 2 =", "-6", "-6"}));

TEST(OperationsTest, OperatorLeavesLeftOperandOnTopWithItsCode) {
    RoutineKeypad pad;
    pad.Keys("5 +");
    EXPECT_EQ(pad.c.giStackTop, 0);
    EXPECT_EQ(pad.TopCodeValue(), 1);
    EXPECT_EQ(pad.c.gixLastOperation, 1);
    EXPECT_FALSE(pad.c.gbEntering);
    EXPECT_FALSE(pad.c.gbyKeyFlags & kKeyOperand);

    pad.Keys("3 x");  // ORDER: 5 + 3 waits below the multiplication
    EXPECT_EQ(pad.c.giStackTop, 1);
    EXPECT_EQ(pad.TopCodeValue(), 3);

    pad.Keys("2 =");
    EXPECT_EQ(pad.Shown(), "11");
    EXPECT_EQ(pad.c.giStackTop, 0);
    EXPECT_EQ(pad.TopCodeValue(), 5);
    EXPECT_TRUE(pad.c.gbyKeyFlags & kKeyOperand);
    // the constants are the operands of the last reduction
    EXPECT_EQ(test::Value(pad.c.reg(3)), "5");
    EXPECT_EQ(test::Value(pad.c.reg(4)), "6");
    EXPECT_EQ(pad.c.gixLastOperation, 1);
}

TEST(OperationsTest, PercentRecordsMarkedOperandAndSetsPercentState) {
    RoutineKeypad pad;
    pad.Keys("200 + 10 %");
    EXPECT_EQ(pad.TopCodeValue(), 4);
    EXPECT_EQ(pad.c.gixLastOperation, 1);
    EXPECT_TRUE(pad.c.gbPercentDone);
    EXPECT_FALSE(pad.c.gbPercentChain);
    EXPECT_EQ(test::Value(pad.c.reg(4)), "20");
    // 200, then 10 with the percent mark on +, then the percent total
    ASSERT_EQ(TapeEntryCount(pad.c), 3);
    EXPECT_EQ(pad.c.gaiTapeRingCode[1], 33);
    EXPECT_EQ(test::Value(pad.c.gaTapeRing[1]), "10");
    EXPECT_EQ(pad.c.gaiTapeRingCode[2], 4);
    EXPECT_EQ(test::Value(pad.c.gaTapeRing[2]), "220");

    RoutineKeypad single;
    single.Keys("50 %");
    EXPECT_TRUE(single.c.gbPercentChain);
    EXPECT_EQ(single.c.gaiTapeRingCode[0], 7);
    EXPECT_EQ(test::Value(single.c.gaTapeRing[0]), "50");
    // the next key begins a number, with the percent state gone
    single.Keys("3");
    EXPECT_FALSE(single.c.gbPercentDone);
}

TEST(OperationsTest, PercentOfLengthIsDimensionError) {
    RoutineKeypad pad;
    pad.Keys("5 in %");
    EXPECT_EQ(pad.c.lastError, kErrPercentDim);
    EXPECT_EQ(pad.c.giStackTop, -1);
    EXPECT_FALSE(pad.c.gbEntering);
}

TEST(OperationsTest, FunctionRightAfterOperatorIsTheRightOperand) {
    RoutineKeypad pad;
    pad.Keys("16 x sqrt");
    EXPECT_EQ(pad.c.giStackTop, 1);
    EXPECT_EQ(pad.TopCodeValue(), 31);  // an operand, no longer the pending operator
    EXPECT_EQ(pad.Shown(), "4");
    EXPECT_EQ(pad.c.gaiTapeRingCode[1], 3);  // recorded as the right operand of x
    EXPECT_EQ(test::Value(pad.c.gaTapeRing[1]), "4");
    pad.Keys("sqrt");  // again: on the operand, in its slot
    EXPECT_EQ(pad.c.giStackTop, 1);
    EXPECT_EQ(pad.Shown(), "2");
    pad.Keys("=");
    EXPECT_EQ(pad.Shown(), "32");
}

TEST(OperationsTest, FunctionAfterOperatorOnAFullStackIsTheStackError) {
    RoutineKeypad pad;
    pad.Keys("5 x");
    pad.c.giStackTop = 15;
    pad.c.reg(SlotRegister(15)) = pad.c.reg(SlotRegister(0));
    pad.Keys("sqrt");
    EXPECT_EQ(pad.c.lastError, kErrStack);
    EXPECT_EQ(pad.c.giStackTop, -1);
    EXPECT_EQ(pad.c.gixLastOperation, 31);
    // the next digit starts a new calculation
    pad.Keys("4 + 1 =");
    EXPECT_EQ(pad.Shown(), "5");
}

TEST(OperationsTest, FunctionOnEntryReplacesItsTapeEntry) {
    RoutineKeypad pad;
    pad.Keys("5 + 9 sqrt");
    EXPECT_EQ(pad.c.giStackTop, 1);
    EXPECT_EQ(pad.TopCodeValue(), 31);
    EXPECT_TRUE(pad.c.gbyKeyFlags & kKeyOperand);
    ASSERT_EQ(TapeEntryCount(pad.c), 2);
    EXPECT_EQ(test::Value(pad.c.gaTapeRing[1]), "3");
    EXPECT_EQ(pad.c.gaiTapeRingCode[1], 1);
}

TEST(OperationsTest, OperatorAfterOperatorRecordsOperandWithPendingCode) {
    RoutineKeypad pad;
    pad.Keys("2 + 3 x +");
    EXPECT_EQ(pad.Shown(), "5");
    EXPECT_EQ(pad.TopCodeValue(), 1);
    ASSERT_EQ(TapeEntryCount(pad.c), 3);
    EXPECT_EQ(pad.c.gaiTapeRingCode[2], 1);
    EXPECT_EQ(test::Value(pad.c.gaTapeRing[2]), "3");
}

TEST(OperationsTest, PiIsPlacedAsFinishedValueAndBreaksRepeat) {
    RoutineKeypad pad;
    pad.Keys("pi");
    EXPECT_EQ(pad.Shown(), "3.14159265359");
    EXPECT_EQ(pad.c.gsLabel, "PI   ");
    EXPECT_EQ(pad.c.gixLastKey, 254);
    EXPECT_EQ(pad.TopCodeValue(), 5);

    RoutineKeypad recall;  // Rcl + is pi as well
    recall.Keys("rcl +");
    EXPECT_TRUE(recall.c.gbPrefixRepeat);
    EXPECT_EQ(recall.Shown(), "3.14159265359");
}

TEST(OperationsTest, OperatorInPreferenceModeShowsPreferenceInsteadOfOperating) {
    RoutineKeypad pad;
    pad.c.gbPreferenceMode = true;
    pad.c.gixPreferenceIndex = 0;
    pad.Keys("x");
    EXPECT_TRUE(pad.c.gbPreferenceMode);
    EXPECT_EQ(pad.c.gsLabel, "FRAC ");
    EXPECT_EQ(pad.Shown(), "0.015625");  // 1/64 inch, the default accuracy
    EXPECT_EQ(pad.c.gixLastOperation, 31);
}

TEST(OperationsTest, EqualsWithRecallEntersTapeReview) {
    RoutineKeypad pad;
    pad.Keys("2 + 3 = rcl =");
    EXPECT_TRUE(pad.c.gbTapeReview);
    EXPECT_EQ(pad.c.gsLabel, "TTL= ");
    EXPECT_EQ(pad.Shown(), "5");
    pad.Keys("-");  // in review an operator steps through the ring
    EXPECT_EQ(pad.c.gsLabel, "02+  ");
    EXPECT_EQ(pad.Shown(), "3");
    pad.Keys("+");
    EXPECT_EQ(pad.c.gsLabel, "TTL= ");
}

TEST(OperationsTest, UnitResultIsShownInDisplayUnit) {
    RoutineKeypad mixed;
    mixed.Keys("3 in x 2 ft =");
    const int top = SlotRegister(mixed.c.giStackTop);
    EXPECT_EQ(UnitCode(mixed.c, top), kUnitFeet + 2);  // square feet, held in square inches
    EXPECT_EQ(test::Value(mixed.c.reg(top)), "72");
    EXPECT_EQ(mixed.c.gaTapeRing[2].flags & kUnitMask, kUnitFeet + 2);  // the total as shown

    RoutineKeypad same;
    same.Keys("3 in x 4 in =");
    const std::uint8_t unit = UnitCode(same.c, SlotRegister(same.c.giStackTop));
    EXPECT_TRUE(IsInchFamilyCode(unit));
    EXPECT_EQ(UnitDimension(unit), 2);
}

struct DisplayUnitCase {
    const char* name;
    std::uint8_t unit;
    std::uint8_t preferred;  // for the value's dimension
    bool sameUnits;
    std::uint8_t expectedUnit;
    const char* expectedValue;
};

class DisplayUnit : public ::testing::TestWithParam<DisplayUnitCase> {};

TEST_P(DisplayUnit, ConvertsToPreferredOrDefaultUnit) {
    const DisplayUnitCase& t = GetParam();
    RoutineKeypad pad;
    pad.c.reg(eRegX) = test::Num("144", t.unit);
    pad.c.gaixPreferredDisplayUnit[static_cast<std::size_t>(UnitDimension(t.unit) & 3)] = t.preferred;
    if (t.sameUnits) pad.c.gbyKeyFlags |= kKeySameUnits;
    ShowInDisplayUnit(pad.c);
    EXPECT_EQ(UnitCode(pad.c, eRegX), t.expectedUnit);
    EXPECT_EQ(test::Value(pad.c.reg(eRegX)), t.expectedValue);
}

INSTANTIATE_TEST_SUITE_P(
    Units, DisplayUnit,
    ::testing::Values(
        DisplayUnitCase{"AreaToFeet", kUnitInch + 2, 0, false, kUnitFeet + 2, "144"},
        DisplayUnitCase{"AreaSameUnitsKept", kUnitInch + 2, 0, true, kUnitInch + 2, "144"},
        DisplayUnitCase{"AreaToMetre", kUnitInch + 2, kUnitMetre, true, kUnitMetre + 2, "0.09290304"},
        DisplayUnitCase{"LengthToFeetInch", kUnitInch + 1, 0, false, kUnitFractionFeet + 1, "144"},
        DisplayUnitCase{"VolumeToFeet", kUnitDecimalInch + 3, 0, false, kUnitFeet + 3, "144"},
        DisplayUnitCase{"WeightUntouched", kUnitPound, 0, false, kUnitPound, "144"},
        DisplayUnitCase{"PlainUntouched", kUnitNone, 0, false, kUnitNone, "144"}),
    [](const ::testing::TestParamInfo<DisplayUnitCase>& info) { return std::string(info.param.name); });

// After a full reset "=" arms the sequence; the same operator pressed again shows the build information.
class BuildInformation : public ::testing::Test {
  protected:
    void SetUp() override {
        pad.c.gsCalcModel = "6141";
        pad.c.gbBuildInfoArmed = true;
    }
    RoutineKeypad pad;
};

TEST_F(BuildInformation, RepeatedMinusCyclesSegmentsModelAndVersion) {
    pad.Keys("-");
    EXPECT_FALSE(pad.c.gaiAnnunciator[19]);  // the first is an ordinary operator
    EXPECT_EQ(pad.c.gixLastOperation, 0);

    const ProgramVersion& program = Version();
    const long version = program.major * 10000L + program.minor * 100L + program.revision;
    const std::string negativeVersion = test::Value(test::Num("-" + std::to_string(version) + "e-4"));

    pad.Keys("-");
    EXPECT_TRUE(pad.c.gaiAnnunciator[19]);
    EXPECT_EQ(pad.Shown(), negativeVersion);
    EXPECT_EQ(pad.c.giStackTop, 0);
    EXPECT_EQ(pad.c.giDisplayDecimals, program.revision != 0 ? 4 : 2);

    pad.Keys("-");
    EXPECT_EQ(pad.c.gtMessage.text, "6141");
    EXPECT_EQ(pad.c.gsLabel, "1_01 ");
    EXPECT_FALSE(pad.c.gaiAnnunciator[12]);

    pad.Keys("-");
    EXPECT_EQ(pad.c.gsLabel, "BLD  ");
    EXPECT_EQ(pad.c.giKeyRepeatCount, 0u);
    EXPECT_EQ(pad.Shown(), negativeVersion);

    pad.Keys("-");
    EXPECT_TRUE(pad.c.gaiAnnunciator[19]);
}

TEST_F(BuildInformation, PlusAndDivideShowWordsAndStillOperate) {
    pad.Keys("+ +");
    EXPECT_EQ(pad.c.gtMessage.text, "6141 1.2");
    EXPECT_EQ(pad.c.gsLabel, "1_01 ");
    EXPECT_EQ(pad.c.gixLastOperation, 1);

    RoutineKeypad divide;
    divide.c.gbBuildInfoArmed = true;
    divide.Keys("7 / /");
    EXPECT_EQ(divide.c.gtMessage.text, "C0nt  5");
    EXPECT_EQ(divide.c.giStackTop, -1);  // the stack was cleared first
    EXPECT_EQ(divide.c.gixLastOperation, 2);
}

TEST_F(BuildInformation, MetricJumperLightsIndicatorWithModel) {
    pad.c.gaiJumpers[1] = true;
    pad.Keys("rcl x");
    EXPECT_EQ(pad.c.gtMessage.text, "6141");
    EXPECT_TRUE(pad.c.gaiAnnunciator[12]);
}

}  // namespace
}  // namespace torvane::testing
