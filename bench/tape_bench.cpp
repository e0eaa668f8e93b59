// Cost of the expanded tape: a key that writes a row, with and without the journal attached, and the same
// on a tape that already holds 10,000 rows; saving such a tape as text.
#include <benchmark/benchmark.h>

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

void BM_SaveTenThousandRows(benchmark::State& state) {
    TapeRows rows;
    for (int i = 0; i < 10000; ++i) rows.push_back(TapeRow{"1234.5678", "FEET INCH", "\xD7", "conv"});
    for (auto _ : state) benchmark::DoNotOptimize(TapeFileText(rows, "Heading", "\r\n"));
}
BENCHMARK(BM_SaveTenThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace
