#include "settings/ini_settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <system_error>
#include <utility>

namespace torvane {

namespace {

// A settings file is a few kilobytes; anything much larger is not one, and is not read into memory.
constexpr off_t kMaxFileSize = 4 * 1024 * 1024;

std::string errnoText(int error) {
    return std::strerror(error);
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Follows symbolic links at path, so that the file is replaced where it really lives.
std::filesystem::path resolveLinks(std::filesystem::path path) {
    for (int hops = 0; hops < 16; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(path, error)) break;
        std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    void assign(int fd) {
        reset();
        fd_ = fd;
    }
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

// Holds an exclusive flock on the lock file for its lifetime.
class ExclusiveLock {
  public:
    // Returns 0 or the errno of the failure.
    int acquire(const std::string& lockPath) {
        fd_.assign(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
        if (fd_.get() < 0) return errno;
        while (::flock(fd_.get(), LOCK_EX) != 0) {
            if (errno != EINTR) return errno;
        }
        return 0;
    }

  private:
    FileDescriptor fd_;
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

// Replaces the file at path with text: temporary file, flush, rename, flush of the directory.
void replaceFile(const std::filesystem::path& path, const std::string& tempPath, const std::string& text) {
    auto fail = [&](const char* step, int error) {
        ::unlink(tempPath.c_str());
        throw SettingsError("cannot save the settings to " + inQuotes(path.native()) + ": " + step + ": " +
                            errnoText(error));
    };
    if (::unlink(tempPath.c_str()) != 0 && errno != ENOENT) fail("removing an old temporary file", errno);
    FileDescriptor fd(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) fail("creating the temporary file", errno);
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) ::fchmod(fd.get(), old.st_mode & 07777);  // keep the file's mode
    if (!writeAll(fd.get(), text)) fail("writing", errno);
    if (::fsync(fd.get()) != 0) fail("flushing to disk", errno);
    if (const int error = fd.reset()) fail("closing", error);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) fail("renaming the temporary file", errno);

    std::filesystem::path dir = path.parent_path();
    FileDescriptor dirFd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot flush a directory (EINVAL); the rename is then as durable as they make it.
    if (dirFd.get() < 0 || (::fsync(dirFd.get()) != 0 && errno != EINVAL && errno != ENOTSUP)) {
        throw SettingsError("cannot save the settings to " + inQuotes(path.native()) +
                            ": flushing the directory: " + errnoText(errno));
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

}  // namespace

IniSettingsStore::IniSettingsStore(std::filesystem::path path)
    : IniSettingsStore(std::move(path), std::cerr) {}

IniSettingsStore::IniSettingsStore(std::filesystem::path path, std::ostream& diagnostics)
    : path_(resolveLinks(std::move(path))), diagnostics_(diagnostics) {
    FileContents contents = readFile();
    if (contents.state == FileState::Bad) {
        // Look again under the lock, so that a file another instance has just replaced is not moved.
        ExclusiveLock lock;
        lock.acquire(pathWithSuffix(".lock"));  // without the lock (read-only directory) go on all the same
        contents = readFile();
        if (contents.state == FileState::Bad) {
            setAside(contents.problem, "started with empty settings", &openProblem_);
            return;
        }
    }
    disk_ = std::move(contents.document);
    view_ = disk_;
}

IniSettingsStore::~IniSettingsStore() {
    if (unwritten_.empty()) return;
    try {
        writeChanges();
    } catch (const std::exception& e) {
        diagnostics_ << e.what() << "; these settings are lost:";
        for (const auto& change : unwritten_) diagnostics_ << " [" << change.section << "] " << change.key;
        diagnostics_ << "\n";
    }
}

std::string IniSettingsStore::Get(std::string_view section, std::string_view key) const {
    const std::string* value = view_.find(section, key);
    return value != nullptr ? *value : std::string();
}

void IniSettingsStore::Put(std::string_view section, std::string_view key, std::string_view value) {
    validateSettingsName(section, true);
    validateSettingsName(key, false);
    view_.set(section, key, value);
    unwritten_.push_back({std::string(section), std::string(key), std::string(value)});
    if (batchDepth_ == 0) writeChanges();
}

void IniSettingsStore::beginBatch() {
    ++batchDepth_;
}

void IniSettingsStore::commitBatch() {
    if (batchDepth_ == 0) throw std::logic_error("settings commitBatch without beginBatch");
    if (--batchDepth_ == 0) writeChanges();
}

void IniSettingsStore::reload() {
    FileContents contents = readFile();
    if (contents.state == FileState::Bad) {
        ExclusiveLock lock;
        lock.acquire(pathWithSuffix(".lock"));
        contents = readFile();
    }
    switch (contents.state) {
        case FileState::Read:
            disk_ = std::move(contents.document);
            break;
        case FileState::Missing:
            disk_ = IniDocument();
            break;
        case FileState::Bad: {
            std::string report;
            setAside(contents.problem, "kept the settings read before", &report);
            break;
        }
    }
    rebuildView();
}

IniSettingsStore::FileContents IniSettingsStore::readFile() const {
    FileContents result;
    auto bad = [&](std::string problem) {
        result.state = FileState::Bad;
        result.problem = std::move(problem);
        return std::move(result);
    };
    FileDescriptor fd(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return result;
        return bad("cannot be read: " + errnoText(errno));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return bad("cannot be read: " + errnoText(errno));
    if (!S_ISREG(info.st_mode)) return bad("cannot be read: it is not a regular file");
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return bad("cannot be read: " + errnoText(errno));
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > static_cast<std::size_t>(kMaxFileSize)) {
            return bad("cannot be read: it is larger than " + std::to_string(kMaxFileSize) +
                       " bytes, too large for a settings file");
        }
    }
    IniParseResult parsed = parseIni(text);
    if (parsed.error) {
        return bad("cannot be parsed at line " + std::to_string(parsed.error->line) + ": " +
                   parsed.error->message);
    }
    result.state = FileState::Read;
    result.document = std::move(parsed.document);
    return result;
}

bool IniSettingsStore::setAside(const std::string& problem, std::string_view outcome, std::string* report) {
    const std::string base = pathWithSuffix(".bad-" + timestamp());
    std::string aside = base;
    struct stat info {};
    for (int n = 2; ::lstat(aside.c_str(), &info) == 0; ++n) aside = base + "-" + std::to_string(n);
    const std::string what = "settings file " + inQuotes(path_.native()) + " " + problem;
    const bool moved = ::rename(path_.c_str(), aside.c_str()) == 0;
    if (moved) {
        *report = what + "; kept it as " + inQuotes(aside) + " and " + std::string(outcome);
    } else {
        *report = what + "; it could not be kept aside as " + inQuotes(aside) + " (" + errnoText(errno) +
                  "), so it is left as it is and no settings are saved until it is repaired or removed";
    }
    diagnostics_ << *report << "\n";
    return moved;
}

void IniSettingsStore::writeChanges() {
    if (unwritten_.empty()) return;
    std::error_code error;
    const std::filesystem::path dir = path_.parent_path();
    if (!dir.empty() && !std::filesystem::is_directory(dir, error)) {
        std::filesystem::create_directories(dir, error);
        if (error) {
            throw SettingsError("cannot save the settings to " + inQuotes(path_.native()) +
                                ": creating its directory: " + error.message());
        }
    }
    ExclusiveLock lock;
    if (const int lockError = lock.acquire(pathWithSuffix(".lock"))) {
        throw SettingsError("cannot save the settings to " + inQuotes(path_.native()) + ": locking " +
                            inQuotes(pathWithSuffix(".lock")) + ": " + errnoText(lockError));
    }
    FileContents now = readFile();
    IniDocument next;
    bool changed = true;
    switch (now.state) {
        case FileState::Read:
            next = now.document;
            changed = false;
            break;
        case FileState::Missing:
            break;
        case FileState::Bad: {
            std::string report;
            if (!setAside(now.problem, "wrote the settings read before in its place", &report)) {
                throw SettingsError(report);
            }
            next = disk_;
            break;
        }
    }
    for (const auto& change : unwritten_)
        changed = next.set(change.section, change.key, change.value) || changed;
    if (changed) {
        try {
            replaceFile(path_, pathWithSuffix(".tmp"), next.text());
        } catch (const SettingsError&) {
            // Show other processes' keys all the same; ours stay unwritten for the next try.
            if (now.state != FileState::Bad) disk_ = std::move(now.document);
            rebuildView();
            throw;
        }
        ++writeCount_;
    }
    disk_ = std::move(next);
    unwritten_.clear();
    view_ = disk_;
}

void IniSettingsStore::rebuildView() {
    view_ = disk_;
    for (const auto& change : unwritten_) view_.set(change.section, change.key, change.value);
}

std::string IniSettingsStore::pathWithSuffix(std::string_view suffix) const {
    return path_.string() + std::string(suffix);
}

}  // namespace torvane
