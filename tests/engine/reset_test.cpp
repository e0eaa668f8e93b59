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
    EXPECT_EQ(engine.giStackTop, -1);
    EXPECT_TRUE(IsZero(engine, 3));
    EXPECT_TRUE(IsZero(engine, 4));
    Press({kKey2, kKeyEquals});  // no constant is applied any more
    EXPECT_EQ(Main(), "       2.");
}

TEST_F(EngineTest, OnCEndsATemporaryFractionAccuracy) {
    Press({kKey5, kKeyPlus, kKey3, kKeyInch, kKeyConv, kKey8});
    EXPECT_EQ(engine.gixDenominatorAccuracy, 2);
    Press({kKeyOnC});
    EXPECT_EQ(engine.gixDenominatorAccuracy, 5);
    EXPECT_EQ(TopCode(engine), 1);  // 5 + still pending

    Press({kKeyConv, kKey8, kKeyOnC, kKeyOnC});
    EXPECT_EQ(engine.gixDenominatorAccuracy, 5);
    EXPECT_EQ(engine.giStackTop, -1);
}

TEST_F(EngineTest, OffAndTimeoutSwitchOffAndEndTapeReviewAndFunctionModes) {
    engine.gbTapeReview = true;
    engine.gixFunctionMode = 5;
    Press({kKeyTimeout});
    EXPECT_FALSE(engine.gbCalculatorOn);
    EXPECT_TRUE(engine.gbTimedOut);
    EXPECT_FALSE(engine.gbTapeReview);
    EXPECT_EQ(engine.gixFunctionMode, 0);

    Press({kKeyOnC, kKeyOff});
    EXPECT_FALSE(engine.gbCalculatorOn);
    EXPECT_FALSE(engine.gbTimedOut);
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
    LoadSmall(engine, eMem1, 7);
    LoadSmall(engine, eMemoryCount, 1);
    LoadSmall(engine, eRegM1, 4);
    LoadSmall(engine, 22, 9);  // cutting speed
    engine.gbIsOrderChain = true;

    level.clear(engine);

    EXPECT_TRUE(engine.gbCalculatorOn);
    if (level.operationKept) {
        EXPECT_EQ(engine.giStackTop, 0);
        EXPECT_EQ(TopCode(engine), 1);
    } else {
        EXPECT_EQ(engine.giStackTop, -1);
    }
    EXPECT_EQ(!IsZero(engine, eMem1), level.accumulatorKept);
    EXPECT_EQ(!IsZero(engine, eMemoryCount), level.accumulatorKept);
    EXPECT_EQ(!IsZero(engine, eRegM1), level.memoriesKept);
    EXPECT_EQ(!IsZero(engine, 22), level.machinistKept);
    EXPECT_EQ(engine.gbIsOrderChain, level.preferencesKept);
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
    LoadSmall(engine, 30, 60);
    engine.gixFunctionMode = 4;
    engine.gbIsCutFeedValid = true;
    Press({kKeyOnC, kKeyOnC});
    LoadSmall(engine, eRegY, 75);
    EXPECT_EQ(engine.reg(30).digits(), engine.reg(eRegY).digits());
    EXPECT_EQ(engine.reg(30).decimal, engine.reg(eRegY).decimal);
    EXPECT_TRUE(IsNegative(engine, 31));
    EXPECT_TRUE(IsNegative(engine, 33));
    EXPECT_EQ(engine.gixFunctionMode, 0);
    EXPECT_TRUE(engine.gbIsCutSpeedEntered);
    EXPECT_FALSE(engine.gbIsCutFeedValid);
}

// --- Reset messages ---

TEST_F(EngineTest, AllClearShowsClearedThenTheClearedDisplay) {
    Press({kKeyConv});
    host.events.clear();
    Press({kKeyTimes});
    EXPECT_EQ(host.events, (std::vector<std::string>{"field 0 [ALL  ]", "field 1 [ CLEARED]", "wait 1000",
                                                     "field 0 [     ]", "field 1 [       0]"}));
    EXPECT_TRUE(engine.gbJustReset);
    EXPECT_EQ(Setting("eRegDrillPoint mantissa"), "118000000000");
}

TEST_F(EngineTest, AllClearKeepsThePreferencesAndTheStoredMemories) {
    engine.gbIsOrderChain = true;
    store.Put("Settings", "M1 mantissa", "400000000000");
    Press({kKeyConv, kKeyTimes});
    EXPECT_TRUE(engine.gbIsOrderChain);
    EXPECT_EQ(Setting("M1 mantissa"), "400000000000");
}

TEST_F(EngineTest, HardwareResetShowsResetAndRestoresTheDefaultPreferences) {
    engine.gbIsOrderChain = true;
    engine.gixPermanentDenominatorAccuracy = 2;
    engine.mixPreferedFunctionalRounding = 1;
    host.events.clear();
    engine.HardwareReset();
    EXPECT_EQ(host.events, (std::vector<std::string>{"field 0 [ALL  ]", "field 1 [  RESET ]", "wait 1000",
                                                     "field 0 [     ]", "field 1 [       0]"}));
    EXPECT_FALSE(engine.gbIsOrderChain);
    EXPECT_EQ(engine.gixPermanentDenominatorAccuracy, 5);
    EXPECT_EQ(engine.mixPreferedFunctionalRounding, 0);
    EXPECT_EQ(Setting("gbIsOrderChain"), "False");
    EXPECT_EQ(Setting("gixPermanentDenominatorAccuracy"), "5");
    EXPECT_TRUE(engine.gbCalculatorOn);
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
    EXPECT_EQ(quiet.gsLabel, hosted.gsLabel);
}

TEST_F(EngineTest, OnCWithTimesHeldWhileOffRunsAHardwareResetFirst) {
    engine.gbIsOrderChain = true;
    Press({kKeyOff});
    engine.HoldNextKey();
    Press({kKeyTimes});
    EXPECT_EQ(engine.gixHeldKey, kKeyTimes);
    host.events.clear();
    Press({kKeyOnC});
    EXPECT_FALSE(engine.gbIsOrderChain);
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), "field 1 [  RESET ]"), host.events.end());
    EXPECT_TRUE(engine.gbCalculatorOn);
}

}  // namespace
}  // namespace torvane::testing
