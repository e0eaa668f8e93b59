// The settings store kept in one INI file (see ini_text.h for its format).
//
// The file: a symbolic link is followed to its target, which is read and replaced in its own folder; the
// store never creates a file through a link whose target does not exist, never creates a folder, and never
// renames or creates anything outside the file's own folder. A path that is not a regular file is refused,
// except the null device, which is an empty store that is never saved. A file of which no line is the own
// section or one of the own keys is not a settings file of this program: refused, or (at the per-user path,
// where it can only be a damaged store) kept as a copy beside it while the store starts empty.
//
// Durability: a Put outside a batch, or the outermost commitBatch, replaces the file before it returns:
// under an exclusive lock on "<file>.lock" (flock; the lock file is left in place) the file is read again,
// this process's unwritten changes are applied to what it holds now (so keys written by another running
// instance are kept), the text goes to "<file>.tmp", which is flushed to disk and renamed over the file,
// and the folder is flushed. A failure anywhere throws SettingsError and leaves the old file whole; the
// changes stay in memory and go out with the next write that succeeds.
//
// Reads come from memory: the file as last read or written, with this process's unwritten changes over it.
// They see other processes' changes after this store's next write, its next exclusive batch, or reload().
//
// A damaged file is read line by line: what cannot be read is skipped and reported, everything else is
// used, and before the file is first replaced a copy of it as it was is kept beside it
// ("<file>.bad-<YYYYmmdd-HHMMSS>"). A file without write permission is read and never replaced.
//
// The lock is waited for a few seconds at most; when another instance holds it longer the store says so
// and goes on, later writes try it without waiting, and the first that gets it writes every change kept.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "settings/ini_text.h"
#include "settings/settings_store.h"

namespace torvane {

// The path cannot be used as a settings file (not a regular file, a dangling link, no such folder, not
// readable, not a settings file of this program); the file is left untouched.
class SettingsUnusable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct IniSettingsOptions {
    // Receives each thing the user should know that is not a failed write: lines skipped, copies kept, a
    // read-only file, a lock held by another instance. Each distinct text comes once. May be empty.
    std::function<void(const std::string&)> report;
    // A file is this program's when a line is this section or a key that ownKey accepts. With an empty
    // ownSection every file is taken as the program's.
    std::string ownSection;
    std::function<bool(std::string_view)> ownKey;
    // What becomes of a file that is not the program's: refused (SettingsUnusable), or kept as a copy beside
    // it while the store starts empty (the per-user path, where it can only be a damaged store).
    bool keepCopyOfForeignFile = false;
    // The longest wait for another instance's lock.
    std::chrono::milliseconds lockWait{3000};
};

class IniSettingsStore final : public SettingsStore {
  public:
    // Opens the store of the file at path; a missing file (in an existing folder) is a first run. Throws
    // SettingsUnusable when the path cannot be used; other problems are reported and the store goes on.
    IniSettingsStore(std::filesystem::path path, IniSettingsOptions options);
    // Reports go to diagnostics, one a line; every file is taken as the program's.
    IniSettingsStore(std::filesystem::path path, std::ostream& diagnostics);
    explicit IniSettingsStore(std::filesystem::path path);
    // Writes any changes still unwritten; a failure is reported.
    ~IniSettingsStore() override;
    IniSettingsStore(const IniSettingsStore&) = delete;
    IniSettingsStore& operator=(const IniSettingsStore&) = delete;

    std::string Get(std::string_view section, std::string_view key) const override;
    void Put(std::string_view section, std::string_view key, std::string_view value) override;
    void beginBatch() override;
    void beginExclusiveBatch() override;
    void commitBatch() override;

    // Writes the changes not yet saved (outside a batch); throws SettingsError as Put does.
    void flush();
    // Reads the file again; this process's unwritten changes stay over what it holds.
    void reload();
    // Where reports go from now on.
    void setReport(std::function<void(const std::string&)> report);

    // The file the settings live in (after following symbolic links).
    const std::filesystem::path& path() const { return path_; }
    // Whether the path is the null device: nothing is read or saved.
    bool isNullDevice() const { return nullDevice_; }
    // Every report made so far, in order.
    const std::vector<std::string>& reports() const { return reports_; }
    // The keys changed but not yet saved, each once, in the order first changed.
    std::vector<std::string> unsavedKeys() const;
    // How many times the file has been replaced by this store.
    std::size_t writeCount() const { return writeCount_; }

  private:
    enum class FileState { Missing, Ours, Foreign, Unusable };
    // What a file holds, told by its bytes: a file whose bytes are those the view was built from is not
    // parsed again, and a damaged file is copied aside once.
    struct Version {
        bool exists = false;
        std::size_t size = 0;
        std::size_t hash = 0;
        bool operator==(const Version&) const = default;
    };
    struct Snapshot {
        FileState state = FileState::Missing;
        IniDocument document;
        std::vector<IniProblem> problems;
        std::string why;  // Foreign or Unusable: what is wrong with the file
        Version version;
        bool readOnly = false;
        bool sameAsView = false;  // the bytes the view was built from: state and problems are the view's
    };
    struct Change {
        std::string section;
        std::string key;
        std::string value;
        std::optional<std::string> fileValue;  // what the file the view was built from holds, if anything
    };
    class Lock;

    void open();
    // Reads the file as it is now. With reuseView, a file whose bytes are those the view was built from is
    // not parsed again (sameAsView).
    Snapshot readFile(bool reuseView = false) const;
    // Makes the view the snapshot's settings with the unwritten changes over them.
    void rebase(Snapshot snapshot);
    void reportProblems(const Snapshot& snapshot);
    void keepCopy(const Snapshot& snapshot);
    void writeChanges();
    // Whether writing the unwritten changes would change the file as it is now.
    bool fileWouldChange() const;
    void report(const std::string& text);
    std::string pathWithSuffix(std::string_view suffix) const;
    std::string lockHeldText() const;
    std::string readOnlyText() const;

    std::filesystem::path path_;
    IniSettingsOptions options_;
    bool nullDevice_ = false;
    IniDocument view_;  // the file as last read or written, with unwritten_ applied
    Snapshot facts_;    // what is known of that file (its document is not kept: the view holds it)
    std::vector<Change> unwritten_;
    std::unordered_map<std::string, std::size_t> unwrittenIndex_;  // folded "section\nkey" -> index
    int batchDepth_ = 0;
    std::unique_ptr<Lock> heldLock_;  // held through an exclusive batch
    bool lockBusy_ = false;           // the last wait for the lock gave up: later writes do not wait
    Version copied_{};                // the damaged version last copied aside
    Version reportedProblems_{};      // the version whose skipped lines were last reported
    std::set<std::string> reported_;
    std::vector<std::string> reports_;
    std::size_t writeCount_ = 0;
};

}  // namespace torvane
