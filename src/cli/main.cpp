// torvane-cli: the calculator without a window.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "engine/engine.h"
#include "engine/key_map.h"
#include "engine/settings_file.h"
#include "journal/expanded_tape.h"
#include "journal/tape_text.h"
#include "machinist/shop_functions.h"
#include "settings/ini_settings_store.h"
#include "version/version.h"

using namespace torvane;
using namespace torvane::cli;

namespace {

// Prints what the user cannot see on the display, each distinct text once: a settings write that fails
// for the same reason at every key is one line.
class Messages {
  public:
    void operator()(std::string_view text) {
        if (seen_.emplace(text).second) std::cerr << "torvane-cli: " << text << '\n';
    }

  private:
    std::set<std::string, std::less<>> seen_;
};

// Reports what the user cannot see on the display (settings that could not be used or saved, faults).
class CliHost : public EngineHost {
  public:
    explicit CliHost(Messages& messages) : messages_(messages) {}
    void FaultReported(std::string_view description) override { messages_(description); }
    void SettingsReported(std::string_view description) override { messages_(description); }

  private:
    Messages& messages_;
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
void Interactive(Engine& engine, const Options& opts) {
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

    Messages messages;
    std::unique_ptr<IniSettingsStore> store;
    try {
        store = OpenSettingsFile(opts.settingsFile, [&messages](const std::string& text) { messages(text); });
    } catch (const std::exception& e) {
        std::cerr << "torvane-cli: " << e.what() << '\n';
        return 2;
    }
    CliHost host(messages);
    ExpandedTape tape;
    Engine engine(*store, &host, &tape);
    machinist::RegisterShopFunctions(engine);
    Printer printer(opts, engine);

    engine.StartUp();
    if (opts.trace) printer.Show("");

    if (opts.actions.empty() && isatty(STDIN_FILENO)) {
        Interactive(engine, opts);
    } else {
        if (opts.actions.empty()) {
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
    }
    // The expanded tape as the saved file holds it, without a heading and with LF line ends.
    if (opts.tape) std::cout << TapeFileText(tape.Rows(), "", "\n");

    // Every change must be in the file by now; what is not is named, each key once.
    try {
        store->flush();
    } catch (const SettingsError& e) {
        messages(e.what());
    }
    const std::vector<std::string> unsaved = store->unsavedKeys();
    if (unsaved.empty()) return 0;
    std::string keys;
    for (const std::string& key : unsaved) keys += (keys.empty() ? "" : ", ") + key;
    messages("these settings were not saved: " + keys);
    store->setReport({});  // said above; the store's last try at its end stays quiet
    return 3;
}
