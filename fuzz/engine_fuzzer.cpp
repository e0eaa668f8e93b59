// libFuzzer target: the engine fed an arbitrary settings file, then arbitrary key codes, pasted text and the
// front ends' commands, with the engine's own invariants checked after each of them.
//
// Input layout (see fuzz/README.md):
//   [settings file bytes] 0x00 key stream      a settings file, then the keys
//   key stream                                  no 0x00 byte at all: a first run without a settings file
// Key stream, one command a byte:
//   0x00..0x7f         PressKey(byte): codes 47..127 have no key
//   0x80..0xef         PressKey((byte - 0x80) % 47): always a key of the calculator
//   0xf0 n text[n]     the paste command with the text
//   0xf1 hi lo         PressKey of the 16-bit code hi*256+lo (negative codes included)
//   0xf2 / 0xf3        model menu: 6141 / 6145
//   0xf4 / 0xf5        HoldNextKey / LiftAllKeys
//   0xf6               HardwareReset
//   0xf7               decimal separator switched between "." and "," (the locale's)
//   0xf8..0xff         PressKey(byte)
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/key_table.h"
#include "engine/settings_keys.h"
#include "journal/expanded_tape.h"
#include "machinist/shop_functions.h"
#include "machinist/thread_tables.h"
#include "settings/ini_settings_store.h"
#include "settings/ini_text.h"

namespace fs = std::filesystem;
using namespace torvane;

namespace {

[[noreturn]] void Broken(const std::string& what, const std::string& where) {
    std::fprintf(stderr, "\n*** engine invariant broken after %s: %s\n", where.c_str(), what.c_str());
    std::fflush(stderr);
    std::abort();
}

// Reads through the file store (its parser, its handling of a damaged file); keeps every write in memory so
// that the disk is touched once per input.
class ReadThroughStore final : public SettingsStore {
  public:
    explicit ReadThroughStore(const SettingsStore& file) : file_(file) {}

    std::string Get(std::string_view section, std::string_view key) const override {
        const auto it = written_.find(Name(section, key));
        return it != written_.end() ? it->second : file_.Get(section, key);
    }
    void Put(std::string_view section, std::string_view key, std::string_view value) override {
        validateSettingsName(section, true);
        validateSettingsName(key, false);
        written_[Name(section, key)] = std::string(value);
    }
    void beginBatch() override { ++depth_; }
    void commitBatch() override {
        if (depth_ == 0) throw std::logic_error("commitBatch without beginBatch");
        --depth_;
    }
    int depth() const { return depth_; }

  private:
    static std::string Lower(std::string_view text) {
        std::string out(text);
        for (char& ch : out) {
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        }
        return out;
    }
    static std::string Name(std::string_view section, std::string_view key) {
        return Lower(section) + '\n' + Lower(key);
    }

    const SettingsStore& file_;
    std::map<std::string, std::string> written_;
    int depth_ = 0;
};

// Faults the engine reports to its host. Settings values that cannot be used are expected reports (they are
// skipped); any fault is one inside the engine.
class CheckingHost final : public EngineHost {
  public:
    void FaultReported(std::string_view description) override { unexpected = std::string(description); }
    void SettingsReported(std::string_view) override {}
    std::string unexpected;
};

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// What is wrong with a register, or "" when nothing is. Decimal positions beyond the limit are outside the
// register's data model.
std::string RegisterFault(const Register& r, bool digitsOnly) {
    if (r.decimal > kDecimalLimit) return "decimal byte " + std::to_string(r.decimal);
    if (!digitsOnly) return {};
    for (char ch : r.mantissa) {
        if (!IsDigit(ch)) return "mantissa \"" + r.digits() + "\" holds a non-digit";
    }
    return {};
}

// The invariants are checked after every key, so the texts of a failure are only made when one fails.
template <typename Where>
void CheckInvariants(const Engine& engine, const CheckingHost& host, const ReadThroughStore& store,
                     Where&& whereText) {
    const Calc& e = engine.State();
    auto Broken = [&whereText](const std::string& what) { ::Broken(what, whereText()); };
    if (!host.unexpected.empty()) Broken("fault reported: " + host.unexpected);
    if (store.depth() != 0) Broken("settings batch left open");
    if (e.giSaveDepth != 0) Broken("save stack depth " + std::to_string(e.giSaveDepth));
    if (e.giStackTop < -1 || e.giStackTop > 15) Broken("operation stack top " + std::to_string(e.giStackTop));

    // Register 0 is laid out for the display by the rebuild (spaces, "-", "OFLO" in the mantissa): only its
    // decimal byte is checked. Every other register and the tape ring hold numbers.
    for (int r = 0; r < kRegisterCount; ++r) {
        const std::string fault = RegisterFault(e.reg(r), r != eRegX);
        if (!fault.empty()) Broken("register " + std::to_string(r) + " " + fault);
    }
    for (std::size_t i = 0; i < e.gaTapeRing.size(); ++i) {
        const std::string fault = RegisterFault(e.gaTapeRing[i], true);
        if (!fault.empty()) Broken("tape ring slot " + std::to_string(i) + " " + fault);
    }

    // The shop functions' own state: an alpha letter A..Z while it is chosen, a bolt hole within the count.
    if (e.gixFunctionMode == FunctionMode::Alpha && (e.gixSolvePath < 1 || e.gixSolvePath > 26)) {
        Broken("alpha letter number " + std::to_string(e.gixSolvePath));
    }
    if (e.giBoltHole < 0 || e.giBoltHole > 100 || e.giBoltStep < 0 || e.giBoltStep > 5) {
        Broken("bolt hole " + std::to_string(e.giBoltHole) + " step " + std::to_string(e.giBoltStep));
    }
    // The thread keys: a table row, the pitch-digit limit, and the thread percentage, size and pitch as the
    // keys accept them.
    if (e.giThreadRow < 0 || e.giThreadRow >= kUsThreadRowCount)
        Broken("thread row " + std::to_string(e.giThreadRow));
    if (e.giThreadDigitsAllowed < 0 || e.giThreadDigitsAllowed > 8) {
        Broken("thread pitch digits " + std::to_string(e.giThreadDigitsAllowed));
    }
    constexpr int kThreadPercent = 30;
    constexpr int kThreadPitch = 32;
    for (int r : {kThreadPercent, kThreadPitch}) {
        if ((e.reg(r).flags & kSignBit) != 0) Broken("negative thread register " + std::to_string(r));
    }
    // A percentage up to 100: a decimal byte of 74 or more is a value below 1000, and 100 is the largest
    // of three integer digits the key stores.
    if (e.reg(kThreadPercent).decimal < 74 ||
        (e.reg(kThreadPercent).decimal == 74 && e.reg(kThreadPercent).digits() > "100000000000")) {
        Broken("thread percentage " + e.reg(kThreadPercent).digits() + " decimal " +
               std::to_string(e.reg(kThreadPercent).decimal));
    }

    const auto& f = engine.DisplayFields();
    if (f[1].rfind(" RunTime", 0) == 0) Broken("run-time fault on the display: \"" + f[1] + "\"");
    const bool blank = f[0].empty() && f[1].empty() && f[2].empty() && f[3].empty();
    if (blank != !e.gbCalculatorOn) {
        Broken(std::string("display ") + (blank ? "empty" : "shown") + " while the calculator is " +
               (e.gbCalculatorOn ? "on" : "off"));
    }
    if (blank) return;
    auto quoted = [&f] { return "[" + f[0] + "][" + f[1] + "][" + f[2] + "][" + f[3] + "]"; };
    if (f[0].size() != 5) Broken("label width " + std::to_string(f[0].size()) + " " + quoted());
    // The main field has 8 characters, 9 or 10 with points; the all-segments pattern lights all eight points.
    const bool allSegments = f[1] == "8.8.8.8.8.8.8.8.";
    if (!allSegments && (f[1].size() < 8 || f[1].size() > 10)) {
        Broken("main width " + std::to_string(f[1].size()) + " " + quoted());
    }
    if (f[2].size() != 6) Broken("fraction width " + std::to_string(f[2].size()) + " " + quoted());
    // The indicator line is 36 characters, plus one for each pair of lit words the rebuild separates.
    std::size_t joined = 0;
    for (std::string_view pair : {"FEET INCH", "S MM", "DRILL SIZE", "SQ CM"}) {
        if (f[3].find(pair) != std::string::npos) ++joined;
    }
    if (f[3].size() != 36 + joined) Broken("indicator width " + std::to_string(f[3].size()) + " " + quoted());
}

// A private folder for the settings file, emptied after every input.
const fs::path& WorkFolder() {
    static const fs::path folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/torvane-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(WorkFolder(), ignored);
        });
        return fs::path(pattern);
    }();
    return folder;
}

void EmptyFolder(const fs::path& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) fs::remove_all(entry.path(), ignored);
}

class Run {
  public:
    Run(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    void Go() {
        const auto* nul = static_cast<const std::uint8_t*>(std::memchr(data_, 0, size_));
        std::unique_ptr<IniSettingsStore> file;
        const fs::path path = WorkFolder() / "torvane_101.ini";
        if (nul) {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(data_), static_cast<std::streamsize>(nul - data_));
            pos_ = static_cast<std::size_t>(nul - data_) + 1;
        }
        // The store as the per-user file is opened: a file that is not the program's starts fresh.
        IniSettingsOptions options;
        options.ownSection = std::string(kSettingsSection);
        options.ownKey = IsSettingKeyName;
        options.keepCopyOfForeignFile = true;
        file = std::make_unique<IniSettingsStore>(path, std::move(options));
        ReadThroughStore store(*file);
        CheckingHost host;
        // The expanded tape of the front ends: a fault of its row writer is reported like any other.
        ExpandedTape journal;
        Engine engine(store, &host, &journal);
        machinist::RegisterShopFunctions(engine);

        Guard(
            engine, host, store, [] { return std::string("start-up"); }, [&] { engine.StartUp(); });
        while (pos_ < size_) Step(engine, host, store);

        file.reset();
        EmptyFolder(WorkFolder());
    }

  private:
    // Runs one command of the input; where names it in a failure report.
    template <typename Where, typename F>
    void Guard(Engine& e, const CheckingHost& host, const ReadThroughStore& store, Where&& where, F&& f) {
        try {
            f();
        } catch (const std::exception& ex) {
            Broken(std::string("exception escaped: ") + ex.what(), where());
        } catch (...) {
            Broken("unknown exception escaped", where());
        }
        CheckInvariants(e, host, store, where);
    }

    std::string At() const { return " at byte " + std::to_string(pos_ - 1); }

    void Press(Engine& e, const CheckingHost& host, const ReadThroughStore& store, int code) {
        Guard(
            e, host, store, [&] { return "key " + std::to_string(code) + At(); },
            [&] { e.PressKey(code, false); });
    }

    void Step(Engine& e, const CheckingHost& host, const ReadThroughStore& store) {
        const std::uint8_t b = data_[pos_++];
        const std::size_t start = pos_ - 1;
        auto named = [&](std::string what) {
            return [what, start] { return what + " at byte " + std::to_string(start); };
        };
        if (b < 0x80 || b >= 0xf8) {
            Press(e, host, store, b);
        } else if (b < 0xf0) {
            Press(e, host, store, (b - 0x80) % keys::kKeyCount);
        } else if (b == 0xf0) {
            std::size_t n = pos_ < size_ ? data_[pos_++] : 0;
            if (n > size_ - pos_) n = size_ - pos_;
            const std::string text(reinterpret_cast<const char*>(data_ + pos_), n);
            pos_ += n;
            Guard(e, host, store, named("paste"), [&] { e.Paste(text); });
        } else if (b == 0xf1) {
            int code = 0;
            for (int i = 0; i < 2; ++i) code = code * 256 + (pos_ < size_ ? data_[pos_++] : 0);
            Press(e, host, store, static_cast<std::int16_t>(code));
        } else if (b == 0xf2 || b == 0xf3) {
            const std::string_view model = b == 0xf2 ? kModel6141 : kModel6145;
            Guard(e, host, store, named("model " + std::string(model)),
                  [&] { e.SelectCalculatorModel(model); });
        } else if (b == 0xf4) {
            Guard(e, host, store, named("HoldNextKey"), [&] { e.HoldNextKey(); });
        } else if (b == 0xf5) {
            Guard(e, host, store, named("LiftAllKeys"), [&] { e.LiftAllKeys(); });
        } else if (b == 0xf6) {
            Guard(e, host, store, named("HardwareReset"), [&] { e.HardwareReset(); });
        } else {
            e.SetDecimalSeparator(e.DecimalSeparator() == '.' ? ',' : '.');
        }
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run(data, size).Go();
    return 0;
}
