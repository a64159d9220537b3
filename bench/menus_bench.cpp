// The menu scene, headless with every engine service of the game:
// - BM_MenuSceneLoad: from asking for the scene "Menu" to its first frame, in which every page
//   has been made, the first-run settings written and the main menu has started to come in (the
//   buttons take taps from then on). "cold" compiles the scene's files too (a fresh world, as at
//   the game's start); "warm" builds from the compiled templates (a return from a level).
//   Target: cold under 150 ms, warm under 20 ms on a desktop core (the world's terrain and its
//   collider are most of it).
// - BM_MenuFrameWithPageTween: one 60 Hz frame of the main menu with its page sliding out or in
//   (a page change every 40 frames keeps a slide running in every frame), the background
//   aeroplane flying and the hangar's fifteen aeroplanes in the scene. Target: under 0.1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "game_world.h"
#include "menus/menu_tween.h"
#include "platform/settings/settings.h"
#include "platform/tween/tween_service.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

void ReturningPlayer(World& world) {
  Settings& store = *world.Get<Settings>();
  store.SetInt("Training", 5);
  store.SetInt("Unlocked_LevelsA", 1);
}

void BM_MenuSceneLoad(benchmark::State& state) {
  const bool cold = state.range(0) == 1;
  auto game = std::make_unique<bench_support::GameWorld>();
  ReturningPlayer(game->world);
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      game = std::make_unique<bench_support::GameWorld>();
      ReturningPlayer(game->world);
      state.ResumeTiming();
    }
    if (!game->world.Scenes().LoadImmediately("Menu")) {
      state.SkipWithError("the scene Menu did not load");
      return;
    }
    game->world.Frame(kFrame);
  }
  state.counters["objects"] = double(game->world.ObjectCount());
  state.SetLabel(cold ? "cold" : "warm");
}
BENCHMARK(BM_MenuSceneLoad)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_MenuFrameWithPageTween(benchmark::State& state) {
  bench_support::GameWorld game;
  ReturningPlayer(game.world);
  if (!game.world.Scenes().LoadImmediately("Menu")) {
    state.SkipWithError("the scene Menu did not load");
    return;
  }
  for (int i = 0; i < 60 * 8; ++i) game.world.Frame(kFrame);  // the menu aeroplane is on its way
  game::Menu_Tween& menu = *game::Menu_Tween::myScript;
  const TweenService& tweens = *game.world.Get<TweenService>();
  int frame = 0;
  bool out = false;
  size_t running = 0;
  for (auto _ : state) {
    if (frame++ % 40 == 0) {
      out = !out;
      if (out) menu.Menu_Out();
      else menu.Menu_In();
    }
    game.world.Frame(kFrame);
    running += tweens.Count();
  }
  state.counters["tweens"] = double(running) / double(state.iterations());
}
BENCHMARK(BM_MenuFrameWithPageTween)->Unit(benchmark::kMicrosecond);

}  // namespace
