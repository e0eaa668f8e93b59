#include "settings/memory_settings_store.h"

#include "settings/ini_text.h"

namespace torvane {

std::string MemorySettingsStore::Get(std::string_view section, std::string_view key) const {
    for (const auto& entry : entries_) {
        if (equalsIgnoreCase(entry.section, section) && equalsIgnoreCase(entry.key, key)) return entry.value;
    }
    return {};
}

void MemorySettingsStore::Put(std::string_view section, std::string_view key, std::string_view value) {
    validateSettingsName(section, true);
    validateSettingsName(key, false);
    putLog_.push_back({std::string(section), std::string(key), std::string(value)});
    bool found = false;
    for (auto& entry : entries_) {
        if (equalsIgnoreCase(entry.section, section) && equalsIgnoreCase(entry.key, key)) {
            entry.value = std::string(value);
            found = true;
            break;
        }
    }
    if (!found) entries_.push_back({std::string(section), std::string(key), std::string(value)});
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
