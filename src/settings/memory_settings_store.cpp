#include "settings/memory_settings_store.h"

#include "settings/ini_text.h"

namespace torvane {

std::string_view MemorySettingsStore::Folded(std::string_view section, std::string_view key) const {
    folded_.clear();
    appendFolded(folded_, section);
    folded_ += '\n';
    appendFolded(folded_, key);
    return folded_;
}

std::string MemorySettingsStore::Get(std::string_view section, std::string_view key) const {
    const auto it = index_.find(Folded(section, key));
    return it != index_.end() ? entries_[it->second].value : std::string();
}

void MemorySettingsStore::Put(std::string_view section, std::string_view key, std::string_view value) {
    // A name known in any case has been checked: whether a name is valid does not depend on the case of
    // its letters.
    const std::string_view name = Folded(section, key);
    const auto it = index_.find(name);
    if (it == index_.end()) {
        validateSettingsName(section, true);
        validateSettingsName(key, false);
    }
    if (keepPutLog_) putLog_.push_back({std::string(section), std::string(key), std::string(value)});
    if (it == index_.end()) {
        index_.emplace(std::string(name), entries_.size());
        entries_.push_back({std::string(section), std::string(key), std::string(value)});
    } else {
        entries_[it->second].value = value;
    }
    unwritten_ = true;
    if (batchDepth_ == 0) write();
}

void MemorySettingsStore::beginBatch() {
    ++batchDepth_;
}

void MemorySettingsStore::commitBatch() {
    if (batchDepth_ == 0) throw std::logic_error("settings commitBatch without beginBatch");
    if (--batchDepth_ == 0 && unwritten_) write();
}

void MemorySettingsStore::write() {
    if (failWrites_) throw SettingsError(failReason_);
    unwritten_ = false;
    ++writeCount_;
}

}  // namespace torvane
