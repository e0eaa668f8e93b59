// The key cycle: unknown codes, repeat counting, unit and prefix keys, power, hold, the fault handler, the
// tape journal's order around the cycle and the press animation.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/errors.h"
#include "engine/key_table.h"
#include "numeric/primitives.h"

namespace torvane::testing {
namespace {

using namespace keys;

TEST_F(EngineTest, StartUpLeavesTheCalculatorOnShowingZero) {
    EXPECT_EQ(Shown(), (Fields{kBlankLabel, "       0", kBlankFraction, kBlankIndicators}));
}

// --- Codes without a routine ---

class UnknownCodeTest : public EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnknownCodeTest, ShowsUnimClearsTheCalculationAndKeepsStacksBalanced) {
    Press({kKey5, kKeyPlus, kKey3, kKeyConv});  // a pending 5 + 3 and a pending second function
    engine.PressKey(GetParam());

    EXPECT_EQ(Shown(), (Fields{"UNIM ", " Error  ", kBlankFraction, kBlankIndicators}));
    EXPECT_EQ(engine.State().giStackTop, -1);
    EXPECT_EQ(engine.State().giSaveDepth, 0);
    EXPECT_FALSE(engine.State().gbEntering);
    EXPECT_FALSE(HasKeyFlag(engine.State(), kKeyPrefixes | kKeyOperand));
    EXPECT_EQ(engine.State().gixLastKey, 254);
    EXPECT_EQ(engine.State().gixLastOperation, 31);

    engine.PressKey(kKey7);  // a new number starts
    EXPECT_EQ(Shown(), (Fields{kBlankLabel, "       7", kBlankFraction, kBlankIndicators}));
}

// 70000 is not a 16-bit key code: it wraps to 4464, which has no routine either.
INSTANTIATE_TEST_SUITE_P(Codes, UnknownCodeTest, ::testing::Values(43, 44, 45, 46, 47, -1, 1000, 70000),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param < 0 ? "Minus" + std::to_string(-info.param)
                                                   : "Code" + std::to_string(info.param);
                         });

// --- Repeat counting ---

TEST_F(EngineTest, RepeatCountGrowsWithTheSameKeyPastAByte) {
    Press({kKey7});
    EXPECT_EQ(engine.State().giKeyRepeatCount, 0u);
    Press({kKey7, kKey7});
    EXPECT_EQ(engine.State().giKeyRepeatCount, 2u);

    engine.Raw().giKeyRepeatCount = 254;
    Press({kKey7});
    EXPECT_EQ(engine.State().giKeyRepeatCount, 255u);
    Press({kKey7});
    EXPECT_EQ(engine.State().giKeyRepeatCount, 256u);

    Press({kKey8});
    EXPECT_EQ(engine.State().giKeyRepeatCount, 0u);
    EXPECT_EQ(engine.State().gixLastKey, kKey8);
}

TEST_F(EngineTest, PrefixRepeatLastsOnlyWhileTheSameKeyComesAgain) {
    Press({kKey2, kKeyEquals});
    engine.Raw().gbPrefixRepeat = true;
    Press({kKeyEquals});
    EXPECT_EQ(engine.State().giKeyRepeatCount, 1u);
    EXPECT_TRUE(engine.State().gbPrefixRepeat);

    Press({kKey4});
    EXPECT_FALSE(engine.State().gbPrefixRepeat);
}

TEST_F(EngineTest, UnitAndPrefixKeysBetweenRepeatsDoNotBreakTheCount) {
    Press({kKey2, kKeyMm});
    EXPECT_TRUE(engine.State().gbIsUnitKey);
    EXPECT_EQ(engine.State().gixLastUnitKey, kKeyMm);
    EXPECT_EQ(engine.State().gixLastKey, kKey2);
    Press({kKey2});
    EXPECT_EQ(engine.State().giKeyRepeatCount, 1u);
    EXPECT_FALSE(engine.State().gbIsUnitKey);
    EXPECT_EQ(engine.State().gixLastUnitKey, 255);

    Press({kKeyConv, kKeyConv, kKey2});
    EXPECT_EQ(engine.State().giKeyRepeatCount, 2u);
}

TEST_F(EngineTest, SameUnitKeyAgainWhileEnteringRepeatsTheUnitInsteadOfADigit) {
    Press({kKey3, kKeyConv, kKey5});  // 3 cm
    EXPECT_TRUE(engine.State().gbIsUnitKey);
    EXPECT_FALSE(engine.State().gbUnitKeyRepeat);
    EXPECT_FALSE(engine.State().gbUnitKeyToggle);

    Press({kKey5});
    EXPECT_TRUE(engine.State().gbIsUnitKey);
    EXPECT_TRUE(engine.State().gbUnitKeyRepeat);
    EXPECT_TRUE(engine.State().gbUnitKeyToggle);
    EXPECT_EQ(Main(), "       3");
    EXPECT_NE(Shown()[3].find("CM"), std::string::npos) << Shown()[3];
}

// --- Prefix keys ---

TEST_F(EngineTest, ConvTwiceLeavesTheSecondFunctionClear) {
    Press({kKeyConv});
    EXPECT_EQ(Label(), "CONV ");
    Press({kKeyConv});
    EXPECT_EQ(Label(), kBlankLabel);
    Press({kKeyPlus});  // plus, not pi
    EXPECT_EQ(Label(), kBlankLabel);
}

TEST_F(EngineTest, SecondFunctionEndsWithTheNextNonPrefixKeyAndAPlacedValueBecomesTheStackTop) {
    Press({kKeyConv, kKeyPlus});  // Pi
    EXPECT_FALSE(HasKeyFlag(engine.State(), kKeyPrefixes));
    EXPECT_EQ(Label(), "PI   ");
    EXPECT_EQ(Main(), "3.1415927");
    EXPECT_EQ(TopCode(engine.State()), 5);
    EXPECT_EQ(engine.State().gixLastOperation, 31);
    EXPECT_FALSE(engine.State().gbEntering);
}

// --- Fraction accuracy shortcut of Conv 1, 2, 3, 4, 6, 8 ---

struct ShortcutCase {
    int key;
    int accuracy;
};

void PrintTo(const ShortcutCase& c, std::ostream* os) {
    *os << "Conv " << c.key;
}

class AccuracyShortcutTest : public EngineTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(AccuracyShortcutTest, OnALengthSetsTheDisplayAccuracyAndKeepsTheValue) {
    Press({kKey3, kKeyInch});
    const Fields before = Shown();
    Press({kKeyConv, GetParam().key});
    EXPECT_EQ(engine.State().gixDenominatorAccuracy, GetParam().accuracy);
    EXPECT_EQ(engine.State().gixPermanentDenominatorAccuracy, 5);
    EXPECT_FALSE(HasKeyFlag(engine.State(), kKeySecond));
    EXPECT_EQ(Main(), before[1]);
}

INSTANTIATE_TEST_SUITE_P(Keys, AccuracyShortcutTest,
                         ::testing::Values(ShortcutCase{kKey1, 3}, ShortcutCase{kKey2, 0},
                                           ShortcutCase{kKey3, 4}, ShortcutCase{kKey4, 1},
                                           ShortcutCase{kKey6, 5}, ShortcutCase{kKey8, 2}),
                         [](const ::testing::TestParamInfo<ShortcutCase>& info) {
                             return "Conv" + std::to_string(info.param.key);
                         });

TEST_F(EngineTest, AccuracyShortcutOnAPlainResultAppliesTheWeightUnitInstead) {
    Press({kKey5, kKeyEquals, kKeyConv, kKey2});  // grams
    EXPECT_EQ(engine.State().gixDenominatorAccuracy, 5);
    EXPECT_EQ(Label(), "GRAM ");
}

// --- Power ---

TEST_F(EngineTest, SwitchedOffEveryKeyButOnCIsIgnored) {
    Press({kKey4, kKeyOff});
    EXPECT_EQ(Shown(), (Fields{"", "", "", ""}));

    host.events.clear();
    for (int code : {kKey2, kKeyPlus, kKeyConv, kKeyEquals}) engine.PressKey(code);
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(engine.State().gixLastKey, kKeyOff);
    EXPECT_EQ(engine.State().gixCurrentKey, kKeyOff);
    EXPECT_FALSE(HasKeyFlag(engine.State(), kKeySecond));
    EXPECT_EQ(host.keys.back(), kKeyEquals);  // still reported to the bench

    Press({kKeyOnC});
    EXPECT_EQ(Shown(), (Fields{kBlankLabel, "       0", kBlankFraction, kBlankIndicators}));
}

// --- Hold and lift ---

TEST_F(EngineTest, TheFirstKeyAfterHoldStaysHeldUntilLift) {
    Press({kKey5});
    EXPECT_EQ(engine.State().gixHeldKey, 255);
    engine.HoldNextKey();
    Press({kKey5, kKey6});
    EXPECT_EQ(engine.State().gixHeldKey, kKey5);
    engine.LiftAllKeys();
    Press({kKey7});
    EXPECT_EQ(engine.State().gixHeldKey, 255);
}

// --- Build-information sequence ---

TEST_F(EngineTest, BuildInformationAfterAFullResetCyclesThroughSegmentsModelAndVersion) {
    engine.HardwareReset();
    Press({kKeyEquals});
    EXPECT_TRUE(engine.State().gbBuildInfoArmed);
    Press({kKeyMinus});  // an ordinary operator
    EXPECT_TRUE(engine.State().gbBuildInfoArmed);
    EXPECT_EQ(Label(), kBlankLabel);

    Press({kKeyMinus});
    EXPECT_EQ(Label(), "88888");
    Press({kKeyMinus});
    EXPECT_EQ(Label(), "1_01 ");
    EXPECT_NE(Main().find("6141"), std::string::npos) << Main();
    Press({kKeyMinus});
    EXPECT_EQ(Label(), "BLD  ");
    EXPECT_NE(Main().find("1.0001"), std::string::npos) << Main();

    Press({kKey5});  // any other key disarms
    EXPECT_FALSE(engine.State().gbBuildInfoArmed);

    // The version's four fixed decimals were for that key only.
    Press({kKeyPlus, kKey3, kKeyEquals});
    EXPECT_EQ(Main(), "       8.");
}

TEST_F(EngineTest, BuildInformationIsArmedOnlyByEqualsAsTheFirstKeyAfterAReset) {
    engine.HardwareReset();
    Press({kKey1, kKeyEquals});
    EXPECT_FALSE(engine.State().gbBuildInfoArmed);

    engine.HardwareReset();
    Press({kKeyConv, kKeyConv, kKeyEquals});  // prefix keys end the fresh-reset state
    EXPECT_FALSE(engine.State().gbBuildInfoArmed);
}

// --- Fault handler ---

// An engine whose Cut Speed key runs an injected fault: a shop function registered as the machinist layer
// registers its own.
class FaultyEngine : public Engine {
  public:
    explicit FaultyEngine(SettingsStore& store, EngineHost* host = nullptr) : Engine(store, host) {
        RegisterShopFunction(Routine::CuttingSpeed, [this](Calc& state, int) {
            if (fault) fault(state);
        });
    }
    std::function<void(Calc&)> fault;
};

struct FaultCase {
    const char* name;
    std::function<void(Calc&)> raise;
    std::string main;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class FaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, AnUnexpectedFaultShowsRunTimeUntilTheNextKey) {
    MemorySettingsStore store;
    RecordingHost host;
    FaultyEngine engine(store, &host);
    engine.StartUp();
    engine.PressKey(kKey2);
    const Fields before = engine.DisplayFields();

    engine.fault = GetParam().raise;
    engine.PressKey(kKeyCutSpeed);
    EXPECT_EQ(engine.DisplayFields(), (Fields{before[0], GetParam().main, before[2], before[3]}));
    EXPECT_EQ(host.events.back(), "field 1 [" + GetParam().main + "]");
    EXPECT_EQ(host.faults.size(), 1u);
    EXPECT_FALSE(engine.State().gbSkipDisplayRefresh);
    EXPECT_EQ(engine.State().giSaveDepth, 0);

    engine.fault = nullptr;
    engine.PressKey(kKey1);  // the entry the fault interrupted goes on
    EXPECT_EQ(engine.DisplayFields()[1], "      21");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(FaultCase{"OutOfRange", [](Calc&) { throw std::out_of_range("slot"); }, " RunTime  9"},
                      FaultCase{"Overflow", [](Calc&) { throw std::overflow_error("big"); }, " RunTime  6"},
                      FaultCase{"OtherException", [](Calc&) { throw std::runtime_error("odd"); },
                                " RunTime  51"},
                      FaultCase{"NotAnException", [](Calc&) { throw 42; }, " RunTime  51"},
                      FaultCase{"AbortWithoutMessage", [](Calc&) { throw CalcAbort(4); }, " RunTime  32767"},
                      FaultCase{"AfterSaves",
                                [](Calc& e) {
                                    SaveRegister(e, eRegX);
                                    throw std::out_of_range("slot");
                                },
                                " RunTime  9"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(FaultHandlerTest, AnErrorRoutineAbortIsNoRunTimeFault) {
    MemorySettingsStore store;
    RecordingHost host;
    FaultyEngine engine(store, &host);
    engine.StartUp();
    engine.fault = [](Calc& e) { e.CalcError(4); };
    engine.PressKey(kKeyCutSpeed);
    EXPECT_EQ(engine.DisplayFields()[0], "ENTRY");
    EXPECT_EQ(engine.DisplayFields()[1], " Error  ");
    EXPECT_TRUE(host.faults.empty());
}

// Two errors the routine must survive: a full save stack (the tape ring's clear needs a slot) and a value
// the routine had placed before failing (it must not reach the stack).
TEST(FaultHandlerTest, AnErrorWithAFullSaveStackOrAPlacedValueStillEndsClean) {
    const std::vector<std::function<void(Calc&)>> routines{[](Calc& e) {
                                                               for (int i = 0; i < 8; ++i)
                                                                   SaveRegister(e, eRegY);
                                                               e.CalcError(2);
                                                           },
                                                           [](Calc& e) {
                                                               e.gbValuePlaced = true;
                                                               e.CalcError(2);
                                                           }};
    for (std::size_t i = 0; i < routines.size(); ++i) {
        SCOPED_TRACE(i);
        MemorySettingsStore store;
        RecordingHost host;
        FaultyEngine engine(store, &host);
        engine.StartUp();
        engine.PressKey(kKey4);
        engine.fault = routines[i];
        engine.PressKey(kKeyCutSpeed);
        EXPECT_EQ(engine.DisplayFields()[0], "MATH ");
        EXPECT_EQ(engine.DisplayFields()[1], " Error  ");
        EXPECT_EQ(engine.State().giStackTop, -1);
        EXPECT_EQ(engine.State().giSaveDepth, 0);
        EXPECT_TRUE(host.faults.empty());
    }
}

TEST(ErrorWordTest, EveryKindHasItsWord) {
    const std::vector<std::pair<int, std::string>> words{
        {1, "MATH "}, {2, "MATH "},   {3, "DIM  "}, {4, "ENTRY"}, {5, "DIM  "},   {6, "TRIG "},
        {8, "ENT  "}, {254, "UNIM "}, {0, "???? "}, {7, "???? "}, {255, "???? "}, {-1, "???? "}};
    for (const auto& [kind, word] : words) {
        SCOPED_TRACE(kind);
        MemorySettingsStore store;
        FaultyEngine engine(store);
        engine.StartUp();
        engine.fault = [kind](Calc& e) { e.CalcError(kind); };
        engine.PressKey(kKeyCutSpeed);
        EXPECT_EQ(engine.DisplayFields()[0], word);
        EXPECT_EQ(engine.DisplayFields()[1], " Error  ");
    }
}

TEST(ShowNoneTest, ShowsNoneWithoutAnErrorWord) {
    MemorySettingsStore store;
    FaultyEngine engine(store);
    engine.StartUp();
    engine.PressKey(kKey5);
    engine.PressKey(kKeyPlus);
    engine.fault = [](Calc& e) { ShowNone(e); };
    engine.PressKey(kKeyCutSpeed);
    EXPECT_EQ(engine.DisplayFields()[0], kBlankLabel);
    EXPECT_EQ(engine.DisplayFields()[1], "  nonE  ");
    EXPECT_EQ(engine.State().giStackTop, -1);
    EXPECT_EQ(engine.State().gixLastKey, 254);
}

// --- Tape journal order and the press animation ---

class RecordingJournal : public TapeJournal {
  public:
    void BeforeKey(const Calc& calc, int code, std::string_view legend, bool journalFirst) override {
        calls.push_back("before " + std::to_string(code) + " " + std::string(legend) +
                        (journalFirst ? " journal-first" : " cycle-first") + " current " +
                        std::to_string(calc.gixCurrentKey));
    }
    void AfterKey(const Calc& calc, int code, bool journalFirst) override {
        calls.push_back("after " + std::to_string(code) + (journalFirst ? " journal-first" : " cycle-first") +
                        " current " + std::to_string(calc.gixCurrentKey));
    }
    void KeyComplete(const Calc&, int code) override { calls.push_back("complete " + std::to_string(code)); }
    void ResetJournal() override { calls.push_back("reset"); }

    std::vector<std::string> calls;
};

struct OrderCase {
    const char* name;
    std::vector<int> before;  // keys pressed first
    int key;
    bool journalFirst;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class JournalOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(JournalOrderTest, TheJournalRowComesBeforeOrAfterTheCycleByTheKey) {
    MemorySettingsStore store;
    RecordingJournal journal;
    Engine engine(store, nullptr, &journal);
    engine.StartUp();
    for (int code : GetParam().before) engine.PressKey(code);
    const int previous = engine.State().gixCurrentKey;
    journal.calls.clear();

    const int key = GetParam().key;
    engine.PressKey(key);
    const std::string order = GetParam().journalFirst ? " journal-first" : " cycle-first";
    const std::string legend(KeyDefinition(0, key).mainLegend);
    ASSERT_EQ(journal.calls.size(), 3u);
    EXPECT_EQ(journal.calls[0], "before " + std::to_string(key) + " " + legend + order + " current " +
                                    std::to_string(previous));
    EXPECT_EQ(journal.calls[1], "after " + std::to_string(key) + order + " current " + std::to_string(key));
    EXPECT_EQ(journal.calls[2], "complete " + std::to_string(key));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, JournalOrderTest,
    ::testing::Values(OrderCase{"Digit", {}, kKey5, false}, OrderCase{"Plus", {kKey2}, kKeyPlus, true},
                      OrderCase{"Equals", {kKey2}, kKeyEquals, true},
                      OrderCase{"PiAfterConv", {kKeyConv}, kKeyPlus, false},
                      OrderCase{"TapeAfterConv", {kKeyConv}, kKeyEquals, false},
                      OrderCase{"SignChangeAfterConv", {kKey2, kKeyConv}, kKeyMinus, true},
                      OrderCase{"Percent", {kKey2}, kKeyPercent, false},
                      OrderCase{"MachinistKey", {}, kKeyCutSpeed, false},
                      OrderCase{"Mm", {kKey2}, kKeyMm, true}, OrderCase{"OnC", {}, kKeyOnC, true},
                      OrderCase{"Conv", {}, kKeyConv, true}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST(JournalTest, EveryResetTellsTheJournal) {
    MemorySettingsStore store;
    RecordingJournal journal;
    Engine engine(store, nullptr, &journal);
    engine.StartUp();
    journal.calls.clear();
    engine.HardwareReset();
    EXPECT_EQ(journal.calls, std::vector<std::string>{"reset"});
}

TEST_F(EngineTest, AnimatedPressFlashesTheOutlineAfterTheKeyIsDone) {
    engine.PressKey(kKey5, true);
    ASSERT_GE(host.events.size(), 4u);
    EXPECT_EQ(host.events[host.events.size() - 4], "field 1 [       5]");
    EXPECT_EQ(host.events[host.events.size() - 3], "outline 5 on");
    EXPECT_EQ(host.events[host.events.size() - 2], "wait 500");
    EXPECT_EQ(host.events.back(), "outline 5 off");

    host.events.clear();
    engine.PressKey(kKey6);
    EXPECT_EQ(host.events, std::vector<std::string>{"field 1 [      56]"});
}

// The host keeps the last text it was given for each field; the engine skips only fields that did not change,
// so after every key the host's texts are the display's, whatever their lengths and wherever they changed.
class LatestFieldsHost : public RecordingHost {
  public:
    void DisplayFieldChanged(int field, const std::string& text) override {
        latest[static_cast<std::size_t>(field)] = text;
        ++pushes;
    }
    Fields latest;
    int pushes = 0;
};

TEST(PushDisplayTest, TheHostHasEveryFieldAsShownAfterEachKey) {
    MemorySettingsStore store;
    LatestFieldsHost host;
    TestEngine engine(store, &host);
    engine.StartUp();
    // Field lengths met: under four (empty), four to seven, eight and more.
    std::array<bool, 3> lengths{};
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> key(0, kKeyCount - 1);
    for (int i = 0; i < 4000; ++i) {
        const int code = key(rng);
        engine.PressKey(code);  // Off too: a calculator switched off shows empty fields
        ASSERT_EQ(host.latest, engine.DisplayFields()) << "after key " << i << " (" << code << ")";
        for (const std::string& field : engine.DisplayFields()) {
            lengths[field.size() < 4 ? 0 : field.size() < 8 ? 1 : 2] = true;
        }
    }
    EXPECT_EQ(lengths, (std::array<bool, 3>{true, true, true}));
    EXPECT_GT(host.pushes, 1000);  // the stream changes some field on many of its keys
}

}  // namespace
}  // namespace torvane::testing
