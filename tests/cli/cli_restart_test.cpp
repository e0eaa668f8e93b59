// Memories, preferences and the accumulating memory across real restarts of torvane-cli on one settings file,
// and the settings file's keys and values after the keys that change them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "settings/temp_dir.h"

namespace torvane::testing {
namespace {

const std::string kBlankFraction = "      ";

class CliRestartTest : public ::testing::Test {
  protected:
    // One run of the program on the test's settings file, printing every display.
    CliRun Run(const std::vector<std::string>& keys) {
        std::vector<std::string> args{"--settings", settings.string(), "--json", "--trace"};
        args.insert(args.end(), keys.begin(), keys.end());
        CliRun run = RunCli(dir.path(), args);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.errors, "");
        return run;
    }
    std::map<std::string, std::string> File() const { return ReadSettingsFile(settings); }

    TempDir dir;
    std::filesystem::path settings = dir.path() / "torvane.ini";
};

TEST_F(CliRestartTest, EveryMemoryComesBackAfterARestart) {
    struct Memory {
        std::string keys;  // what the first run types
        std::string main;  // what Rcl d shows in the second run
    };
    const std::vector<Memory> memories{
        {"11s1", "      11."},  {"7v-s2", "-      7."}, {"3is3", "       3."},
        {"2.5s4", "      2.5"}, {"2+3s5", "       5."}, {"66s6", "      66."},
        {"77s7", "      77."},  {"88s8", "      88."},  {"99s9", "      99."},
    };
    std::vector<std::string> first;
    std::string recall;
    for (std::size_t d = 1; d <= memories.size(); ++d) {
        first.push_back(memories[d - 1].keys);
        recall += "l" + std::to_string(d);
    }
    Run(first);

    const CliRun second = Run({recall});
    ASSERT_EQ(second.displays.size(), 1 + 2 * memories.size());
    for (std::size_t d = 1; d <= memories.size(); ++d) {
        SCOPED_TRACE("M" + std::to_string(d));
        const CliDisplay& shown = second.displays[2 * d];
        EXPECT_EQ(shown.label, "MEM-" + std::to_string(d));
        EXPECT_EQ(shown.main, memories[d - 1].main);
    }
    // The unit of M3 came back with it.
    EXPECT_NE(second.displays[6].indicators.find("INCH"), std::string::npos) << second.displays[6].indicators;
}

TEST_F(CliRestartTest, EveryPreferenceComesBackAfterARestart) {
    // Accuracy 1/2, rounding 0.000, metric, area in feet, volume in metres, constant fractions, chain order.
    Run({"vs+s+s+s+s++s+s+n"});

    const CliRun second = Run({"vsssssssn2+3*4="});
    struct Shown {
        std::size_t index;
        std::string label, main, fraction, indicators;
    };
    const std::vector<Shown> walk{
        {2, "FRAC ", "       0.", " 1 / 2", "                            INCH    "},
        {3, "F-RND", "    0.000", kBlankFraction, std::string(36, ' ')},
        {4, "METRC", " UNITS  ", kBlankFraction, std::string(36, ' ')},
        {5, "AREA ", "       0.", kBlankFraction, "                   SQ   FEET        "},
        {6, "VOL  ", "       0.", kBlankFraction, "                 CU   M             "},
        {7, "FRAC ", "  CONST ", kBlankFraction, std::string(36, ' ')},
        {8, "MATH ", "  CHAIN ", kBlankFraction, std::string(36, ' ')},
    };
    ASSERT_EQ(second.displays.size(), 16u);
    for (const Shown& expected : walk) {
        SCOPED_TRACE(expected.label + " at display " + std::to_string(expected.index));
        const CliDisplay& shown = second.displays[expected.index];
        EXPECT_EQ(shown.label, expected.label);
        EXPECT_EQ(shown.main, expected.main);
        EXPECT_EQ(shown.fraction, expected.fraction);
        EXPECT_EQ(shown.indicators, expected.indicators);
    }
    EXPECT_EQ(second.displays.back().main, "      20.");  // chain order: (2 + 3) x 4
}

TEST_F(CliRestartTest, SettingsFileHoldsEachPreferenceInItsFormat) {
    Run({"n"});
    const auto defaults = File();
    Run({"vs+s+s+s+s++s+s+n"});
    const auto changed = File();
    const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> keys{
        {"gixDenominatorAccuracy", {"5", "0"}},        {"gixPermanentDenominatorAccuracy", {"5", "0"}},
        {"mixPreferedFunctionalRounding", {"0", "1"}}, {"gbPreferenceIsMetric", {"False", "True"}},
        {"gaixPreferredDisplayUnit2", {"0", "8"}},     {"gaixPreferredDisplayUnit3", {"0", "20"}},
        {"gbFixedFraction", {"False", "True"}},        {"gbIsOrderChain", {"False", "True"}},
    };
    for (const auto& [key, values] : keys) {
        SCOPED_TRACE(key);
        ASSERT_EQ(defaults.count(key), 1u);
        ASSERT_EQ(changed.count(key), 1u);
        EXPECT_EQ(defaults.at(key), values.first);
        EXPECT_EQ(changed.at(key), values.second);
    }

    // Going round every value brings each key back to its first-run text.
    Run({"vs+++++s++s+s+++s++s+s+n"});
    for (const auto& [key, values] : keys) EXPECT_EQ(File().at(key), values.first) << key;
}

TEST_F(CliRestartTest, SettingsFileHoldsMemoriesAsRegisters) {
    Run({"12s5", "7v-s2", "2.5s9", "5 3 4v "});
    const auto file = File();
    struct Saved {
        std::string name, value, flags;
    };
    for (const Saved& saved : std::vector<Saved>{{"M5", "12", "0"},
                                                 {"M2", "-7", "128"},
                                                 {"M9", "2.5", "0"},
                                                 {"eMem1", "4", "0"},
                                                 {"eMemoryCount", "3", "0"}}) {
        SCOPED_TRACE(saved.name);
        ASSERT_EQ(file.count(saved.name + " mantissa"), 1u);
        EXPECT_EQ(file.at(saved.name + " mantissa").size(), 12u);
        EXPECT_EQ(RegisterValueText(file, saved.name), saved.value);
        EXPECT_EQ(file.at(saved.name + " flags"), saved.flags);
    }
    // A stored result carries the memories' finishing code in every bit of its second flag byte.
    EXPECT_EQ(file.at("M5 flags2"), "255");
    // The memories not stored into keep their first-run text.
    for (const auto& part : std::vector<std::pair<std::string, std::string>>{
             {"mantissa", "000000000000"}, {"decimal", "0"}, {"flags", "0"}, {"flags2", "1"}}) {
        EXPECT_EQ(file.at("M1 " + part.first), part.second);
    }
}

TEST_F(CliRestartTest, AccumulatingMemoryIsNotReadBackAtStart) {
    Run({"5 3 "});
    EXPECT_EQ(RegisterValueText(File(), "eMem1"), "8");

    const CliRun second = Run({"l "});
    EXPECT_EQ(second.displays.back().label, "TOTAL");
    EXPECT_EQ(second.displays.back().main, "       0.");
    EXPECT_EQ(second.displays.back().indicators, std::string(36, ' '));  // no "M": the count is 0
    EXPECT_EQ(RegisterValueText(File(), "eMem1"), "0");
    EXPECT_EQ(RegisterValueText(File(), "eMemoryCount"), "0");
}

struct PowerCase {
    const char* name;
    const char* keys;
    const char* label;
    const char* main;
};

void PrintTo(const PowerCase& c, std::ostream* os) {
    *os << c.name;
}

class CliPowerTest : public CliRestartTest, public ::testing::WithParamInterface<PowerCase> {};

// Off and then On/C is a power-on clear; Timeout and then On/C keeps the calculation and the memory.
TEST_P(CliPowerTest, SwitchingOnAgainShows) {
    const CliRun run = Run({GetParam().keys});
    EXPECT_EQ(run.displays.back().label, GetParam().label);
    EXPECT_EQ(run.displays.back().main, GetParam().main);
}

INSTANTIATE_TEST_SUITE_P(
    OffAndTimeout, CliPowerTest,
    ::testing::Values(PowerCase{"TimeoutKeepsTheAccumulatingMemory", "5 @nl ", "TOTAL", "       5."},
                      PowerCase{"OffClearsTheAccumulatingMemory", "5 fnl ", "TOTAL", "       0."},
                      PowerCase{"TimeoutKeepsAPendingOperation", "5+@n3=", "     ", "       8."},
                      PowerCase{"OffClearsAPendingOperation", "5+fn3=", "     ", "       3."},
                      PowerCase{"OffKeepsTheMemories", "12s4fnl4", "MEM-4", "      12."}),
    [](const ::testing::TestParamInfo<PowerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torvane::testing
