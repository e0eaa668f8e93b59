// The settings file shared between processes: a writer killed at any moment leaves a whole file, and two
// writers at once lose none of each other's keys.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "settings/ini_settings_store.h"
#include "settings/ini_text.h"
#include "settings/temp_dir.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A running settings_writer with its standard output on a pipe.
class Writer {
  public:
    explicit Writer(const std::vector<std::string>& args) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            std::vector<char*> argv;
            static char program[] = TORVANE_SETTINGS_WRITER;
            argv.push_back(program);
            for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(program, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Writer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (out_ >= 0) ::close(out_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Reads what the writer printed until the deadline or the end of its output; false at the end.
    bool readUntil(Clock::time_point deadline) {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd fd{out_, POLLIN, 0};
            const int ready = ::poll(&fd, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
            if (ready <= 0) return true;
            char buffer[4096];
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            if (n <= 0) return false;
            output_.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // Waits for the writer to end and returns its wait status.
    int wait() {
        while (readUntil(Clock::now() + std::chrono::seconds(30))) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    void kill() { ::kill(pid_, SIGKILL); }
    // The complete lines printed so far.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::size_t start = 0;
        for (std::size_t end; (end = output_.find('\n', start)) != std::string::npos; start = end + 1) {
            result.push_back(output_.substr(start, end - start));
        }
        return result;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

// Where many writers may flush the file hundreds of times quickly: a memory file system when there is one.
// Locking and replacing behave there as on a disk; only the flushes cost nothing.
fs::path quickBase() {
    const fs::path shm = "/dev/shm";
    std::error_code error;
    if (fs::is_directory(shm, error) && ::access(shm.c_str(), W_OK) == 0) return shm;
    return fs::temp_directory_path();
}

constexpr int kChurnKeys = 12;

std::string churnValue(long generation) {
    return std::to_string(generation) + ":" + std::string(300, static_cast<char>('a' + generation % 26));
}

// How many Puts of the churn the file holds: keys k0.. at generation g and the rest at g - 1. Fails the
// test (returning -1) when the file does not parse or holds anything else.
long churnProgress(const fs::path& file) {
    const IniParseResult parsed = parseIni(testing::readBytes(file));
    if (!parsed.problems.empty()) {
        ADD_FAILURE() << "line " << parsed.problems[0].line << ": " << parsed.problems[0].message;
        return -1;
    }
    const std::string* first = parsed.document.find("Settings", "k0");
    if (first == nullptr) {
        ADD_FAILURE() << "k0 is missing";
        return -1;
    }
    const long generation = std::stol(*first);
    int atGeneration = 0;
    for (int k = 0; k < kChurnKeys; ++k) {
        const std::string* value = parsed.document.find("Settings", "k" + std::to_string(k));
        const std::string text = value != nullptr ? *value : "";
        if (text == churnValue(generation) && atGeneration == k) {
            ++atGeneration;
        } else if (!(text == churnValue(generation - 1) || (generation == 1 && text.empty()))) {
            ADD_FAILURE() << "k" << k << " holds neither generation " << generation << " nor "
                          << generation - 1 << ": \"" << text.substr(0, 40) << "...\"";
            return -1;
        }
    }
    return (generation - 1) * kChurnKeys + atGeneration;
}

TEST(SettingsProcesses, WriterKilledAtAnyMomentLeavesAWholeFile) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "torvane_101.ini";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 40);
    long previous = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Writer writer({"churn", file.string(), std::to_string(kChurnKeys)});
        // Let it make its first write, then kill it at a random moment while it goes on.
        const auto giveUp = Clock::now() + std::chrono::seconds(10);
        while (writer.lines().empty() && Clock::now() < giveUp &&
               writer.readUntil(Clock::now() + std::chrono::milliseconds(10))) {
        }
        if (writer.lines().empty()) {
            writer.kill();
            FAIL() << "the writer made no write (wait status " << writer.wait() << ")";
        }
        writer.readUntil(Clock::now() + std::chrono::milliseconds(delayMs(random)));
        writer.kill();
        const int status = writer.wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended by itself: " << status;

        // Every Put reported durable is in the file; at most one more that it had no time to report.
        long generation = 0;
        int key = 0;
        std::istringstream(writer.lines().back()) >> generation >> key;
        const long reported = (generation - 1) * kChurnKeys + key + 1;
        const long progress = churnProgress(file);
        ASSERT_GE(progress, 0);
        EXPECT_TRUE(progress == reported || progress == reported + 1)
            << "file holds " << progress << " writes, writer reported " << reported;
        EXPECT_GT(progress, previous);
        previous = progress;
    }
    // The store opens the file without a complaint; a temporary file of a killed write may be left.
    std::ostringstream diagnostics;
    IniSettingsStore store(file, diagnostics);
    EXPECT_EQ(diagnostics.str(), "");
    for (const auto& name : dir.names()) {
        EXPECT_TRUE(name == "torvane_101.ini" || name == "torvane_101.ini.lock" ||
                    name == "torvane_101.ini.tmp")
            << name;
    }
}

TEST(SettingsProcesses, TwoWritersAtOnceLoseNoKeys) {
    testing::TempDir dir(quickBase());
    const fs::path file = dir.path() / "torvane_101.ini";
    constexpr int kCount = 200;
    // The two spell the section differently: it is still one section.
    Writer first({"keys", file.string(), "Settings", "a", std::to_string(kCount)});
    Writer second({"keys", file.string(), "SETTINGS", "b", std::to_string(kCount)});
    const int firstStatus = first.wait();
    const int secondStatus = second.wait();
    ASSERT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << firstStatus;
    ASSERT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0) << secondStatus;

    std::ostringstream diagnostics;
    IniSettingsStore store(file, diagnostics);
    EXPECT_EQ(diagnostics.str(), "");
    std::vector<std::string> missing;
    for (const char* prefix : {"a", "b"}) {
        for (int i = 0; i < kCount; ++i) {
            const std::string key = prefix + std::to_string(i);
            if (store.Get("settings", key) != "value-" + key) missing.push_back(key);
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " keys lost, first " << missing.front();
    const std::string text = testing::readBytes(file);
    EXPECT_EQ(std::count(text.begin(), text.end(), '['), 1) << "one section header";
}

}  // namespace
}  // namespace torvane
