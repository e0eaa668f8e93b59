// Prints, for each input, a fingerprint of everything the engine showed and held after every key: the four
// display fields, every register (digits, decimal, flags and readable text), the tape ring, and the rows of
// the expanded tape the input left. Two builds that print the same lines behaved the same on those inputs;
// bench/compare.sh diffs an older build's lines against this one's.
//
//   torvane_display_trace [--verbose] [--random COUNT SEED] [FILE...]
//
// A file is read as the engine fuzzer reads its input (fuzz/README.md): a settings file up to the first
// 0x00 byte, then one command a byte. --random adds COUNT generated key streams from SEED. --verbose prints
// the display fields after every key and the tape's rows at the end, besides one fingerprint per input.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/key_codes.h"
#include "engine/settings_keys.h"
#include "journal/expanded_tape.h"
#include "machinist/shop_functions.h"
#include "settings/ini_settings_store.h"
#include "settings/memory_settings_store.h"

namespace fs = std::filesystem;
using namespace torvane;

namespace {

// 64-bit FNV-1a.
class Fingerprint {
  public:
    void Add(std::string_view bytes) {
        for (const char ch : bytes) {
            hash_ ^= static_cast<unsigned char>(ch);
            hash_ *= 0x100000001b3ULL;
        }
        hash_ ^= 0xff;  // a field boundary
        hash_ *= 0x100000001b3ULL;
    }
    void Add(const Register& r) {
        Add(std::string_view(r.mantissa.data(), r.mantissa.size()));
        const char bytes[] = {static_cast<char>(r.decimal), static_cast<char>(r.flags),
                              static_cast<char>(r.flags2)};
        Add(std::string_view(bytes, sizeof bytes));
        Add(std::string(r.debugText));
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

class Trace {
  public:
    Trace(const fs::path& folder, bool verbose) : folder_(folder), verbose_(verbose) {}

    std::uint64_t Run(const std::vector<std::uint8_t>& input) {
        const fs::path path = folder_ / "torvane_101.ini";
        std::error_code ignored;
        fs::remove(path, ignored);
        std::size_t pos = 0;
        if (const void* nul = std::memchr(input.data(), 0, input.size())) {
            const auto length = static_cast<const std::uint8_t*>(nul) - input.data();
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(length));
            pos = static_cast<std::size_t>(length) + 1;
        }
        // Without a settings file the store is kept in memory: the file store writes every change through.
        std::unique_ptr<SettingsStore> store;
        if (pos > 0) {
            IniSettingsOptions options;
            options.ownSection = std::string(kSettingsSection);
            options.ownKey = IsSettingKeyName;
            options.keepCopyOfForeignFile = true;
            store = std::make_unique<IniSettingsStore>(path, std::move(options));
        } else {
            store = std::make_unique<MemorySettingsStore>();
        }
        ExpandedTape tape;
        Engine engine(*store, nullptr, &tape);
        machinist::RegisterShopFunctions(engine);
        print_ = Fingerprint{};
        engine.StartUp();
        Record(engine);
        while (pos < input.size()) {
            const std::uint8_t b = input[pos++];
            if (b < 0x80 || b >= 0xf8) {
                Press(engine, b);
            } else if (b < 0xf0) {
                Press(engine, (b - 0x80) % keys::kKeyCount);
            } else if (b == 0xf0) {
                std::size_t n = pos < input.size() ? input[pos++] : 0;
                n = std::min(n, input.size() - pos);
                const std::string text(reinterpret_cast<const char*>(input.data() + pos), n);
                pos += n;
                engine.Paste(text);
                Record(engine);
            } else if (b == 0xf1) {
                int code = 0;
                for (int i = 0; i < 2; ++i) code = code * 256 + (pos < input.size() ? input[pos++] : 0);
                Press(engine, static_cast<std::int16_t>(code));
            } else if (b == 0xf2 || b == 0xf3) {
                engine.SelectCalculatorModel(b == 0xf2 ? kModel6141 : kModel6145);
                Record(engine);
            } else if (b == 0xf4) {
                engine.HoldNextKey();
            } else if (b == 0xf5) {
                engine.LiftAllKeys();
            } else if (b == 0xf6) {
                engine.HardwareReset();
                Record(engine);
            } else {
                engine.SetDecimalSeparator(engine.DecimalSeparator() == '.' ? ',' : '.');
            }
        }
        RecordTape(tape);
        return print_.value();
    }

  private:
    void Press(Engine& engine, int code) {
        engine.PressKey(code);
        if (verbose_) std::printf("  key %d", code);
        Record(engine);
    }

    void Record(const Engine& engine) {
        const auto& f = engine.DisplayFields();
        if (verbose_)
            std::printf("  [%s][%s][%s][%s]\n", f[0].c_str(), f[1].c_str(), f[2].c_str(), f[3].c_str());
        for (const std::string& field : f) print_.Add(field);
        const Calc& state = engine.State();
        for (int r = 0; r < kRegisterCount; ++r) print_.Add(state.reg(r));
        for (const Register& slot : state.gaTapeRing) print_.Add(slot);
    }

    // Every row of the tape, cell by cell (read by index, as every front end reads them).
    void RecordTape(const ExpandedTape& tape) {
        const auto& rows = tape.Rows();
        print_.Add(std::to_string(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TapeRow& row = rows[i];
            for (std::string_view cell : {std::string_view(row.value), std::string_view(row.label),
                                          std::string_view(row.op), std::string_view(row.note)}) {
                print_.Add(cell);
                if (verbose_) std::printf("%.*s\t", static_cast<int>(cell.size()), cell.data());
            }
            if (verbose_) std::printf("\n");
        }
    }

    fs::path folder_;
    bool verbose_;
    Fingerprint print_;
};

// A random key stream: mostly keys of the calculator, now and then a model change, a reset or a paste.
std::vector<std::uint8_t> RandomInput(std::mt19937_64& rng) {
    auto between = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    std::vector<std::uint8_t> input;
    const int length = between(1, 200);
    for (int i = 0; i < length; ++i) {
        const int roll = between(0, 199);
        if (roll == 0) {
            input.push_back(static_cast<std::uint8_t>(between(0xf2, 0xf7)));
        } else if (roll == 1) {
            input.push_back(0xf0);
            input.push_back(8);
            for (int k = 0; k < 8; ++k)
                input.push_back(static_cast<std::uint8_t>("0123456789.-/ "[between(0, 13)]));
        } else {
            input.push_back(static_cast<std::uint8_t>(0x80 + between(0, keys::kKeyCount - 1)));
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    long randomCount = 0;
    std::uint64_t seed = 1;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--random" && i + 2 < argc) {
            randomCount = std::strtol(argv[i + 1], nullptr, 10);
            seed = std::strtoull(argv[i + 2], nullptr, 10);
            i += 2;
        } else {
            files.emplace_back(arg);
        }
    }

    std::string pattern = (fs::temp_directory_path() / "torvane-trace-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder(pattern);
    Trace trace(folder, verbose);

    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> input((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        if (verbose) std::printf("%s\n", file.c_str());
        std::printf("%016llx %s\n", static_cast<unsigned long long>(trace.Run(input)),
                    fs::path(file).filename().c_str());
    }
    std::mt19937_64 rng(seed);
    for (long i = 0; i < randomCount; ++i) {
        const std::vector<std::uint8_t> input = RandomInput(rng);
        if (verbose) std::printf("random %ld\n", i);
        std::printf("%016llx random-%ld\n", static_cast<unsigned long long>(trace.Run(input)), i);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
