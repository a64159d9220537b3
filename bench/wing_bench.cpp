// The wing-based trainer (Aircraft/Trainer) flying at 40 m/s with its wings 3 m over flat
// ground and a runway, so every section's ground-effect ray hits, its engine running at 60 % of
// the lever (its wash over the inner wings, tailplane and fin), the gear down and the cockpit view
// on (the gauges turning). Targets per physics step: one wing of 10 sections with its ground
// effect under 5 µs; the trainer's aerodynamic parts (four wings, three control surfaces, four
// prop washes, two ground effects) under 30 µs; the whole aircraft with engine, wash, gear and
// cockpit — one 50 Hz frame of it with every service, wheels, simulation and the per-frame parts —
// under 50 µs.
#include <benchmark/benchmark.h>

#include <vector>

#include "flight/wing/aircraft.h"
#include "flight/wing/control_surface.h"
#include "flight/wing/engine.h"
#include "flight/wing/fs_controls.h"
#include "flight/wing/wing.h"
#include "game_world.h"
#include "platform/input/device_input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/scrollbar.h"

using namespace platform;

namespace {

constexpr double kStep = 0.02;  // s: one frame, one physics step
const Vec3 kStart{0, 3.85f, 0}, kVelocity{0, 0, 40};

struct Glide : bench_support::GameWorld {
  game::Aircraft* aircraft = nullptr;
  game::Engine* engine = nullptr;

  Glide() {
    FlatGround();
    GameObject& runway = world.CreateObject("Runway");
    runway.SetLayer(9);
    runway.GetTransform().SetPosition({0, -0.45f, 0});
    runway.AddComponent<BoxCollider>().SetSize({45, 1, 40000});
    const auto tmpl = world.GetResources().Load("Aircraft/Trainer");
    GameObject* o = tmpl ? world.Instantiate(*tmpl, kStart, AngleAxis(-2, {1, 0, 0})) : nullptr;
    if (!o) return;
    aircraft = o->GetComponent<game::Aircraft>();
    engine = o->GetComponentInChildren<game::Engine>();
    const auto panelTemplate = world.GetResources().Load("Aircraft/Panel");
    GameObject* panel = panelTemplate ? world.Instantiate(*panelTemplate) : nullptr;
    if (!panel || !engine) {
      aircraft = nullptr;
      return;
    }
    // The start button held through the starter's sound, the lever at 60 %.
    DeviceInput& input = *world.Get<DeviceInput>();
    input.SetButton("EngineStart", true);
    for (int i = 0; i < 150; ++i) {
      Restart();
      world.Frame(kStep);
    }
    input.SetButton("EngineStart", false);
    panel->GetComponent<game::FS_Controls>()->Obj_Throttel->GetComponent<Scrollbar>()->SetValue(0.6f);
    for (int i = 0; i < 100; ++i) {
      Restart();
      world.Frame(kStep);
    }
    Restart();
    world.Frame(kStep);
  }
  bool Running() const { return aircraft && engine->CurrentEngineState == game::EngineState::Running; }
  void Restart() {
    aircraft->Body()->SetPosition(kStart);
    aircraft->Body()->SetRotation(AngleAxis(-2, {1, 0, 0}));
    aircraft->Body()->SetVelocity(kVelocity);
    aircraft->Body()->SetAngularVelocity({0, 0, 0});
  }
};

void BM_WingWithGroundEffect(benchmark::State& state) {
  Glide glide;
  if (!glide.Running()) return state.SkipWithError("Aircraft/Trainer did not load or its engine did not start");
  game::Wing& wing = *glide.aircraft->GetTransform().Find("RightWing")->GetGameObject().GetComponent<game::Wing>();
  for (auto _ : state) wing.FixedUpdate();
  state.counters["sections"] = float(wing.SectionCount);
  state.counters["aoa_deg"] = wing.AngleOfAttack;
}
BENCHMARK(BM_WingWithGroundEffect)->Unit(benchmark::kMicrosecond);

void BM_TrainerAerodynamics(benchmark::State& state) {
  Glide glide;
  if (!glide.Running()) return state.SkipWithError("Aircraft/Trainer did not load or its engine did not start");
  const GameObject& root = glide.aircraft->GetGameObject();
  const std::vector<game::Wing*> wings = root.GetComponentsInChildren<game::Wing>();
  const std::vector<game::ControlSurface*> surfaces = root.GetComponentsInChildren<game::ControlSurface>();
  for (auto _ : state) {
    for (game::ControlSurface* s : surfaces) s->FixedUpdate();
    for (game::Wing* w : wings) w->FixedUpdate();
  }
  state.counters["wings"] = float(wings.size());
  state.counters["surfaces"] = float(surfaces.size());
}
BENCHMARK(BM_TrainerAerodynamics)->Unit(benchmark::kMicrosecond);

void BM_TrainerFrame(benchmark::State& state) {
  Glide glide;
  if (!glide.Running()) return state.SkipWithError("Aircraft/Trainer did not load or its engine did not start");
  int frames = 0;
  for (auto _ : state) {
    glide.world.Frame(kStep);
    if (++frames == 100) {  // two seconds of gliding, then back to the start
      state.PauseTiming();
      glide.Restart();
      frames = 0;
      state.ResumeTiming();
    }
  }
  state.counters["rpm"] = glide.engine->GetRPM();
  state.counters["thrust_N"] = glm::length(glide.engine->Thrust);
}
BENCHMARK(BM_TrainerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
