// Speed of the settings file and the paste walk on the largest inputs they take: the largest settings file
// the store accepts (its size cap), opened and started from, and a 10 MB paste cleaned. Both are one pass.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "journal/paste.h"
#include "settings/ini_settings_store.h"

namespace fs = std::filesystem;
using namespace torvane;

namespace {

constexpr std::size_t kSizeCap = 4 * 1024 * 1024;  // the store's cap on a settings file
constexpr std::size_t kPasteBytes = 10 * 1024 * 1024;

// A settings file of a real first run, with keys added by hand until it is just under the size cap.
class LargestSettingsFile {
  public:
    LargestSettingsFile()
        : folder_(fs::temp_directory_path() / ("torvane-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
        {
            IniSettingsStore store(path(), diagnostics_);
            Engine engine(store);
            engine.StartUp();
        }
        std::ifstream in(path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        const std::string filler(32, 'x');
        for (keys_ = 0;; ++keys_) {
            std::string line = "HandKey" + std::to_string(keys_) + "=" + filler + "\n";
            if (content.size() + line.size() >= kSizeCap) break;
            content += line;
        }
        std::ofstream(path(), std::ios::binary | std::ios::trunc) << content;
        bytes_ = content.size();
    }
    ~LargestSettingsFile() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path path() const { return folder_ / "torvane_101.ini"; }
    std::size_t keys() const { return keys_; }
    std::size_t bytes() const { return bytes_; }
    std::ostream& diagnostics() { return diagnostics_; }

  private:
    fs::path folder_;
    std::ostringstream diagnostics_;
    std::size_t keys_ = 0;
    std::size_t bytes_ = 0;
};

// The file read and parsed: what every start and every reload does.
void BM_SettingsFileOpen(benchmark::State& state) {
    LargestSettingsFile file;
    for (auto _ : state) {
        IniSettingsStore store(file.path(), file.diagnostics());
        benchmark::DoNotOptimize(store.Get("Settings", "Calc"));
    }
    state.counters["keys_added"] = static_cast<double>(file.keys());
    state.counters["bytes"] = static_cast<double>(file.bytes());
}
BENCHMARK(BM_SettingsFileOpen)->Name("SettingsFile/largest_accepted_open")->Unit(benchmark::kMillisecond);

// The whole start of a front end on that file: opened, the engine started (every value loaded, the start-up's
// batch written back under the lock).
void BM_SettingsFileStartUp(benchmark::State& state) {
    LargestSettingsFile file;
    for (auto _ : state) {
        IniSettingsStore store(file.path(), file.diagnostics());
        Engine engine(store);
        engine.StartUp();
        benchmark::DoNotOptimize(engine.DisplayFields());
    }
    state.counters["keys_added"] = static_cast<double>(file.keys());
}
BENCHMARK(BM_SettingsFileStartUp)
    ->Name("SettingsFile/largest_accepted_start_up")
    ->Unit(benchmark::kMillisecond);

// A memory stored with that file: the file read again under the lock and replaced.
void BM_SettingsFileWrite(benchmark::State& state) {
    LargestSettingsFile file;
    IniSettingsStore store(file.path(), file.diagnostics());
    long n = 0;
    for (auto _ : state) store.Put("Settings", "M1 mantissa", std::to_string(100000000000 + ++n));
}
BENCHMARK(BM_SettingsFileWrite)
    ->Name("SettingsFile/largest_accepted_one_write")
    ->Unit(benchmark::kMillisecond);

// 10 MB of pasted text cleaned: mixed numbers, fractions and runs of spaces, then spaces alone.
void BM_PasteClean(benchmark::State& state, char kind) {
    std::string text;
    text.reserve(kPasteBytes);
    const std::string piece = "12 3/4  -  5 / 8   7.25 ";
    while (text.size() < kPasteBytes) text += kind == 's' ? std::string(piece.size(), ' ') : piece;
    for (auto _ : state) benchmark::DoNotOptimize(NormalisePasteText(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK_CAPTURE(BM_PasteClean, mixed_10MB, 'm')
    ->Name("Paste/clean_10MB_mixed")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PasteClean, spaces_10MB, 's')
    ->Name("Paste/clean_10MB_spaces")
    ->Unit(benchmark::kMillisecond);

}  // namespace
