// The settings file of the front ends: the per-user folder made and nothing above it, and a file that is not
// the program's refused when named but kept as a copy at the per-user path.
#include "engine/settings_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "settings/temp_dir.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

class SettingsFileTest : public ::testing::Test {
  protected:
    // The per-user configuration folder for the test's lifetime.
    void UseConfigFolder(const fs::path& folder) { ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1); }
    std::unique_ptr<IniSettingsStore> Open(const std::optional<std::string>& named = std::nullopt) {
        return OpenSettingsFile(named, [this](const std::string& text) { reports.push_back(text); });
    }

    TempDir dir;
    std::vector<std::string> reports;
};

TEST_F(SettingsFileTest, ThePerUserFolderIsMadeButNothingAboveIt) {
    UseConfigFolder(dir.path() / "config");
    auto store = Open();
    EXPECT_TRUE(fs::is_directory(dir.path() / "config"));
    EXPECT_EQ(store->path().parent_path(), dir.path() / "config");

    UseConfigFolder(dir.path() / "missing" / "config");
    EXPECT_THROW(Open(), SettingsUnusable);
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

TEST_F(SettingsFileTest, AFileOfAnotherProgramIsRefusedWhenNamedAndKeptAsACopyWhenPerUser) {
    const std::string other = "[Desktop Entry]\nName=Editor\n";
    const fs::path named = dir.path() / "named.ini";
    writeBytes(named, other);
    EXPECT_THROW(Open(named.string()), SettingsUnusable);
    EXPECT_EQ(readBytes(named), other);

    UseConfigFolder(dir.path());
    auto store = Open();
    writeBytes(store->path(), other);
    store.reset();
    store = Open();
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports[0].find("starting with fresh settings"), std::string::npos) << reports[0];
}

TEST_F(SettingsFileTest, AnyKeyOfTheTableMarksAFileAsTheProgramsOwn) {
    // A file that lost its section line: its keys still make it ours, a damaged store to read what it can.
    for (std::string line : {"Calc=6145", "m3 MANTISSA=120000000000", "gbIsOrderChain=True"}) {
        SCOPED_TRACE(line);
        const fs::path named = dir.path() / "lost-section.ini";
        writeBytes(named, line + "\n");
        reports.clear();
        EXPECT_NO_THROW(Open(named.string()));
        EXPECT_FALSE(reports.empty());
    }
}

}  // namespace
}  // namespace torvane
