// The preferences written as a whole (the preference dialog's OK) against the keypad's preference mode and
// the weight-per-volume key: the same state and the same stored texts, read back by a new engine; densities
// refused; the tape's format saved and taken by the rows written after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/settings_keys.h"
#include "journal/expanded_tape.h"
#include "numeric/register_text.h"
#include "numeric/unit_table.h"
#include "settings/ini_settings_store.h"
#include "settings/memory_settings_store.h"

namespace torvane {

void PrintTo(const PreferenceValues& v, std::ostream* os) {
    *os << "{accuracy " << v.fractionAccuracy << ", fixed " << v.fixedFraction << ", area " << v.areaUnit
        << ", volume " << v.volumeUnit << ", rounding " << v.functionalRounding << ", metric " << v.metric
        << ", chain " << v.chain << ", density " << v.weightPerVolume << " unit " << v.weightPerVolumeUnit
        << "}";
}

namespace {

using keys::kKeyConv;
using keys::kKeyMinus;
using keys::kKeyPlus;
using keys::kKeyStore;

// Every stored text of the program's keys (a register's four parts each).
std::map<std::string, std::string> StoredTexts(const SettingsStore& store) {
    std::map<std::string, std::string> texts;
    for (const SettingKey& row : SettingRows()) {
        if (row.kind == SettingKind::Register) {
            for (std::string_view part : kRegisterParts) {
                const std::string key = RegisterPartKey(row.name, part);
                texts[key] = store.Get("Settings", key);
            }
        } else {
            texts[std::string(row.name)] = store.Get("Settings", row.name);
        }
    }
    return texts;
}

struct EquivalenceCase {
    const char* name;
    std::vector<int> keypad;  // from a fresh start, On/C first
    std::function<void(PreferenceValues&)> change;
};

void PrintTo(const EquivalenceCase& c, std::ostream* os) {
    *os << c.name;
}

class PreferenceEquivalence : public ::testing::TestWithParam<EquivalenceCase> {};

TEST_P(PreferenceEquivalence, DialogWritesWhatTheKeypadWrites) {
    const EquivalenceCase& c = GetParam();
    MemorySettingsStore keypadStore;
    Engine keypad{keypadStore};
    keypad.StartUp();
    for (int code : c.keypad) keypad.PressKey(code);

    MemorySettingsStore dialogStore;
    Engine dialog{dialogStore};
    dialog.StartUp();
    PreferenceValues values = dialog.Preferences();
    c.change(values);
    ASSERT_TRUE(dialog.WritePreferences(values));

    EXPECT_EQ(dialog.Preferences(), keypad.Preferences());
    EXPECT_EQ(dialog.Preferences(), values);
    EXPECT_EQ(dialog.State().gixPermanentDenominatorAccuracy, keypad.State().gixPermanentDenominatorAccuracy);
    auto keypadTexts = StoredTexts(keypadStore);
    auto dialogTexts = StoredTexts(dialogStore);
    // The dialog also records the density's unit as the current weight unit; the weight key does not.
    EXPECT_EQ(dialogTexts["gixCurrentWeightUnit"], std::to_string(values.weightPerVolumeUnit));
    keypadTexts.erase("gixCurrentWeightUnit");
    dialogTexts.erase("gixCurrentWeightUnit");
    // A density keyed in keeps the leading zeros of its entry; the dialog's is normalised: the same value.
    EXPECT_EQ(test::Value(dialog.State().reg(eWeightPerCubic)),
              test::Value(keypad.State().reg(eWeightPerCubic)));
    for (auto* texts : {&keypadTexts, &dialogTexts}) {
        texts->erase("eWeightPerCubic mantissa");
        texts->erase("eWeightPerCubic decimal");
    }
    EXPECT_EQ(dialogTexts, keypadTexts);
}

// Conv Store enters preference mode at the fraction accuracy; Store steps on; + and - change the one shown.
INSTANTIATE_TEST_SUITE_P(
    Preferences, PreferenceEquivalence,
    ::testing::Values(
        EquivalenceCase{"Sixteenths",
                        {kKeyConv, kKeyStore, kKeyMinus, kKeyMinus},
                        [](PreferenceValues& v) { v.fractionAccuracy = 3; }},
        EquivalenceCase{
            "Halves", {kKeyConv, kKeyStore, kKeyPlus}, [](PreferenceValues& v) { v.fractionAccuracy = 0; }},
        EquivalenceCase{"FloatRounding",
                        {kKeyConv, kKeyStore, kKeyStore, kKeyPlus, kKeyPlus},
                        [](PreferenceValues& v) { v.functionalRounding = 2; }},
        EquivalenceCase{"Metric",
                        {kKeyConv, kKeyStore, kKeyStore, kKeyStore, kKeyPlus},
                        [](PreferenceValues& v) { v.metric = true; }},
        EquivalenceCase{"SquareInches",
                        {kKeyConv, kKeyStore, kKeyStore, kKeyStore, kKeyStore, kKeyPlus, kKeyPlus},
                        [](PreferenceValues& v) { v.areaUnit = 4; }},
        EquivalenceCase{"CubicMetres",
                        {kKeyConv, kKeyStore, kKeyStore, kKeyStore, kKeyStore, kKeyStore, kKeyPlus, kKeyPlus},
                        [](PreferenceValues& v) { v.volumeUnit = 20; }},
        EquivalenceCase{
            "ConstantFractions",
            {kKeyConv, kKeyStore, kKeyStore, kKeyStore, kKeyStore, kKeyStore, kKeyStore, kKeyPlus},
            [](PreferenceValues& v) { v.fixedFraction = true; }},
        EquivalenceCase{
            "Chain",
            {kKeyConv, kKeyStore, kKeyStore, kKeyStore, kKeyStore, kKeyStore, kKeyStore, kKeyStore, kKeyPlus},
            [](PreferenceValues& v) { v.chain = true; }},
        // 7.85, then Wt/Vol (Conv 0) and 0 twice: pounds per cubic foot, per cubic inch, metric tons.
        EquivalenceCase{"DensityInMetricTons",
                        {7, keys::kKeyPoint, 8, 5, kKeyConv, 0, 0, 0},
                        [](PreferenceValues& v) {
                            v.weightPerVolume = "7.85";
                            v.weightPerVolumeUnit = kUnitMetricTon;
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceValues, AccuracyIsShownAsTheKeypadShowsIt) {
    MemorySettingsStore keypadStore, dialogStore;
    Engine keypad{keypadStore}, dialog{dialogStore};
    keypad.StartUp();
    dialog.StartUp();
    for (int code : {kKeyConv, kKeyStore, kKeyMinus, kKeyMinus}) keypad.PressKey(code);
    dialog.PressKey(7);  // a value on the display gives way to the accuracy
    PreferenceValues values = dialog.Preferences();
    values.fractionAccuracy = 3;
    ASSERT_TRUE(dialog.WritePreferences(values));
    EXPECT_EQ(dialog.DisplayFields()[0], keypad.DisplayFields()[0]);
    EXPECT_EQ(dialog.DisplayFields()[1], keypad.DisplayFields()[1]);
    EXPECT_EQ(dialog.DisplayFields()[2], keypad.DisplayFields()[2]);
    // The next digit starts a new number.
    dialog.PressKey(4);
    EXPECT_EQ(dialog.CopyText(), "4");
}

TEST(PreferenceValues, WrittenValuesSurviveARestart) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "torvane_preference_values";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "settings.ini";
    PreferenceValues written;
    {
        IniSettingsStore store(file);
        Engine engine{store};
        engine.StartUp();
        written = engine.Preferences();
        written.fractionAccuracy = 2;
        written.areaUnit = 20;
        written.volumeUnit = 4;
        written.functionalRounding = 1;
        written.metric = true;
        written.chain = true;
        written.fixedFraction = true;
        written.weightPerVolume = "0.28";
        written.weightPerVolumeUnit = kUnitPound;
        ASSERT_TRUE(engine.WritePreferences(written));
        engine.WriteTapePreferences({2, true});
    }
    IniSettingsStore store(file);
    EXPECT_EQ(store.Get("Settings", "eWeightPerCubic mantissa"), "280000000000");
    EXPECT_EQ(store.Get("Settings", "eWeightPerCubic flags"), "41");
    Engine engine{store};
    engine.StartUp();
    EXPECT_EQ(engine.Preferences(), written);
    EXPECT_EQ(engine.State().gixPermanentDenominatorAccuracy, 2);
    EXPECT_EQ(engine.SavedTapeFormat().decimalPlaces, 2);
    EXPECT_TRUE(engine.SavedTapeFormat().trailingZeros);
    std::filesystem::remove_all(folder);
}

TEST(PreferenceValues, DensityIsTheRegistersOwnWhileTheWeightKeyShowsAnotherUnit) {
    MemorySettingsStore store;
    Engine engine{store};
    engine.StartUp();
    // Wt/Vol then 0: the display unit steps to pounds per cubic inch, the stored 490 lb/ft3 stays.
    for (int code : {kKeyConv, 0, 0}) engine.PressKey(code);
    ASSERT_EQ(engine.State().gixCurrentWeightPerCubic, kUnitPound);
    EXPECT_EQ(engine.Preferences().weightPerVolume, "490");
    EXPECT_EQ(engine.Preferences().weightPerVolumeUnit, kUnitPoundPerCubicFoot);
}

struct DensityCase {
    const char* text;
    char separator;
    bool accepted;
    const char* stored;  // the register's value afterwards, when accepted
};

void PrintTo(const DensityCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" with separator '" << c.separator << "'";
}

class DensityText : public ::testing::TestWithParam<DensityCase> {};

TEST_P(DensityText, RefusedTextsWriteNothing) {
    const DensityCase& c = GetParam();
    MemorySettingsStore store;
    Engine engine{store};
    engine.SetDecimalSeparator(c.separator);
    engine.StartUp();
    const auto before = StoredTexts(store);
    const PreferenceValues shown = engine.Preferences();
    PreferenceValues values = shown;
    values.weightPerVolume = c.text;
    values.fractionAccuracy = 1;
    EXPECT_EQ(engine.WeightPerVolumeAccepted(c.text), c.accepted);
    EXPECT_EQ(engine.WritePreferences(values), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(test::Value(engine.State().reg(eWeightPerCubic)), c.stored);
        EXPECT_EQ(engine.State().gixDenominatorAccuracy, 1);
    } else {
        EXPECT_EQ(StoredTexts(store), before);
        EXPECT_EQ(engine.Preferences(), shown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DensityText,
    ::testing::Values(DensityCase{"", '.', false, ""}, DensityCase{"   ", '.', false, ""},
                      DensityCase{"abc", '.', false, ""}, DensityCase{"12a", '.', false, ""},
                      DensityCase{"1.2.3", '.', false, ""}, DensityCase{"-5", '.', false, ""},
                      DensityCase{"0", '.', false, ""}, DensityCase{"0.000", '.', false, ""},
                      DensityCase{"1e3", '.', false, ""}, DensityCase{"1234567890123", '.', false, ""},
                      DensityCase{"0.0000000000001", '.', false, ""},
                      DensityCase{" 12.5 ", '.', true, "12.5"}, DensityCase{"0490", '.', true, "490"},
                      DensityCase{".25", '.', true, "0.25"},
                      DensityCase{"123456789012", '.', true, "123456789012"},
                      DensityCase{"12,5", ',', true, "12.5"}, DensityCase{"12.5", ',', true, "12.5"},
                      DensityCase{"12,5", '.', false, ""}));

TEST(PreferenceValues, ValuesOutsideTheChoicesAreRefused) {
    MemorySettingsStore store;
    Engine engine{store};
    engine.StartUp();
    const auto before = StoredTexts(store);
    const std::vector<std::function<void(PreferenceValues&)>> faults{
        [](PreferenceValues& v) { v.fractionAccuracy = 6; }, [](PreferenceValues& v) { v.areaUnit = 28; },
        [](PreferenceValues& v) { v.volumeUnit = 5; }, [](PreferenceValues& v) { v.functionalRounding = 3; },
        [](PreferenceValues& v) { v.weightPerVolumeUnit = 40; }};
    for (const auto& fault : faults) {
        PreferenceValues values = engine.Preferences();
        fault(values);
        EXPECT_THROW(engine.WritePreferences(values), std::invalid_argument);
    }
    EXPECT_THROW(engine.WriteTapePreferences({6, false}), std::invalid_argument);
    EXPECT_THROW(engine.WriteTapePreferences({-1, false}), std::invalid_argument);
    EXPECT_EQ(StoredTexts(store), before);
}

TEST(PreferenceValues, StoredPreferredUnitWithoutAnEntryIsKept) {
    MemorySettingsStore store;
    store.Put("Settings", "Calc", "6141");
    store.Put("Settings", "gaixPreferredDisplayUnit2", "28");
    Engine engine{store};
    engine.StartUp();
    PreferenceValues values = engine.Preferences();
    ASSERT_EQ(values.areaUnit, 28);
    values.chain = true;
    EXPECT_TRUE(engine.WritePreferences(values));
    EXPECT_EQ(store.Get("Settings", "gaixPreferredDisplayUnit2"), "28");
    EXPECT_EQ(store.Get("Settings", "gbIsOrderChain"), "True");
    values.volumeUnit = 28;  // not held now: refused
    EXPECT_THROW(engine.WritePreferences(values), std::invalid_argument);
}

TEST(TapePreferences, SavedPlacesMatchOnlyTheOptionsTexts) {
    MemorySettingsStore store;
    Engine engine{store};
    engine.StartUp();
    EXPECT_EQ(engine.SavedTapeFormat().decimalPlaces, 5);  // the first run's "Float"
    EXPECT_FALSE(engine.SavedTapeFormat().trailingZeros);
    for (const auto& [text, places] : std::vector<std::pair<std::string, int>>{
             {"0", 0}, {"3", 3}, {"5", 5}, {"6", -1}, {"03", -1}, {"", -1}, {"x", -1}, {"-1", -1}}) {
        store.Put("Settings", "TapeDecimalPlaces", text);
        EXPECT_EQ(engine.SavedTapeFormat().decimalPlaces, places) << text;
    }
    store.Put("Settings", "TapeTrailingZero", "True");
    EXPECT_TRUE(engine.SavedTapeFormat().trailingZeros);
}

TEST(TapePreferences, RowsWrittenAfterwardsTakeTheFormat) {
    MemorySettingsStore store;
    ExpandedTape tape;
    Engine engine{store, nullptr, &tape};
    engine.StartUp();
    for (int code : {1, keys::kKeyDivide, 4, keys::kKeyEquals}) engine.PressKey(code);
    ASSERT_EQ(tape.Rows().size(), 3U);
    EXPECT_EQ(tape.Rows()[2].value, "0.25");

    engine.WriteTapePreferences({1, true});
    EXPECT_EQ(store.Get("Settings", "TapeDecimalPlaces"), "1");
    EXPECT_EQ(store.Get("Settings", "TapeTrailingZero"), "True");
    for (int code : {keys::kKeyOnC, 1, keys::kKeyDivide, 4, keys::kKeyEquals}) engine.PressKey(code);
    EXPECT_EQ(tape.Rows()[2].value, "0.25");  // an earlier row keeps its form
    EXPECT_EQ(tape.Rows().back().value, "0.3");

    engine.WriteTapePreferences({3, true});
    for (int code : {keys::kKeyOnC, 1, keys::kKeyDivide, 2, keys::kKeyEquals}) engine.PressKey(code);
    EXPECT_EQ(tape.Rows().back().value, "0.500");
}

}  // namespace
}  // namespace torvane
