// Number entry: digits, point, fraction bar, backspace and sign into register 2 and the entry buffer.
#include "engine/entry.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/operations.h"
#include "engine/routine_keypad.h"

namespace torvane::testing {
namespace {

struct EntryCase {
    const char* keys;
    const char* shown;  // register 2 read with its decimal count
    int state;
    const char* inches;
    const char* numerator;
    const char* denominator;
    bool point;
};

// A test name from the keys: "5.30.1 bs" gives "5p30p1_bs", "1 | 2" gives "1_bar_2".
std::string TestName(std::string_view keys) {
    std::string name;
    for (char ch : keys) {
        if (ch == ' ') {
            name += '_';
        } else if (ch == '.') {
            name += 'p';
        } else if (ch == '|') {
            name += "bar";
        } else {
            name += ch;
        }
    }
    return name;
}

class EntryFields : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryFields, FillRegisterAndBuffer) {
    const EntryCase& t = GetParam();
    RoutineKeypad pad;
    pad.Keys(t.keys);
    ASSERT_TRUE(pad.c.gbEntering);
    EXPECT_EQ(pad.EntryText(), t.shown);
    const EntryBuffer& e = pad.c.gtEntry;
    EXPECT_EQ(e.giEntryState, t.state);
    EXPECT_EQ(e.gsEntryInches, t.inches);
    EXPECT_EQ(e.gsEntryNumerator, t.numerator);
    EXPECT_EQ(e.gsEntryDenominator, t.denominator);
    EXPECT_EQ(e.gbEntryPoint, t.point);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EntryFields,
    ::testing::Values(
        EntryCase{"123456789", "12345678", 0, "  ", "  ", "  ", false},
        EntryCase{"0.12345678", "0.1234567", 0, "  ", "  ", "  ", true},
        EntryCase{"12.", "12.", 0, "  ", "  ", "  ", true},
        EntryCase{"0.05", "0.05", 0, "  ", "  ", "  ", true},
        // the point after seven digits: further decimals go to the two-character field, zeros kept
        EntryCase{"1234567.052", "1234567.", 1, "05", "  ", "  ", true},
        // a second point: the decimals become minutes, the digits after it seconds
        EntryCase{"5.30.15", "5.", 2, "30", "15", "  ", true},
        EntryCase{"5.3.7", "5.", 2, "03", " 7", "  ", true},
        EntryCase{"5..", "5.", 2, "00", "  ", "  ", true},
        EntryCase{"5.30.157", "5.", 2, "30", "15", "  ", true},
        EntryCase{"5.30.15.", "5.", 2, "30", "15", "  ", true},
        // the fraction bar: the digits before it are the numerator
        EntryCase{"1 | 2", "0", 3, " 0", " 1", " 2", false},
        EntryCase{"13 | 4", "0", 3, " 0", "13", " 4", false},
        EntryCase{"3 in 1 | 2", "3", 3, " 0", " 1", " 2", false},
        EntryCase{"5 ft 3 in 1 | 2", "5", 3, " 3", " 1", " 2", false},
        // after feet, a bar in the inches field makes the inches the numerator
        EntryCase{"5 ft 3 | 4", "5", 3, " 0", " 3", " 4", false},
        EntryCase{"1 | 00 5", "0", 3, " 0", " 1", " 5", false},
        EntryCase{"1 | 123", "0", 3, " 0", " 1", "12", false},
        EntryCase{"1 . |", "1.", 0, "  ", "  ", "  ", true},
        // backspace removes the last keyed element
        EntryCase{"12. bs", "1", 0, "  ", "  ", "  ", false},
        EntryCase{"1.5 bs", "1.", 0, "  ", "  ", "  ", true},
        EntryCase{"125 bs", "12", 0, "  ", "  ", "  ", false},
        EntryCase{"1 | 12 bs", "0", 3, " 0", " 1", " 1", false},
        // an empty denominator: the bar and a numerator digit go in one press
        EntryCase{"1 | 2 bs bs", "0", 2, " 0", "  ", "  ", false},
        // the seconds, then the minutes back behind the point
        EntryCase{"5.30.1 bs", "5.", 2, "30", "  ", "  ", true},
        EntryCase{"5.30.1 bs bs", "5.30", 0, "00", "  ", "  ", true},
        EntryCase{"5 ft 36 bs", "5", 1, " 3", "  ", "  ", false},
        EntryCase{"5 ft 3 bs", "5", 0, "  ", "  ", "  ", false},
        EntryCase{"1234567.05 bs", "1234567.", 1, " 0", "  ", "  ", true},
        // an empty overflow field: back to digits, and the point goes with the last digit
        EntryCase{"1234567. bs", "123456", 0, "  ", "  ", "  ", false}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return TestName(info.param.keys); });

TEST(EntryTest, DegreesEntryMarksRegisterTwoAndRejectsLargeValues) {
    RoutineKeypad pad;
    pad.Keys("5.30.15");
    EXPECT_TRUE(pad.c.gtEntry.gbEntryDms);
    EXPECT_EQ(UnitCode(pad.c, eRegEntry), kUnitDegrees);

    struct {
        const char* keys;
        int error;
    } cases[] = {{"12000.1.", kErrEntry}, {"9999.1.", 0}, {"5.123.", kErrEntry}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.keys);
        RoutineKeypad p;
        p.Keys(t.keys);
        EXPECT_EQ(p.c.lastError, t.error);
        EXPECT_EQ(p.c.gbEntering, t.error == 0);
    }
}

TEST(EntryTest, DigitAfterMillimetresStartsNewNumberButAfterInchContinues) {
    RoutineKeypad mm;
    mm.Keys("5 mm 3");
    EXPECT_EQ(mm.EntryText(), "3");
    EXPECT_EQ(UnitCode(mm.c, eRegEntry), 0);

    RoutineKeypad inch;
    inch.Keys("5 in 3");
    EXPECT_EQ(inch.EntryText(), "5");
    EXPECT_EQ(inch.c.gtEntry.gsEntryNumerator, " 3");
    EXPECT_EQ(inch.c.gtEntry.giEntryState, 2);

    RoutineKeypad point;
    point.Keys("2.5 in 3");
    EXPECT_EQ(point.EntryText(), "3");
}

TEST(EntryTest, FeetInchFractionNormalisesToInches) {
    RoutineKeypad pad;
    pad.Keys("5 ft 3 in 1 | 2 =");
    EXPECT_EQ(pad.Shown(), "63.5");
    EXPECT_EQ(UnitFamily(UnitCode(pad.c, SlotRegister(0))), kUnitFractionFeet);

    RoutineKeypad dms;
    dms.Keys("12.30.36 =");
    EXPECT_EQ(dms.Shown(), "12.51");
}

TEST(EntryTest, BarIsIgnoredWithoutOperandOrAfterPoint) {
    RoutineKeypad pad;
    pad.Keys("12.5 |");
    EXPECT_FALSE(pad.c.gtEntry.gbEntryBar);
    EXPECT_EQ(pad.EntryText(), "12.5");

    RoutineKeypad ft;
    ft.Keys("1234567 ft |");  // too many feet digits for a fraction
    EXPECT_FALSE(ft.c.gtEntry.gbEntryBar);
}

TEST(EntryTest, RecallThenBarShowsFractionPreference) {
    RoutineKeypad pad;
    pad.Keys("7 rcl |");
    EXPECT_EQ(pad.c.gsLabel, "5TD  ");
    EXPECT_TRUE(pad.c.gaiAnnunciator[22]);
    // 1/64 inch is shown as a finished value instead of a bar entering the number
    EXPECT_FALSE(pad.c.gtEntry.gbEntryBar);
    EXPECT_FALSE(pad.c.gbEntering);
    EXPECT_EQ(pad.Shown(), "0.015625");
    EXPECT_EQ(UnitCode(pad.c, SlotRegister(pad.c.giStackTop)), kUnitFractionInch + 1);

    RoutineKeypad fixed;
    fixed.c.gbFixedFraction = true;
    fixed.c.gixDenominatorAccuracy = 1;
    fixed.Keys("rcl |");
    EXPECT_EQ(fixed.c.gsLabel, "C0N5T");
    EXPECT_EQ(fixed.Shown(), "0.25");
}

TEST(EntryTest, BarOnShownFractionTogglesFineAccuracy) {
    RoutineKeypad pad;
    pad.Keys("3 in =");
    ASSERT_FALSE(pad.c.gbEntering);
    pad.c.gbLinearDecimal = false;
    SetUnitCode(pad.c, SlotRegister(pad.c.giStackTop), kUnitInch + 1);
    pad.Keys("|");
    EXPECT_TRUE(pad.c.gbFineFraction);
    pad.Keys("|");
    EXPECT_FALSE(pad.c.gbFineFraction);

    RoutineKeypad plain;
    plain.Keys("3 = |");
    EXPECT_FALSE(plain.c.gbFineFraction);
}

TEST(EntryTest, BackspaceOnLastDigitClearsEntryAsOnC) {
    RoutineKeypad pad;
    pad.c.gixPermanentDenominatorAccuracy = 3;
    pad.c.gixDenominatorAccuracy = 1;
    pad.Keys("5 bs");
    EXPECT_TRUE(pad.c.gbEntering);
    EXPECT_EQ(pad.EntryText(), "0");
    EXPECT_FALSE(pad.c.gbyKeyFlags & kKeyOperand);
    EXPECT_EQ(pad.c.gixDenominatorAccuracy, 3);

    RoutineKeypad unit;
    unit.Keys("5 mm bs");
    EXPECT_EQ(UnitCode(unit.c, eRegEntry), 0);
    EXPECT_EQ(unit.EntryText(), "5");

    RoutineKeypad idle;
    idle.Keys("5 + 3 = bs");
    EXPECT_FALSE(idle.c.gbEntering);
    EXPECT_EQ(idle.Shown(), "8");
}

TEST(EntryTest, ChangeSignNegatesEntryOrShownValue) {
    RoutineKeypad pad;
    pad.Keys("12 chs");
    EXPECT_EQ(pad.EntryText(), "-12");
    pad.Keys("+ 5 =");
    EXPECT_EQ(pad.Shown(), "-7");
    pad.Keys("chs");
    EXPECT_EQ(pad.Shown(), "7");
    EXPECT_EQ(pad.TopCodeValue(), 5);

    RoutineKeypad empty;
    empty.Keys("chs");
    EXPECT_EQ(empty.c.giStackTop, -1);
}

TEST(EntryTest, DegreesConversionTogglesAndPointRepeatsIt) {
    RoutineKeypad pad;
    pad.Keys("30.5 dms");
    EXPECT_FALSE(pad.c.gbEntering);
    EXPECT_EQ(UnitCode(pad.c, SlotRegister(pad.c.giStackTop)), kUnitDms);
    EXPECT_EQ(pad.Shown(), "30.5");
    pad.Keys(".");  // right after the conversion the point converts back
    EXPECT_FALSE(pad.c.gbEntering);
    EXPECT_EQ(UnitCode(pad.c, SlotRegister(pad.c.giStackTop)), kUnitDegrees);
    pad.Keys(". 7");
    EXPECT_EQ(UnitCode(pad.c, SlotRegister(pad.c.giStackTop)), kUnitDms);
    EXPECT_EQ(pad.EntryText(), "7");
}

TEST(EntryTest, ValueOriginReadsPrefixPercentAndOperand) {
    struct {
        std::uint8_t flags;
        bool percent;
        int origin;
    } cases[] = {{kKeyRcl, true, 1},      {0, true, 10}, {kKeyStore, false, 2},
                 {kKeyOperand, false, 2}, {0, false, 4}, {kKeyRcl | kKeyOperand, false, 1}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.origin);
        RoutineKeypad pad;
        pad.c.gbyKeyFlags = t.flags;
        pad.c.gbPercentDone = t.percent;
        EXPECT_EQ(ValueOrigin(pad.c), t.origin);
        EXPECT_FALSE(pad.c.gbPercentDone);
    }
}

TEST(EntryTest, VariableKeyStoresKeyedValueOrRecallsStoredOne) {
    constexpr int kVariable = 25;
    RoutineKeypad store;
    store.c.reg(kVariable) = test::Num("4");
    store.Keys("2 + 3");
    store.Press(keys::kKeyFeedRate, [](Calc& k) { StoreOrRecallVariable(k, kVariable); });
    EXPECT_EQ(store.c.gbyValueFlags, kValueInserted);
    EXPECT_EQ(test::Value(store.c.reg(kVariable)), "5");
    EXPECT_TRUE(store.c.reg(kVariable).flags2 & 0x20);
    EXPECT_EQ(test::Value(store.c.reg(eRegY)), "4");  // the previous value comes back in Y
    EXPECT_EQ(store.Shown(), "5");

    RoutineKeypad recall;
    recall.c.reg(kVariable) = test::Num("4");
    recall.Press(keys::kKeyFeedRate, [](Calc& k) { StoreOrRecallVariable(k, kVariable); });
    EXPECT_EQ(recall.c.gbyValueFlags, kValueCalculated);
    EXPECT_EQ(recall.Shown(), "4");
    EXPECT_FALSE(recall.c.reg(kVariable).flags2 & 0x20);
}

}  // namespace
}  // namespace torvane::testing
