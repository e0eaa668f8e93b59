#include "cli/options.h"

namespace torvane::cli {

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    auto& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // Accepts both "--opt VALUE" and "--opt=VALUE".
            const auto eq = a.find('=');
            if (eq != std::string::npos) {
                out = a.substr(eq + 1);
                return true;
            }
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        const std::string name = a.substr(0, a.find('='));
        std::string v;
        if (name == "--keys") {
            if (!value(v)) return r;
            o.actions.push_back({Action::Kind::Keys, v});
        } else if (name == "--paste") {
            if (!value(v)) return r;
            o.actions.push_back({Action::Kind::Paste, v});
        } else if (name == "--model") {
            if (!value(v)) return r;
            if (v != "6141" && v != "6145") {
                r.error = "unknown model '" + v + "' (use 6141 or 6145)";
                return r;
            }
            o.actions.push_back({Action::Kind::Model, v});
        } else if (name == "--settings") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--settings needs a file name";
                return r;
            }
            o.settingsFile = v;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--tape") {
            o.tape = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--") {
            for (++i; i < args.size(); ++i) o.actions.push_back({Action::Kind::Keys, args[i]});
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            r.error = "unknown option " + a;
            return r;
        } else {
            o.actions.push_back({Action::Kind::Keys, a});
        }
    }
    return r;
}

std::string UsageText() {
    return "Usage: torvane-cli [OPTIONS] [KEYS]\n"
           "Runs the Torvane machinist's calculator without a window.\n"
           "\n"
           "  KEYS, --keys KEYS   characters typed on the calculator's keyboard map (Enter is =,\n"
           "                      DEL and BS are backspace)\n"
           "  --paste TEXT        feed TEXT as the desktop paste command does\n"
           "  --model 6141|6145   select the model first (and save it)\n"
           "  --settings FILE     use FILE as the settings store (a missing FILE is a first run)\n"
           "  --trace             print the display after every key\n"
           "  --json              print each display as one JSON object on one line\n"
           "  --tape              print the expanded tape at the end\n"
           "  --help, --version\n"
           "\n"
           "--keys, --paste and --model may be repeated; they run in the order given. With no keys,\n"
           "keys are read from standard input, live when it is a terminal (Ctrl+D ends).\n";
}

}  // namespace torvane::cli
