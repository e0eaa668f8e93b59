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
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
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

// This file's own functions are left out of the coverage the fuzzer steers by (coverage_ignore.txt): it
// measures the engine, not its own checks and dispatch. The register survey reads the engine's own records
// whole, so it goes without the address checks as well.
#define NO_ADDRESS_CHECKS __attribute__((no_sanitize("address")))

namespace {

[[noreturn]] void Broken(const std::string& what, const std::string& where) {
    std::fprintf(stderr, "\n*** engine invariant broken after %s: %s\n", where.c_str(), what.c_str());
    std::fflush(stderr);
    std::abort();
}

// Every settings name written in this process, lower case as "section\nkey", with a number: the stores keep
// their values in arrays by that number, so that a write allocates nothing once its name has been seen.
class SettingNames {
  public:
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

    std::size_t Find(std::string_view name) const {
        const auto it = numbers_.find(name);
        return it != numbers_.end() ? it->second : kUnknown;
    }
    std::size_t Number(std::string_view name) {
        const std::size_t known = Find(name);
        if (known != kUnknown) return known;
        const std::size_t next = numbers_.size();
        numbers_.emplace(std::string(name), next);
        return next;
    }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> numbers_;
};

SettingNames& Names() {
    static SettingNames names;
    return names;
}

// Reads through the file store (its parser, its handling of a damaged file); keeps every write in memory so
// that the disk is touched once per input.
class ReadThroughStore final : public SettingsStore {
  public:
    // file and below may be null: no settings file, no earlier writes. Values written to below (a prepared
    // start's store, which must outlive this one) read as though written here.
    ReadThroughStore(const SettingsStore* file, const ReadThroughStore* below) : file_(file), below_(below) {}

    std::string Get(std::string_view section, std::string_view key) const override {
        const std::size_t n = Names().Find(Name(section, key));
        if (n != SettingNames::kUnknown) {
            if (Written(n)) return value_[n];
            if (below_ != nullptr && below_->Written(n)) return below_->value_[n];
        }
        return file_ != nullptr ? file_->Get(section, key) : std::string();
    }
    void Put(std::string_view section, std::string_view key, std::string_view value) override {
        // A name is checked the first time it is written: whether a file can hold it does not depend on the
        // case of its letters, so a name known in any case has passed.
        const std::string_view name = Name(section, key);
        std::size_t n = Names().Find(name);
        if (n == SettingNames::kUnknown) {
            validateSettingsName(section, true);
            validateSettingsName(key, false);
            n = Names().Number(name);
        }
        if (n >= written_.size()) {
            value_.resize(n + 1);
            written_.resize(n + 1, 0);
        }
        value_[n] = value;
        written_[n] = 1;
    }
    void beginBatch() override { ++depth_; }
    void commitBatch() override {
        if (depth_ == 0) throw std::logic_error("commitBatch without beginBatch");
        --depth_;
    }
    int depth() const { return depth_; }

  private:
    bool Written(std::size_t n) const { return n < written_.size() && written_[n] != 0; }

    // The lower-case name, built in a buffer that is reused: no allocation once it is large enough.
    std::string_view Name(std::string_view section, std::string_view key) const {
        name_.resize(section.size() + 1 + key.size());
        LowerInto(name_.data(), section);
        name_[section.size()] = '\n';
        LowerInto(name_.data() + section.size() + 1, key);
        return name_;
    }
    NO_ADDRESS_CHECKS static void LowerInto(char* out, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char ch = text[i];
            out[i] = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
        }
    }

    const SettingsStore* file_;
    const ReadThroughStore* below_;
    std::vector<std::string> value_;  // by the name's number
    std::vector<char> written_;
    mutable std::string name_;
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

// Zero when every one of the eight bytes is a digit "0".."9": its high nibble is 3, and stays 3 when 6 is
// added. A byte whose addition carries into the next one has a high nibble of F and fails on its own.
NO_ADDRESS_CHECKS std::uint64_t NonDigits(std::uint64_t bytes) {
    constexpr std::uint64_t kHigh = 0xf0f0f0f0f0f0f0f0ULL;
    constexpr std::uint64_t kThree = 0x3030303030303030ULL;
    return ((bytes & kHigh) ^ kThree) | (((bytes + 0x0606060606060606ULL) & kHigh) ^ kThree);
}

// Zero when the twelve mantissa characters are all digits.
NO_ADDRESS_CHECKS std::uint64_t NonDigits(const Register& r) {
    // The characters straight from the record: no call into the (instrumented) array accessors.
    const auto* text = reinterpret_cast<const unsigned char*>(&r) + offsetof(Register, mantissa);
    std::uint64_t first = 0;
    std::uint64_t last = 0x3030303030303030ULL;  // the four bytes not read stay digits
    std::memcpy(&first, text, 8);
    std::memcpy(&last, text + 8, kDigits - 8);
    return NonDigits(first) | NonDigits(last);
}

// What is wrong with a register, or "" when nothing is. Decimal positions beyond the limit are outside the
// register's data model.
std::string RegisterFault(const Register& r, bool digitsOnly) {
    if (r.decimal > kDecimalLimit) return "decimal byte " + std::to_string(r.decimal);
    if (digitsOnly && NonDigits(r) != 0) return "mantissa \"" + r.digits() + "\" holds a non-digit";
    return {};
}

// Whether any register breaks its rules, in one pass without a branch per register: the slow search for the
// one to report runs only when something is wrong.
NO_ADDRESS_CHECKS void Survey(const Register* r, std::size_t count, bool digits, std::uint64_t& nonDigits,
                              unsigned& outOfRange) {
    for (std::size_t i = 0; i < count; ++i) {
        if (digits) nonDigits |= NonDigits(r[i]);
        outOfRange |= r[i].decimal > kDecimalLimit ? 1u : 0u;
    }
}

bool RegistersHold(const Calc& e) {
    std::uint64_t nonDigits = 0;
    unsigned outOfRange = 0;
    Survey(e.gaRegister.data(), 1, false, nonDigits, outOfRange);
    Survey(e.gaRegister.data() + 1, e.gaRegister.size() - 1, true, nonDigits, outOfRange);
    Survey(e.gaTapeRing.data(), e.gaTapeRing.size(), true, nonDigits, outOfRange);
    return nonDigits == 0 && outOfRange == 0;
}

// Times `word` occurs in text, by a plain loop (the library's searches are intercepted by the fuzzer).
std::size_t Occurrences(std::string_view text, std::string_view word) {
    std::size_t count = 0;
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < word.size() && text[at + i] == word[i]) ++i;
        if (i == word.size()) ++count;
    }
    return count;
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
    if (!RegistersHold(e)) {
        for (int r = 0; r < kRegisterCount; ++r) {
            const std::string fault = RegisterFault(e.reg(r), r != eRegX);
            if (!fault.empty()) Broken("register " + std::to_string(r) + " " + fault);
        }
        for (std::size_t i = 0; i < e.gaTapeRing.size(); ++i) {
            const std::string fault = RegisterFault(e.gaTapeRing[i], true);
            if (!fault.empty()) Broken("tape ring slot " + std::to_string(i) + " " + fault);
        }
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
        if (Occurrences(f[3], pair) != 0) ++joined;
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
        return fs::path(pattern);
    }();
    // Removed at exit. Registered once the path is built, so that it runs before the path's own destructor
    // (registered when its construction ended); registered inside that construction, it found an empty path
    // and every run left its folder behind.
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          fs::remove_all(WorkFolder(), ignored);
                                      }) == 0;
    (void)removedAtExit;
    return folder;
}

// Removes everything the input left in the work folder (the settings file, and whatever the store wrote
// beside it). The folder is opened once per process and read again from its start each time: opening it costs
// a large buffer, which the address checks fill and quarantine on every input.
void EmptyWorkFolder() {
    static DIR* const folder = [] {
        DIR* opened = opendir(WorkFolder().c_str());
        if (!opened) {
            std::perror("opendir");
            std::abort();
        }
        return opened;
    }();
    rewinddir(folder);
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        // A folder the store made is removed whole.
        if (unlinkat(dirfd(folder), entry->d_name, 0) != 0 && errno == EISDIR) {
            std::error_code ignored;
            fs::remove_all(WorkFolder() / name, ignored);
        }
    }
}

// The engine as the fuzzer drives it, with one addition: it takes over another engine's state record whole
// (the register file, the display, the model and every setting read), as though it had run the same calls.
// Its store, host, journal and shop handlers stay its own.
class FuzzEngine final : public Engine {
  public:
    using Engine::Engine;
    void TakeStateOf(const FuzzEngine& other) { static_cast<Calc&>(*this) = other; }
};

// A first start without a settings file always ends in the same state with the same settings written, so
// every input without a settings file begins from a copy of one prepared start instead of a start of its
// own. That start is run, and its invariants checked, once per process; inputs with a settings file start
// up for themselves.
struct PreparedStart {
    PreparedStart() : store(nullptr, nullptr), engine(store, &host, &journal) {
        machinist::RegisterShopFunctions(engine);
        try {
            engine.StartUp();
        } catch (const std::exception& ex) {
            Broken(std::string("exception escaped: ") + ex.what(), kWhere);
        } catch (...) {
            Broken("unknown exception escaped", kWhere);
        }
        CheckInvariants(engine, host, store, [] { return std::string(kWhere); });
    }
    static constexpr const char* kWhere = "start-up without a settings file";

    ReadThroughStore store;
    CheckingHost host;
    ExpandedTape journal;
    FuzzEngine engine;
};

const PreparedStart& FirstStart() {
    static const PreparedStart prepared;
    return prepared;
}

class Run {
  public:
    Run(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    void Go() {
        const auto* nul = static_cast<const std::uint8_t*>(std::memchr(data_, 0, size_));
        std::unique_ptr<IniSettingsStore> file;
        if (nul) {
            const fs::path path = WorkFolder() / "torvane_101.ini";
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(data_), static_cast<std::streamsize>(nul - data_));
            pos_ = static_cast<std::size_t>(nul - data_) + 1;
            // The store as the per-user file is opened: a file that is not the program's starts fresh.
            IniSettingsOptions options;
            options.ownSection = std::string(kSettingsSection);
            options.ownKey = IsSettingKeyName;
            options.keepCopyOfForeignFile = true;
            file = std::make_unique<IniSettingsStore>(path, std::move(options));
        }
        // Without a settings file nothing is read from disk: a store of a missing file holds no value.
        const PreparedStart* first = file ? nullptr : &FirstStart();
        ReadThroughStore store(file.get(), first != nullptr ? &first->store : nullptr);
        CheckingHost host;
        // The expanded tape of the front ends: a fault of its row writer is reported like any other.
        ExpandedTape journal;
        FuzzEngine engine(store, &host, &journal);
        machinist::RegisterShopFunctions(engine);

        if (first != nullptr) {
            engine.TakeStateOf(first->engine);
        } else {
            Guard(
                engine, host, store, [] { return std::string("start-up"); }, [&] { engine.StartUp(); });
        }
        while (pos_ < size_) Step(engine, host, store);

        if (file) {
            file.reset();
            EmptyWorkFolder();
        }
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
