// The per-user settings store as the engine sees it: Latin-1 text values by section and key.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace torvane {

// A change that could not be made durable (disk full, no permission, a file that must not be replaced).
// The value stays in the store's memory, so the program can go on; the store tries again with its next write.
class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Sections and keys compare without regard to the case of their letters. A key never written reads as "".
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    // The value of key in section, or "" when the key was never written.
    virtual std::string Get(std::string_view section, std::string_view key) const = 0;

    // Sets a value (any Latin-1 text, line ends included). Outside a batch it is durable when Put returns;
    // inside one it is durable when the outermost commitBatch returns. Throws SettingsError when it could
    // not be saved, std::invalid_argument for a section or key name that a settings file cannot hold
    // (see validateSettingsName). Either way a valid value can be read back at once.
    virtual void Put(std::string_view section, std::string_view key, std::string_view value) = 0;

    // Groups the Puts that follow into one write, made by the matching outermost commitBatch. Batches
    // nest. commitBatch throws SettingsError like Put, and std::logic_error without a beginBatch.
    virtual void beginBatch() = 0;
    virtual void commitBatch() = 0;

    // A batch (ended by commitBatch) during which no other instance writes the store: a store shared with
    // other processes takes its lock and reads its file again here, so that what the caller decides from
    // Get is decided against the store as it is now. A store with nothing to share makes a plain batch.
    // Never throws for the lock: when it cannot be had in a few seconds the batch goes on without it (the
    // store says so) and its changes wait for a later write that gets the lock.
    virtual void beginExclusiveBatch() { beginBatch(); }

  protected:
    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = default;
    SettingsStore& operator=(const SettingsStore&) = default;
};

// Groups the Puts of its lifetime. commit() ends the batch and throws as commitBatch does; a batch that
// was not committed (the block was left by an exception) is committed by the destructor, which cannot
// throw: a failure there leaves the changes in the store, which retries them with its next write.
class SettingsBatch {
  public:
    enum Kind { kShared, kExclusive };
    explicit SettingsBatch(SettingsStore& store, Kind kind = kShared) : store_(store) {
        if (kind == kExclusive) {
            store_.beginExclusiveBatch();
        } else {
            store_.beginBatch();
        }
    }
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

    void commit();

  private:
    SettingsStore& store_;
    bool open_ = true;
};

// Throws std::invalid_argument unless name can be a section name (isSection) or key of a settings file:
// not empty, no control characters, no spaces or tabs at either end; a section name holds no "[" or "]";
// a key holds no "=" and does not begin with "[", ";" or "#".
void validateSettingsName(std::string_view name, bool isSection);

// The settings application name: the program's base name, "_", then the major, minor and revision numbers
// written one after the other ("torvane", 1, 0, 1 gives "torvane_101").
std::string settingsApplicationName(std::string_view baseName, int major, int minor, int revision);

// The application name of this build of the program; both front ends use it.
std::string defaultSettingsApplicationName();

// The settings file of an application name: "<dir>/<name>.ini" in the XDG configuration directory, that is
// xdgConfigHome when it is an absolute path, else "<home>/.config". Either may be null (unset).
// Throws SettingsError when neither gives a directory.
std::filesystem::path settingsFilePath(std::string_view applicationName, const char* xdgConfigHome,
                                       const char* home);

// settingsFilePath with $XDG_CONFIG_HOME and $HOME (or the password database's home directory).
std::filesystem::path defaultSettingsFilePath(std::string_view applicationName);

}  // namespace torvane
