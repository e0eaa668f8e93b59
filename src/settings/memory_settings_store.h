// A settings store held in memory only, for tests: the same names, batches and failures as the file store.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "settings/settings_store.h"

namespace torvane {

class MemorySettingsStore final : public SettingsStore {
  public:
    struct Write {
        std::string section;
        std::string key;
        std::string value;
    };

    std::string Get(std::string_view section, std::string_view key) const override;
    void Put(std::string_view section, std::string_view key, std::string_view value) override;
    void beginBatch() override;
    void commitBatch() override;

    // While set, every write that would be made durable throws SettingsError with the reason given (the
    // values are kept), as the file store does on a full disk.
    void setFailWrites(bool fail, std::string reason = "settings could not be saved (writes set to fail)") {
        failWrites_ = fail;
        failReason_ = std::move(reason);
    }
    // How many durable writes were made: one per Put outside a batch, one per outermost commit with Puts.
    std::size_t writeCount() const { return writeCount_; }
    // Every Put in the order made, with section and key as the caller spelt them.
    const std::vector<Write>& putLog() const { return putLog_; }
    // Whether Puts are logged (they are unless switched off): a long run such as a benchmark keeps no log.
    void setKeepPutLog(bool keep) { keepPutLog_ = keep; }

  private:
    void write();

    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    // The entry of a name, by section and key folded to lower case and joined by a line feed (which no
    // valid name holds), built in a buffer that keeps its storage from call to call.
    std::string_view Folded(std::string_view section, std::string_view key) const;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;
    mutable std::string folded_;
    std::vector<Write> putLog_;
    bool keepPutLog_ = true;
    int batchDepth_ = 0;
    bool unwritten_ = false;
    bool failWrites_ = false;
    std::string failReason_;
    std::size_t writeCount_ = 0;
};

}  // namespace torvane
