// The all-clear key across restarts: it empties the memories in the running engine, yet their saved values
// and the preferences stay in the settings file and come back at the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "settings/temp_dir.h"

namespace torvane::testing {
namespace {

TEST(CliAllClearTest, MemoriesComeBackAndOrderStaysAfterAllClear) {
    TempDir dir;
    const std::filesystem::path settings = dir.path() / "torvane.ini";
    auto run = [&](const std::string& keys) {
        CliRun result = RunCli(dir.path(), {"--settings", settings.string(), "--json", "--trace", keys});
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        return result;
    };

    // Chain order, 7 into M3, then AC: M3 reads 0 in this run.
    const CliRun first = run("vsssssss+7s3v*l3");
    ASSERT_FALSE(first.displays.empty());
    EXPECT_EQ(first.displays.back().label, "MEM-3");
    EXPECT_EQ(first.displays.back().main, "       0.");
    auto file = ReadSettingsFile(settings);
    EXPECT_EQ(RegisterValueText(file, "M3"), "7");
    EXPECT_EQ(file.at("gbIsOrderChain"), "True");

    // The next start loads M3 again and keeps chain order: (2 + 3) x 4.
    const CliRun second = run("l3n2+3*4=");
    ASSERT_GE(second.displays.size(), 3u);
    EXPECT_EQ(second.displays.at(2).label, "MEM-3");
    EXPECT_EQ(second.displays.at(2).main, "       7.");
    EXPECT_EQ(second.displays.back().main, "      20.");
}

}  // namespace
}  // namespace torvane::testing
