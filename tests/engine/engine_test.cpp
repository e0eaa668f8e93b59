// Start-up, the settings the engine writes and reads back, model selection and the jumpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/key_table.h"
#include "engine/settings_keys.h"
#include "numeric/primitives.h"

namespace torvane::testing {
namespace {

using namespace keys;

// The value a row of the settings-key table holds after a first run, key by key.
std::vector<std::pair<std::string, std::string>> DefaultKeys(const SettingKey& row) {
    if (row.kind != SettingKind::Register) return {{std::string(row.name), std::string(row.value)}};
    const RegisterValue& v = row.registerDefault;
    return {{RegisterPartKey(row.name, "mantissa"), std::string(v.mantissa)},
            {RegisterPartKey(row.name, "decimal"), std::to_string(v.decimal)},
            {RegisterPartKey(row.name, "flags"), std::to_string(v.flags)},
            {RegisterPartKey(row.name, "flags2"), std::to_string(v.flags2)}};
}

TEST_F(EngineTest, FirstRunWritesTheDefaultOfEveryKeyOfTheTable) {
    std::size_t checked = 0;
    for (const SettingKey& row : SettingRows()) {
        if ((row.uses & (kFirstRunDefault | kMachinistDefault)) == 0) continue;
        for (const auto& [key, value] : DefaultKeys(row)) {
            const auto& log = store.putLog();
            EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const auto& w) { return w.key == key; }))
                << key;
            EXPECT_EQ(Setting(key), value) << key;
            ++checked;
        }
    }
    EXPECT_GT(checked, 60u);
    // The model is saved by its selection, the exponent switches by the hardware reset.
    EXPECT_EQ(Setting(SettingName(torvane::Setting::Calc)), "6141");
    EXPECT_EQ(Setting(SettingName(torvane::Setting::gbIsExponentEnabled)), "False");
    // The whole start-up is one durable write.
    EXPECT_EQ(store.writeCount(), 1u);
}

TEST_F(EngineTest, RegisterDefaultsOfTheTableAreTheRegistersAfterAClearAll) {
    Press({kKeyConv, kKeyTimes});
    for (const SettingKey& row : SettingRows()) {
        if (row.kind != SettingKind::Register || (row.uses & kMachinistDefault) == 0) continue;
        SCOPED_TRACE(std::string(row.name));
        const Register& r = engine.reg(row.registerIndex);
        EXPECT_EQ(r.digits(), row.registerDefault.mantissa);
        EXPECT_EQ(r.decimal, row.registerDefault.decimal);
        EXPECT_EQ(r.flags, row.registerDefault.flags);
        EXPECT_EQ(r.flags2, row.registerDefault.flags2);
    }
}

TEST_F(EngineTest, EachKeyWritesItsSettingsInOneBatch) {
    const std::size_t before = store.writeCount();
    Press({kKey5});
    EXPECT_EQ(store.writeCount(), before);  // nothing to save
    Press({kKeyConv, kKeyTimes});           // AC saves the machinist defaults and more
    EXPECT_EQ(store.writeCount(), before + 1);
}

TEST_F(EngineTest, ASecondStartLoadsTheSavedSettings) {
    store.Put("Settings", "gbIsOrderChain", "True");
    store.Put("Settings", "gbFixedFraction", "True");
    store.Put("Settings", "gbPreferenceIsMetric", "True");
    store.Put("Settings", "mixPreferedFunctionalRounding", "2");
    store.Put("Settings", "gixDenominatorAccuracy", "3");
    store.Put("Settings", "gixPermanentDenominatorAccuracy", "3");
    store.Put("Settings", "gixCurrentWeightPerCubic", "45");
    store.Put("Settings", "gaixPreferredDisplayUnit2", "8");
    store.Put("Settings", "gaixPreferredDisplayUnit3", "20");
    store.Put("Settings", "giOstrelUSThreadClassNumber", "3");
    store.Put("Settings", "M3 mantissa", "250000000000");
    store.Put("Settings", "M3 decimal", "76");
    store.Put("Settings", "M3 flags", "4");
    store.Put("Settings", "M3 flags2", "31");
    store.Put("Settings", "M4 decimal", "");  // a missing memory decimal counts as 0
    store.Put("Settings", "M4 mantissa", "7");
    store.Put("Settings", "eRegDrillPoint mantissa", "135000000000");

    Engine second(store);
    second.StartUp();
    EXPECT_TRUE(second.gbCalculatorOn);
    EXPECT_TRUE(second.gbIsOrderChain);
    EXPECT_TRUE(second.gbFixedFraction);
    EXPECT_TRUE(second.gbPreferenceIsMetric);
    EXPECT_EQ(second.mixPreferedFunctionalRounding, 2);
    EXPECT_EQ(second.gixDenominatorAccuracy, 3);
    EXPECT_EQ(second.gixPermanentDenominatorAccuracy, 3);
    EXPECT_EQ(second.gixCurrentWeightPerCubic, 45);
    EXPECT_EQ(second.gaixPreferredDisplayUnit[2], 8);
    EXPECT_EQ(second.gaixPreferredDisplayUnit[3], 20);
    EXPECT_EQ(second.giOstrelUSThreadClassNumber, 3);
    EXPECT_EQ(second.giOstrelMetricThreadClassNumber, 6);

    const Register& m3 = second.reg(42);
    EXPECT_EQ(m3.digits(), "250000000000");
    EXPECT_EQ(m3.decimal, 76);
    EXPECT_EQ(m3.flags, 4);
    EXPECT_EQ(m3.flags2, 31);
    EXPECT_EQ(second.reg(43).digits(), "700000000000");  // left-aligned
    EXPECT_EQ(second.reg(43).decimal, 0);
    EXPECT_EQ(second.reg(eRegDrillPoint).digits(), "135000000000");
    EXPECT_EQ(second.reg(eWeightPerCubic).digits(), engine.reg(eWeightPerCubic).digits());
    EXPECT_EQ(second.reg(eWeightPerCubic).decimal, engine.reg(eWeightPerCubic).decimal);
    EXPECT_EQ(second.reg(eWeightPerCubic).flags, 43);
    EXPECT_EQ(second.gsCalcModel, "6141");
}

TEST_F(EngineTest, AValueThatCannotBeUsedIsSkippedAndEveryOtherValueLoads) {
    store.Put("Settings", "mixPreferedFunctionalRounding", "2");
    store.Put("Settings", "gixDenominatorAccuracy", "abc");
    store.Put("Settings", "gixPermanentDenominatorAccuracy", "3");
    store.Put("Settings", "gbIsOrderChain", "True");
    store.Put("Settings", "M5 decimal", "255");
    store.Put("Settings", "M6 mantissa", "600000000000");
    store.Put("Settings", "M6 decimal", "76");

    RecordingHost secondHost;
    Engine second(store, &secondHost);
    second.StartUp();
    EXPECT_TRUE(second.gbCalculatorOn);
    EXPECT_EQ(second.mixPreferedFunctionalRounding, 2);
    EXPECT_EQ(second.gixDenominatorAccuracy, 5);  // its default
    EXPECT_EQ(second.gixPermanentDenominatorAccuracy, 3);
    EXPECT_TRUE(second.gbIsOrderChain);
    EXPECT_EQ(second.reg(eRegM1 + 5).digits(), "600000000000");
    // The store keeps what it holds; nothing rewrote the values that could not be used.
    EXPECT_EQ(Setting("gixDenominatorAccuracy"), "abc");
    EXPECT_EQ(Setting("M5 decimal"), "255");
    ASSERT_EQ(secondHost.settingsReports.size(), 2u);
    EXPECT_NE(secondHost.settingsReports[0].find("\"gixDenominatorAccuracy\" = \"abc\""), std::string::npos)
        << secondHost.settingsReports[0];
    EXPECT_NE(secondHost.settingsReports[1].find("\"M5 decimal\" = \"255\""), std::string::npos)
        << secondHost.settingsReports[1];
    EXPECT_TRUE(secondHost.faults.empty());
}

struct BadValueCase {
    const char* key;
    const char* value;
};

void PrintTo(const BadValueCase& c, std::ostream* os) {
    *os << c.key << " = \"" << c.value << "\"";
}

class BadValueTest : public EngineTest, public ::testing::WithParamInterface<BadValueCase> {};

// Each load gives the same engine as a load of the defaults, with one report, and the store keeps the value.
TEST_P(BadValueTest, IsReportedAndItsDefaultTaken) {
    // Every key the load reads, set to a value other than its default, so that a default taken shows.
    store.Put("Settings", "gbIsOrderChain", "True");
    store.Put("Settings", "gbPreferenceIsMetric", "True");
    store.Put("Settings", "gixPermanentDenominatorAccuracy", "2");
    store.Put("Settings", "M9 mantissa", "900000000000");
    store.Put("Settings", "M9 decimal", "76");
    store.Put("Settings", GetParam().key, GetParam().value);
    RecordingHost loadHost;
    Engine loaded(store, &loadHost);
    loaded.StartUp();
    // The value that cannot be used is the only one not loaded.
    ASSERT_EQ(loadHost.settingsReports.size(), 1u);
    EXPECT_NE(loadHost.settingsReports[0].find(GetParam().key), std::string::npos)
        << loadHost.settingsReports[0];
    EXPECT_EQ(Setting(GetParam().key), GetParam().value);
    EXPECT_TRUE(loaded.gbIsOrderChain);
    EXPECT_TRUE(loaded.gbPreferenceIsMetric);
    EXPECT_EQ(loaded.gixPermanentDenominatorAccuracy, 2);
    EXPECT_EQ(loaded.reg(eRegM1 + 8).digits(), "900000000000");
    // Every register holds what a register may hold.
    for (int r = 1; r < kRegisterCount; ++r) EXPECT_LE(loaded.reg(r).decimal, kDecimalLimit) << r;
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTest,
    ::testing::Values(
        BadValueCase{"gixDenominatorAccuracy", ""}, BadValueCase{"gixDenominatorAccuracy", "6"},
        BadValueCase{"gixDenominatorAccuracy", "-1"}, BadValueCase{"gixDenominatorAccuracy", " 5"},
        BadValueCase{"mixPreferedFunctionalRounding", "3"}, BadValueCase{"gixCurrentWeightPerCubic", "42"},
        BadValueCase{"giOstrelUSThreadClassNumber", "256"}, BadValueCase{"gbFixedFraction", "yes"},
        BadValueCase{"gaixPreferredDisplayUnit2", "43"}, BadValueCase{"gaixPreferredDisplayUnit3", "9"},
        BadValueCase{"M2 flags", "x"}, BadValueCase{"M2 mantissa", "12a"}, BadValueCase{"M5 decimal", "129"},
        BadValueCase{"M5 decimal", "255"}, BadValueCase{"eRegDrillPoint flags2", "999"},
        BadValueCase{"eRegDrillPoint decimal", "200"}, BadValueCase{"eWeightPerCubic decimal", "129"}),
    [](const ::testing::TestParamInfo<BadValueCase>& info) {
        std::string name = std::string(info.param.key) + "_" + std::to_string(info.index);
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(EngineTest, ARegisterThatCannotBeUsedTakesItsDefault) {
    store.Put("Settings", "eRegDrillPoint mantissa", "135000000000");
    store.Put("Settings", "eRegDrillPoint decimal", "255");
    engine.LoadSettings();
    EXPECT_EQ(engine.reg(eRegDrillPoint).digits(), "118000000000");
    EXPECT_EQ(engine.reg(eRegDrillPoint).decimal, 74);
}

TEST_F(EngineTest, ARegisterIsLoadedWholeOrNotAtAll) {
    const Register before = engine.reg(eRegDrillPoint);
    store.Put("Settings", "eRegDrillPoint mantissa", "999000000000");
    store.Put("Settings", "eRegDrillPoint flags", "");
    EXPECT_THROW(engine.LoadRegisterSetting("eRegDrillPoint", eRegDrillPoint), SettingsLoadError);
    EXPECT_EQ(engine.reg(eRegDrillPoint), before);
}

TEST_F(EngineTest, RegisterSettingsRoundTrip) {
    LoadSmall(engine, eRegY, 37);
    SetUnitCode(engine, eRegY, 12);
    SetNegative(engine, eRegY);
    engine.SaveRegisterSetting("Probe", eRegY);
    EXPECT_EQ(Setting("Probe mantissa"), engine.reg(eRegY).digits());
    EXPECT_EQ(Setting("Probe flags"), std::to_string(engine.reg(eRegY).flags));
    engine.LoadRegisterSetting("Probe", 5);
    EXPECT_EQ(engine.reg(5).digits(), engine.reg(eRegY).digits());
    EXPECT_EQ(engine.reg(5).decimal, engine.reg(eRegY).decimal);
    EXPECT_EQ(engine.reg(5).flags, engine.reg(eRegY).flags);
    EXPECT_EQ(engine.reg(5).flags2, engine.reg(eRegY).flags2);
}

// --- Model selection ---

TEST_F(EngineTest, TheInternationalModelIsSelectedAgainAtTheNextStart) {
    engine.SelectCalculatorModel("6145");
    EXPECT_EQ(Setting("Calc"), "6145");
    EXPECT_TRUE(engine.gaiJumpers[1]);
    EXPECT_EQ(engine.gsCalcModel, "6145");

    Engine second(store);
    second.StartUp();
    EXPECT_EQ(second.gsCalcModel, "6145");
    EXPECT_TRUE(second.gaiJumpers[1]);
    EXPECT_EQ(second.gixModel, 0);

    second.HardwareReset();  // the metric jumper takes effect
    EXPECT_TRUE(second.gbPreferenceIsMetric);
    EXPECT_EQ(store.Get("Settings", "gbPreferenceIsMetric"), "True");

    second.SelectCalculatorModel("6141");
    EXPECT_FALSE(second.gaiJumpers[1]);
    EXPECT_EQ(Setting("Calc"), "6141");
}

TEST_F(EngineTest, ModelSelectionLeavesTheCalculatorOnWithNoPrefix) {
    Press({kKey4, kKeyConv});
    engine.SelectCalculatorModel("6141");
    EXPECT_TRUE(engine.gbCalculatorOn);
    EXPECT_EQ(engine.gbyKeyFlags & kKeySecond, 0);
    EXPECT_EQ(engine.giKeyRepeatCount, 0u);
    EXPECT_EQ(Main(), "       0");
}

TEST_F(EngineTest, AnUnknownModelIsRefused) {
    EXPECT_THROW(engine.SelectCalculatorModel("6142"), std::invalid_argument);
    EXPECT_EQ(Setting("Calc"), "6141");
}

class RecordingModelHost : public RecordingHost {
  public:
    void ModelApplied(int model, std::string_view name) override {
        models.push_back(std::to_string(model) + " " + std::string(name));
    }
    std::vector<std::string> models;
};

TEST(ModelListTest, TheLiteModelArrivesWithTheNextHardwareReset) {
    MemorySettingsStore store;
    RecordingModelHost host;
    Engine engine(store, &host);
    engine.StartUp();
    host.models.clear();

    engine.SelectModel(1);
    EXPECT_TRUE(engine.gaiJumpers[0]);
    EXPECT_EQ(engine.gixModel, 0);
    EXPECT_TRUE(host.models.empty());

    engine.HardwareReset();
    EXPECT_EQ(engine.gixModel, 1);
    EXPECT_EQ(host.models, std::vector<std::string>{"1 6142 Machinist Lite"});
    EXPECT_FALSE(KeyVisible(engine.gixModel, kKeyCutSpeed));

    engine.PressKey(kKeyCutSpeed);  // a hidden key of the Lite layout does nothing
    EXPECT_EQ(engine.DisplayFields()[1], "       0");

    engine.SelectModel(2);
    engine.HardwareReset();
    EXPECT_EQ(engine.gixModel, 0);
}

TEST_F(EngineTest, AJumperEntrySetsEveryJumperButTheHiddenOne) {
    engine.gaiJumpers[7] = true;
    engine.SetJumpers(0x05);
    EXPECT_EQ(engine.gaiJumpers, (std::array<bool, 8>{true, false, true, false, false, false, false, true}));
    engine.SetJumpers(0x1C2);
    EXPECT_EQ(engine.gaiJumpers, (std::array<bool, 8>{false, true, false, false, false, true, true, true}));
}

}  // namespace
}  // namespace torvane::testing
