#include "engine/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/engine.h"
#include "engine/settings_keys.h"

namespace torvane {

std::unique_ptr<IniSettingsStore> OpenSettingsFile(const std::optional<std::string>& named,
                                                   std::function<void(const std::string&)> report) {
    IniSettingsOptions options;
    options.report = std::move(report);
    options.ownSection = std::string(kSettingsSection);
    options.ownKey = IsSettingKeyName;
    if (named) return std::make_unique<IniSettingsStore>(*named, std::move(options));

    const std::filesystem::path file = defaultSettingsFilePath(defaultSettingsApplicationName());
    const std::filesystem::path folder = file.parent_path();
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        throw SettingsUnusable("the settings folder \"" + folder.string() +
                               "\" cannot be made: " + std::strerror(errno));
    }
    // At the per-user path a file that is not ours can only be a damaged store of ours.
    options.keepCopyOfForeignFile = true;
    return std::make_unique<IniSettingsStore>(file, std::move(options));
}

}  // namespace torvane
