// Command-line options of the desktop program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane::shell {

struct ShellOptions {
    std::optional<std::string> settingsFile;  // --settings FILE: this file instead of the per-user store
    std::string keys;                         // --keys KEYS: typed after start-up (may be repeated)
    std::optional<std::string> screenshot;    // --screenshot FILE: write the picture as PNG and exit
    bool bench = false;                       // --bench: the developer bench opens with the picture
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

// What --help or --version print, when either is among the arguments (all of them, Qt's own included):
// answered before the window system is needed, so they work without a display. Empty otherwise.
std::string EarlyAnswer(const std::vector<std::string>& args, std::string_view versionText);

// The platform the program asks Qt for before starting it: "xcb" in a Wayland session with X available
// (XWayland), where windows can be placed and kept on top, unless the user chose a platform (the
// QT_QPA_PLATFORM variable or a -platform argument); empty to leave Qt's choice.
std::string ForcedPlatform(const char* qpaPlatform, const char* waylandDisplay, const char* display,
                           const std::vector<std::string>& args);

}  // namespace torvane::shell
