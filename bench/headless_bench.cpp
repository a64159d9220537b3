// The flight sandbox headless, as `flightgame --headless` runs it (60 frames a second of game
// time, every engine service, the scene's own objects): 300 s parked on the runway, and 300 s of
// a flight flown by scripted device input (the throttle lever pushed up, then tilt to climb,
// bank one way and the other, and level off, over and over). The counter game_x is game seconds
// per second of the machine's time: how many times faster than real time a level runs.
// Target: a level flown by the autopilot at more than 3,000 × real time.
#include <benchmark/benchmark.h>

#include <cmath>

#include "flight/arcade/aeroplane_controller.h"
#include "game_world.h"
#include "platform/input/device_input.h"
#include "platform/ui/scrollbar.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60;  // s of game time per frame
constexpr double kSeconds = 300;     // s of game time per run

struct Sandbox : bench_support::GameWorld {
  DeviceInput* input = nullptr;

  Sandbox() {
    input = world.Get<DeviceInput>();
    world.Scenes().LoadImmediately("FlightSandbox");
    input->SetAcceleration({0, -1, 0});  // a phone held level
  }
  /// The phone tilted by roll and pitch (degrees).
  void Tilt(float roll, float pitch) {
    const float r = roll * kDegToRad, p = pitch * kDegToRad;
    input->SetAcceleration({std::sin(r), -std::cos(r) * std::cos(p), std::sin(p)});
  }
};

void Run(benchmark::State& state, bool fly) {
  double gameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Sandbox sandbox;
    if (fly)
      if (GameObject* lever = sandbox.world.Find("Canvas/ThrottleLever"))
        if (auto* bar = lever->GetComponent<Scrollbar>()) bar->SetValue(1);
    state.ResumeTiming();
    const int frames = int(kSeconds / kFrame);
    for (int i = 0; i < frames; ++i) {
      if (fly && i % 600 == 0) {  // every 10 s the next manoeuvre of a 60 s round
        static constexpr float kManoeuvres[][2] = {{0, 0}, {0, -8}, {12, 0}, {0, 0}, {-12, 0}, {0, 4}};
        const auto& m = kManoeuvres[(i / 600) % 6];
        sandbox.Tilt(m[0], m[1]);
      }
      sandbox.world.Frame(kFrame);
    }
    gameSeconds += kSeconds;
    if (fly && (!game::AeroplaneController::myScript || game::AeroplaneController::myScript->Altitude() < 100))
      state.SkipWithError("the scripted flight did not climb away");
  }
  state.counters["game_x"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_SandboxParked300s(benchmark::State& state) { Run(state, false); }
void BM_SandboxFlown300s(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_SandboxParked300s)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SandboxFlown300s)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
