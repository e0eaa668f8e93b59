// torvane-cli --tape: the expanded tape after the display, as the saved file holds it but in UTF-8 with LF
// line ends and without a heading.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "settings/temp_dir.h"

namespace torvane::testing {
namespace {

struct TapeRun {
    int exitCode = -1;
    std::string out;
    std::string errors;
};

TapeRun RunForTape(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    const pid_t pid = StartCli(dir, args);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(dir / "cli.out"),
            ReadWholeFile(dir / "cli.err")};
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

struct TapeCase {
    const char* name;
    std::vector<std::string> args;
    const char* settingsFile;  // written before the run; "" for a first run
    const char* tape;
};

class CliTape : public ::testing::TestWithParam<TapeCase> {};

TEST_P(CliTape, PrintsTheRowsAfterTheDisplay) {
    const TapeCase& c = GetParam();
    TempDir dir;
    const std::filesystem::path settings = dir.path() / "torvane.ini";
    if (*c.settingsFile) std::ofstream(settings) << c.settingsFile;
    std::vector<std::string> args{"--settings", settings.string(), "--tape"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const TapeRun run = RunForTape(dir.path(), args);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(EndsWith(run.out, c.tape)) << run.out;
    // The display comes first: two lines for a person, then only the rows.
    const auto firstTab = run.out.find('\t');
    ASSERT_NE(firstTab, std::string::npos);
    EXPECT_EQ(run.out.substr(0, run.out.rfind('\n', firstTab) + 1).find('\t'), std::string::npos);
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CliTape,
    ::testing::Values(TapeCase{"Sum", {"2+3="}, "", "\n2.\t\t+\t\t\n3.\t\t=\t\t\n5.\t\t\t\t\n\t\t\t\t\n"},
                      TapeCase{"TimesSignInUtf8",
                               {"2*3="},
                               "",
                               "\n2.\t\t\xC3\x97\t\t\n3.\t\t=\t\t\n6.\t\t\t\t\n\t\t\t\t\n"},
                      TapeCase{"PasteWritesNoRows", {"--paste", "12.5"}, "", "\n\t\t\t\t\n"},
                      TapeCase{"KeysAfterAPaste",
                               {"--paste", "4", "--keys", "+1="},
                               "",
                               "\n4.\t\t+\t\t\n1.\t\t=\t\t\n5.\t\t\t\t\n\t\t\t\t\n"},
                      TapeCase{"DecimalPlacesFromTheSettingsFile",
                               {"2.25+1="},
                               "[Settings]\nCalc=6141\nTapeDecimalPlaces=1\nTapeTrailingZero=True\n",
                               "\n2.3\t\t+\t\t\n1.0\t\t=\t\t\n3.3\t\t\t\t\n\t\t\t\t\n"}),
    [](const ::testing::TestParamInfo<TapeCase>& info) { return info.param.name; });

TEST(CliTapeJson, FollowsTheLastJsonLine) {
    TempDir dir;
    const TapeRun run =
        RunForTape(dir.path(), {"--settings", (dir.path() / "s.ini").string(), "--json", "--tape", "7="});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(EndsWith(run.out, "}\n7.\t\t=\t\t\n7.\t\t\t\t\n\t\t\t\t\n")) << run.out;
}

}  // namespace
}  // namespace torvane::testing
