#include "settings/ini_settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <iostream>
#include <thread>
#include <utility>

namespace torvane {

namespace {

// A settings file is a few kilobytes; anything larger than this is not one, and is not read into memory.
constexpr off_t kMaxFileSize = 4 * 1024 * 1024;
// Skipped lines reported one by one; the rest are counted.
constexpr std::size_t kReportedLines = 10;
// Symbolic links followed from the path before giving up (as the kernel does).
constexpr int kMaxLinks = 40;

std::string errnoText(int error) {
    return std::strerror(error);
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

bool isNullDeviceNode(const struct stat& info) {
    return S_ISCHR(info.st_mode) && major(info.st_rdev) == 1 && minor(info.st_rdev) == 3;
}

// The file a path names after following symbolic links; throws SettingsUnusable when there is none to use.
std::filesystem::path resolveLinks(const std::filesystem::path& given, struct stat& info) {
    std::filesystem::path path = given;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        if (::lstat(path.c_str(), &info) != 0) {
            const int error = errno;
            if (error != ENOENT) {
                throw SettingsUnusable("settings file " + inQuotes(given.native()) +
                                       " cannot be used: " + errnoText(error));
            }
            if (hops > 0) {
                throw SettingsUnusable("settings file " + inQuotes(given.native()) +
                                       " cannot be used: it is a symbolic link to " +
                                       inQuotes(path.native()) + ", which does not exist");
            }
            info = {};
            return path;
        }
        if (!S_ISLNK(info.st_mode)) return path;
        std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) {
            throw SettingsUnusable("settings file " + inQuotes(given.native()) +
                                   " cannot be used: its symbolic link cannot be read");
        }
        const std::filesystem::path next(std::string(target.data(), static_cast<std::size_t>(n)));
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    throw SettingsUnusable("settings file " + inQuotes(given.native()) +
                           " cannot be used: too many symbolic links");
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes the descriptor; returns the errno of a failed close, or 0.
    int reset() {
        int error = 0;
        if (fd_ >= 0 && ::close(fd_) != 0) error = errno;
        fd_ = -1;
        return error;
    }

  private:
    int fd_;
};

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Flushes the folder that holds path, so that a rename in it is durable.
int flushFolder(const std::filesystem::path& path) {
    const std::filesystem::path dir = path.parent_path();
    FileDescriptor dirFd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() < 0) return errno;
    // Some file systems cannot flush a folder (EINVAL); the rename is then as durable as they make it.
    if (::fsync(dirFd.get()) != 0 && errno != EINVAL && errno != ENOTSUP) return errno;
    return 0;
}

// Replaces the file at path with text: temporary file, flush, rename, flush of the folder.
void replaceFile(const std::filesystem::path& path, const std::string& tempPath, const std::string& text,
                 mode_t mode) {
    auto fail = [&](const char* step, int error) {
        ::unlink(tempPath.c_str());
        throw SettingsError("cannot save the settings to " + inQuotes(path.native()) + ": " + step + ": " +
                            errnoText(error));
    };
    if (::unlink(tempPath.c_str()) != 0 && errno != ENOENT) fail("removing an old temporary file", errno);
    FileDescriptor fd(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.get() < 0) fail("creating the temporary file", errno);
    ::fchmod(fd.get(), mode);
    if (!writeAll(fd.get(), text)) fail("writing", errno);
    if (::fsync(fd.get()) != 0) fail("flushing to disk", errno);
    if (const int error = fd.reset()) fail("closing", error);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) fail("renaming the temporary file", errno);
    if (const int error = flushFolder(path)) {
        throw SettingsError("cannot save the settings to " + inQuotes(path.native()) +
                            ": flushing the folder: " + errnoText(error));
    }
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool isBlankText(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string changeName(std::string_view section, std::string_view key) {
    return foldCase(section) + '\n' + foldCase(key);
}

}  // namespace

// An exclusive flock on the lock file, held for the object's lifetime.
class IniSettingsStore::Lock {
  public:
    // Waits at most wait for the lock. Returns 0, EWOULDBLOCK when another holder kept it all that time, or
    // the errno of another failure.
    int acquire(const std::string& lockPath, std::chrono::milliseconds wait) {
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        // A lock file this user may not write can still be locked through a descriptor open for reading.
        if (fd < 0 && errno == EACCES) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return errno;
        fd_ = std::make_unique<FileDescriptor>(fd);
        const auto deadline = std::chrono::steady_clock::now() + wait;
        auto pause = std::chrono::milliseconds(1);
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) return errno;
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline) return EWOULDBLOCK;
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
            pause = std::min(pause * 2, std::chrono::milliseconds(20));
        }
    }

  private:
    std::unique_ptr<FileDescriptor> fd_;
};

IniSettingsStore::IniSettingsStore(std::filesystem::path path)
    : IniSettingsStore(std::move(path), std::cerr) {}

namespace {
IniSettingsOptions reportTo(std::ostream& diagnostics) {
    IniSettingsOptions options;
    options.report = [&diagnostics](const std::string& text) { diagnostics << text << "\n"; };
    return options;
}
}  // namespace

IniSettingsStore::IniSettingsStore(std::filesystem::path path, std::ostream& diagnostics)
    : IniSettingsStore(std::move(path), reportTo(diagnostics)) {}

IniSettingsStore::IniSettingsStore(std::filesystem::path path, IniSettingsOptions options)
    : path_(std::move(path)), options_(std::move(options)) {
    open();
}

void IniSettingsStore::open() {
    const std::filesystem::path given = path_;
    struct stat info {};
    path_ = resolveLinks(given, info);
    auto refuse = [&](const std::string& why) {
        throw SettingsUnusable("settings file " + inQuotes(given.native()) + " cannot be used: it " + why +
                               "; it is left as it is");
    };
    if (info.st_mode == 0) {
        const std::filesystem::path folder = path_.parent_path().empty() ? "." : path_.parent_path();
        struct stat folderInfo {};
        if (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)) {
            throw SettingsUnusable("settings file " + inQuotes(given.native()) +
                                   " cannot be used: no folder " + inQuotes(folder.native()));
        }
        return;  // a first run
    }
    if (isNullDeviceNode(info)) {
        nullDevice_ = true;
        return;
    }
    if (S_ISDIR(info.st_mode)) refuse("is a folder");
    if (!S_ISREG(info.st_mode)) refuse("is not a regular file (a device, a pipe or a socket)");

    Snapshot snapshot = readFile();
    switch (snapshot.state) {
        case FileState::Missing:
            break;
        case FileState::Unusable:
            refuse(snapshot.why);
            break;
        case FileState::Foreign:
            if (!options_.keepCopyOfForeignFile) refuse(snapshot.why);
            report("settings file " + inQuotes(path_.native()) + " " + snapshot.why +
                   "; starting with fresh settings, and the file is kept as a copy beside it");
            break;
        case FileState::Ours:
            reportProblems(snapshot);
            if (snapshot.readOnly) report(readOnlyText());
            break;
    }
    rebase(std::move(snapshot));
}

IniSettingsStore::~IniSettingsStore() {
    if (unwritten_.empty()) return;
    try {
        writeChanges();
    } catch (const std::exception& e) {
        std::string lost;
        for (const std::string& key : unsavedKeys()) lost += (lost.empty() ? " " : ", ") + key;
        report(std::string(e.what()) + "; these settings are lost:" + lost);
    }
}

std::string IniSettingsStore::Get(std::string_view section, std::string_view key) const {
    const std::string* value = view_.find(section, key);
    return value != nullptr ? *value : std::string();
}

void IniSettingsStore::Put(std::string_view section, std::string_view key, std::string_view value) {
    validateSettingsName(section, true);
    validateSettingsName(key, false);
    // One change per key: a later value replaces an earlier one not yet written.
    const auto [at, added] = unwrittenIndex_.emplace(changeName(section, key), unwritten_.size());
    if (added) {
        const std::string* inFile = view_.find(section, key);
        unwritten_.push_back({std::string(section), std::string(key), std::string(value),
                              inFile != nullptr ? std::optional<std::string>(*inFile) : std::nullopt});
    } else {
        unwritten_[at->second].value = std::string(value);
    }
    view_.set(section, key, value);
    if (batchDepth_ == 0) writeChanges();
}

void IniSettingsStore::beginBatch() {
    ++batchDepth_;
}

void IniSettingsStore::beginExclusiveBatch() {
    ++batchDepth_;
    if (heldLock_ || nullDevice_) return;
    auto lock = std::make_unique<Lock>();
    const int error =
        lock->acquire(pathWithSuffix(".lock"), lockBusy_ ? std::chrono::milliseconds(0) : options_.lockWait);
    if (error == 0) {
        heldLock_ = std::move(lock);
        lockBusy_ = false;
    } else if (error == EWOULDBLOCK) {
        lockBusy_ = true;
        report(lockHeldText());
    }
    // Without the lock (held elsewhere, or a folder that cannot hold a lock file) the batch goes on; its
    // write says whether it could save.
    reload();
}

void IniSettingsStore::commitBatch() {
    if (batchDepth_ == 0) throw std::logic_error("settings commitBatch without beginBatch");
    if (--batchDepth_ != 0) return;
    struct Release {
        std::unique_ptr<Lock>& lock;
        ~Release() { lock.reset(); }
    } release{heldLock_};
    writeChanges();
}

void IniSettingsStore::flush() {
    if (batchDepth_ == 0) writeChanges();
}

void IniSettingsStore::setReport(std::function<void(const std::string&)> report) {
    options_.report = std::move(report);
}

std::vector<std::string> IniSettingsStore::unsavedKeys() const {
    std::vector<std::string> keys;
    keys.reserve(unwritten_.size());
    for (const auto& change : unwritten_) keys.push_back(change.key);
    return keys;
}

void IniSettingsStore::reload() {
    if (nullDevice_) return;
    Snapshot snapshot = readFile(true);
    if (snapshot.sameAsView) {
        facts_.readOnly = snapshot.readOnly;
        return;
    }
    switch (snapshot.state) {
        case FileState::Ours:
            reportProblems(snapshot);
            rebase(std::move(snapshot));
            break;
        case FileState::Missing:
            rebase(std::move(snapshot));
            break;
        case FileState::Foreign:
            // The program's settings were replaced by another file: start from fresh settings when this path
            // keeps such a file aside, else keep what was read before (the file is never replaced).
            if (options_.keepCopyOfForeignFile) rebase(std::move(snapshot));
            break;
        case FileState::Unusable:
            report("settings file " + inQuotes(path_.native()) + " " + snapshot.why +
                   "; going on with the settings read before");
            break;
    }
}

IniSettingsStore::Snapshot IniSettingsStore::readFile(bool reuseView) const {
    Snapshot result;
    auto unusable = [&](std::string why) {
        result.state = FileState::Unusable;
        result.why = std::move(why);
        return std::move(result);
    };
    FileDescriptor fd(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) {
        if (errno == ENOENT) return result;
        return unusable("cannot be read: " + errnoText(errno));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return unusable("cannot be read: " + errnoText(errno));
    if (!S_ISREG(info.st_mode)) return unusable("is not a regular file");
    // Read-only: no write permission for its owner, or none for this user (the folder may still allow
    // replacing it, which would not respect that).
    result.readOnly =
        (info.st_mode & S_IWUSR) == 0 || ::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0;
    if (info.st_size > kMaxFileSize) {
        result.version = {true, static_cast<std::size_t>(info.st_size), 0};
        result.state = FileState::Foreign;
        result.why =
            "is larger than " + std::to_string(kMaxFileSize) + " bytes, too large for a settings file";
        return result;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return unusable("cannot be read: " + errnoText(errno));
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > static_cast<std::size_t>(kMaxFileSize)) {
            result.version = {true, text.size(), 0};
            result.state = FileState::Foreign;
            result.why =
                "is larger than " + std::to_string(kMaxFileSize) + " bytes, too large for a settings file";
            return result;
        }
    }
    result.version = {true, text.size(), std::hash<std::string>{}(text)};
    if (reuseView && result.version == facts_.version && facts_.state != FileState::Unusable) {
        result.state = facts_.state;
        result.sameAsView = true;
        return result;
    }
    if (isBlankText(text)) return result;  // an empty file is a first run

    IniParseResult parsed = parseIni(text);
    bool ours = options_.ownSection.empty();
    if (!ours) {
        auto ownKey = [this](std::string_view key) { return options_.ownKey && options_.ownKey(key); };
        ours = parsed.document.holdsAny(options_.ownSection, ownKey) ||
               std::any_of(parsed.problems.begin(), parsed.problems.end(),
                           [&](const IniProblem& p) { return !p.key.empty() && ownKey(p.key); });
    }
    if (!ours) {
        result.state = FileState::Foreign;
        result.why = "holds no settings of this program (no [" + options_.ownSection +
                     "] section and none of its keys)";
        return result;
    }
    result.state = FileState::Ours;
    result.document = std::move(parsed.document);
    result.problems = std::move(parsed.problems);
    return result;
}

void IniSettingsStore::rebase(Snapshot snapshot) {
    view_ = snapshot.state == FileState::Ours ? std::move(snapshot.document) : IniDocument();
    snapshot.document = IniDocument();
    facts_ = std::move(snapshot);
    for (auto& change : unwritten_) {
        const std::string* inFile = view_.find(change.section, change.key);
        change.fileValue = inFile != nullptr ? std::optional<std::string>(*inFile) : std::nullopt;
        view_.set(change.section, change.key, change.value);
    }
}

bool IniSettingsStore::fileWouldChange() const {
    auto differs = [](const Change& c, const std::string* inFile) {
        return inFile == nullptr || *inFile != c.value;
    };
    const Snapshot now = readFile(true);
    if (now.sameAsView) {
        return facts_.state == FileState::Foreign ||
               std::any_of(unwritten_.begin(), unwritten_.end(), [&](const Change& c) {
                   return differs(c, c.fileValue ? &*c.fileValue : nullptr);
               });
    }
    if (now.state == FileState::Foreign || now.state == FileState::Unusable) return true;
    return std::any_of(unwritten_.begin(), unwritten_.end(),
                       [&](const Change& c) { return differs(c, now.document.find(c.section, c.key)); });
}

void IniSettingsStore::reportProblems(const Snapshot& snapshot) {
    if (snapshot.problems.empty() || snapshot.version == reportedProblems_) return;
    reportedProblems_ = snapshot.version;
    const std::string file = "settings file " + inQuotes(path_.native());
    for (std::size_t i = 0; i < snapshot.problems.size() && i < kReportedLines; ++i) {
        const IniProblem& p = snapshot.problems[i];
        report(file + ", line " + std::to_string(p.line) + ": " + p.message +
               (p.message.find("the first") == std::string::npos ? "; the line is skipped" : ""));
    }
    if (snapshot.problems.size() > kReportedLines) {
        report(file + ": " + std::to_string(snapshot.problems.size() - kReportedLines) +
               " more lines cannot be used and are skipped");
    }
    report(file +
           ": every other value is used; a copy of the file as it is will be kept beside it before it "
           "is next saved");
}

void IniSettingsStore::keepCopy(const Snapshot& snapshot) {
    if (snapshot.version == copied_) return;
    const std::string base = pathWithSuffix(".bad-" + timestamp());
    std::string aside = base;
    struct stat info {};
    for (int n = 2; ::lstat(aside.c_str(), &info) == 0; ++n) aside = base + "-" + std::to_string(n);
    auto fail = [&](const std::string& step, int error) {
        ::unlink(aside.c_str());
        throw SettingsError("cannot save the settings to " + inQuotes(path_.native()) +
                            ": keeping a copy of it as " + inQuotes(aside) + " failed (" + step + ": " +
                            errnoText(error) + "), so it is left as it is");
    };
    FileDescriptor from(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
    if (from.get() < 0) fail("reading", errno);
    FileDescriptor to(::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (to.get() < 0) {
        const int error = errno;
        aside.clear();  // nothing of ours to remove
        fail("creating", error);
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(from.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("reading", errno);
        if (n == 0) break;
        if (!writeAll(to.get(), std::string_view(buffer, static_cast<std::size_t>(n))))
            fail("writing", errno);
    }
    if (::fsync(to.get()) != 0) fail("flushing to disk", errno);
    if (const int error = to.reset()) fail("closing", error);
    copied_ = snapshot.version;
    report("kept a copy of the settings file " + inQuotes(path_.native()) +
           " as it was, before saving over it, as " + inQuotes(aside));
}

void IniSettingsStore::writeChanges() {
    if (unwritten_.empty()) return;
    if (nullDevice_) {
        // The null device keeps nothing: the values live in memory for this run only.
        unwritten_.clear();
        unwrittenIndex_.clear();
        return;
    }
    Lock ownLock;
    if (!heldLock_) {
        const int error = ownLock.acquire(pathWithSuffix(".lock"),
                                          lockBusy_ ? std::chrono::milliseconds(0) : options_.lockWait);
        if (error != 0) {
            if (error == EWOULDBLOCK) lockBusy_ = true;
            // Nothing to save when the file already holds every change.
            if (!fileWouldChange()) {
                unwritten_.clear();
                unwrittenIndex_.clear();
                return;
            }
            if (error == EWOULDBLOCK) throw SettingsError(lockHeldText());
            throw SettingsError("cannot save the settings to " + inQuotes(path_.native()) + ": locking " +
                                inQuotes(pathWithSuffix(".lock")) + ": " + errnoText(error));
        }
        lockBusy_ = false;
    }

    // Under the lock: the file as it is now, read again unless it is the one the view was built from.
    if (Snapshot snapshot = readFile(true); snapshot.sameAsView) {
        facts_.readOnly = snapshot.readOnly;
    } else {
        const bool refused = snapshot.state == FileState::Unusable ||
                             (snapshot.state == FileState::Foreign && !options_.keepCopyOfForeignFile);
        if (refused) {
            throw SettingsError("cannot save the settings to " + inQuotes(path_.native()) + ": it " +
                                snapshot.why + ", so it is left as it is");
        }
        rebase(std::move(snapshot));
    }
    const bool changed = facts_.state != FileState::Ours ||
                         std::any_of(unwritten_.begin(), unwritten_.end(),
                                     [](const Change& c) { return !c.fileValue || *c.fileValue != c.value; });
    if (changed) {
        if (facts_.readOnly && facts_.state != FileState::Missing) throw SettingsError(readOnlyText());
        if (facts_.state == FileState::Foreign || !facts_.problems.empty()) {
            reportProblems(facts_);
            keepCopy(facts_);
        }
        mode_t mode = 0600;
        struct stat info {};
        if (facts_.state != FileState::Missing && ::stat(path_.c_str(), &info) == 0)
            mode = info.st_mode & 07777;
        const std::string text = view_.text();
        replaceFile(path_, pathWithSuffix(".tmp"), text, mode);
        ++writeCount_;
        // The file is now the view.
        facts_ = Snapshot{};
        facts_.state = FileState::Ours;
        facts_.version = {true, text.size(), std::hash<std::string>{}(text)};
    }
    unwritten_.clear();
    unwrittenIndex_.clear();
}

void IniSettingsStore::report(const std::string& text) {
    if (!reported_.insert(text).second) return;
    reports_.push_back(text);
    if (options_.report) options_.report(text);
}

std::string IniSettingsStore::pathWithSuffix(std::string_view suffix) const {
    return path_.string() + std::string(suffix);
}

std::string IniSettingsStore::lockHeldText() const {
    return "cannot save the settings to " + inQuotes(path_.native()) + ": another instance holds its lock " +
           inQuotes(pathWithSuffix(".lock")) + "; they are saved when it lets go";
}

std::string IniSettingsStore::readOnlyText() const {
    return "settings file " + inQuotes(path_.native()) +
           " is read-only: its settings are used, but changes are not saved to it";
}

}  // namespace torvane
