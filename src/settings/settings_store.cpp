#include "settings/settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "version/version.h"

namespace torvane {

SettingsBatch::~SettingsBatch() {
    if (!open_) return;
    try {
        store_.commitBatch();
    } catch (...) {
        // The store keeps the changes and retries them with its next write.
    }
}

void SettingsBatch::commit() {
    if (!open_) throw std::logic_error("settings batch committed twice");
    open_ = false;
    store_.commitBatch();
}

void validateSettingsName(std::string_view name, bool isSection) {
    const char* what = isSection ? "settings section name" : "settings key";
    auto reject = [&](const char* why) {
        throw std::invalid_argument(std::string(what) + " \"" + std::string(name) + "\" " + why);
    };
    if (name.empty()) reject("is empty");
    if (name.front() == ' ' || name.front() == '\t' || name.back() == ' ' || name.back() == '\t') {
        reject("begins or ends with a space");
    }
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) reject("holds a control character");
    }
    if (isSection) {
        if (name.find_first_of("[]") != std::string_view::npos) reject("holds \"[\" or \"]\"");
    } else {
        if (name.find('=') != std::string_view::npos) reject("holds \"=\"");
        if (name.front() == '[' || name.front() == ';' || name.front() == '#') {
            reject("begins with \"[\", \";\" or \"#\"");
        }
    }
}

std::string settingsApplicationName(std::string_view baseName, int major, int minor, int revision) {
    return std::string(baseName) + "_" + std::to_string(major) + std::to_string(minor) +
           std::to_string(revision);
}

std::string defaultSettingsApplicationName() {
    const ProgramVersion& version = Version();
    return settingsApplicationName("torvane", version.major, version.minor, version.revision);
}

std::filesystem::path settingsFilePath(std::string_view applicationName, const char* xdgConfigHome,
                                       const char* home) {
    const std::string file = std::string(applicationName) + ".ini";
    // The XDG rule: a relative $XDG_CONFIG_HOME is invalid and ignored.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
        return std::filesystem::path(xdgConfigHome) / file;
    if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".config" / file;
    throw SettingsError(
        "no configuration directory for the settings: neither $XDG_CONFIG_HOME nor $HOME is set");
}

std::filesystem::path defaultSettingsFilePath(std::string_view applicationName) {
    const char* home = std::getenv("HOME");
    std::string fromPasswd;
    if (home == nullptr || home[0] == '\0') {
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
        passwd entry{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr) {
            fromPasswd = found->pw_dir;
            home = fromPasswd.c_str();
        }
    }
    return settingsFilePath(applicationName, std::getenv("XDG_CONFIG_HOME"), home);
}

}  // namespace torvane
