// Clear and reset: On/C once and twice, Off and Timeout, AC and the hardware reset with their messages, and
// what survives each level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "numeric/primitives.h"
#include "numeric/register_text.h"

namespace torvane::testing {
namespace {

using namespace keys;

TEST_F(EngineTest, OnCOnceClearsTheEntryButKeepsThePendingOperator) {
    Press({kKey5, kKeyPlus, kKey3, kKeyOnC, kKey4, kKeyEquals});
    EXPECT_EQ(Main(), "       9.");
}

TEST_F(EngineTest, OnCAfterAResultClearsItWithItsConstants) {
    Press({kKey5, kKeyPlus, kKey3, kKeyEquals, kKeyOnC});
    EXPECT_EQ(Main(), "       0");
    EXPECT_EQ(State().giStackTop, -1);
    EXPECT_TRUE(IsZero(State(), 3));
    EXPECT_TRUE(IsZero(State(), 4));
    Press({kKey2, kKeyEquals});  // no constant is applied any more
    EXPECT_EQ(Main(), "       2.");
}

TEST_F(EngineTest, OnCEndsATemporaryFractionAccuracy) {
    Press({kKey5, kKeyPlus, kKey3, kKeyInch, kKeyConv, kKey8});
    EXPECT_EQ(State().gixDenominatorAccuracy, 2);
    Press({kKeyOnC});
    EXPECT_EQ(State().gixDenominatorAccuracy, 5);
    EXPECT_EQ(TopCode(State()), 1);  // 5 + still pending

    Press({kKeyConv, kKey8, kKeyOnC, kKeyOnC});
    EXPECT_EQ(State().gixDenominatorAccuracy, 5);
    EXPECT_EQ(State().giStackTop, -1);
}

TEST_F(EngineTest, OffAndTimeoutSwitchOffAndEndTapeReviewAndFunctionModes) {
    engine.Raw().gbTapeReview = true;
    engine.Raw().gixFunctionMode = FunctionMode::DrillLookup;
    Press({kKeyTimeout});
    EXPECT_EQ(Shown(), (Fields{"", "", "", ""}));
    EXPECT_TRUE(State().gbTimedOut);
    EXPECT_FALSE(State().gbTapeReview);
    EXPECT_EQ(State().gixFunctionMode, FunctionMode::Normal);

    Press({kKeyOnC, kKeyOff});
    EXPECT_EQ(Shown(), (Fields{"", "", "", ""}));
    EXPECT_FALSE(State().gbTimedOut);
}

// --- What survives each level ---

struct SurvivalCase {
    const char* name;
    std::function<void(Engine&)> clear;
    bool operationKept;
    bool accumulatorKept;
    bool memoriesKept;
    bool machinistKept;
    bool preferencesKept;
};

void PrintTo(const SurvivalCase& c, std::ostream* os) {
    *os << c.name;
}

class SurvivalTest : public EngineTest, public ::testing::WithParamInterface<SurvivalCase> {};

TEST_P(SurvivalTest, EachLevelClearsItsShareAndKeepsTheRest) {
    const SurvivalCase& level = GetParam();
    Press({kKey5, kKeyPlus, kKey3});
    LoadSmall(engine.Raw(), eMem1, 7);
    LoadSmall(engine.Raw(), eMemoryCount, 1);
    LoadSmall(engine.Raw(), eRegM1, 4);
    LoadSmall(engine.Raw(), 22, 9);  // cutting speed
    engine.Raw().gbIsOrderChain = true;

    level.clear(engine);

    EXPECT_FALSE(Main().empty());
    if (level.operationKept) {
        EXPECT_EQ(State().giStackTop, 0);
        EXPECT_EQ(TopCode(State()), 1);
    } else {
        EXPECT_EQ(State().giStackTop, -1);
    }
    EXPECT_EQ(!IsZero(State(), eMem1), level.accumulatorKept);
    EXPECT_EQ(!IsZero(State(), eMemoryCount), level.accumulatorKept);
    EXPECT_EQ(!IsZero(State(), eRegM1), level.memoriesKept);
    EXPECT_EQ(!IsZero(State(), 22), level.machinistKept);
    EXPECT_EQ(State().gbIsOrderChain, level.preferencesKept);
    // The entry is cleared at every level: the next digit starts a new number.
    engine.PressKey(kKey6);
    EXPECT_EQ(Main(), "       6");
}

INSTANTIATE_TEST_SUITE_P(Levels, SurvivalTest,
                         ::testing::Values(SurvivalCase{"ClearEntry", [](Engine& e) { e.PressKey(kKeyOnC); },
                                                        true, true, true, true, true},
                                           SurvivalCase{"ClearAll",
                                                        [](Engine& e) {
                                                            e.PressKey(kKeyOnC);
                                                            e.PressKey(kKeyOnC);
                                                        },
                                                        false, true, true, false, true},
                                           SurvivalCase{"TimeoutThenOnC",
                                                        [](Engine& e) {
                                                            e.PressKey(kKeyTimeout);
                                                            e.PressKey(kKeyOnC);
                                                        },
                                                        true, true, true, true, true},
                                           SurvivalCase{"OffThenOnC",
                                                        [](Engine& e) {
                                                            e.PressKey(kKeyOff);
                                                            e.PressKey(kKeyOnC);
                                                        },
                                                        false, false, true, false, true},
                                           SurvivalCase{"AllClear",
                                                        [](Engine& e) {
                                                            e.PressKey(kKeyConv);
                                                            e.PressKey(kKeyTimes);
                                                        },
                                                        false, false, false, false, true},
                                           SurvivalCase{"HardwareReset", [](Engine& e) { e.HardwareReset(); },
                                                        false, false, false, false, false}),
                         [](const ::testing::TestParamInfo<SurvivalCase>& info) { return info.param.name; });

TEST_F(EngineTest, ClearAllSetsTheMachinistDefaults) {
    LoadSmall(engine.Raw(), 30, 60);
    engine.Raw().gixFunctionMode = FunctionMode::ThreadPitchChosen;
    engine.Raw().gbIsCutFeedValid = true;
    Press({kKeyOnC, kKeyOnC});
    EXPECT_EQ(test::Value(State().reg(30)), "75");
    EXPECT_TRUE(IsNegative(State(), 31));
    EXPECT_TRUE(IsNegative(State(), 33));
    EXPECT_EQ(State().gixFunctionMode, FunctionMode::Normal);
    EXPECT_TRUE(State().gbIsCutSpeedEntered);
    EXPECT_FALSE(State().gbIsCutFeedValid);
}

// --- Reset messages ---

TEST_F(EngineTest, AllClearShowsClearedThenTheClearedDisplay) {
    Press({kKeyConv});
    host.events.clear();
    Press({kKeyTimes});
    EXPECT_EQ(host.events, (std::vector<std::string>{"field 0 [ALL  ]", "field 1 [ CLEARED]", "wait 1000",
                                                     "field 0 [     ]", "field 1 [       0]"}));
    EXPECT_TRUE(State().gbJustReset);
    EXPECT_EQ(Setting("eRegDrillPoint mantissa"), "118000000000");
}

TEST_F(EngineTest, AllClearKeepsThePreferencesAndTheStoredMemories) {
    engine.Raw().gbIsOrderChain = true;
    store.Put("Settings", "M1 mantissa", "400000000000");
    Press({kKeyConv, kKeyTimes});
    EXPECT_TRUE(State().gbIsOrderChain);
    EXPECT_EQ(Setting("M1 mantissa"), "400000000000");
}

TEST_F(EngineTest, HardwareResetShowsResetAndRestoresTheDefaultPreferences) {
    engine.Raw().gbIsOrderChain = true;
    engine.Raw().gixPermanentDenominatorAccuracy = 2;
    engine.Raw().mixPreferedFunctionalRounding = 1;
    host.events.clear();
    engine.HardwareReset();
    EXPECT_EQ(host.events, (std::vector<std::string>{"field 0 [ALL  ]", "field 1 [  RESET ]", "wait 1000",
                                                     "field 0 [     ]", "field 1 [       0]"}));
    EXPECT_EQ(Setting("gbIsOrderChain"), "False");
    EXPECT_EQ(Setting("gixPermanentDenominatorAccuracy"), "5");
    EXPECT_EQ(Setting("mixPreferedFunctionalRounding"), "0");
    Press({kKey2, kKeyPlus, kKey3, kKeyTimes, kKey4, kKeyEquals});  // algebraic order again
    EXPECT_EQ(Main(), "      14.");
}

TEST_F(EngineTest, WithoutShowMessTheResetMessageIsReplacedAtOnce) {
    engine.SetJumpers(0);
    Press({kKeyConv});
    host.events.clear();
    Press({kKeyTimes});
    EXPECT_EQ(host.events, (std::vector<std::string>{"field 0 [ALL  ]", "field 1 [ CLEARED]",
                                                     "field 0 [     ]", "field 1 [       0]"}));
}

TEST(ResetWithoutHostTest, GivesTheSameDisplayAsWithAHost) {
    MemorySettingsStore quietStore;
    Engine quiet(quietStore);
    quiet.StartUp();
    MemorySettingsStore store;
    RecordingHost host;
    Engine hosted(store, &host);
    hosted.StartUp();
    for (Engine* engine : {&quiet, &hosted}) {
        engine->PressKey(kKey5);
        engine->PressKey(kKeyConv);
        engine->PressKey(kKeyTimes);
    }
    EXPECT_EQ(quiet.DisplayFields(), hosted.DisplayFields());
}

TEST_F(EngineTest, OnCWithTimesHeldWhileOffRunsAHardwareResetFirst) {
    engine.Raw().gbIsOrderChain = true;
    Press({kKeyOff});
    engine.HoldNextKey();
    Press({kKeyTimes});
    EXPECT_EQ(State().gixHeldKey, kKeyTimes);
    host.events.clear();
    Press({kKeyOnC});
    EXPECT_FALSE(State().gbIsOrderChain);
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), "field 1 [  RESET ]"), host.events.end());
    EXPECT_EQ(Main(), "       0");
}

}  // namespace
}  // namespace torvane::testing
