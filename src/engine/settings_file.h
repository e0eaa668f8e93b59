// The settings file both front ends use: the file a command line names, or the per-user one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "settings/ini_settings_store.h"

namespace torvane {

// Opens the settings store of a front end: the file named (--settings FILE), or else the per-user one, whose
// folder (the per-user configuration folder itself, nothing above it) is made when missing. A file that is
// not this program's is refused when named and kept as a copy beside it at the per-user path. report
// receives what the store has to say (see IniSettingsOptions). Throws SettingsUnusable, or SettingsError
// when there is no per-user folder to use; the message says why.
std::unique_ptr<IniSettingsStore> OpenSettingsFile(const std::optional<std::string>& named,
                                                   std::function<void(const std::string&)> report);

}  // namespace torvane
