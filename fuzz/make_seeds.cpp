// Writes the seed corpus of the engine fuzzer from real key sequences: the key-sequence tables of
// tests/cases, the key lists pressed by the engine tests, a few pastes, and settings files as the engine
// itself writes them; and the fuzzer's dictionary of the settings file's grammar from the settings-key table.
// Usage: torvane_fuzz_seeds REPOSITORY_ROOT OUTPUT_FOLDER [DICTIONARY_FILE]
// Seeds it wrote before (names starting with "cases-", "engine-", "paste-", "settings-") are replaced; other
// files of the folder (inputs kept from fuzzing runs) stay.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/key_map.h"
#include "engine/settings_keys.h"
#include "machinist/shop_functions.h"
#include "settings/ini_settings_store.h"

namespace fs = std::filesystem;
using namespace torvane;

namespace {

using Bytes = std::string;

// A key as the fuzzer reads it: 0x80 + code for the calculator's keys (never a 0x00 byte, which would end
// a settings file), 0xf1 hi lo for any other code.
void PutKey(Bytes& out, int code) {
    if (code >= 0 && code < keys::kKeyCount) {
        out += static_cast<char>(0x80 + code);
    } else {
        const auto c = static_cast<std::uint16_t>(static_cast<std::int16_t>(code));
        out += '\xf1';
        out += static_cast<char>(c >> 8);
        out += static_cast<char>(c & 0xff);
    }
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The keys of a table line: typed characters through the keyboard map, {NN} as a key code.
Bytes TypedKeys(const std::string& keysText) {
    Bytes out;
    for (std::size_t i = 0; i < keysText.size(); ++i) {
        if (keysText[i] == '{') {
            const auto close = keysText.find('}', i);
            if (close != std::string::npos) {
                PutKey(out, std::atoi(keysText.substr(i + 1, close - i - 1).c_str()));
                i = close;
                continue;
            }
        }
        char ch = keysText[i];
        if (ch == '\\' && i + 1 < keysText.size()) {
            ch = keysText[++i] == 'n' ? '\n' : keysText[i];
        }
        const int code = KeyForCharacter(ch);
        if (code >= 0) PutKey(out, code);
    }
    return out;
}

std::string Unquote(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

// One seed per case of every table: the model command when the case selects one, then its keys.
std::vector<Bytes> CaseSeeds(const fs::path& folder) {
    std::vector<Bytes> seeds;
    if (!fs::is_directory(folder)) return seeds;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".cases") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::istringstream in(ReadFile(file));
        std::string line;
        std::string model;
        std::string keysText;
        auto close = [&] {
            if (!keysText.empty()) {
                Bytes seed;
                if (model == "6145") seed += '\xf3';
                if (model == "6141") seed += '\xf2';
                seed += TypedKeys(keysText);
                if (!seed.empty()) seeds.push_back(seed);
            }
            model.clear();
            keysText.clear();
        };
        while (std::getline(in, line)) {
            const std::string t = Trim(line);
            if (t.empty()) {
                close();
                continue;
            }
            if (t[0] == '#') continue;
            const auto colon = t.find(':');
            if (colon == std::string::npos) continue;
            const std::string field = Trim(t.substr(0, colon));
            std::string value = Trim(t.substr(colon + 1));
            if (field == "keys") keysText = Unquote(value);
            if (field == "model") model = Unquote(value);
        }
        close();
    }
    return seeds;
}

// The key codes by name, read from the key code header.
std::map<std::string, int> KeyNames(const fs::path& header) {
    std::map<std::string, int> names;
    const std::string text = ReadFile(header);
    const std::regex constant(R"(constexpr\s+int\s+(kKey\w+)\s*=\s*(\d+)\s*;)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), constant); it != std::sregex_iterator();
         ++it) {
        names[(*it)[1]] = std::stoi((*it)[2]);
    }
    return names;
}

// One seed per test of the engine tests: the keys of its Press({...}) lists, in order.
std::vector<Bytes> EngineTestSeeds(const fs::path& folder, const std::map<std::string, int>& names) {
    std::vector<Bytes> seeds;
    if (!fs::is_directory(folder)) return seeds;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 9 && name.substr(name.size() - 9) == "_test.cpp") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    const std::regex testStart(R"(^\s*TEST(_F|_P)?\s*\()");
    const std::regex pressList(R"(Press\(\s*\{([^}]*)\}\s*\))");
    const std::regex token(R"((?:keys::)?(kKey\w+)|(-?\d+))");
    for (const auto& file : files) {
        std::istringstream in(ReadFile(file));
        std::string line;
        Bytes seed;
        auto close = [&] {
            if (!seed.empty()) seeds.push_back(seed);
            seed.clear();
        };
        while (std::getline(in, line)) {
            if (std::regex_search(line, testStart)) close();
            for (auto p = std::sregex_iterator(line.begin(), line.end(), pressList);
                 p != std::sregex_iterator(); ++p) {
                const std::string list = (*p)[1];
                for (auto t = std::sregex_iterator(list.begin(), list.end(), token);
                     t != std::sregex_iterator(); ++t) {
                    if ((*t)[1].matched) {
                        const auto found = names.find((*t)[1]);
                        if (found != names.end()) PutKey(seed, found->second);
                    } else {
                        PutKey(seed, std::stoi((*t)[2]));
                    }
                }
            }
        }
        close();
    }
    return seeds;
}

Bytes PasteSeed(const std::string& text) {
    Bytes seed = "\xf0";
    seed += static_cast<char>(text.size());
    seed += text;
    return seed;
}

// Settings files written by the engine itself: a first run, then memories, preferences and the model.
std::vector<Bytes> SettingsSeeds() {
    std::vector<Bytes> seeds;
    const fs::path folder = fs::temp_directory_path() / ("torvane-seeds-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "torvane_101.ini";
    std::ostringstream diagnostics;
    {
        IniSettingsStore store(path, diagnostics);
        Engine engine(store);
        machinist::RegisterShopFunctions(engine);
        engine.StartUp();
        seeds.push_back(ReadFile(path) + '\0' + TypedKeys("12.5s3l3+4="));
        for (char ch : std::string("12.5s37m+9m+")) {
            const int code = KeyForCharacter(ch);
            if (code >= 0) engine.PressKey(code);
        }
        engine.SelectCalculatorModel(kModel6145);
    }
    const std::string written = ReadFile(path);
    seeds.push_back(written + '\0' + TypedKeys("l3*2=l7") + PasteSeed("5 3/8"));
    // The same file with a value the load cannot use, and cut short in the middle of a line.
    std::string damaged = written;
    const auto at = damaged.find("M1 decimal=");
    if (at != std::string::npos) damaged.insert(at + 11, "9x");
    seeds.push_back(damaged + '\0' + TypedKeys("l1+1="));
    seeds.push_back(written.substr(0, written.size() / 2) + '\0' + TypedKeys("2+3="));
    fs::remove_all(folder);
    return seeds;
}

// One dictionary entry in libFuzzer's form: the bytes in quotes, with quotes, backslashes and control bytes
// escaped.
std::string DictionaryEntry(std::string_view bytes) {
    std::string out = "\"";
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\' || c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// Values at and beyond the limits of a number from min to max: the limits, one past each, the byte's end, and
// for a row with a rule of its own every value around those it accepts.
std::vector<std::string> LimitValues(const SettingKey& row) {
    std::vector<int> values{row.min, row.max, row.max + 1, 255, 256, 65536};
    if (row.min > 0) values.push_back(row.min - 1);
    if (row.accepts != nullptr) {
        for (int v = row.min; v <= row.max; ++v) {
            if (row.accepts(v)) {
                values.push_back(v);
                values.push_back(v + 1);
            }
        }
    }
    std::vector<std::string> texts{"", "-1", "x", " 1", "01"};
    for (int v : values) texts.push_back(std::to_string(v));
    return texts;
}

// The settings file's grammar: the section, every key of the table (a register's four), and each key with
// values at and beyond every limit the load checks, so that a value just out of range is one step away.
std::vector<std::string> SettingsDictionary() {
    std::vector<std::string> entries{"[" + std::string(kSettingsSection) + "]\n",
                                     "[settings]",
                                     "\n",
                                     "=",
                                     "\r\n",
                                     std::string(1, '\0'),
                                     "; comment\n",
                                     "\\x",
                                     "\\s"};
    const std::vector<std::string> registerDecimals{"0",   "65",  "76",  "77", "88", "128",
                                                    "129", "255", "256", "x",  ""};
    const std::vector<std::string> registerBytes{"0", "31", "127", "128", "255", "256", "-1", "x", ""};
    const std::vector<std::string> mantissas{"000000000000", "999999999999", "1234567890123", "1", "12a", ""};
    for (const SettingKey& row : SettingRows()) {
        const std::string name(row.name);
        switch (row.kind) {
            case SettingKind::Register: {
                for (const std::string& v : mantissas)
                    entries.push_back(RegisterPartKey(name, "mantissa") + "=" + v + "\n");
                for (const std::string& v : registerDecimals)
                    entries.push_back(RegisterPartKey(name, "decimal") + "=" + v + "\n");
                for (const char* part : {"flags", "flags2"}) {
                    for (const std::string& v : registerBytes)
                        entries.push_back(RegisterPartKey(name, part) + "=" + v + "\n");
                }
                break;
            }
            case SettingKind::Number:
                for (const std::string& v : LimitValues(row)) entries.push_back(name + "=" + v + "\n");
                break;
            case SettingKind::Boolean:
                for (const char* v : {"True", "False", "true", "yes", ""})
                    entries.push_back(name + "=" + v + "\n");
                break;
            case SettingKind::Model:
                for (const char* v : {"6141", "6145", "6142", ""}) entries.push_back(name + "=" + v + "\n");
                break;
            case SettingKind::Text:
                entries.push_back(name + "=\n");
                break;
        }
    }
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: torvane_fuzz_seeds REPOSITORY_ROOT OUTPUT_FOLDER [DICTIONARY_FILE]\n";
        return 2;
    }
    if (argc == 4) {
        std::ofstream dictionary(argv[3], std::ios::binary | std::ios::trunc);
        dictionary
            << "# The settings file's grammar for the engine fuzzer, written by torvane_fuzz_seeds from the\n"
               "# settings-key table: the section, every key, and values at and beyond every limit.\n";
        const std::vector<std::string> entries = SettingsDictionary();
        for (const std::string& entry : entries) dictionary << DictionaryEntry(entry) << '\n';
        std::cout << entries.size() << " dictionary entries written to " << argv[3] << '\n';
    }
    const fs::path root = argv[1];
    const fs::path out = argv[2];
    fs::create_directories(out);
    const std::vector<std::string> prefixes{"cases-", "engine-", "paste-", "settings-"};
    for (const auto& entry : fs::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        for (const auto& prefix : prefixes) {
            if (name.rfind(prefix, 0) == 0) fs::remove(entry.path());
        }
    }

    std::map<std::string, std::vector<Bytes>> groups;
    groups["cases-"] = CaseSeeds(root / "tests" / "cases");
    groups["engine-"] =
        EngineTestSeeds(root / "tests" / "engine", KeyNames(root / "src" / "numeric" / "keys.h"));
    for (const char* text : {"12.5", "-3/4", "5 3/8", "1,5", "  7 / 16 ", "-0.0625", "123456789012345"}) {
        groups["paste-"].push_back(PasteSeed(text));
    }
    groups["settings-"] = SettingsSeeds();

    std::size_t total = 0;
    for (const auto& [prefix, seeds] : groups) {
        // Identical sequences (many tests press the same few keys) are written once.
        std::vector<Bytes> unique = seeds;
        std::sort(unique.begin(), unique.end());
        unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
        for (std::size_t i = 0; i < unique.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%03zu", prefix.c_str(), i);
            std::ofstream(out / name, std::ios::binary) << unique[i];
        }
        std::cout << prefix << ": " << unique.size() << " seeds\n";
        total += unique.size();
    }
    std::cout << total << " seeds written to " << out.string() << '\n';
    return 0;
}
