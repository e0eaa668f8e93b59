// Speed of the engine: the key cycle for typical key sequences, the display rebuild alone, start-up to the
// first display, and the drill look-ups and shop solvers the machinist keys call. Run
// build-bench/bench/torvane_bench (a Release build without sanitizers).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/key_map.h"
#include "engine/operations.h"
#include "journal/expanded_tape.h"
#include "machinist/drill_table.h"
#include "machinist/shop_functions.h"
#include "numeric/bolt_circle.h"
#include "numeric/display.h"
#include "numeric/primitives.h"
#include "numeric/triangle_solver.h"
#include "numeric/units.h"
#include "settings/ini_settings_store.h"
#include "settings/memory_settings_store.h"

namespace fs = std::filesystem;
using namespace torvane;

namespace {

// The engine as the front ends make it: the shop functions registered, and the expanded tape attached when
// one is given (its rows are part of a key's time).
class BenchEngine : public Engine {
  public:
    explicit BenchEngine(SettingsStore& store, TapeJournal* tape = nullptr) : Engine(store, nullptr, tape) {
        machinist::RegisterShopFunctions(*this);
    }
};

// The tape kept from growing without end over millions of passes: cleared once it holds this many rows, so
// every key writes onto a tape of realistic length.
constexpr std::size_t kBenchTapeRows = 10000;

// Typed characters to key codes through the default keyboard map (as torvane-cli types them).
std::vector<int> Keys(std::string_view typed) {
    std::vector<int> codes;
    for (char ch : typed) {
        const int code = KeyForCharacter(ch);
        if (code < 0) std::abort();  // a sequence below names a character without a key
        codes.push_back(code);
    }
    return codes;
}

struct Sequence {
    const char* name;
    const char* typed;  // starts with On/C ("n"), so every pass starts from the same state
};

// n On/C, v Conv, v7 Feet, i Inch, \ fraction bar, m mm, # Teeth (Conv: sine), c Cut Feed (Conv: tangent),
// a Adj (Conv: arc sine), < Backspace (Conv: square root), h Thread Size (Conv: %Thread), b Bolt Pattern
// (Conv: Thread Class), ve and vr the wire size and the reading over wires.
const Sequence kSequences[] = {
    {"plain_arithmetic", "n12.5+37.25*3-4/8="},
    {"feet_inch_fraction", "n5v73i3\\8+2v711i7\\16="},
    {"unit_conversion", "n25.4mvi2.5i+3mvm"},
    {"trigonometry", "n30v#45vc.5va2v<"},
    {"long_chain", "n1+2*3+4*5-6/7+8*9-10/11+12*13-14/15+16*17-18/19+20*21-22/23+24*25="},
    // The shop keys: each solve and its cycle, the drill look-ups and steps, the triangle, the bolt holes.
    {"speeds_and_feeds", "n.5d1000rttt200trrr3#.002oeeee4#12e1000roooo.05vtttttt"},
    {"drill_sizes", "n.25zzz.24iz3z--5v8++zvzzz4iz"},
    {"triangle_and_circle", "n3a4pygg5y3ap30g10ya2dddd1.5vd"},
    {"bolt_circle", "n4d6b1a2p22.5gbbbbbbbbbbbbbbbbbbb"},
    // The thread keys: every position of the internal cycles (designation, tap drills, clearance holes,
    // limits) of an inch and a metric thread, then the external limits, the wires and the readings.
    {"thread_internal", "n1\\4h20hhhhhhhhhh10mh1.5hhhhhhhhhh"},
    {"thread_external", "n2vbb1\\4h20hhhhhhhh6vbb10mh1.5hhhhhhhhvrrrrrveeee"},
};

// This thread's processor time in nanoseconds: a key's own time, whatever else the machine runs meanwhile.
double ThreadNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// One pass of a sequence per iteration, reported as the time per key.
void BM_KeyCycle(benchmark::State& state, const Sequence& sequence) {
    MemorySettingsStore store;
    store.setKeepPutLog(false);  // millions of keys: the store keeps their values, not a log of them
    ExpandedTape tape;
    BenchEngine engine(store, &tape);
    engine.StartUp();
    const std::vector<int> keys = Keys(sequence.typed);
    int deepest = -1;
    std::size_t rows = 0;
    for (auto _ : state) {
        if (tape.Rows().size() >= kBenchTapeRows) {
            state.PauseTiming();
            tape.Clear();
            state.ResumeTiming();
        }
        rows -= tape.Rows().size();
        for (int code : keys) {
            engine.PressKey(code);
            deepest = std::max<int>(deepest, engine.State().giStackTop);
        }
        rows += tape.Rows().size();
        benchmark::DoNotOptimize(engine.DisplayFields());
    }
    state.counters["rows_per_pass"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
    state.counters["per_key"] =
        benchmark::Counter(static_cast<double>(keys.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["deepest_stack_top"] = deepest;
    state.SetLabel(std::string(sequence.typed) + " -> [" + engine.DisplayFields()[1] + "]");
}

// The slowest key of a sequence: each key's own processor time (its display rebuild included), averaged over
// the passes, less the cost of reading the clock. Reported in microseconds with the key's position.
void BM_SlowestKey(benchmark::State& state, const Sequence& sequence) {
    MemorySettingsStore store;
    store.setKeepPutLog(false);  // millions of keys: the store keeps their values, not a log of them
    ExpandedTape tape;
    BenchEngine engine(store, &tape);
    engine.StartUp();
    const std::vector<int> keys = Keys(sequence.typed);
    std::vector<double> keyNanoseconds(keys.size(), 0.0);
    double clockNanoseconds = 0;
    for (auto _ : state) {
        if (tape.Rows().size() >= kBenchTapeRows) tape.Clear();  // outside the keys' own times
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const double start = ThreadNanoseconds();
            engine.PressKey(keys[i]);
            keyNanoseconds[i] += ThreadNanoseconds() - start;
        }
        const double start = ThreadNanoseconds();
        clockNanoseconds += ThreadNanoseconds() - start;
    }
    const auto slowest = std::max_element(keyNanoseconds.begin(), keyNanoseconds.end());
    const double passes = static_cast<double>(state.iterations());
    // TORVANE_KEY_TIMES=1 lists every key's own time on the error stream (to find the keys worth work).
    if (std::getenv("TORVANE_KEY_TIMES") != nullptr) {
        std::ostringstream out;
        out << sequence.name << ':';
        for (std::size_t i = 0; i < keys.size(); ++i)
            out << ' ' << sequence.typed[i] << '='
                << (keyNanoseconds[i] - clockNanoseconds) / passes / 1000.0;
        std::fprintf(stderr, "%s\n", out.str().c_str());
    }
    state.counters["slowest_key_us"] = (*slowest - clockNanoseconds) / passes / 1000.0;
    state.counters["slowest_key_at"] = static_cast<double>(slowest - keyNanoseconds.begin());
    state.SetLabel(std::string(sequence.typed));
}

// What the expanded tape adds to a sequence: two engines take turns on the same keys, one with the tape and
// one without, each pass timed on this thread's clock. Counters in microseconds per key: tape_us, the
// difference; plain_us, the keys without the tape. share is the tape's part of the taped keys' time.
void BM_JournalCost(benchmark::State& state, const Sequence& sequence) {
    MemorySettingsStore plainStore;
    MemorySettingsStore tapeStore;
    plainStore.setKeepPutLog(false);
    tapeStore.setKeepPutLog(false);
    ExpandedTape tape;
    BenchEngine plain(plainStore);
    BenchEngine taped(tapeStore, &tape);
    plain.StartUp();
    taped.StartUp();
    const std::vector<int> keys = Keys(sequence.typed);
    double plainNanoseconds = 0;
    double tapedNanoseconds = 0;
    for (auto _ : state) {
        if (tape.Rows().size() >= kBenchTapeRows) tape.Clear();  // outside the timed keys
        double start = ThreadNanoseconds();
        for (int code : keys) plain.PressKey(code);
        double end = ThreadNanoseconds();
        plainNanoseconds += end - start;
        start = ThreadNanoseconds();
        for (int code : keys) taped.PressKey(code);
        end = ThreadNanoseconds();
        tapedNanoseconds += end - start;
    }
    const double perKey = static_cast<double>(state.iterations()) * static_cast<double>(keys.size()) * 1000.0;
    state.counters["plain_us"] = plainNanoseconds / perKey;
    state.counters["tape_us"] = (tapedNanoseconds - plainNanoseconds) / perKey;
    state.counters["share"] = (tapedNanoseconds - plainNanoseconds) / tapedNanoseconds;
    state.SetLabel(std::string(sequence.typed));
}

// The display rebuild alone: the key cycle's own steps around it (message and fraction field cleared, the
// register to show chosen) and Refresh, on a copy of the state a key sequence left.
void BM_DisplayRebuild(benchmark::State& state, const char* typed) {
    MemorySettingsStore store;
    BenchEngine engine(store);
    engine.StartUp();
    for (int code : Keys(typed)) engine.PressKey(code);
    const Calc kept = engine.State();  // the annunciators and label the key left
    Calc calc = kept;
    for (auto _ : state) {
        calc.gaiAnnunciator = kept.gaiAnnunciator;
        calc.gsLabel = kept.gsLabel;
        calc.gsLabelPending = kept.gsLabelPending;
        ClearMessage(calc);
        ClearFraction(calc);
        SetDisplayRegister(calc);
        Refresh(calc);
        benchmark::DoNotOptimize(calc.gasDisplayField);
    }
    state.SetLabel(std::string(typed) + " -> [" + calc.gasDisplayField[1] + "][" + calc.gasDisplayField[2] +
                   "]");
}

// Start-up to the first display: the engine made and started as the front ends start it.
void BM_StartUpMemoryFirstRun(benchmark::State& state) {
    for (auto _ : state) {
        MemorySettingsStore store;
        BenchEngine engine(store);
        engine.StartUp();
        benchmark::DoNotOptimize(engine.DisplayFields());
    }
}

void BM_StartUpMemorySaved(benchmark::State& state) {
    MemorySettingsStore saved;
    {
        BenchEngine engine(saved);
        engine.StartUp();
    }
    for (auto _ : state) {
        MemorySettingsStore store = saved;
        BenchEngine engine(store);
        engine.StartUp();
        benchmark::DoNotOptimize(engine.DisplayFields());
    }
}

// With the settings file as torvane-cli uses it: the file of an earlier run read, any changes written back.
void BM_StartUpIniFileSaved(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("torvane-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "torvane_101.ini";
    std::ostringstream diagnostics;
    {
        IniSettingsStore store(path, diagnostics);
        BenchEngine engine(store);
        engine.StartUp();
    }
    std::size_t writes = 0;
    for (auto _ : state) {
        IniSettingsStore store(path, diagnostics);
        BenchEngine engine(store);
        engine.StartUp();
        benchmark::DoNotOptimize(engine.DisplayFields());
        writes += store.writeCount();
    }
    state.counters["file_writes"] = static_cast<double>(writes) / static_cast<double>(state.iterations());
    fs::remove_all(folder);
}

// The drill look-up of a typed size (text, unit code) in a copy of the started engine's registers.
void BM_DrillLookUp(benchmark::State& state, const char* size, int unit, bool metric) {
    MemorySettingsStore store;
    BenchEngine engine(store);
    engine.StartUp();
    Calc calc = engine.State();  // the started engine's registers, for the solver to work on
    ParseText(calc, eRegM1, size);
    SetUnit(calc, eRegM1, static_cast<std::uint8_t>(unit));
    int found = kNoDrill;
    for (auto _ : state) {
        found = LookUpDrill(calc, eRegM1, metric);
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(std::string(size) + " -> " + (found == kNoDrill ? std::string("none") : DrillName(found)));
}

// The desktop's largest paste: 10,000 characters of halves and of hand-typed feet and inches, On/C and every
// key of the walk through the whole key cycle.
void BM_PasteLargest(benchmark::State& state, const char* piece) {
    MemorySettingsStore store;
    BenchEngine engine(store);
    engine.StartUp();
    std::string text;
    while (text.size() < 10000) text += piece;
    text.resize(10000);
    for (auto _ : state) {
        engine.Paste(text);
        benchmark::DoNotOptimize(engine.DisplayFields());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 10000);
}
// The triangle solved from an angle and a hypotenuse (the longest path), keyed in again on every pass.
void BM_TriangleSolve(benchmark::State& state) {
    MemorySettingsStore store;
    BenchEngine engine(store);
    engine.StartUp();
    Calc calc = engine.State();  // the started engine's registers, for the solver to work on
    for (auto _ : state) {
        ParseText(calc, eRegX, "37.5");
        EnterAngle(calc);
        ParseText(calc, eRegX, "12.75");
        TriangleStep(calc, eRegHypotenuse, SideOrigin::Keyed);
        TriangleStep(calc, eRegOpposite, SideOrigin::Plain);
        benchmark::DoNotOptimize(calc.reg(eRegX));
    }
}

// One hole's X and Y of a 7-hole circle with a start angle and an offset centre.
void BM_BoltHole(benchmark::State& state) {
    MemorySettingsStore store;
    BenchEngine engine(store);
    engine.StartUp();
    Calc calc = engine.State();  // the started engine's registers, for the solver to work on
    ParseText(calc, eRegDiameter, "6.25");
    SetUnit(calc, eRegDiameter, kUnitDecimalInch + 1);
    ParseText(calc, eRegBoltCount, "7");
    ParseText(calc, eRegAdjacent, "1.5");
    ParseText(calc, eRegX, "15");
    EnterAngle(calc);
    int hole = 0;
    for (auto _ : state) {
        BoltHoleX(calc, hole);
        BoltHoleY(calc, hole);
        benchmark::DoNotOptimize(calc.reg(eRegX));
        hole = (hole + 1) % 7;
    }
}

void RegisterAll() {
    for (const Sequence& sequence : kSequences) {
        auto* cycle = benchmark::RegisterBenchmark((std::string("KeyCycle/") + sequence.name).c_str(),
                                                   BM_KeyCycle, sequence);
        // TORVANE_BENCH_PASSES=n runs exactly n passes: the instructions of a pass, counted under valgrind,
        // are then the difference of two such runs, which the machine's load does not move.
        if (const char* passes = std::getenv("TORVANE_BENCH_PASSES")) cycle->Iterations(std::atoll(passes));
        benchmark::RegisterBenchmark((std::string("SlowestKey/") + sequence.name).c_str(), BM_SlowestKey,
                                     sequence);
        benchmark::RegisterBenchmark((std::string("JournalCost/") + sequence.name).c_str(), BM_JournalCost,
                                     sequence);
    }
    const std::pair<const char*, const char*> shown[] = {
        {"number", "n12.5+37.25*3="},
        {"feet_inch_fraction", "n5v73i3\\8+2v711i7\\16="},
        {"large_number", "n1234567.891+0="},
        {"degrees", "n.5va"},
        {"drill", "n.25zzz"},
        {"bolt_hole", "n4d6bbbbbb"},
    };
    for (const auto& [name, typed] : shown) {
        benchmark::RegisterBenchmark((std::string("DisplayRebuild/") + name).c_str(), BM_DisplayRebuild,
                                     typed);
    }
    benchmark::RegisterBenchmark("StartUp/memory_first_run", BM_StartUpMemoryFirstRun);
    benchmark::RegisterBenchmark("StartUp/memory_saved", BM_StartUpMemorySaved);
    benchmark::RegisterBenchmark("StartUp/ini_file_saved", BM_StartUpIniFileSaved);
    benchmark::RegisterBenchmark("DrillLookUp/inch", BM_DrillLookUp, "0.2405", kUnitDecimalInch + 1, false);
    benchmark::RegisterBenchmark("DrillLookUp/millimetre", BM_DrillLookUp, "4.8003", kUnitMillimetre + 1,
                                 true);
    benchmark::RegisterBenchmark("DrillLookUp/gauge", BM_DrillLookUp, "97", kUnitNone, false);
    benchmark::RegisterBenchmark("DrillLookUp/too_large", BM_DrillLookUp, "4", kUnitDecimalInch + 1, false);
    benchmark::RegisterBenchmark("TriangleSolve/angle_hypotenuse", BM_TriangleSolve);
    benchmark::RegisterBenchmark("BoltHole/x_and_y", BM_BoltHole);
    benchmark::RegisterBenchmark("Paste/engine_10000_halves", BM_PasteLargest, "1/2 ")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Paste/engine_10000_feet_inches", BM_PasteLargest, "5' 3 1/2\" ")
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
