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
        const Register& r = State().reg(row.registerIndex);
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
    EXPECT_EQ(second.DisplayFields()[1], "       0");
    EXPECT_EQ(second.CalculatorModel(), "6141");
    const Calc& loaded = second.State();
    EXPECT_TRUE(loaded.gbIsOrderChain);
    EXPECT_TRUE(loaded.gbFixedFraction);
    EXPECT_TRUE(loaded.gbPreferenceIsMetric);
    EXPECT_EQ(loaded.mixPreferedFunctionalRounding, 2);
    EXPECT_EQ(loaded.gixDenominatorAccuracy, 3);
    EXPECT_EQ(loaded.gixPermanentDenominatorAccuracy, 3);
    EXPECT_EQ(loaded.gixCurrentWeightPerCubic, 45);
    EXPECT_EQ(loaded.gaixPreferredDisplayUnit[2], 8);
    EXPECT_EQ(loaded.gaixPreferredDisplayUnit[3], 20);
    EXPECT_EQ(loaded.giOstrelUSThreadClassNumber, 3);
    EXPECT_EQ(loaded.giOstrelMetricThreadClassNumber, 6);

    const Register& m3 = loaded.reg(42);
    EXPECT_EQ(m3.digits(), "250000000000");
    EXPECT_EQ(m3.decimal, 76);
    EXPECT_EQ(m3.flags, 4);
    EXPECT_EQ(m3.flags2, 31);
    EXPECT_EQ(loaded.reg(43).digits(), "700000000000");  // left-aligned
    EXPECT_EQ(loaded.reg(43).decimal, 0);
    EXPECT_EQ(loaded.reg(eRegDrillPoint).digits(), "135000000000");
    EXPECT_EQ(loaded.reg(eWeightPerCubic).digits(), State().reg(eWeightPerCubic).digits());
    EXPECT_EQ(loaded.reg(eWeightPerCubic).decimal, State().reg(eWeightPerCubic).decimal);
    EXPECT_EQ(loaded.reg(eWeightPerCubic).flags, 43);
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
    EXPECT_TRUE(second.State().gbCalculatorOn);
    EXPECT_EQ(second.State().mixPreferedFunctionalRounding, 2);
    EXPECT_EQ(second.State().gixDenominatorAccuracy, 5);  // its default
    EXPECT_EQ(second.State().gixPermanentDenominatorAccuracy, 3);
    EXPECT_TRUE(second.State().gbIsOrderChain);
    EXPECT_EQ(second.State().reg(eRegM1 + 5).digits(), "600000000000");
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
    EXPECT_TRUE(loaded.State().gbIsOrderChain);
    EXPECT_TRUE(loaded.State().gbPreferenceIsMetric);
    EXPECT_EQ(loaded.State().gixPermanentDenominatorAccuracy, 2);
    EXPECT_EQ(loaded.State().reg(eRegM1 + 8).digits(), "900000000000");
    // Every register holds what a register may hold.
    for (int r = 1; r < kRegisterCount; ++r) EXPECT_LE(loaded.State().reg(r).decimal, kDecimalLimit) << r;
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
    RecordingHost loadHost;
    Engine loaded(store, &loadHost);
    loaded.StartUp();
    EXPECT_EQ(loaded.State().reg(eRegDrillPoint).digits(), "118000000000");
    EXPECT_EQ(loaded.State().reg(eRegDrillPoint).decimal, 74);
}

TEST_F(EngineTest, ARegisterIsLoadedWholeOrNotAtAll) {
    store.Put("Settings", "eRegDrillPoint mantissa", "999000000000");
    store.Put("Settings", "eRegDrillPoint flags", "");
    RecordingHost secondHost;
    Engine second(store, &secondHost);
    second.StartUp();
    // The partial value is reported and the register takes its default whole.
    ASSERT_EQ(secondHost.settingsReports.size(), 1u);
    EXPECT_TRUE(secondHost.faults.empty());
    EXPECT_EQ(second.State().reg(eRegDrillPoint).digits(), "118000000000");
}

TEST_F(EngineTest, AStoredMemoryComesBackWholeAtTheNextStart) {
    Press({kKey3, kKeyPoint, kKey7, kKeyConv, kKeyMinus, kKeyMm, keys::kKeyStore, kKey3});
    EXPECT_EQ(Setting("M3 mantissa"), State().reg(eRegM1 + 2).digits());
    EXPECT_EQ(Setting("M3 flags"), std::to_string(State().reg(eRegM1 + 2).flags));
    Press({kKeyOnC, kKeyOnC, keys::kKeyRcl, kKey3});
    const Fields recalled = Shown();
    EXPECT_EQ(recalled[1], "-     3.7");

    Engine second(store);
    second.StartUp();
    const Register& saved = State().reg(eRegM1 + 2);
    const Register& loaded = second.State().reg(eRegM1 + 2);
    EXPECT_EQ(loaded.digits(), saved.digits());
    EXPECT_EQ(loaded.decimal, saved.decimal);
    EXPECT_EQ(loaded.flags, saved.flags);
    EXPECT_EQ(loaded.flags2, saved.flags2);
    second.PressKey(keys::kKeyRcl);
    second.PressKey(kKey3);
    EXPECT_EQ(second.DisplayFields(), recalled);
}

// --- The front ends' commands ---

struct PasteCase {
    const char* name;
    const char* text;
    char separator;
    const char* main;
    const char* fraction;
    const char* copied;
};

void PrintTo(const PasteCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\" with \"" << c.separator << "\"";
}

class PasteTest : public EngineTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTest, PastedTextShowsAsTypedAndCopiesBack) {
    Press({kKey9, kKeyPlus});  // the paste starts with On/C: the pending 9 + stays
    engine.SetDecimalSeparator(GetParam().separator);
    EXPECT_EQ(engine.DecimalSeparator(), GetParam().separator);
    engine.Paste(GetParam().text);
    EXPECT_EQ(Main(), GetParam().main);
    EXPECT_EQ(Shown()[2], GetParam().fraction);
    EXPECT_EQ(engine.CopyText(), GetParam().copied);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PasteTest,
    ::testing::Values(PasteCase{"MixedFraction", "5 3/8", '.', "       5", " 3 / 8", "5 3/8"},
                      PasteCase{"NegativeFractionWithSpaces", "-7  1 / 16", '.', "-      7", " 1//16",
                                "-7 1/16"},
                      PasteCase{"NegativeDecimal", "-12.5", '.', "-    12.5", "      ", "-12.5"},
                      PasteCase{"CommaNotTheSeparator", "1,5", '.', "      15", "      ", "15"},
                      PasteCase{"CommaTheSeparator", "1,5", ',', "      1.5", "      ", "1,5"},
                      PasteCase{"PointAThousandsSeparator", "12.5", ',', "     125", "      ", "125"},
                      PasteCase{"HandTypedFeetInches", "5' 3 1/2\"", '.', "    5- 3", " 1 / 2", "5' 3 1/2\""},
                      PasteCase{"UnicodeMinusAndNoBreakSpace",
                                "\xE2\x88\x92"
                                "3\xC2\xA0"
                                "3/4",
                                '.', "-      3", " 3 / 4", "-3 3/4"}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return info.param.name; });

TEST_F(EngineTest, SaveMemoriesWritesTheAccumulatorInOneWrite) {
    LoadSmall(engine.Raw(), eMem1, 7);
    LoadSmall(engine.Raw(), eMemoryCount, 1);
    const std::size_t before = store.writeCount();
    engine.SaveMemories();
    EXPECT_EQ(store.writeCount(), before + 1);
    EXPECT_EQ(Setting("eMem1 mantissa"), State().reg(eMem1).digits());
    EXPECT_EQ(Setting("eMemoryCount mantissa"), State().reg(eMemoryCount).digits());
    EXPECT_EQ(Setting("eMem1 mantissa"), "700000000000");
}

// --- Model selection ---

TEST_F(EngineTest, TheInternationalModelIsSelectedAgainAtTheNextStart) {
    engine.SelectCalculatorModel("6145");
    EXPECT_EQ(Setting("Calc"), "6145");
    EXPECT_TRUE(State().gaiJumpers[1]);
    EXPECT_EQ(engine.CalculatorModel(), "6145");

    Engine second(store);
    second.StartUp();
    EXPECT_EQ(second.CalculatorModel(), "6145");
    EXPECT_TRUE(second.State().gaiJumpers[1]);
    EXPECT_EQ(second.State().gixModel, 0);

    second.HardwareReset();  // the metric jumper takes effect
    EXPECT_EQ(store.Get("Settings", "gbPreferenceIsMetric"), "True");

    second.SelectCalculatorModel("6141");
    EXPECT_FALSE(second.State().gaiJumpers[1]);
    EXPECT_EQ(Setting("Calc"), "6141");
}

TEST_F(EngineTest, ModelSelectionLeavesTheCalculatorOnWithNoPrefix) {
    Press({kKey4, kKeyConv});
    engine.SelectCalculatorModel("6141");
    EXPECT_EQ(Label(), kBlankLabel);  // no CONV
    EXPECT_EQ(State().giKeyRepeatCount, 0u);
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
    EXPECT_TRUE(engine.State().gaiJumpers[0]);
    EXPECT_TRUE(host.models.empty());

    engine.HardwareReset();
    EXPECT_EQ(host.models, std::vector<std::string>{"1 6142 Machinist Lite"});
    EXPECT_FALSE(KeyVisible(engine.State().gixModel, kKeyCutSpeed));

    engine.PressKey(kKeyCutSpeed);  // a hidden key of the Lite layout does nothing
    EXPECT_EQ(engine.DisplayFields()[1], "       0");

    engine.SelectModel(2);
    engine.HardwareReset();
    EXPECT_EQ(host.models.back(), "0 6141 Machinist");
}

TEST_F(EngineTest, AJumperEntrySetsEveryJumperButTheHiddenOne) {
    engine.Raw().gaiJumpers[7] = true;
    engine.SetJumpers(0x05);
    EXPECT_EQ(State().gaiJumpers, (std::array<bool, 8>{true, false, true, false, false, false, false, true}));
    engine.SetJumpers(0x1C2);
    EXPECT_EQ(State().gaiJumpers, (std::array<bool, 8>{false, true, false, false, false, true, true, true}));
}

}  // namespace
}  // namespace torvane::testing
