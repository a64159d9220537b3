// Settings store: the cost of one durable set and of a read, on the machine's disk.
// Target: SetInt median under 30 µs with each set kept across a killed process (the median_us
// counter; the time column is the mean).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/log.h"
#include "platform/settings/sqlite_settings_store.h"
#include "support/temp_content.h"

using namespace platform;

namespace {

void SetIntWith(benchmark::State& state, SettingsDurability durability) {
  testing_support::TempContent folder;  // below the system's temporary folder (a real disk here)
  Log log(false);
  auto store = SqliteSettingsStore::Open(folder.Root() / "settings.db", log, {durability}).store;
  if (!store) {
    state.SkipWithError("cannot open the settings database");
    return;
  }
  // Each set is timed on its own too: the log is folded back into the file (with a flush) about
  // every thousand sets, which raises the mean well above the typical set.
  std::vector<double> micros;
  micros.reserve(1 << 20);
  int coins = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    store->SetInt("currency", ++coins);
    const auto end = std::chrono::steady_clock::now();
    if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.SetItemsProcessed(state.iterations());
}

void BM_SettingsSetInt(benchmark::State& state) { SetIntWith(state, SettingsDurability::ProcessCrash); }
BENCHMARK(BM_SettingsSetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// For comparison: every set flushed to the disk (survives a power cut).
void BM_SettingsSetIntFlushed(benchmark::State& state) { SetIntWith(state, SettingsDurability::PowerLoss); }
BENCHMARK(BM_SettingsSetIntFlushed)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_SettingsGetInt(benchmark::State& state) {
  testing_support::TempContent folder;
  Log log(false);
  auto store = SqliteSettingsStore::Open(folder.Root() / "settings.db", log).store;
  for (int i = 0; i < 200; ++i) store->SetInt("w" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("w42"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
