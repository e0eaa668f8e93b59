// The memory keys save every change to the settings store during the key that makes it, in the register
// format, and the preference keys save each preference as + or - changes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "numeric/primitives.h"

namespace torvane::testing {
namespace {

using namespace keys;

class MemorySaveTest : public EngineTest {
  protected:
    // The four keys of name hold register r as it is now.
    void ExpectSaved(const std::string& name, int r) {
        SCOPED_TRACE(name);
        const Register& x = State().reg(r);
        EXPECT_EQ(Setting(name + " mantissa"), x.digits());
        EXPECT_EQ(Setting(name + " decimal"), std::to_string(x.decimal));
        EXPECT_EQ(Setting(name + " flags"), std::to_string(x.flags));
        EXPECT_EQ(Setting(name + " flags2"), std::to_string(x.flags2));
    }
};

TEST_F(MemorySaveTest, EveryChangeOfTheMemoriesIsSavedByItsKey) {
    struct Step {
        std::vector<int> keys;
        bool accumulatorEmpty;
    };
    const std::vector<Step> steps{
        {{kKey5, kKeyMPlus}, false},
        {{kKey2, kKeyConv, kKeyMPlus}, false},
        {{keys::kKeyRcl, keys::kKeyRcl}, true},
        {{kKey7, kKeyMPlus}, false},
        {{kKeyConv, keys::kKeyRcl}, true},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        for (int code : steps[i].keys) engine.PressKey(code);
        EXPECT_EQ(IsZero(State(), eMem1), steps[i].accumulatorEmpty);
        EXPECT_EQ(IsZero(State(), eMemoryCount), steps[i].accumulatorEmpty);
        ExpectSaved("eMem1", eMem1);
        ExpectSaved("eMemoryCount", eMemoryCount);
    }

    for (int d = 1; d <= 9; ++d) {
        Press({kKey4, kKeyPlus, d, keys::kKeyStore, d});
        ExpectSaved("M" + std::to_string(d), eRegM1 + d - 1);
        EXPECT_FALSE(IsZero(State(), eRegM1 + d - 1));
    }
}

TEST_F(MemorySaveTest, ADimensionErrorLeavesTheMemoryAndItsSettingsAlone) {
    Press({kKey3, kKeyInch, kKeyMPlus});
    const Register memory = State().reg(eMem1);
    const std::string saved = Setting("eMem1 mantissa") + Setting("eMem1 flags");
    Press({kKey2, kKeyInch, kKeyInch, kKeyMPlus});
    EXPECT_EQ(Main(), " Error  ");
    EXPECT_EQ(State().reg(eMem1), memory);
    EXPECT_EQ(Setting("eMem1 mantissa") + Setting("eMem1 flags"), saved);
}

TEST_F(EngineTest, EachPreferenceIsSavedAsPlusOrMinusChangesIt) {
    struct Step {
        std::vector<int> keys;
        std::string key, value;
    };
    const std::vector<Step> steps{
        {{kKeyConv, keys::kKeyStore}, "gixDenominatorAccuracy", "5"},  // shown only
        {{kKeyPlus}, "gixDenominatorAccuracy", "0"},
        {{}, "gixPermanentDenominatorAccuracy", "0"},
        {{keys::kKeyStore}, "mixPreferedFunctionalRounding", "0"},  // shown only
        {{kKeyMinus}, "mixPreferedFunctionalRounding", "2"},
        {{keys::kKeyStore, kKeyPlus}, "gbPreferenceIsMetric", "True"},
        {{keys::kKeyStore, kKeyPlus}, "gaixPreferredDisplayUnit2", "8"},
        {{kKeyPlus}, "gaixPreferredDisplayUnit2", "4"},
        {{kKeyPlus}, "gaixPreferredDisplayUnit2", "20"},
        {{kKeyPlus}, "gaixPreferredDisplayUnit2", "0"},
        {{keys::kKeyStore, kKeyMinus}, "gaixPreferredDisplayUnit3", "4"},
        {{keys::kKeyStore, kKeyPlus}, "gbFixedFraction", "True"},
        {{keys::kKeyStore, kKeyPlus}, "gbIsOrderChain", "True"},
        {{kKeyMinus}, "gbIsOrderChain", "False"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key + " = " + step.value);
        for (int code : step.keys) engine.PressKey(code);
        EXPECT_TRUE(State().gbPreferenceMode);
        EXPECT_EQ(Setting(step.key), step.value);
    }
}

}  // namespace
}  // namespace torvane::testing
