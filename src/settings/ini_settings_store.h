// The settings store kept in one INI file (see ini_text.h for its format).
//
// Durability: a Put outside a batch, or the outermost commitBatch, replaces the file before it returns:
// under an exclusive lock on "<file>.lock" (flock; the lock file is left in place) the file is read again,
// this process's unwritten changes are applied to what it holds now (so keys written by another running
// instance are kept), the text goes to "<file>.tmp", which is flushed to disk and renamed over the file,
// and the directory is flushed. A failure anywhere throws SettingsError and leaves the old file whole; the
// changes stay in memory and go out with the next write (or when the store is destroyed).
//
// Reads come from memory: the file as last read or written, with this process's unwritten changes over it.
// They see other processes' changes after this store's next write, or after reload().
//
// A file that cannot be read or parsed is never replaced unseen: it is reported on the diagnostics stream,
// naming the file and the line, renamed to "<file>.bad-<YYYYmmdd-HHMMSS>" (with "-2", "-3"... when that name
// is taken), and the store goes on as on a first run (when opened) or from the settings it read before
// (later). When it cannot be renamed it is left alone and every write throws SettingsError until it is
// repaired or removed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_text.h"
#include "settings/settings_store.h"

namespace torvane {

class IniSettingsStore final : public SettingsStore {
  public:
    // Opens the store of the file at path (a symbolic link is followed to its target); a missing file is a
    // first run. Problems with the file are reported on diagnostics; this never throws for them.
    explicit IniSettingsStore(std::filesystem::path path, std::ostream& diagnostics);
    explicit IniSettingsStore(std::filesystem::path path);
    // Writes any changes still unwritten; a failure is reported on the diagnostics stream.
    ~IniSettingsStore() override;
    IniSettingsStore(const IniSettingsStore&) = delete;
    IniSettingsStore& operator=(const IniSettingsStore&) = delete;

    std::string Get(std::string_view section, std::string_view key) const override;
    void Put(std::string_view section, std::string_view key, std::string_view value) override;
    void beginBatch() override;
    void commitBatch() override;

    // Reads the file again; this process's unwritten changes stay over what it holds.
    void reload();

    // The file the settings live in (after following symbolic links).
    const std::filesystem::path& path() const { return path_; }
    // The report made when the file was opened, or "" when it was read cleanly or was missing.
    const std::string& openProblem() const { return openProblem_; }
    // How many times the file has been replaced by this store.
    std::size_t writeCount() const { return writeCount_; }

  private:
    enum class FileState { Read, Missing, Bad };
    struct FileContents {
        FileState state = FileState::Missing;
        IniDocument document;
        std::string problem;  // for Bad: "cannot be read: ..." or "cannot be parsed at line N: ..."
    };
    struct Change {
        std::string section;
        std::string key;
        std::string value;
    };

    FileContents readFile() const;
    // Renames a bad file aside and reports it on the diagnostics stream (the report also in *report);
    // returns whether it was moved.
    bool setAside(const std::string& problem, std::string_view outcome, std::string* report);
    void writeChanges();
    void rebuildView();
    std::string pathWithSuffix(std::string_view suffix) const;

    std::filesystem::path path_;
    std::ostream& diagnostics_;
    IniDocument disk_;  // the file as last read or written
    IniDocument view_;  // disk_ with unwritten_ applied
    std::vector<Change> unwritten_;
    int batchDepth_ = 0;
    std::string openProblem_;
    std::size_t writeCount_ = 0;
};

}  // namespace torvane
