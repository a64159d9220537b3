// One 50 Hz frame of a level run in the gameplay scene: level 3 of set 1 (the layout with the
// most props: rings on their towers, a time ring, a balloon, arrows with stars, the destination,
// the control point) over the shared world, the trainer circling among the props in a gentle
// banked turn 150 m above the farmland, with its pilot input, physics, the props' triggers, the clock, the HUD's
// labels, the radar and the tutorial's checks. The frame has exactly one physics step; no
// rendering (headless). Target: under 100 µs of game work per frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game_world.h"
#include "flight/arcade/aeroplane_controller.h"
#include "flight/arcade/virtual_input.h"
#include "menus/exit_pop_up.h"
#include "missions/level_manager.h"
#include "platform/input/device_input.h"
#include "platform/physics/rigidbody.h"
#include "platform/settings/settings.h"
#include "progress/my_game_prefs.h"

using namespace platform;

namespace {

constexpr double kStep = 0.02;  // s: one frame, one physics step

void BM_LevelRunFrame(benchmark::State& state) {
  bench_support::GameWorld game;
  World& world = game.world;
  Settings& settings = *world.Get<Settings>();
  settings.SetInt(game::MyGamePrefs::Selected_Level, 3);
  settings.SetInt(game::MyGamePrefs::Selected_Theme, 1);
  settings.SetInt(game::MyGamePrefs::Selected_Flight, 1);
  settings.SetInt("Training", 5);
  if (!world.Scenes().LoadImmediately("GameplayEurope")) {
    state.SkipWithError("no gameplay scene");
    return;
  }
  for (int i = 0; i < 3; ++i) world.Frame(kStep);
  if (const auto start = game::ExitPopUp::on_back) start();  // the task pop-up's START
  world.Frame(kStep);
  if (const auto skip = game::ExitPopUp::on_back) skip();  // and the bus intro's skip
  world.Frame(kStep);
  GameObject* plane = game::LevelManager::MyPlayer.Get();
  if (!plane || !game::LevelManager::myScript->Is_LevelStarted) {
    state.SkipWithError("the level did not start");
    return;
  }
  // In the air among the props, in a gentle right turn (about 10° of roll tilt).
  plane->GetTransform().SetPositionAndRotation({700, 170, 3500}, kIdentity);
  plane->GetComponent<Rigidbody>()->SetVelocity({0, 0, 105});
  game::VirtualInput::SetAxis("Vertical", 1.8f);
  const float roll = 10 * kDegToRad;
  world.Get<DeviceInput>()->SetAcceleration({std::sin(roll), -std::cos(roll), 0});
  for (int i = 0; i < 250; ++i) world.Frame(kStep);  // settled into the turn

  for (auto _ : state) world.Frame(kStep);
  const auto* controller = game::AeroplaneController::myScript.Get();
  state.counters["altitude_m"] = controller ? controller->Altitude() : 0;
  state.counters["objects"] = double(world.ObjectCount());
}
BENCHMARK(BM_LevelRunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
