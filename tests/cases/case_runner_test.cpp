// Runs the key-sequence tables of tests/cases through the engine and compares the display fields exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/key_map.h"
#include "machinist/shop_functions.h"
#include "settings/memory_settings_store.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;

struct KeyCase {
    std::string file;
    int line = 0;
    std::string name;
    std::string model;
    std::string keys;
    std::map<int, std::string> expected;  // field index -> text
};

const std::array<const char*, 4> kFieldNames{"label", "main", "fraction", "indicators"};

std::string Unquote(const std::string& raw, bool& ok) {
    ok = raw.size() >= 2 && raw.front() == '"' && raw.back() == '"';
    if (!ok) return {};
    std::string out;
    for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 2 < raw.size()) {
            const char n = raw[++i];
            out += n == 'n' ? '\n' : n;
        } else {
            out += raw[i];
        }
    }
    return out;
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Parses one table; problems are returned as messages so that a broken table fails loudly.
std::vector<KeyCase> ParseFile(const fs::path& path, std::vector<std::string>& problems) {
    std::vector<KeyCase> cases;
    std::ifstream in(path);
    std::string line;
    int number = 0;
    KeyCase current;
    bool open = false;
    auto close = [&] {
        if (!open) return;
        if (current.name.empty())
            problems.push_back(path.filename().string() + ":" + std::to_string(current.line) +
                               ": case without a name");
        if (current.expected.empty()) problems.push_back(current.name + ": checks no field");
        cases.push_back(current);
        current = KeyCase{};
        open = false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = Trim(line);
        if (t.empty()) {
            close();
            continue;
        }
        if (t[0] == '#') continue;
        const auto colon = t.find(':');
        if (colon == std::string::npos) {
            problems.push_back(path.filename().string() + ":" + std::to_string(number) +
                               ": no 'name: value'");
            continue;
        }
        const std::string key = t.substr(0, colon);
        const std::string value = Trim(t.substr(colon + 1));
        if (!open) {
            open = true;
            current.file = path.filename().string();
            current.line = number;
        }
        if (key == "case") {
            current.name = value;
        } else if (key == "model") {
            current.model = value;
        } else if (key == "keys") {
            current.keys = value;
        } else {
            const auto it = std::find(kFieldNames.begin(), kFieldNames.end(), key);
            bool ok = false;
            const std::string text = Unquote(value, ok);
            if (it == kFieldNames.end() || !ok) {
                problems.push_back(path.filename().string() + ":" + std::to_string(number) + ": bad line '" +
                                   t + "'");
                continue;
            }
            current.expected[static_cast<int>(it - kFieldNames.begin())] = text;
        }
    }
    close();
    return cases;
}

// Types the keys: characters through the keyboard map, {NN} as a raw key code.
void TypeKeys(Engine& engine, const std::string& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == '{') {
            const auto end = keys.find('}', i);
            if (end != std::string::npos) {
                engine.PressKey(std::stoi(keys.substr(i + 1, end - i - 1)), false);
                i = end;
                continue;
            }
        }
        const int code = KeyForCharacter(keys[i]);
        if (code >= 0) engine.PressKey(code, false);
    }
}

std::string Show(const std::string& s) {
    return "\"" + s + "\"";
}

TEST(KeySequenceTables, EveryCaseShowsItsDisplay) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(TORVANE_CASES_DIR)) {
        if (entry.path().extension() == ".cases") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no *.cases tables in " << TORVANE_CASES_DIR;

    int checked = 0;
    for (const auto& path : files) {
        std::vector<std::string> problems;
        const auto cases = ParseFile(path, problems);
        for (const auto& p : problems) ADD_FAILURE() << p;
        EXPECT_FALSE(cases.empty()) << path.filename() << " holds no case";
        for (const auto& c : cases) {
            SCOPED_TRACE(c.file + ":" + std::to_string(c.line) + " " + c.name + "  keys: " + c.keys);
            MemorySettingsStore store;
            Engine engine(store);
            machinist::RegisterShopFunctions(engine);
            engine.StartUp();
            if (!c.model.empty()) engine.SelectCalculatorModel(c.model);
            TypeKeys(engine, c.keys);
            for (const auto& [field, text] : c.expected) {
                EXPECT_EQ(Show(engine.DisplayFields()[static_cast<std::size_t>(field)]), Show(text))
                    << kFieldNames[static_cast<std::size_t>(field)];
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace torvane
