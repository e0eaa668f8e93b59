// The unit keys through the whole key cycle: units going onto an entry (feet-inch entries, repeated keys
// stepping the dimension), conversion of a shown value, the weight per volume and its unit cycle, and errors.
#include "engine/unit_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/entry.h"
#include "engine/key_codes.h"
#include "engine/operations.h"
#include "numeric/primitives.h"
#include "numeric/register_text.h"
#include "numeric/unit_table.h"
#include "settings/memory_settings_store.h"

namespace torvane {
namespace {

class UnitKeysTest : public ::testing::Test {
  protected:
    void SetUp() override { engine.StartUp(); }

    // Space-separated keys: numbers digit by digit, + - x / = and | (fraction bar), in and mm, and the Conv
    // functions ft (7), cm (5), lb (4), kg (1), wv (0, Wt/Vol).
    void Keys(std::string_view sequence) {
        std::size_t start = 0;
        while (start < sequence.size()) {
            std::size_t end = sequence.find(' ', start);
            if (end == std::string_view::npos) end = sequence.size();
            Token(sequence.substr(start, end - start));
            start = end + 1;
        }
    }

    const Register& Top() const { return engine.State().reg(SlotRegister(engine.State().giStackTop)); }
    std::string TopValue() const { return test::Value(Top()); }
    int TopUnit() const { return Top().flags & kUnitMask; }
    std::string Label() const { return engine.DisplayFields()[0]; }
    std::string Indicators() const { return engine.DisplayFields()[3]; }
    std::string Setting(std::string_view key) const { return store.Get("Settings", key); }

    MemorySettingsStore store;
    Engine engine{store};

  private:
    void Conv(int key) {
        engine.PressKey(keys::kKeyConv);
        engine.PressKey(key);
    }

    void Token(std::string_view t) {
        if (t.find_first_not_of("0123456789.") == std::string_view::npos) {
            for (const char ch : t) engine.PressKey(ch == '.' ? keys::kKeyPoint : ch - '0');
            return;
        }
        if (t == "+") return engine.PressKey(keys::kKeyPlus);
        if (t == "-") return engine.PressKey(keys::kKeyMinus);
        if (t == "x") return engine.PressKey(keys::kKeyTimes);
        if (t == "/") return engine.PressKey(keys::kKeyDivide);
        if (t == "=") return engine.PressKey(keys::kKeyEquals);
        if (t == "|") return engine.PressKey(keys::kKeyFractionBar);
        if (t == "in") return engine.PressKey(keys::kKeyInch);
        if (t == "mm") return engine.PressKey(keys::kKeyMm);
        if (t == "ft") return Conv(keys::kKey7);
        if (t == "cm") return Conv(keys::kKey5);
        if (t == "lb") return Conv(keys::kKey4);
        if (t == "kg") return Conv(keys::kKey1);
        if (t == "wv") return Conv(keys::kKey0);
        ADD_FAILURE() << "unknown key " << t;
    }
};

struct KeyedCase {
    const char* keys;
    const char* value;  // the top of the operation stack, as held (feet values in inches)
    int unit;
};

TEST_F(UnitKeysTest, UnitsOnEntriesAndShownValues) {
    const KeyedCase cases[] = {
        // Repeated feet during an entry: square, cubic, linear again.
        {"2 ft ft =", "288", kUnitFeet + 2},
        {"2 ft ft ft =", "3456", kUnitFeet + 3},
        {"2 ft ft ft ft =", "24", kUnitDecimalFeet + 1},
        {"100 mm mm =", "100", kUnitMillimetre + 2},
        {"3 cm 5 =", "3", kUnitCentimetre + 2},  // the 5 right after Conv 5 applies centimetres again
        // Feet-inch-fraction entries.
        {"5 ft 6 in 3 | 8 =", "66.375", kUnitFractionFeet + 1},
        {"5 ft 3 in 1 | 2 =", "63.5", kUnitFractionFeet + 1},
        {"5.5 ft =", "66", kUnitDecimalFeet + 1},
        {"5 ft =", "60", kUnitDecimalFeet + 1},
        // Shown values.
        {"2 ft ft = in", "288", kUnitInch + 2},
        {"2.5 in = in", "2.5", kUnitFractionInch + 1},
        {"2.5 in = in in", "2.5", kUnitDecimalInch + 1},
        {"1 in = mm", "25.4", kUnitMillimetre + 1},
        {"100 mm = mm mm", "0.1", kUnitMetre + 1},  // mm pressed again goes to metres
        {"100 mm = mm mm mm", "100", kUnitMillimetre + 1},
        {"5 = ft", "60", kUnitFeet + 1},
        {"2 ft ft ft = kg", "444.5205226", kUnitKilogram},
        // The operations with their dimension rules.
        {"3 in x 4 in =", "12", kUnitDecimalInch + 2},
        {"12 in / 3 in =", "4", kUnitNone},
        {"5 in + 2 mm =", "5.07874015748", kUnitDecimalInch + 1},
        {"1 ft - 6 in =", "6", kUnitDecimalFeet + 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.keys);
        engine.PressKey(keys::kKeyOnC);
        engine.PressKey(keys::kKeyOnC);
        Keys(k.keys);
        EXPECT_EQ(Label().find("DIM"), std::string::npos);
        EXPECT_EQ(TopValue(), k.value);
        EXPECT_EQ(TopUnit(), k.unit);
    }
}

TEST_F(UnitKeysTest, MismatchedUnitsAreDim) {
    for (const char* keys : {"3 in in x 4 in in =", "2 ft / 3 lb =", "3 + 2 in =", "wv mm", "5 mm wv"}) {
        SCOPED_TRACE(keys);
        engine.PressKey(keys::kKeyOnC);
        engine.PressKey(keys::kKeyOnC);
        Keys(keys);
        EXPECT_EQ(Label().find("DIM"), 0u);
        EXPECT_EQ(test::Value(engine.State().reg(eWeightPerCubic)), "490");
        EXPECT_EQ(engine.State().reg(eWeightPerCubic).flags & kUnitMask, kUnitPoundPerCubicFoot);
    }
}

TEST_F(UnitKeysTest, WeightPerVolumeCyclesItsUnits) {
    const struct {
        const char* value;
        int code;
        const char* volumeWord;
    } steps[] = {
        {"490", kUnitPoundPerCubicFoot, "FEET"}, {"0.283564814814", kUnitPound, "INCH"},
        {"7.84904705321", kUnitMetricTon, "M"},  {"7849.04705321", kUnitKilogram, "M"},
        {"490", kUnitPoundPerCubicFoot, "FEET"},
    };
    Keys("wv");
    for (const auto& step : steps) {
        SCOPED_TRACE(step.value);
        EXPECT_EQ(TopValue(), step.value);
        EXPECT_EQ(TopUnit(), step.code);
        EXPECT_EQ(Setting("gixCurrentWeightPerCubic"), std::to_string(step.code));
        EXPECT_EQ(Label().substr(0, 4), step.code == kUnitPoundPerCubicFoot || step.code == kUnitPound
                                            ? "LBS/"
                                        : step.code == kUnitMetricTon ? "MTON"
                                                                      : "KG/ ");
        EXPECT_NE(Indicators().find("CU"), std::string::npos);
        EXPECT_NE(Indicators().find(step.volumeWord), std::string::npos);
        EXPECT_EQ(engine.State().gixLastResultKind, 10);
        // The stored density itself never changes while only its display unit steps.
        EXPECT_EQ(test::Value(engine.State().reg(eWeightPerCubic)), "490");
        EXPECT_EQ(engine.State().reg(eWeightPerCubic).flags & kUnitMask, kUnitPoundPerCubicFoot);
        engine.PressKey(keys::kKey0);
    }
}

TEST_F(UnitKeysTest, KeyedDensityTakesTheUnitChosenAfterIt) {
    Keys("7.85 wv 0 0");
    EXPECT_EQ(test::Value(engine.State().reg(eWeightPerCubic)), "7.85");
    EXPECT_EQ(engine.State().reg(eWeightPerCubic).flags & kUnitMask, kUnitMetricTon);
    EXPECT_EQ(TopValue(), "7.85");
    EXPECT_EQ(TopUnit(), kUnitMetricTon);
    EXPECT_EQ(Setting("eWeightPerCubic flags"), "44");
    EXPECT_EQ(Setting("gixCurrentWeightPerCubic"), "44");

    // A keyed 0 is refused: the stored density stays and is shown in the current unit.
    engine.PressKey(keys::kKeyOnC);
    Keys("0 wv");
    EXPECT_EQ(test::Value(engine.State().reg(eWeightPerCubic)), "7.85");
    EXPECT_EQ(engine.State().reg(eWeightPerCubic).flags & kUnitMask, kUnitMetricTon);
    EXPECT_EQ(TopValue(), "7.85");
    EXPECT_EQ(engine.State().giKeyRepeatCount, 0u);
}

// Deg<>DMS switches the mark of the shown value, finishing an entry first; other units stay.
TEST(DegreesDmsKeyTest, SwitchesTheMarkOfTheShownValue) {
    Calc c;
    ClearStack(c);
    c.gbEntering = true;
    c.reg(eRegEntry) = test::Reg("000000001251@3");
    DegreesConversionKey(c);
    EXPECT_FALSE(c.gbEntering);
    EXPECT_EQ(c.gixKeyResultKind, 9);
    const Register& top = c.reg(SlotRegister(c.giStackTop));
    EXPECT_EQ(test::Value(top), "12.51");
    EXPECT_EQ(top.flags & kUnitMask, kUnitDms);
    DegreesConversionKey(c);
    EXPECT_EQ(c.reg(SlotRegister(c.giStackTop)).flags & kUnitMask, kUnitDegrees);
    DegreesConversionKey(c);
    EXPECT_EQ(c.reg(SlotRegister(c.giStackTop)).flags & kUnitMask, kUnitDms);

    SetUnitCode(c, SlotRegister(c.giStackTop), kUnitInch + 1);
    DegreesConversionKey(c);
    EXPECT_EQ(c.reg(SlotRegister(c.giStackTop)).flags & kUnitMask, kUnitInch + 1);
    EXPECT_EQ(test::Value(c.reg(SlotRegister(c.giStackTop))), "12.51");
}

}  // namespace
}  // namespace torvane
