// torvane-cli: the calculator without a window.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "engine/engine.h"
#include "engine/key_map.h"
#include "machinist/shop_functions.h"
#include "settings/ini_settings_store.h"
#include "version/version.h"

namespace fs = std::filesystem;
using namespace torvane;
using namespace torvane::cli;

namespace {

// Reports what the user cannot see on the display (settings that could not be saved, faults).
class CliHost : public EngineHost {
  public:
    void FaultReported(std::string_view description) override {
        std::cerr << "torvane-cli: " << description << '\n';
    }
};

class Printer {
  public:
    Printer(const Options& o, const Engine& e) : opts_(o), engine_(e) {}

    void Show(std::string_view keyUtf8) {
        const auto& f = engine_.DisplayFields();
        if (opts_.json) {
            std::cout << JsonDisplay(keyUtf8, f) << '\n';
        } else {
            std::cout << PlainDisplay(f);
        }
    }
    void AfterKey(std::string_view keyUtf8) {
        last_ = keyUtf8;
        if (opts_.trace) Show(keyUtf8);
    }
    // The display at the end, unless every display was already printed.
    void Final() {
        if (!opts_.trace) Show(last_);
    }

  private:
    const Options& opts_;
    const Engine& engine_;
    std::string last_;
};

std::string KeyCharText(char ch) {
    if (ch == '\n' || ch == '\r') return "\n";
    return Latin1ToUtf8(std::string_view(&ch, 1));
}

// Types one character as the desktop keyboard map does; returns whether a key was pressed.
bool TypeChar(Engine& engine, char ch) {
    const int code = KeyForCharacter(ch);
    if (code < 0) return false;
    engine.PressKey(code, false);
    return true;
}

void TypeKeys(Engine& engine, Printer& printer, std::string_view keys) {
    for (char ch : keys) {
        if (TypeChar(engine, ch)) printer.AfterKey(KeyCharText(ch));
    }
}

void Paste(Engine& engine, Printer& printer, std::string_view text) {
    engine.Paste(text);
    printer.AfterKey("");
}

// Live keys from a terminal: the display is redrawn in place after every key, until Ctrl+D.
int Interactive(Engine& engine, const Options& opts) {
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);

    auto draw = [&](bool first) {
        const auto& f = engine.DisplayFields();
        if (opts.json) {
            std::cout << JsonDisplay("", f) << '\n';
        } else {
            if (!first) std::cout << "\x1b[2F";
            const std::string text = PlainDisplay(f);
            const auto nl = text.find('\n');
            std::cout << "\x1b[2K" << text.substr(0, nl + 1) << "\x1b[2K" << text.substr(nl + 1);
        }
        std::cout.flush();
    };
    std::cerr << "torvane-cli: type keys (n On/C, v Conv, s Store, l Rcl, Enter =); Ctrl+D ends.\n";
    draw(true);
    char ch = 0;
    while (read(STDIN_FILENO, &ch, 1) == 1) {
        if (ch == 4) break;  // Ctrl+D
        if (TypeChar(engine, ch)) draw(false);
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cout << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "torvane-cli: " << parsed.error << "\n" << UsageText();
        return 2;
    }
    const Options& opts = parsed.options;
    if (opts.help) {
        std::cout << UsageText();
        return 0;
    }
    if (opts.version) {
        std::cout << "torvane-cli " << Version().text << '\n';
        return 0;
    }

    fs::path file;
    try {
        if (opts.settingsFile) {
            file = *opts.settingsFile;
            const fs::path parent = fs::absolute(file).parent_path();
            if (!fs::is_directory(parent)) {
                std::cerr << "torvane-cli: settings file " << file << " cannot be used: no folder " << parent
                          << '\n';
                return 2;
            }
        } else {
            file = defaultSettingsFilePath(defaultSettingsApplicationName());
            fs::create_directories(file.parent_path());
        }
        if (fs::is_directory(file)) {
            std::cerr << "torvane-cli: settings file " << file << " cannot be used: it is a folder\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "torvane-cli: no settings file can be used: " << e.what() << '\n';
        return 2;
    }

    IniSettingsStore store(file, std::cerr);
    CliHost host;
    Engine engine(store, &host);
    machinist::RegisterShopFunctions(engine);
    Printer printer(opts, engine);

    engine.StartUp();
    if (opts.trace) printer.Show("");

    if (opts.tape) std::cerr << "torvane-cli: --tape: the expanded tape is not available yet\n";

    if (opts.actions.empty()) {
        if (isatty(STDIN_FILENO)) return Interactive(engine, opts);
        std::string keys;
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) keys.append(buf, n);
        TypeKeys(engine, printer, keys);
    }
    for (const Action& a : opts.actions) {
        switch (a.kind) {
            case Action::Kind::Keys:
                TypeKeys(engine, printer, a.text);
                break;
            case Action::Kind::Paste:
                Paste(engine, printer, a.text);
                break;
            case Action::Kind::Model:
                engine.SelectCalculatorModel(a.text);
                printer.AfterKey("");
                break;
        }
    }
    printer.Final();
    return 0;
}
