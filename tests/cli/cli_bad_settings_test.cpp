// Settings files edited by hand: start-up goes on, a value that cannot be used is reported and its default
// taken while every other value loads, and nothing the file holds is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "settings/temp_dir.h"

namespace torvane::testing {
namespace {

// What the probe keys show, with the values of the file made below.
const std::string kHalf = " 1 / 2";         // accuracy 1/2 in use (the file's)
const std::string kSixtyFourth = " 1//64";  // accuracy 1/64 (the default)
const std::string kThreeDecimals = "    0.000";
const std::string kFourDecimals = "   0.0000";
const std::string kZero = "       0.";
const std::string kM1 = "      12.";
const std::string kM3 = "      34.";
const std::string kM5 = "      56.";
const std::string kChain = "      20.";
const std::string kOrder = "      14.";

// The fraction accuracy and rounding preferences, M1, M3, M5, and 2 + 3 x 4 =.
const std::string kProbe = "vssl1l3l5n2+3*4=";
constexpr std::size_t kShownAccuracy = 2, kShownRounding = 3, kShownM1 = 5, kShownM3 = 7, kShownM5 = 9;

struct Edit {
    std::string key;
    std::optional<std::string> value;  // nullopt: the line is removed
};

struct BadFileCase {
    std::string name;
    std::vector<Edit> edits;
    std::string reported;  // text the diagnostics name, or "" when the file loads without a report
    std::string accuracy, rounding;
    std::optional<std::string> m1, m3, m5;
    std::string result;
    std::vector<std::string> rewritten;  // keys the run may write again with other values
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class CliBadSettingsTest : public ::testing::TestWithParam<BadFileCase> {
  protected:
    CliRun Run(const std::string& keys) {
        return RunCli(dir.path(), {"--settings", settings.string(), "--json", "--trace", keys});
    }

    // A file as the program writes it: M1 12, M3 34, M5 56, accuracy 1/2, rounding 0.000, constant
    // fractions, chain order.
    void MakeFile() {
        const CliRun made = RunCli(
            dir.path(), {"--settings", settings.string(), "--json", "12s1", "34s3", "56s5", "vs+s+ssss+s+n"});
        ASSERT_EQ(made.exitCode, 0) << made.errors;
    }

    void EditFile(const std::vector<Edit>& edits) {
        std::istringstream in(ReadWholeFile(settings));
        std::string text;
        for (std::string line; std::getline(in, line);) {
            const auto edit = std::find_if(edits.begin(), edits.end(),
                                           [&](const Edit& e) { return line.rfind(e.key + "=", 0) == 0; });
            if (edit == edits.end()) {
                text += line + "\n";
            } else if (edit->value) {
                text += edit->key + "=" + *edit->value + "\n";
            }
        }
        std::ofstream(settings, std::ios::binary | std::ios::trunc) << text;
    }

    TempDir dir;
    std::filesystem::path settings = dir.path() / "torvane.ini";
};

TEST_P(CliBadSettingsTest, StartsAndKeepsTheFile) {
    const BadFileCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(MakeFile());
    EditFile(c.edits);
    const auto before = ReadSettingsFile(settings);

    const CliRun run = Run(kProbe);
    EXPECT_EQ(run.exitCode, 0);
    if (c.reported.empty()) {
        EXPECT_EQ(run.errors, "");
    } else {
        EXPECT_NE(run.errors.find(c.reported), std::string::npos) << run.errors;
    }
    ASSERT_EQ(run.displays.size(), 1 + kProbe.size());
    EXPECT_EQ(run.displays[kShownAccuracy].fraction, c.accuracy);
    EXPECT_EQ(run.displays[kShownRounding].main, c.rounding);
    if (c.m1) {
        EXPECT_EQ(run.displays[kShownM1].main, *c.m1) << "M1";
    }
    if (c.m3) {
        EXPECT_EQ(run.displays[kShownM3].main, *c.m3) << "M3";
    }
    if (c.m5) {
        EXPECT_EQ(run.displays[kShownM5].main, *c.m5) << "M5";
    }
    EXPECT_EQ(run.displays.back().main, c.result);

    // Every value of the edited file is still there (missing keys stay missing: nothing reads them again).
    const auto after = ReadSettingsFile(settings);
    for (const auto& [key, value] : before) {
        if (std::find(c.rewritten.begin(), c.rewritten.end(), key) != c.rewritten.end()) continue;
        ASSERT_EQ(after.count(key), 1u) << key;
        EXPECT_EQ(after.at(key), value) << key;
    }
    for (const Edit& edit : c.edits) {
        if (!edit.value && edit.key != "Calc") {
            EXPECT_EQ(after.count(edit.key), 0u) << edit.key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    HandEdits, CliBadSettingsTest,
    ::testing::Values(
        BadFileCase{"Untouched", {}, "", kHalf, kThreeDecimals, kM1, kM3, kM5, kChain, {}},
        BadFileCase{"OrderKeyMissing",
                    {{"gbIsOrderChain", std::nullopt}},
                    "\"gbIsOrderChain\"",
                    kHalf,
                    kThreeDecimals,
                    kM1,
                    kM3,
                    kM5,
                    kOrder,
                    {}},
        BadFileCase{"PermanentAccuracyNotANumber",
                    {{"gixPermanentDenominatorAccuracy", "abc"}},
                    "\"gixPermanentDenominatorAccuracy\"",
                    kHalf,
                    kThreeDecimals,
                    kM1,
                    kM3,
                    kM5,
                    kChain,
                    {}},
        BadFileCase{"RoundingOutOfRange",
                    {{"mixPreferedFunctionalRounding", "7"}},
                    "\"mixPreferedFunctionalRounding\"",
                    kHalf,
                    kFourDecimals,
                    kM1,
                    kM3,
                    kM5,
                    kChain,
                    {}},
        BadFileCase{"MemoryDigitsNotANumber",
                    {{"M3 mantissa", "00000000003x"}},
                    "\"M3 mantissa\"",
                    kHalf,
                    kThreeDecimals,
                    kM1,
                    kZero,
                    kM5,
                    kChain,
                    {}},
        BadFileCase{"MemoryFlagsMissing",
                    {{"M3 flags", std::nullopt}},
                    "\"M3 flags\"",
                    kHalf,
                    kThreeDecimals,
                    kM1,
                    kZero,
                    kM5,
                    kChain,
                    {}},
        // A decimal position no register holds: the memory is left empty, the others load.
        BadFileCase{"MemoryDecimalOutOfRange",
                    {{"M3 decimal", "255"}},
                    "\"M3 decimal\"",
                    kHalf,
                    kThreeDecimals,
                    kM1,
                    kZero,
                    kM5,
                    kChain,
                    {}},
        // A memory's decimal byte that is not a number counts as 0 and the load goes on.
        BadFileCase{"MemoryDecimalNotANumber",
                    {{"M3 decimal", "x"}},
                    "",
                    kHalf,
                    kThreeDecimals,
                    kM1,
                    std::nullopt,
                    kM5,
                    kChain,
                    {}},
        // Digits are read left-aligned into the twelve places: a longer text loses its end, a shorter one
        // is filled with zeros.
        BadFileCase{"MemoryDigitsTooLong",
                    {{"M3 mantissa", "00000000003499"}},
                    "",
                    kHalf,
                    kThreeDecimals,
                    kM1,
                    kM3,
                    kM5,
                    kChain,
                    {}},
        BadFileCase{"MemoryDigitsTooShort",
                    {{"M3 mantissa", "34"}, {"M3 decimal", "75"}},
                    "",
                    kHalf,
                    kThreeDecimals,
                    kM1,
                    kM3,
                    kM5,
                    kChain,
                    {}},
        // Without "Calc" the start is a first run: the hardware reset saves the default preferences (the
        // accuracy in use is still read back), but the memories and every other key stay as they were.
        BadFileCase{"ModelKeyMissing",
                    {{"Calc", std::nullopt}},
                    "",
                    kHalf,
                    kFourDecimals,
                    kM1,
                    kM3,
                    kM5,
                    kOrder,
                    {"gixPermanentDenominatorAccuracy", "mixPreferedFunctionalRounding", "gbIsOrderChain"}}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

TEST_F(CliBadSettingsTest, ADamagedFileLoadsItsReadableLinesAndIsCopiedBeforeItIsRewritten) {
    ASSERT_NO_FATAL_FAILURE(MakeFile());
    std::ofstream(settings, std::ios::app) << "this line is no setting\nM9 mantissa=9000";
    const std::string handMade = ReadWholeFile(settings);

    const CliRun run = Run(kProbe + "7s7");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("line"), std::string::npos) << run.errors;
    EXPECT_EQ(run.displays[kShownM1].main, kM1);  // the file's values, not a first run
    EXPECT_EQ(run.displays[kShownM5].main, kM5);

    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().filename().string().rfind("torvane.ini.bad-", 0) == 0) kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadWholeFile(kept.front()), handMade);
    const auto after = ReadSettingsFile(settings);
    EXPECT_EQ(after.at("Calc"), "6141");
    EXPECT_EQ(RegisterValueText(after, "M1"), "12");
    EXPECT_EQ(RegisterValueText(after, "M7"), "7");
    // The truncated last line repeats a key: the first value stays, and the line is gone.
    EXPECT_EQ(after.at("M9 mantissa"), "000000000000");
    EXPECT_EQ(ReadWholeFile(settings).find("=9000"), std::string::npos);
}

}  // namespace
}  // namespace torvane::testing
