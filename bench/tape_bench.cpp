// Cost of the expanded tape: a key that writes a row, with and without the journal attached, and the same
// on a tape that already holds 10,000 rows; saving such a tape as text.
#include <benchmark/benchmark.h>
#include <time.h>

#include "engine/engine.h"
#include "journal/expanded_tape.h"
#include "journal/tape_text.h"
#include "machinist/shop_functions.h"
#include "settings/memory_settings_store.h"

using namespace torvane;

namespace {

// "7 +" again and again: every "+" writes the row of the operand 7.
void BM_OperatorKey(benchmark::State& state) {
    const bool withTape = state.range(0) != 0;
    const auto rowsBefore = static_cast<int>(state.range(1));
    MemorySettingsStore store;
    ExpandedTape tape;
    Engine engine(store, nullptr, withTape ? &tape : nullptr);
    machinist::RegisterShopFunctions(engine);
    engine.StartUp();
    for (int i = 0; i < rowsBefore; ++i) {
        engine.PressKey(7);
        engine.PressKey(keys::kKeyPlus);
    }
    for (auto _ : state) {
        engine.PressKey(7);
        engine.PressKey(keys::kKeyPlus);
    }
    state.SetItemsProcessed(state.iterations() * 2);  // keys
    state.counters["rows"] = static_cast<double>(tape.Rows().size());
}
BENCHMARK(BM_OperatorKey)
    ->ArgNames({"tape", "rows_before"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 10000})
    ->Unit(benchmark::kMicrosecond);

// This thread's processor time in nanoseconds.
double ThreadNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// What a row costs against the key that writes it: "7 +" on two engines taking turns, one with the tape
// (which grows without end) and one without. Counters in microseconds: plus_key_us, the "+" key without the
// tape; row_us, what the tape adds to the two keys of a pass (its row, and its look at the "7").
void BM_RowAgainstKey(benchmark::State& state) {
    MemorySettingsStore plainStore;
    MemorySettingsStore tapeStore;
    plainStore.setKeepPutLog(false);
    tapeStore.setKeepPutLog(false);
    ExpandedTape tape;
    Engine plain(plainStore);
    Engine taped(tapeStore, nullptr, &tape);
    machinist::RegisterShopFunctions(plain);
    machinist::RegisterShopFunctions(taped);
    plain.StartUp();
    taped.StartUp();
    double plus = 0;
    double pairPlain = 0;
    double pairTaped = 0;
    double clock = 0;
    for (auto _ : state) {
        double start = ThreadNanoseconds();
        plain.PressKey(7);
        const double middle = ThreadNanoseconds();
        plain.PressKey(keys::kKeyPlus);
        double end = ThreadNanoseconds();
        plus += end - middle;
        pairPlain += end - start;
        start = ThreadNanoseconds();
        taped.PressKey(7);
        taped.PressKey(keys::kKeyPlus);
        end = ThreadNanoseconds();
        pairTaped += end - start;
        start = ThreadNanoseconds();
        clock += ThreadNanoseconds() - start;
    }
    const double passes = static_cast<double>(state.iterations());
    state.counters["plus_key_us"] = (plus - clock) / passes / 1000.0;
    // The plain pair was read in the middle too: one reading of the clock less.
    state.counters["row_us"] = (pairTaped - (pairPlain - clock)) / passes / 1000.0;
    state.counters["rows"] = static_cast<double>(tape.Rows().size());
}
BENCHMARK(BM_RowAgainstKey)->Unit(benchmark::kMicrosecond);

void BM_SaveTenThousandRows(benchmark::State& state) {
    TapeRows rows;
    for (int i = 0; i < 10000; ++i) rows.push_back(TapeRow{"1234.5678", "FEET INCH", "\xD7", "conv"});
    for (auto _ : state) benchmark::DoNotOptimize(TapeFileText(rows, "Heading", "\r\n"));
}
BENCHMARK(BM_SaveTenThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace
