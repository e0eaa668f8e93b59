// Command line of torvane-cli: the actions in the order given and the output switches.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace torvane::cli {

struct Action {
    enum class Kind { Keys, Paste, Model };
    Kind kind;
    std::string text;
};

struct Options {
    std::vector<Action> actions;
    std::optional<std::string> settingsFile;
    bool trace = false;
    bool json = false;
    bool tape = false;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is usable
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace torvane::cli
