// The settings-key table: the names stored files rely on, the defaults within the ranges the load accepts,
// and the lookup of a stored key.
#include "engine/settings_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvane {
namespace {

TEST(SettingsKeyTable, KeepsTheNamesStoredFilesHold) {
    // Settings files written by every earlier version hold these names: none may change.
    const std::vector<std::string> stored{
        "TapeDecimalFtIn",
        "TapeTrailingZero",
        "TapeDecimalPlaces",
        "TapePrintingHeader",
        "TapePrintingFooter",
        "AlwaysOnTop",
        "ViewTape",
        "GridView",
        "mixPreferedFunctionalRounding",
        "gixDenominatorAccuracy",
        "gixPermanentDenominatorAccuracy",
        "gixCurrentWeightPerCubic",
        "gaixPreferredDisplayUnit2",
        "gaixPreferredDisplayUnit3",
        "gbFixedFraction",
        "gbIsOrderChain",
        "gbPreferenceIsMetric",
        "eMem1",
        "eMemoryCount",
        "M1",
        "M2",
        "M3",
        "M4",
        "M5",
        "M6",
        "M7",
        "M8",
        "M9",
        "eWeightPerCubic",
        "Hotkeys",
        "CompanyInfo",
        "eRegDrillPoint",
        "eRegNumberOfTeeth",
        "gixCurrentWeightUnit",
        "giOstrelUSThreadClassNumber",
        "giOstrelUSThreadClassLetter",
        "giOstrelMetricThreadClassNumber",
        "giOstrelMetricThreadClassLetter",
        "gbIsPermExponentEnabled",
        "gbIsExponentEnabled",
        "eRegDrillSize",
        "Calc",
        "Font",
        "Size",
        "FeedbackPage",
        "SupportPage",
        "SupportMail",
        "KeyMap",
    };
    std::vector<std::string> names;
    for (const SettingKey& row : SettingRows()) names.emplace_back(row.name);
    EXPECT_EQ(names, stored);
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(SettingName(MemorySetting(d)), "M" + std::to_string(d));
}

TEST(SettingsKeyTable, EveryDefaultIsAValueTheLoadAccepts) {
    for (const SettingKey& row : SettingRows()) {
        SCOPED_TRACE(std::string(row.name));
        // A value the load reads has a default to stand for it when the stored one cannot be used.
        if ((row.uses & kLoaded) != 0 && row.kind != SettingKind::Register) {
            EXPECT_FALSE(row.value.empty());
        }
        switch (row.kind) {
            case SettingKind::Boolean:
                EXPECT_TRUE(row.value == kSettingTrue || row.value == kSettingFalse);
                break;
            case SettingKind::Number:
                if (!row.value.empty()) {
                    EXPECT_TRUE(SettingNumberAccepted(row, std::stoi(std::string(row.value))));
                }
                EXPECT_LE(row.min, row.max);
                break;
            case SettingKind::Register:
                EXPECT_EQ(row.registerDefault.mantissa.size(), static_cast<std::size_t>(kDigits));
                EXPECT_EQ(row.registerDefault.mantissa.find_first_not_of("0123456789"),
                          std::string_view::npos);
                EXPECT_LE(row.registerDefault.decimal, kDecimalLimit);
                EXPECT_GE(row.registerIndex, 0);
                EXPECT_LT(row.registerIndex, kRegisterCount);
                break;
            case SettingKind::Text:
            case SettingKind::Model:
                break;
        }
    }
}

TEST(SettingsKeyTable, NumberRulesRefuseWhatTheEngineCannotHold) {
    struct Case {
        Setting key;
        int value;
        bool accepted;
    };
    const Case cases[]{
        {Setting::gixDenominatorAccuracy, 5, true},
        {Setting::gixDenominatorAccuracy, 6, false},
        {Setting::mixPreferedFunctionalRounding, 2, true},
        {Setting::mixPreferedFunctionalRounding, 3, false},
        {Setting::gixCurrentWeightPerCubic, 41, true},
        {Setting::gixCurrentWeightPerCubic, 42, false},
        {Setting::gixCurrentWeightPerCubic, 45, true},
        {Setting::gixCurrentWeightPerCubic, 46, false},
        {Setting::gaixPreferredDisplayUnit2, 0, true},
        {Setting::gaixPreferredDisplayUnit2, 36, true},
        {Setting::gaixPreferredDisplayUnit2, 37, false},
        {Setting::gaixPreferredDisplayUnit3, 40, false},
        {Setting::Size, 0, false},
        {Setting::Size, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SettingName(c.key)) + " " + std::to_string(c.value));
        EXPECT_EQ(SettingNumberAccepted(SettingRow(c.key), c.value), c.accepted);
    }
}

TEST(SettingsKeyTable, FindsTheRowOfAStoredKeyInAnyCase) {
    struct Case {
        const char* key;
        const char* row;  // nullptr: not one of ours
    };
    const Case cases[]{
        {"gbIsOrderChain", "gbIsOrderChain"},
        {"GBISORDERCHAIN", "gbIsOrderChain"},
        {"M1 mantissa", "M1"},
        {"m9 FLAGS2", "M9"},
        {"eWeightPerCubic decimal", "eWeightPerCubic"},
        {"M10 mantissa", nullptr},
        {"M1 mantissas", nullptr},
        {"M1  mantissa", nullptr},
        {"Calc mantissa", nullptr},
        {"gbIsOrderChai", nullptr},
        {"root", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const SettingKey* row = FindSettingRow(c.key);
        if (c.row == nullptr) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->name, c.row);
        }
    }
}

}  // namespace
}  // namespace torvane
