#include "shell/shell_options.h"

namespace torvane::shell {

ShellParseResult ParseShellOptions(const std::vector<std::string>& args) {
    ShellParseResult result;
    ShellOptions& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            result.error = "option " + name + " needs a value";
            return std::nullopt;
        };
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else if (name == "--bench") {
            o.bench = true;
        } else if (name == "--exit-after-first-paint") {
            o.exitAfterFirstPaint = true;
        } else if (name == "--settings") {
            const auto v = value();
            if (!v) return result;
            if (v->empty()) {
                result.error = "option --settings needs a file name";
                return result;
            }
            o.settingsFile = *v;
        } else if (name == "--keys") {
            const auto v = value();
            if (!v) return result;
            o.keys += *v;
        } else if (name == "--screenshot") {
            const auto v = value();
            if (!v) return result;
            if (v->empty()) {
                result.error = "option --screenshot needs a file name";
                return result;
            }
            o.screenshot = *v;
        } else {
            result.error = "unknown argument \"" + args[i] + "\"";
            return result;
        }
        if (inlineValue && (name == "--help" || name == "--version" || name == "--exit-after-first-paint" ||
                            name == "--bench")) {
            result.error = "option " + name + " takes no value";
            return result;
        }
    }
    return result;
}

std::string ShellUsageText() {
    return "usage: torvane [--settings FILE] [--keys KEYS] [--screenshot FILE] [--bench] "
           "[--exit-after-first-paint]\n"
           "  --settings FILE    use FILE as the settings store (a missing FILE is a first run)\n"
           "  --keys KEYS        type KEYS on the calculator after start-up\n"
           "  --screenshot FILE  write the calculator picture, display included, to FILE (PNG) and exit\n"
           "  --bench            open the developer bench with the calculator (Ctrl+Shift+B opens it later)\n"
           "  --exit-after-first-paint\n"
           "                     end once the window has painted its first frame, writing the milliseconds\n"
           "                     since the program's start to standard error (to time the start-up)\n"
           "  --help, --version\n"
           "Keys: the keyboard map's characters; Backspace and Delete are the backspace key, Escape On/C,\n"
           "Enter \"=\", and the numeric keypad and the locale's decimal separator work as their keys.\n";
}

std::string EarlyAnswer(const std::vector<std::string>& args, std::string_view versionText) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") return ShellUsageText();
        if (a == "--version") return "torvane " + std::string(versionText) + "\n";
    }
    return {};
}

std::string ForcedPlatform(const char* qpaPlatform, const char* waylandDisplay, const char* display,
                           const std::vector<std::string>& args) {
    const auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
    if (set(qpaPlatform) || !set(waylandDisplay) || !set(display)) return {};
    for (const std::string& a : args) {
        if (a == "-platform" || a == "--platform" || a.rfind("-platform=", 0) == 0) return {};
    }
    return "xcb";
}

}  // namespace torvane::shell
