// Runs the built torvane-cli as its own process and reads what it leaves behind: the displays it printed
// (--json), its diagnostics, and the settings file.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/unprivileged.h"

extern char** environ;

namespace torvane::testing {

struct CliDisplay {
    std::string key, label, main, fraction, indicators;
};

struct CliRun {
    int exitCode = -1;
    std::vector<CliDisplay> displays;  // one per line of --json output
    std::string errors;                // standard error
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fields of one --json line. Throws on a line that is not such an object.
inline CliDisplay ParseDisplay(const std::string& line) {
    std::map<std::string, std::string> fields;
    std::size_t i = 0;
    auto expect = [&](char ch) {
        if (i >= line.size() || line[i] != ch) throw std::runtime_error("bad display line: " + line);
        ++i;
    };
    auto text = [&] {
        expect('"');
        std::string out;
        while (i < line.size() && line[i] != '"') {
            char ch = line[i++];
            if (ch == '\\' && i < line.size()) {
                const char e = line[i++];
                if (e == 'u' && i + 4 <= line.size()) {
                    out += static_cast<char>(std::stoi(line.substr(i, 4), nullptr, 16));
                    i += 4;
                    continue;
                }
                ch = e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
            }
            out += ch;
        }
        expect('"');
        return out;
    };
    expect('{');
    while (true) {
        const std::string name = text();
        expect(':');
        fields[name] = text();
        if (i < line.size() && line[i] == ',') {
            ++i;
            continue;
        }
        expect('}');
        break;
    }
    return {fields["key"], fields["label"], fields["main"], fields["fraction"], fields["indicators"]};
}

// How a test runs torvane-cli.
struct CliOptions {
    std::string program = TORVANE_CLI;
    std::string tag = "cli";    // names the output files "<tag>.out" and "<tag>.err" in the folder
    bool unprivileged = false;  // run as the tests' unprivileged user (see settings/unprivileged.h)
    rlim_t fileSizeLimit =
        RLIM_INFINITY;  // a smaller one fails writes beyond it (EFBIG), as a full disk does
};

// Starts torvane-cli with args, standard input empty, its output going into files in dir; returns its pid.
inline pid_t StartCli(const std::filesystem::path& dir, const std::vector<std::string>& args,
                      const CliOptions& options = {}) {
    const std::string outPath = (dir / (options.tag + ".out")).string();
    const std::string errPath = (dir / (options.tag + ".err")).string();
    std::vector<std::string> all{options.program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const UnprivilegedUser user = unprivilegedUser();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Only calls safe between fork and exec.
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(126);
        if (options.fileSizeLimit != RLIM_INFINITY) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        if (options.unprivileged && ::geteuid() == 0) {
            if (::setgroups(1, &user.gid) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)
                ::_exit(126);
        }
        ::execve(options.program.c_str(), argv.data(), environ);
        ::_exit(127);
    }
    return pid;
}

// Waits for a torvane-cli started by StartCli and reads what it printed.
inline CliRun FinishCli(pid_t pid, const std::filesystem::path& dir, const CliOptions& options = {}) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    CliRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::istringstream out(ReadWholeFile(dir / (options.tag + ".out")));
    for (std::string line; std::getline(out, line);) {
        if (!line.empty()) run.displays.push_back(ParseDisplay(line));
    }
    run.errors = ReadWholeFile(dir / (options.tag + ".err"));
    return run;
}

// torvane-cli with args, standard input empty; its output files go into dir.
inline CliRun RunCli(const std::filesystem::path& dir, const std::vector<std::string>& args,
                     const CliOptions& options = {}) {
    return FinishCli(StartCli(dir, args, options), dir, options);
}

// A copy of torvane-cli in dir, which the unprivileged user may run wherever the build folder lies.
inline std::string CopyOfCli(const std::filesystem::path& dir) {
    const std::filesystem::path copy = dir / "torvane-cli";
    std::filesystem::copy_file(TORVANE_CLI, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(
        copy, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                  std::filesystem::perms::others_exec);
    return copy.string();
}

// The key=value lines of a settings file, by key as written.
inline std::map<std::string, std::string> ReadSettingsFile(const std::filesystem::path& path) {
    std::map<std::string, std::string> values;
    std::istringstream in(ReadWholeFile(path));
    for (std::string line; std::getline(in, line);) {
        const auto equals = line.find('=');
        if (line.empty() || line[0] == '[' || line[0] == ';' || line[0] == '#' ||
            equals == std::string::npos) {
            continue;
        }
        values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

// The value a saved register holds, as text with the point where it belongs ("-12.5", "0.003"): the mantissa
// is 0.d1..d12 and the value that times 10^(77 - decimal), the sign is bit 128 of the flags.
inline std::string RegisterValueText(const std::map<std::string, std::string>& settings,
                                     const std::string& name) {
    const std::string mantissa = settings.at(name + " mantissa");
    const int exponent = 77 - std::stoi(settings.at(name + " decimal"));
    const bool negative = (std::stoi(settings.at(name + " flags")) & 128) != 0;
    std::string digits = mantissa;
    int point = exponent;  // digits before the point
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    if (static_cast<std::size_t>(point) > digits.size())
        digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    std::string whole = digits.substr(0, static_cast<std::size_t>(point));
    std::string fraction = digits.substr(static_cast<std::size_t>(point));
    whole.erase(0, whole.find_first_not_of('0'));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (whole.empty()) whole = "0";
    const std::string text = fraction.empty() ? whole : whole + "." + fraction;
    return negative && text != "0" ? "-" + text : text;
}

}  // namespace torvane::testing
