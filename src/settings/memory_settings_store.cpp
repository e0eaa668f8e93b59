#include "settings/memory_settings_store.h"

#include "settings/ini_text.h"

namespace torvane {

std::string MemorySettingsStore::Folded(std::string_view section, std::string_view key) {
    std::string name = foldCase(section);
    name += '\n';
    name += foldCase(key);
    return name;
}

std::string MemorySettingsStore::Get(std::string_view section, std::string_view key) const {
    const auto it = index_.find(Folded(section, key));
    return it != index_.end() ? entries_[it->second].value : std::string();
}

void MemorySettingsStore::Put(std::string_view section, std::string_view key, std::string_view value) {
    validateSettingsName(section, true);
    validateSettingsName(key, false);
    if (keepPutLog_) putLog_.push_back({std::string(section), std::string(key), std::string(value)});
    const auto [it, added] = index_.try_emplace(Folded(section, key), entries_.size());
    if (added) {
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
