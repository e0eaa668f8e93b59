// Command-line options of the desktop program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace torvane::shell {

struct ShellOptions {
    std::optional<std::string> settingsFile;  // --settings FILE: this file instead of the per-user store
    std::string keys;                         // --keys KEYS: typed after start-up (may be repeated)
    std::optional<std::string> screenshot;    // --screenshot FILE: write the picture as PNG and exit
    bool exitAfterFirstPaint = false;  // --exit-after-first-paint: end once the window is first painted
    bool help = false;
    bool version = false;
};

struct ShellParseResult {
    ShellOptions options;
    std::string error;  // empty when the arguments were understood
};

// Parses the arguments after the program name (Qt's own options already taken out). "--opt=value" and
// "--opt value" are both accepted.
ShellParseResult ParseShellOptions(const std::vector<std::string>& args);

std::string ShellUsageText();

}  // namespace torvane::shell
