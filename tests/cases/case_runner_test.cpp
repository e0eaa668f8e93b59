// Runs the key-sequence tables of tests/cases through the engine and compares the display fields exactly.
// Each case is a test of its own, named by its id: ctest -R ari012, or --gtest_filter='*/ari012'.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/key_map.h"
#include "journal/expanded_tape.h"
#include "journal/tape_text.h"
#include "machinist/shop_functions.h"
#include "settings/memory_settings_store.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;

struct KeyCase {
    std::string file;
    int line = 0;
    std::string id;
    std::string name;
    std::string model;
    std::string keys;
    std::map<int, std::string> expected;                        // field index -> text
    std::vector<std::pair<std::string, std::string>> settings;  // stored before start-up
    bool checksTape = false;
    std::vector<std::array<std::string, 4>> tape;  // every row of the expanded tape, in order
};

const std::array<const char*, 4> kFieldNames{"label", "main", "fraction", "indicators"};

std::string Unquote(const std::string& raw, bool& ok) {
    ok = raw.size() >= 2 && raw.front() == '"' && raw.back() == '"';
    if (!ok) return {};
    std::string out;
    for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 2 < raw.size()) {
            const char n = raw[++i];
            if (n == 'x' && i + 3 < raw.size() && std::isxdigit(static_cast<unsigned char>(raw[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(raw[i + 2]))) {
                // A Latin-1 byte of the engine's texts, such as \xD8.
                out += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
                i += 2;
                continue;
            }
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

// The tables and what is wrong with them: a broken table fails the well-formedness test loudly.
struct Tables {
    std::vector<KeyCase> cases;
    std::vector<std::string> problems;
    std::set<std::string> repeatedIds;
};

// The letters of a well-formed id: three to five lower-case letters followed by three digits ("ari012" gives
// "ari"); empty for any other text.
std::string IdLetters(const std::string& id) {
    const std::size_t letters = id.size() - std::min<std::size_t>(id.size(), 3);
    if (letters < 3 || letters > 5) return {};
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char ch = id[i];
        if (i < letters ? !(ch >= 'a' && ch <= 'z') : !(ch >= '0' && ch <= '9')) return {};
    }
    return id.substr(0, letters);
}

// Parses one table into tables.cases; every case line opens "case: <id> <name>", the id three to five
// lower-case letters and three digits, the letters shared by every case of the file.
void ParseFile(const fs::path& path, Tables& tables) {
    const std::string file = path.filename().string();
    std::ifstream in(path);
    std::string line;
    int number = 0;
    KeyCase current;
    bool open = false;
    std::string prefix;
    std::size_t casesBefore = tables.cases.size();
    auto problem = [&](int at, const std::string& what) {
        tables.problems.push_back(file + ":" + std::to_string(at) + ": " + what);
    };
    auto close = [&] {
        if (!open) return;
        const std::string letters = IdLetters(current.id);
        if (letters.empty()) {
            problem(current.line, "case without an id such as ari001");
        } else if (prefix.empty()) {
            prefix = letters;
        } else if (letters != prefix) {
            problem(current.line, "id " + current.id + " does not share the file's letters " + prefix);
        }
        if (current.name.empty()) problem(current.line, "case without a name");
        if (current.expected.empty() && !current.checksTape)
            problem(current.line, current.id + " checks nothing");
        tables.cases.push_back(current);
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
            problem(number, "no 'name: value'");
            continue;
        }
        const std::string key = t.substr(0, colon);
        const std::string value = Trim(t.substr(colon + 1));
        if (!open) {
            open = true;
            current.file = file;
            current.line = number;
        }
        if (key == "case") {
            const auto space = value.find(' ');
            current.id = value.substr(0, space);
            current.name = space == std::string::npos ? "" : Trim(value.substr(space));
        } else if (key == "model") {
            current.model = value;
        } else if (key == "keys") {
            current.keys = value;
        } else if (key == "setting") {
            const auto eq = value.find('=');
            if (eq == std::string::npos) {
                problem(number, "setting without 'Key=value'");
                continue;
            }
            current.settings.emplace_back(value.substr(0, eq), value.substr(eq + 1));
        } else if (key == "tape") {
            // One row: its four cells separated by "|"; "tape: none" for a tape without rows.
            current.checksTape = true;
            if (value == "none") continue;
            std::array<std::string, 4> row;
            std::size_t cell = 0;
            std::size_t at = 0;
            while (cell < 4) {
                const auto bar = value.find('|', at);
                row[cell++] = Trim(value.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
                if (bar == std::string::npos) break;
                at = bar + 1;
            }
            if (cell != 4 || value.find('|', at) != std::string::npos) {
                problem(number, "tape row without four cells '" + t + "'");
                continue;
            }
            current.tape.push_back(row);
        } else {
            const auto it = std::find(kFieldNames.begin(), kFieldNames.end(), key);
            bool ok = false;
            const std::string text = Unquote(value, ok);
            if (it == kFieldNames.end() || !ok) {
                problem(number, "bad line '" + t + "'");
                continue;
            }
            current.expected[static_cast<int>(it - kFieldNames.begin())] = text;
        }
    }
    close();
    if (tables.cases.size() == casesBefore) problem(0, "holds no case");
}

// Every *.cases table of the folder, in file order; ids are unique across the tables.
Tables ReadTables() {
    Tables tables;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(TORVANE_CASES_DIR)) {
        if (entry.path().extension() == ".cases") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) tables.problems.push_back(std::string("no *.cases tables in ") + TORVANE_CASES_DIR);
    for (const auto& path : files) ParseFile(path, tables);
    std::set<std::string> ids;
    for (const KeyCase& c : tables.cases) {
        if (!ids.insert(c.id).second) {
            tables.problems.push_back(c.file + ":" + std::to_string(c.line) + ": id " + c.id +
                                      " given twice");
            tables.repeatedIds.insert(c.id);
        }
    }
    return tables;
}

const Tables& AllTables() {
    static const Tables tables = ReadTables();
    return tables;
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

TEST(KeySequenceTables, AreWellFormed) {
    for (const std::string& problem : AllTables().problems) ADD_FAILURE() << problem;
    EXPECT_FALSE(AllTables().cases.empty());
}

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.id << " " << c.name;
}

class KeySequence : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeySequence, ShowsItsDisplay) {
    const KeyCase& c = GetParam();
    SCOPED_TRACE(c.file + ":" + std::to_string(c.line) + " " + c.id + " " + c.name + "  keys: " + c.keys);
    MemorySettingsStore store;
    for (const auto& [key, text] : c.settings) store.Put("Settings", key, text);
    ExpandedTape tape;
    Engine engine(store, nullptr, &tape);
    machinist::RegisterShopFunctions(engine);
    engine.StartUp();
    if (!c.model.empty()) engine.SelectCalculatorModel(c.model);
    TypeKeys(engine, c.keys);
    for (const auto& [field, text] : c.expected) {
        EXPECT_EQ(Show(engine.DisplayFields()[static_cast<std::size_t>(field)]), Show(text))
            << kFieldNames[static_cast<std::size_t>(field)];
    }
    if (!c.checksTape) return;
    // The whole tape, row by row; every differing row is reported.
    std::vector<std::array<std::string, 4>> rows;
    for (std::size_t i = 0; i < tape.Rows().size(); ++i) {
        rows.push_back({TapeCell(tape.Rows(), i, 0), TapeCell(tape.Rows(), i, 1), TapeCell(tape.Rows(), i, 2),
                        TapeCell(tape.Rows(), i, 3)});
    }
    auto rowText = [](const std::array<std::string, 4>& row) {
        return row[0] + " | " + row[1] + " | " + row[2] + " | " + row[3];
    };
    for (std::size_t i = 0; i < std::max(rows.size(), c.tape.size()); ++i) {
        const std::string got = i < rows.size() ? rowText(rows[i]) : "(no row)";
        const std::string want = i < c.tape.size() ? rowText(c.tape[i]) : "(no row)";
        EXPECT_EQ(got, want) << "tape row " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, KeySequence, ::testing::ValuesIn(AllTables().cases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             // A malformed or repeated id still gives a test name of its own; AreWellFormed
                             // reports it.
                             std::string name = info.param.id;
                             const bool usable =
                                 !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
                                     return std::isalnum(static_cast<unsigned char>(ch)) != 0;
                                 });
                             if (usable && !AllTables().repeatedIds.contains(name)) return name;
                             return "malformed" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace torvane
