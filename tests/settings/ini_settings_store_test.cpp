// The file store: what it writes, how it guards the file, and how it treats a file it cannot use.
#include "settings/ini_settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/temp_dir.h"
#include "settings/unprivileged.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;
using testing::AsUnprivilegedUser;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// The rules of the front ends' store: a file is the program's when it holds [Settings] or one of these keys.
IniSettingsOptions ownRules(bool keepCopyOfForeignFile, std::vector<std::string>* reports) {
    IniSettingsOptions options;
    options.report = [reports](const std::string& text) { reports->push_back(text); };
    options.ownSection = "Settings";
    options.ownKey = [](std::string_view key) {
        return key == "Calc" || key == "Size" || key == "M1 mantissa";
    };
    options.keepCopyOfForeignFile = keepCopyOfForeignFile;
    options.lockWait = std::chrono::milliseconds(200);
    return options;
}

// Holds the lock of a settings file as another instance would.
class HeldLock {
  public:
    explicit HeldLock(const fs::path& file)
        : fd_(::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT, 0666)) {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) throw std::runtime_error("cannot hold the lock");
    }
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

bool contains(const std::vector<std::string>& texts, std::string_view part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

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
    std::vector<std::string> reports;

    std::unique_ptr<IniSettingsStore> open() { return std::make_unique<IniSettingsStore>(file, diagnostics); }
    // The store as a front end opens it: named on the command line (foreign files refused) or per-user.
    std::unique_ptr<IniSettingsStore> openOwn(bool perUser = false) {
        return std::make_unique<IniSettingsStore>(file, ownRules(perUser, &reports));
    }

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
    EXPECT_TRUE(store->reports().empty());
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

TEST_F(IniSettingsStoreTest, FollowsASymbolicLinkAndReplacesItsTargetInTheTargetsFolder) {
    const fs::path dotfiles = dir.path() / "dotfiles";
    const fs::path real = dotfiles / "torvane.ini";
    fs::create_directory(dotfiles);
    writeBytes(real, "[Settings]\nCalc=6145\n");
    fs::create_symlink(fs::path("dotfiles") / "torvane.ini", file);
    {
        IniSettingsStore store(file, diagnostics);
        EXPECT_EQ(store.Get("Settings", "Calc"), "6145");
        store.Put("Settings", "Size", "2");
        EXPECT_EQ(store.path(), real);
    }
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(readBytes(real), "[Settings]\nCalc=6145\nSize=2\n");
    // The lock and the temporary file live beside the target, nothing beside the link.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"dotfiles", "torvane_101.ini"}));
}

// A path that cannot be a settings file: refused with nothing created, renamed or changed.
struct HostilePath {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& file)> make;
    const char* why;  // part of the refusal
};

void PrintTo(const HostilePath& c, std::ostream* out) {
    *out << c.name;
}

class IniSettingsStoreHostilePath : public IniSettingsStoreTest,
                                    public ::testing::WithParamInterface<HostilePath> {
  protected:
    // Every entry of the test folder, with what lstat says of it.
    std::vector<std::string> listing() const {
        std::vector<std::string> result;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
            struct stat info {};
            ::lstat(entry.path().c_str(), &info);
            result.push_back(entry.path().string() + " " + std::to_string(info.st_mode) + " " +
                             std::to_string(info.st_rdev) + " " + std::to_string(info.st_size) + " " +
                             std::to_string(info.st_mtim.tv_nsec));
        }
        std::sort(result.begin(), result.end());
        return result;
    }
};

TEST_P(IniSettingsStoreHostilePath, IsRefusedAndLeftUntouched) {
    GetParam().make(dir.path(), file);
    const std::vector<std::string> before = listing();
    try {
        IniSettingsStore store(file, ownRules(false, &reports));
        FAIL() << "the store opened";
    } catch (const SettingsUnusable& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().why), std::string::npos) << e.what();
    }
    EXPECT_EQ(listing(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniSettingsStoreHostilePath,
    ::testing::Values(
        HostilePath{"Folder", [](const fs::path&, const fs::path& f) { fs::create_directory(f); },
                    "is a folder"},
        HostilePath{"Fifo", [](const fs::path&, const fs::path& f) { ::mkfifo(f.c_str(), 0600); },
                    "not a regular file"},
        HostilePath{"LinkToAFifo",
                    [](const fs::path& d, const fs::path& f) {
                        ::mkfifo((d / "pipe").c_str(), 0600);
                        fs::create_symlink(d / "pipe", f);
                    },
                    "not a regular file"},
        HostilePath{"DanglingLinkIntoMissingFolders",
                    [](const fs::path& d, const fs::path& f) {
                        fs::create_symlink(d / "a" / "b" / "torvane.ini", f);
                    },
                    "does not exist"},
        HostilePath{"LinkLoop",
                    [](const fs::path& d, const fs::path& f) {
                        fs::create_symlink(d / "other", f);
                        fs::create_symlink(f, d / "other");
                    },
                    "cannot be used"},
        HostilePath{
            "PasswordFile",
            [](const fs::path&, const fs::path& f) {
                writeBytes(f, "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/usr/sbin/nologin\n");
            },
            "holds no settings of this program"},
        HostilePath{"OtherProgramsIni",
                    [](const fs::path&, const fs::path& f) {
                        writeBytes(f, "[Desktop Entry]\nName=Editor\nExec=ed\n");
                    },
                    "holds no settings of this program"},
        HostilePath{"TooLarge",
                    [](const fs::path&, const fs::path& f) {
                        writeBytes(f, "[Settings]\n" + std::string(5 * 1024 * 1024, ';') + "\n");
                    },
                    "too large"}),
    [](const ::testing::TestParamInfo<HostilePath>& info) { return std::string(info.param.name); });

TEST_F(IniSettingsStoreTest, AFileInAMissingFolderIsRefusedAndNoFolderIsMade) {
    const fs::path inMissing = dir.path() / "missing" / "torvane.ini";
    EXPECT_THROW(IniSettingsStore(inMissing, ownRules(false, &reports)), SettingsUnusable);
    EXPECT_TRUE(dir.names().empty());
}

TEST_F(IniSettingsStoreTest, TheNullDeviceIsAnEmptyStoreThatIsNeverSaved) {
    // A node of the test's own, made as the null device is (character device 1, 3).
    const fs::path node = dir.path() / "null";
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    fs::create_symlink(node, file);
    IniSettingsStore store(file, ownRules(false, &reports));
    EXPECT_TRUE(store.isNullDevice());
    EXPECT_EQ(store.Get("Settings", "Calc"), "");
    store.Put("Settings", "Calc", "6145");
    {
        SettingsBatch batch(store, SettingsBatch::kExclusive);
        store.Put("Settings", "M1 mantissa", "100000000000");
    }
    store.flush();
    EXPECT_EQ(store.Get("Settings", "Calc"), "6145");  // kept for the run
    EXPECT_TRUE(store.unsavedKeys().empty());
    EXPECT_TRUE(reports.empty());
    struct stat info {};
    ASSERT_EQ(::stat(node.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(info.st_rdev, makedev(1, 3));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"null", "torvane_101.ini"}));
}

TEST_F(IniSettingsStoreTest, AnotherDeviceIsRefused) {
    const fs::path node = dir.path() / "zero";
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    fs::create_symlink(node, file);
    EXPECT_THROW(IniSettingsStore(file, ownRules(false, &reports)), SettingsUnusable);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"torvane_101.ini", "zero"}));
}

TEST_F(IniSettingsStoreTest, AFileThatCannotBeReadIsRefused) {
    testing::giveToUnprivilegedUser(dir.path());
    writeBytes(file, "[Settings]\nCalc=6145\n");
    ::chmod(file.c_str(), 0);
    {
        AsUnprivilegedUser unprivileged;
        try {
            IniSettingsStore store(file, ownRules(false, &reports));
            FAIL() << "the store opened";
        } catch (const SettingsUnusable& e) {
            EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
        }
    }
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(readBytes(file), "[Settings]\nCalc=6145\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"torvane_101.ini"});
}

TEST_F(IniSettingsStoreTest, AnEmptyFileIsAFirstRun) {
    writeBytes(file, "");
    auto store = openOwn();
    EXPECT_TRUE(reports.empty());
    store->Put("Settings", "Calc", "6141");
    EXPECT_EQ(readBytes(file), "[Settings]\nCalc=6141\n");
    EXPECT_TRUE(badCopies().empty());
}

TEST_F(IniSettingsStoreTest, AForeignFileAtThePerUserPathIsKeptAsACopyAndTheStoreStartsFresh) {
    const std::string foreign = "{\"calc\": 6145}\n";
    writeBytes(file, foreign);
    auto store = openOwn(true);
    EXPECT_EQ(store->Get("Settings", "Calc"), "");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("starting with fresh settings"), std::string::npos) << reports[0];
    store->Put("Settings", "Calc", "6141");
    ASSERT_EQ(badCopies().size(), 1u);
    EXPECT_EQ(readBytes(dir.path() / badCopies()[0]), foreign);
    EXPECT_EQ(readBytes(file), "[Settings]\nCalc=6141\n");
    EXPECT_TRUE(contains(reports, badCopies()[0]));
}

// A damaged file of ours: every readable value loads, the lines that cannot be read are reported, and before
// the file is first replaced a copy of it as it was is kept beside it.
struct DamagedFile {
    const char* name;
    std::string bytes;
    const char* report;  // part of a report
    std::vector<std::pair<std::string, std::string>> loaded;
};

void PrintTo(const DamagedFile& c, std::ostream* out) {
    *out << c.name;
}

class IniSettingsStoreDamaged : public IniSettingsStoreTest,
                                public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(IniSettingsStoreDamaged, LoadsEveryUsableValueAndKeepsACopyBeforeTheFirstWrite) {
    writeBytes(file, GetParam().bytes);
    auto store = openOwn();
    EXPECT_TRUE(contains(reports, GetParam().report)) << ::testing::PrintToString(reports);
    for (const auto& [key, value] : GetParam().loaded) EXPECT_EQ(store->Get("Settings", key), value) << key;
    EXPECT_TRUE(badCopies().empty());  // reading alone changes nothing
    EXPECT_EQ(readBytes(file), GetParam().bytes);

    store->Put("Settings", "Font", "1");
    const std::vector<std::string> copies = badCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readBytes(dir.path() / copies[0]), GetParam().bytes);
    auto reread = openOwn();
    for (const auto& [key, value] : GetParam().loaded) EXPECT_EQ(reread->Get("Settings", key), value) << key;
    EXPECT_EQ(reread->Get("Settings", "Font"), "1");
    // The file is whole again: the next write keeps no further copy.
    store->Put("Settings", "Font", "0");
    EXPECT_EQ(badCopies().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniSettingsStoreDamaged,
    ::testing::Values(
        DamagedFile{"StrayBinaryLine",
                    "[Settings]\nCalc=6145\n\x89PNG\x1A\nSize=2\n",
                    "line 3",
                    {{"Calc", "6145"}, {"Size", "2"}}},
        DamagedFile{"ZeroFilledTailAfterACrash",
                    "[Settings]\nCalc=6145\n" + std::string(64, '\0'),
                    "line 3: NUL byte",
                    {{"Calc", "6145"}}},
        DamagedFile{"LineWithoutEquals",
                    "[Settings]\nCalc=6145\nSize 2\nM1 mantissa=100000000000\n",
                    "line 3",
                    {{"Calc", "6145"}, {"M1 mantissa", "100000000000"}}},
        DamagedFile{
            "DuplicateKeyKeepsTheFirst", "[Settings]\nCalc=6145\nCalc=6141\n", "line 3", {{"Calc", "6145"}}},
        DamagedFile{"TruncatedLastLine",
                    "[Settings]\nCalc=6145\nSize=2\nM1 mant",
                    "line 4",
                    {{"Calc", "6145"}, {"Size", "2"}}},
        DamagedFile{"BadEscape",
                    "[Settings]\nCompanyInfo=C:\\work\nCalc=6145\n",
                    "line 2: unknown escape",
                    {{"Calc", "6145"}}},
        DamagedFile{"LostSectionHeader", "Calc=6145\nSize=2\n", "before the first [section]", {}}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

TEST_F(IniSettingsStoreTest, ManySkippedLinesAreCountedNotListed) {
    std::string bytes = "[Settings]\nCalc=6145\n";
    for (int i = 0; i < 500; ++i) bytes += "garbage line " + std::to_string(i) + "\n";
    writeBytes(file, bytes);
    auto store = openOwn();
    EXPECT_LT(reports.size(), 15u);
    EXPECT_TRUE(contains(reports, "490 more lines")) << ::testing::PrintToString(reports);
    EXPECT_EQ(store->Get("Settings", "Calc"), "6145");
}

TEST_F(IniSettingsStoreTest, FileSpoiledWhileRunningIsCopiedAndRewrittenWithItsUsableValues) {
    auto store = open();
    store->Put("Settings", "Calc", "6145");
    writeBytes(file, "[Settings]\nCalc=6145\ngarbage\nSize=3\n");
    store->Put("Settings", "Font", "1");
    ASSERT_EQ(badCopies().size(), 1u);
    EXPECT_EQ(readBytes(dir.path() / badCopies()[0]), "[Settings]\nCalc=6145\ngarbage\nSize=3\n");
    EXPECT_EQ(readBytes(file), "[Settings]\nCalc=6145\nSize=3\nFont=1\n");
    EXPECT_NE(diagnostics.str().find("line 3"), std::string::npos) << diagnostics.str();
}

TEST_F(IniSettingsStoreTest, AReadOnlyFileIsLoadedNeverReplacedAndTheUserToldOnce) {
    writeBytes(file, "[Settings]\nCalc=6145\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    auto store = openOwn();
    EXPECT_EQ(store->Get("Settings", "Calc"), "6145");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("read-only"), std::string::npos) << reports[0];
    // Saving what the file holds already is no change; anything else is refused with the same words.
    store->Put("Settings", "Calc", "6145");
    try {
        store->Put("Settings", "Calc", "6141");
        FAIL() << "a read-only file was written";
    } catch (const SettingsError& e) {
        EXPECT_EQ(e.what(), reports[0]);
    }
    EXPECT_EQ(store->Get("Settings", "Calc"), "6141");
    EXPECT_EQ(readBytes(file), "[Settings]\nCalc=6145\n");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"torvane_101.ini", "torvane_101.ini.lock"}));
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

TEST_F(IniSettingsStoreTest, ReadOnlyFolderFailsTheWriteAndKeepsOldFile) {
    testing::giveToUnprivilegedUser(dir.path());
    AsUnprivilegedUser unprivileged;
    auto store = open();
    store->Put("Settings", "Calc", "6141");
    const std::string before = readBytes(file);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(store->Put("Settings", "Calc", "6145"), SettingsError);
    EXPECT_THROW(store->flush(), SettingsError);
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(store->Get("Settings", "Calc"), "6145");
    // Once the folder may be written again, the change kept goes out with the next write.
    store->flush();
    EXPECT_EQ(open()->Get("Settings", "Calc"), "6145");
}

TEST_F(IniSettingsStoreTest, ALockThatMayNotBeTakenFailsTheWrite) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a lock file owned by another user (root)";
    // The lock file belongs to root and only root may open it; the settings file anyone may write.
    testing::giveToUnprivilegedUser(dir.path());
    writeBytes(file, "[Settings]\nCalc=6141\n");
    ::chmod(file.c_str(), 0666);
    const fs::path lock = file.string() + ".lock";
    writeBytes(lock, "");
    ::chmod(lock.c_str(), 0600);
    AsUnprivilegedUser unprivileged;
    auto store = open();
    try {
        store->Put("Settings", "Calc", "6145");
        FAIL() << "saved without the lock";
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("locking"), std::string::npos) << e.what();
    }
    EXPECT_EQ(readBytes(file), "[Settings]\nCalc=6141\n");
    EXPECT_EQ(store->unsavedKeys(), std::vector<std::string>{"Calc"});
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
    store->Put("Settings", "eMem1 decimal", "76");
    store->Put("Settings", "EMEM1 FLAGS", "5");
    EXPECT_EQ(store->unsavedKeys(), (std::vector<std::string>{"eMem1 flags", "eMem1 decimal"}));
    {
        FileSizeLimit limit(8);
        store.reset();
    }
    const std::string report = diagnostics.str();
    EXPECT_NE(report.find("these settings are lost: eMem1 flags, eMem1 decimal\n"), std::string::npos)
        << report;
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

TEST_F(IniSettingsStoreTest, AnExclusiveBatchSeesTheFileAsItIsNowAndKeepsOthersOut) {
    auto first = openOwn();
    auto second = openOwn();
    second->Put("Settings", "Calc", "6145");
    EXPECT_EQ(first->Get("Settings", "Calc"), "");
    first->beginExclusiveBatch();
    EXPECT_EQ(first->Get("Settings", "Calc"), "6145");
    // Another instance cannot write meanwhile: it waits, gives up and keeps its change.
    EXPECT_THROW(second->Put("Settings", "Size", "3"), SettingsError);
    first->Put("Settings", "M1 mantissa", "100000000000");
    first->commitBatch();
    second->Put("Settings", "Font", "1");
    auto after = openOwn();
    EXPECT_EQ(after->Get("Settings", "Calc"), "6145");
    EXPECT_EQ(after->Get("Settings", "Size"), "3");
    EXPECT_EQ(after->Get("Settings", "Font"), "1");
    EXPECT_EQ(after->Get("Settings", "M1 mantissa"), "100000000000");
}

TEST_F(IniSettingsStoreTest, AHeldLockIsWaitedForBrieflyAndTheFirstWriteThatGetsItSavesEverything) {
    auto store = openOwn();
    store->Put("Settings", "Calc", "6141");
    HeldLock held(file);
    // Saving what the file already holds needs no lock.
    store->Put("Settings", "Calc", "6141");
    // The start-up's batch goes on without the lock, and says so once.
    store->beginExclusiveBatch();
    store->Put("Settings", "M1 mantissa", "100000000000");
    EXPECT_THROW(store->commitBatch(), SettingsError);
    EXPECT_THROW(store->Put("Settings", "Size", "2"), SettingsError);
    EXPECT_EQ(reports.size(), 1u) << ::testing::PrintToString(reports);
    EXPECT_TRUE(contains(reports, "another instance holds its lock"));
    EXPECT_EQ(readBytes(file), "[Settings]\nCalc=6141\n");

    held.release();
    store->Put("Settings", "Font", "0");
    EXPECT_TRUE(store->unsavedKeys().empty());
    auto after = openOwn();
    EXPECT_EQ(after->Get("Settings", "M1 mantissa"), "100000000000");
    EXPECT_EQ(after->Get("Settings", "Size"), "2");
    EXPECT_EQ(after->Get("Settings", "Font"), "0");
}

}  // namespace
}  // namespace torvane
