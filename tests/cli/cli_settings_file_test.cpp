// torvane-cli against settings files a careful user, a script and a hostile file would try: paths it must
// refuse untouched (exit 2), the null device, files and folders it may not write (exit 3, said once), a held
// lock, and instances starting together. After each, what the user had is still there or the user was told.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "settings/temp_dir.h"
#include "settings/unprivileged.h"

namespace torvane::testing {
namespace {

namespace fs = std::filesystem;

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class CliSettingsFileTest : public ::testing::Test {
  protected:
    CliRun Run(const std::vector<std::string>& args, const CliOptions& options = {}) {
        std::vector<std::string> all{"--settings", settings.string(), "--json"};
        all.insert(all.end(), args.begin(), args.end());
        return RunCli(dir.path(), all, options);
    }

    TempDir dir;
    fs::path settings = dir.path() / "torvane.ini";
};

// Every entry below the folder with its type, size and content, to show that nothing changed.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> result;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        std::string line = entry.path().string() + " " + std::to_string(info.st_mode) + " " +
                           std::to_string(info.st_rdev) + " " + std::to_string(info.st_size);
        if (S_ISREG(info.st_mode) && entry.path().filename() != "cli.out" &&
            entry.path().filename() != "cli.err") {
            line += " " + ReadWholeFile(entry.path());
        }
        if (entry.path().filename() != "cli.out" && entry.path().filename() != "cli.err")
            result.push_back(line);
    }
    std::sort(result.begin(), result.end());
    return result;
}

struct RefusedPath {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;  // returns the path given to --settings
    const char* message;
};

void PrintTo(const RefusedPath& c, std::ostream* os) {
    *os << c.name;
}

class CliRefusedPathTest : public CliSettingsFileTest, public ::testing::WithParamInterface<RefusedPath> {};

TEST_P(CliRefusedPathTest, ExitsWithStatus2AndLeavesItUntouched) {
    const fs::path path = GetParam().make(dir.path());
    const std::vector<std::string> before = Listing(dir.path());
    const CliRun run = RunCli(dir.path(), {"--settings", path.string(), "12s1"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
    EXPECT_TRUE(run.displays.empty());
    EXPECT_EQ(Listing(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CliRefusedPathTest,
    ::testing::Values(RefusedPath{"Folder",
                                  [](const fs::path& d) {
                                      fs::create_directory(d / "folder");
                                      return d / "folder";
                                  },
                                  "is a folder"},
                      RefusedPath{"Fifo",
                                  [](const fs::path& d) {
                                      ::mkfifo((d / "fifo").c_str(), 0600);
                                      return d / "fifo";
                                  },
                                  "not a regular file"},
                      RefusedPath{"MissingFolder",
                                  [](const fs::path& d) { return d / "missing" / "torvane.ini"; },
                                  "no folder"},
                      RefusedPath{"DanglingLink",
                                  [](const fs::path& d) {
                                      fs::create_symlink(d / "a" / "b" / "torvane.ini", d / "link.ini");
                                      return d / "link.ini";
                                  },
                                  "does not exist"},
                      RefusedPath{"PasswordFile",
                                  [](const fs::path& d) {
                                      std::ofstream(d / "passwd") << "root:x:0:0:root:/root:/bin/bash\n";
                                      return d / "passwd";
                                  },
                                  "holds no settings of this program"},
                      RefusedPath{"LinkToAPasswordFile",
                                  [](const fs::path& d) {
                                      std::ofstream(d / "passwd") << "root:x:0:0:root:/root:/bin/bash\n";
                                      fs::create_symlink(d / "passwd", d / "link.ini");
                                      return d / "link.ini";
                                  },
                                  "holds no settings of this program"},
                      RefusedPath{"AnotherDevice",
                                  [](const fs::path& d) {
                                      // The zero device, a node of the test's own; without the right to make
                                      // one, a FIFO.
                                      if (::mknod((d / "zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
                                          ::mkfifo((d / "zero").c_str(), 0600);
                                      }
                                      return d / "zero";
                                  },
                                  "not a regular file"}),
    [](const ::testing::TestParamInfo<RefusedPath>& info) { return std::string(info.param.name); });

TEST_F(CliSettingsFileTest, TheNullDeviceIsAnEmptyStoreNeverSaved) {
    const fs::path node = dir.path() / "null";
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    const std::vector<std::string> before = Listing(dir.path());
    const CliRun run = RunCli(dir.path(), {"--settings", node.string(), "--json", "12s1", "l1+1="});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    ASSERT_FALSE(run.displays.empty());
    EXPECT_EQ(run.displays.back().main, "      13.");
    EXPECT_EQ(Listing(dir.path()), before);
}

TEST_F(CliSettingsFileTest, AReadOnlyFileIsUsedNeverReplacedAndTheUserToldOnce) {
    ASSERT_EQ(Run({"12s1"}).exitCode, 0);
    ::chmod(settings.c_str(), 0444);
    const std::string before = ReadWholeFile(settings);

    // Nothing to save: a plain calculation succeeds, with one word about the file.
    const CliRun reading = Run({"l1+1="});
    EXPECT_EQ(reading.exitCode, 0) << reading.errors;
    EXPECT_EQ(reading.displays.back().main, "      13.");
    EXPECT_EQ(Occurrences(reading.errors, "read-only"), 1u) << reading.errors;

    const CliRun storing = Run({"34s2", "56s3", "78s2"});
    EXPECT_EQ(storing.exitCode, 3);
    EXPECT_EQ(Occurrences(storing.errors, "read-only"), 1u) << storing.errors;
    // The keys not saved are named, each once.
    EXPECT_EQ(Occurrences(storing.errors, "M2 mantissa"), 1u) << storing.errors;
    EXPECT_EQ(Occurrences(storing.errors, "M3 mantissa"), 1u) << storing.errors;
    EXPECT_EQ(ReadWholeFile(settings), before);
    EXPECT_EQ(fs::status(settings).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(CliSettingsFileTest, AFolderThatMayNotBeWrittenGivesStatus3WithOneLinePerReason) {
    // As an unprivileged user, from a copy of the program in a folder that user may enter.
    giveToUnprivilegedUser(dir.path());
    CliOptions asUser;
    asUser.program = CopyOfCli(dir.path());
    asUser.unprivileged = true;
    const fs::path folder = dir.path() / "settings";
    fs::create_directory(folder);
    giveToUnprivilegedUser(folder);
    settings = folder / "torvane.ini";
    ASSERT_EQ(Run({"12s1"}, asUser).exitCode, 0);
    const std::string before = ReadWholeFile(settings);
    ::chmod(folder.c_str(), 0555);

    const CliRun run = Run({"34s2", "56s3", "vs+"}, asUser);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(run.exitCode, 3);
    ASSERT_FALSE(run.displays.empty());
    EXPECT_EQ(run.displays.back().fraction, " 1 / 2");  // the keys were carried out
    EXPECT_EQ(Occurrences(run.errors, "Permission denied"), 1u) << run.errors;
    EXPECT_EQ(Occurrences(run.errors, "M2 mantissa"), 1u) << run.errors;
    EXPECT_EQ(Occurrences(run.errors, "gixPermanentDenominatorAccuracy"), 1u) << run.errors;
    EXPECT_EQ(ReadWholeFile(settings), before);
}

TEST_F(CliSettingsFileTest, AFullDiskGivesStatus3AndKeepsTheFileWhole) {
    ASSERT_EQ(Run({"12s1"}).exitCode, 0);
    const std::string before = ReadWholeFile(settings);
    CliOptions fullDisk;
    fullDisk.fileSizeLimit = 1024;  // the settings file is larger: its replacement cannot be written
    ASSERT_GT(before.size(), 1024u);
    const CliRun run = Run({"34s2"}, fullDisk);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.errors.find("cannot save the settings"), std::string::npos) << run.errors;
    EXPECT_EQ(ReadWholeFile(settings), before);
    EXPECT_EQ(Run({"l1"}).displays.back().main, "      12.");
}

TEST_F(CliSettingsFileTest, AHeldLockIsWaitedForBrieflyThenTheRunGoesOnAndSaysItCouldNotSave) {
    ASSERT_EQ(Run({"12s1"}).exitCode, 0);
    const std::string before = ReadWholeFile(settings);
    const int lock = ::open((settings.string() + ".lock").c_str(), O_RDWR);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const CliRun run = Run({"34s2", "l1+1="});
    ::close(lock);
    EXPECT_EQ(run.exitCode, 3);
    ASSERT_FALSE(run.displays.empty());
    EXPECT_EQ(run.displays.back().main, "      13.");  // the saved memory was read all the same
    EXPECT_EQ(Occurrences(run.errors, "another instance holds its lock"), 1u) << run.errors;
    EXPECT_EQ(Occurrences(run.errors, "M2 mantissa"), 1u) << run.errors;
    EXPECT_EQ(ReadWholeFile(settings), before);
}

TEST_F(CliSettingsFileTest, InstancesStartingTogetherOnAMissingFileLoseNoMemory) {
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        settings = dir.path() / ("round" + std::to_string(round) + ".ini");
        std::vector<pid_t> pids;
        for (int d = 1; d <= 9; ++d) {
            CliOptions options;
            options.tag = "m" + std::to_string(d);
            pids.push_back(StartCli(
                dir.path(),
                {"--settings", settings.string(), "--json", std::to_string(d * 11) + "s" + std::to_string(d)},
                options));
        }
        for (int d = 1; d <= 9; ++d) {
            CliOptions options;
            options.tag = "m" + std::to_string(d);
            const CliRun run = FinishCli(pids[static_cast<std::size_t>(d - 1)], dir.path(), options);
            EXPECT_EQ(run.exitCode, 0) << run.errors;
        }
        const auto file = ReadSettingsFile(settings);
        for (int d = 1; d <= 9; ++d) {
            EXPECT_EQ(RegisterValueText(file, "M" + std::to_string(d)), std::to_string(d * 11)) << "M" << d;
        }
    }
}

TEST_F(CliSettingsFileTest, AnInstanceStartingDuringAModelChangeDoesNotUndoIt) {
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(Run({"--model", "6141"}).exitCode, 0);
        CliOptions changer;
        changer.tag = "changer";
        const pid_t change =
            StartCli(dir.path(), {"--settings", settings.string(), "--json", "--model", "6145"}, changer);
        std::vector<pid_t> starts;
        for (int i = 0; i < 4; ++i) {
            CliOptions options;
            options.tag = "start" + std::to_string(i);
            starts.push_back(
                StartCli(dir.path(), {"--settings", settings.string(), "--json", "1+1="}, options));
        }
        EXPECT_EQ(FinishCli(change, dir.path(), changer).exitCode, 0);
        for (int i = 0; i < 4; ++i) {
            CliOptions options;
            options.tag = "start" + std::to_string(i);
            EXPECT_EQ(FinishCli(starts[static_cast<std::size_t>(i)], dir.path(), options).exitCode, 0);
        }
        EXPECT_EQ(ReadSettingsFile(settings).at("Calc"), "6145");
    }
}

}  // namespace
}  // namespace torvane::testing
