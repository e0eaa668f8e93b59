// The file store: what it writes, how it guards the file, and how it treats a file it cannot use.
#include "settings/ini_settings_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/temp_dir.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// Lowers the soft limit on file size for its lifetime, so that writing a file beyond it fails (EFBIG) as
// on a full disk, even for root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

class IniSettingsStoreTest : public ::testing::Test {
  protected:
    TempDir dir;
    fs::path file = dir.path() / "torvane_101.ini";
    std::ostringstream diagnostics;

    std::unique_ptr<IniSettingsStore> open() { return std::make_unique<IniSettingsStore>(file, diagnostics); }

    std::vector<std::string> badCopies() const {
        std::vector<std::string> result;
        for (const auto& name : dir.names()) {
            if (name.rfind("torvane_101.ini.bad-", 0) == 0) result.push_back(name);
        }
        return result;
    }
};

TEST_F(IniSettingsStoreTest, MissingFileIsAFirstRunAndNothingIsCreatedUntilAWrite) {
    auto store = open();
    EXPECT_EQ(store->Get("Settings", "Calc"), "");
    EXPECT_EQ(store->openProblem(), "");
    EXPECT_EQ(diagnostics.str(), "");
    EXPECT_TRUE(dir.names().empty());
}

TEST_F(IniSettingsStoreTest, WritesPlainUtf8Lines) {
    auto store = open();
    store->Put("Settings", "Calc", "6141");
    store->Put("Settings", "CompanyInfo", "Caf\xE9 25\xB0\nsecond line");
    store->Put("settings", "eMem1 mantissa", "000000000000");
    EXPECT_EQ(readBytes(file),
              "[Settings]\n"
              "Calc=6141\n"
              "CompanyInfo=Caf\xC3\xA9 25\xC2\xB0\\nsecond line\n"
              "eMem1 mantissa=000000000000\n");
    // Only the file and its lock file: no temporary file is left behind.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"torvane_101.ini", "torvane_101.ini.lock"}));
}

TEST_F(IniSettingsStoreTest, KeepsHandEditsAndCommentsWhenWriting) {
    writeBytes(file,
               "; edited by hand\r\n"
               "[SETTINGS]\r\n"
               "calc = 6145\r\n"
               "Legacy=caf\xE9\r\n");
    auto store = open();
    EXPECT_EQ(store->Get("Settings", "Calc"), "6145");
    EXPECT_EQ(store->Get("Settings", "Legacy"), "caf\xE9");  // not UTF-8: read byte for byte as Latin-1
    store->Put("Settings", "Size", "2");
    EXPECT_EQ(readBytes(file),
              "; edited by hand\n"
              "[SETTINGS]\n"
              "calc = 6145\n"
              "Legacy=caf\xE9\n"
              "Size=2\n");
}

TEST_F(IniSettingsStoreTest, FollowsASymbolicLinkAndCreatesMissingDirectories) {
    const fs::path real = dir.path() / "dotfiles" / "deep" / "torvane.ini";
    fs::create_directory(dir.path() / "dotfiles");
    fs::create_symlink(real, file);
    {
        IniSettingsStore store(file, diagnostics);
        store.Put("Settings", "Calc", "6141");
        EXPECT_EQ(store.path(), real);
    }
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(readBytes(real), "[Settings]\nCalc=6141\n");
}

struct CorruptFile {
    const char* name;
    std::string bytes;
    const char* report;  // part of the message
};

void PrintTo(const CorruptFile& c, std::ostream* out) {
    *out << c.name;
}

class IniSettingsStoreCorrupt : public IniSettingsStoreTest,
                                public ::testing::WithParamInterface<CorruptFile> {};

TEST_P(IniSettingsStoreCorrupt, IsReportedKeptAsideAndNeverOverwritten) {
    writeBytes(file, GetParam().bytes);
    auto store = open();
    const std::string report = diagnostics.str();
    EXPECT_NE(report.find(file.string()), std::string::npos) << report;
    EXPECT_NE(report.find(GetParam().report), std::string::npos) << report;
    EXPECT_EQ(store->openProblem() + "\n", report);
    // A first run: nothing from the bad file is used.
    EXPECT_EQ(store->Get("Settings", "Calc"), "");
    const std::vector<std::string> copies = badCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(report.find(copies[0]), std::string::npos) << report;
    EXPECT_EQ(readBytes(dir.path() / copies[0]), GetParam().bytes);
    // The next write starts a fresh file; the copy stays as it was.
    store->Put("Settings", "Calc", "6141");
    EXPECT_EQ(readBytes(file), "[Settings]\nCalc=6141\n");
    EXPECT_EQ(readBytes(dir.path() / copies[0]), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniSettingsStoreCorrupt,
    ::testing::Values(CorruptFile{"Garbage", "[Settings]\nCalc=6145\n\x89PNG\x1A\n", "line 3"},
                      CorruptFile{"ZeroFilledAfterACrash", std::string(64, '\0'), "line 1: NUL byte"},
                      CorruptFile{"NotIni", "{\"Calc\": \"6145\"}\n", "line 1: the line is neither"},
                      CorruptFile{"DuplicateKey", "[Settings]\nCalc=6145\nCalc=6141\n", "line 3"},
                      CorruptFile{"BadEscape", "[Settings]\nCompanyInfo=C:\\work\n",
                                  "line 2: unknown escape"}),
    [](const ::testing::TestParamInfo<CorruptFile>& info) { return std::string(info.param.name); });

TEST_F(IniSettingsStoreTest, UnreadableFileIsKeptAsideToo) {
    fs::create_directory(file);  // something that is not a file where the file should be
    auto store = open();
    EXPECT_NE(diagnostics.str().find("cannot be read"), std::string::npos) << diagnostics.str();
    ASSERT_EQ(badCopies().size(), 1u);
    EXPECT_TRUE(fs::is_directory(dir.path() / badCopies()[0]));
    store->Put("Settings", "Calc", "6141");
    EXPECT_EQ(readBytes(file), "[Settings]\nCalc=6141\n");
}

TEST_F(IniSettingsStoreTest, FileSpoiledWhileRunningIsKeptAsideAndRewrittenFromMemory) {
    auto store = open();
    store->Put("Settings", "Calc", "6145");
    writeBytes(file, "[Settings]\nCalc=6145\ngarbage\n");
    store->Put("Settings", "Size", "2");
    EXPECT_NE(diagnostics.str().find("line 3"), std::string::npos) << diagnostics.str();
    ASSERT_EQ(badCopies().size(), 1u);
    EXPECT_EQ(readBytes(dir.path() / badCopies()[0]), "[Settings]\nCalc=6145\ngarbage\n");
    EXPECT_EQ(readBytes(file), "[Settings]\nCalc=6145\nSize=2\n");
}

TEST_F(IniSettingsStoreTest, FailedWriteThrowsKeepsOldFileAndValueInMemory) {
    auto store = open();
    store->Put("Settings", "Calc", "6141");
    const std::string before = readBytes(file);
    {
        FileSizeLimit limit(before.size());
        EXPECT_THROW(store->Put("Settings", "CompanyInfo", "A longer value than the limit allows"),
                     SettingsError);
        EXPECT_THROW(
            {
                SettingsBatch batch(*store);
                store->Put("Settings", "Size", "3");
                batch.commit();
            },
            SettingsError);
    }
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"torvane_101.ini", "torvane_101.ini.lock"}));
    // The program goes on with the values it set, and the next write saves them all.
    EXPECT_EQ(store->Get("Settings", "CompanyInfo"), "A longer value than the limit allows");
    store->Put("Settings", "Font", "1");
    auto later = open();
    EXPECT_EQ(later->Get("Settings", "CompanyInfo"), "A longer value than the limit allows");
    EXPECT_EQ(later->Get("Settings", "Size"), "3");
    EXPECT_EQ(later->Get("Settings", "Font"), "1");
}

TEST_F(IniSettingsStoreTest, ReadOnlyDirectoryFailsTheWriteAndKeepsOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: a read-only directory does not stop root's writes";
    auto store = open();
    store->Put("Settings", "Calc", "6141");
    const std::string before = readBytes(file);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(store->Put("Settings", "Calc", "6145"), SettingsError);
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(store->Get("Settings", "Calc"), "6145");
}

TEST_F(IniSettingsStoreTest, UnwrittenChangesAreWrittenOrReportedAtTheEnd) {
    {
        auto store = open();
        store->beginBatch();
        store->Put("Settings", "eMem1 mantissa", "500000000000");
    }
    EXPECT_EQ(open()->Get("Settings", "eMem1 mantissa"), "500000000000");
    EXPECT_EQ(diagnostics.str(), "");

    auto store = open();
    store->beginBatch();
    store->Put("Settings", "eMem1 flags", "4");
    {
        FileSizeLimit limit(8);
        store.reset();
    }
    EXPECT_NE(diagnostics.str().find("eMem1 flags"), std::string::npos) << diagnostics.str();
}

TEST_F(IniSettingsStoreTest, BatchIsInvisibleToOthersUntilCommitted) {
    auto store = open();
    store->Put("Settings", "Calc", "6141");
    store->beginBatch();
    store->Put("Settings", "gixDenominatorAccuracy", "3");
    store->Put("Settings", "gixPermanentDenominatorAccuracy", "3");
    EXPECT_EQ(open()->Get("Settings", "gixDenominatorAccuracy"), "");
    store->commitBatch();
    auto other = open();
    EXPECT_EQ(other->Get("Settings", "gixDenominatorAccuracy"), "3");
    EXPECT_EQ(other->Get("Settings", "gixPermanentDenominatorAccuracy"), "3");
}

TEST_F(IniSettingsStoreTest, TwoInstancesKeepEachOthersKeys) {
    auto first = open();
    auto second = open();
    first->Put("Settings", "M1 mantissa", "100000000000");
    second->Put("Settings", "M2 mantissa", "200000000000");
    // The second write was applied to the file as it was then, so the first key survives.
    EXPECT_EQ(open()->Get("Settings", "M1 mantissa"), "100000000000");
    // Each instance sees the other's keys after its own next write, or after reload().
    EXPECT_EQ(first->Get("Settings", "M2 mantissa"), "");
    first->Put("Settings", "M3 mantissa", "300000000000");
    EXPECT_EQ(first->Get("Settings", "M2 mantissa"), "200000000000");
    EXPECT_EQ(second->Get("Settings", "M3 mantissa"), "");
    second->reload();
    EXPECT_EQ(second->Get("Settings", "M3 mantissa"), "300000000000");
    // A stale instance writing a key changes only that key.
    second->Put("Settings", "M1 mantissa", "111111111111");
    auto after = open();
    EXPECT_EQ(after->Get("Settings", "M1 mantissa"), "111111111111");
    EXPECT_EQ(after->Get("Settings", "M2 mantissa"), "200000000000");
    EXPECT_EQ(after->Get("Settings", "M3 mantissa"), "300000000000");
}

TEST_F(IniSettingsStoreTest, ReloadKeepsUnwrittenChangesOverTheFile) {
    auto store = open();
    store->beginBatch();
    store->Put("Settings", "Calc", "6145");
    auto other = open();
    other->Put("Settings", "Calc", "6141");
    other->Put("Settings", "Size", "3");
    store->reload();
    EXPECT_EQ(store->Get("Settings", "Calc"), "6145");
    EXPECT_EQ(store->Get("Settings", "Size"), "3");
    store->commitBatch();
    EXPECT_EQ(open()->Get("Settings", "Calc"), "6145");
}

}  // namespace
}  // namespace torvane
