// Per-frame costs of the preferences store: a cached read, and the end-of-
// frame commit of a frame that changed ten keys. "allocs" counts C++ heap
// allocations per iteration (SQLite's own page cache is not included).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "support/allocation_count.h"

namespace {

namespace fs = std::filesystem;
using glz::Prefs;

struct TempStore {
  fs::path dir;
  explicit TempStore(bool onDisk) {
    std::string t = (fs::temp_directory_path() / "glz-bench-store-XXXXXX").string();
    if (!mkdtemp(t.data())) std::abort();
    dir = t;
    glz::Log::setConsole(false);
    if (onDisk && !Prefs::open(dir / "prefs.db")) std::abort();
    // A store the size of a played game: counters, ownership flags, pots.
    for (int i = 0; i < 400; ++i) Prefs::SetInt("ItemKupiony" + std::to_string(i), i & 1);
    for (int i = 0; i < 20; ++i) Prefs::SetString("Dzban" + std::to_string(i), std::string(6000, 'x'));
    Prefs::SetInt("Kapucha", 1250);
    Prefs::commitFrame();
  }
  ~TempStore() {
    Prefs::close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_GetIntCached(benchmark::State& state) {
  TempStore store(false);
  long before = glz::bench::allocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetInt("Kapucha"));
  state.counters["allocs"] = benchmark::Counter(double(glz::bench::allocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetIntCached);

void BM_FrameCommit10Keys(benchmark::State& state) {
  TempStore store(true);
  const char* keys[10] = {"Kapucha", "SaveID", "CreateState", "LastSaveID", "sold_dzbanek_no",
                          "total_dzbanek_no", "FarbyNo", "WzorkiNo", "TutorialState", "SoundONOFF"};
  for (const char* k : keys) Prefs::SetInt(k, 0);
  Prefs::commitFrame();
  int v = 0;
  long before = glz::bench::allocationCount();
  // The slowest frame matters too: now and then SQLite's automatic
  // checkpoint (with fsync) lands in a commit.
  double worst = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    ++v;
    for (const char* k : keys) Prefs::SetInt(k, v);
    Prefs::commitFrame();
    worst = std::max(worst, std::chrono::duration<double, std::micro>(
                                std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["allocs"] = benchmark::Counter(double(glz::bench::allocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
  state.counters["worst_us"] = worst;
}
BENCHMARK(BM_FrameCommit10Keys);

void BM_CommitUnchangedFrame(benchmark::State& state) {
  TempStore store(true);
  for (auto _ : state) {
    Prefs::SetInt("Kapucha", 1250);  // same value: nothing to write
    Prefs::commitFrame();
  }
}
BENCHMARK(BM_CommitUnchangedFrame);

// Save(): the durable flush (checkpoint with fsync) after one changed key.
void BM_Save(benchmark::State& state) {
  TempStore store(true);
  int v = 0;
  for (auto _ : state) {
    Prefs::SetInt("Kapucha", ++v);
    Prefs::Save();
  }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// Start-up: open, check and load the store above (about 130 KB).
void BM_Open(benchmark::State& state) {
  TempStore store(true);
  const fs::path file = store.dir / "prefs.db";
  for (auto _ : state) {
    Prefs::close();
    if (!Prefs::open(file)) std::abort();
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

}  // namespace
