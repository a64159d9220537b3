// A whole level flown headless by the autopilot, from the task pop-up to the victory page's
// rating: game seconds flown per second of wall clock ("x real time", the goal more than 3,000).
#include <benchmark/benchmark.h>

#include <chrono>

#include "autopilot/headless_game.h"
#include "autopilot/level_pilot.h"

namespace {

void BM_LevelFlownByTheAutopilot(benchmark::State& state) {
  const autopilot::LevelOrder order{int(state.range(0)), int(state.range(1)), int(state.range(2)), 1};
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    autopilot::HeadlessGame game(SKYHOP_CONTENT_DIR);
    autopilot::LevelPilot pilot(game.world, *game.input, [&game](int n) { game.Frames(n); });
    const std::string entered = pilot.Enter(order);
    state.ResumeTiming();
    const double before = game.world.GetTime().Seconds();
    const auto started = std::chrono::steady_clock::now();
    const autopilot::LevelOutcome outcome = pilot.FlyFromTaskPopUp();
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    gameSeconds += game.world.GetTime().Seconds() - before;
    if (!entered.empty() || !outcome.won) state.SkipWithError((entered + outcome.why).c_str());
  }
  state.counters["x real time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["game s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
// set, level, theme: the shortest level, a loop of the farmland, and a landing on Ship1.
BENCHMARK(BM_LevelFlownByTheAutopilot)->Args({1, 1, 1})->Args({1, 3, 1})->Args({2, 8, 2})->Unit(benchmark::kMillisecond);

}  // namespace
