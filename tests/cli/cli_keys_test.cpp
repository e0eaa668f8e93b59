// Keys typed to torvane-cli as a terminal sends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "settings/temp_dir.h"

namespace torvane::testing {
namespace {

TEST(CliKeysTest, DeleteAndBackspaceCharactersAreTheBackspaceKey) {
    TempDir dir;
    const struct {
        const char* keys;
        const char* main;
    } cases[] = {
        {"12\x7f", "       1"},     // DEL
        {"12\b3", "      13"},      // BS
        {"125\x7f\b", "       1"},  // both, one after the other
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const CliRun run =
            RunCli(dir.path(), {"--settings", (dir.path() / "t.ini").string(), "--json", c.keys});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_FALSE(run.displays.empty());
        EXPECT_EQ(run.displays.back().main, c.main);
    }
}

}  // namespace
}  // namespace torvane::testing
