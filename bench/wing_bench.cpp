// The wing-based trainer (Aircraft/Trainer) gliding at 40 m/s with its wings 3 m over flat
// ground and a runway, so every section's ground-effect ray hits. Targets per physics step:
// one wing of 10 sections with its ground effect under 5 µs; the trainer's aerodynamic parts
// (four wings, three control surfaces, two ground effects) under 30 µs. The frame benchmark adds
// the rest of one 50 Hz frame (wheels, simulation, the per-frame parts) with every service.
#include <benchmark/benchmark.h>

#include <vector>

#include "flight/wing/aircraft.h"
#include "flight/wing/control_surface.h"
#include "flight/wing/wing.h"
#include "game_world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

using namespace platform;

namespace {

constexpr double kStep = 0.02;  // s: one frame, one physics step
const Vec3 kStart{0, 3.85f, 0}, kVelocity{0, 0, 40};

struct Glide : bench_support::GameWorld {
  game::Aircraft* aircraft = nullptr;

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
    Restart();
    world.Frame(kStep);
  }
  void Restart() {
    aircraft->Body()->SetPosition(kStart);
    aircraft->Body()->SetRotation(AngleAxis(-2, {1, 0, 0}));
    aircraft->Body()->SetVelocity(kVelocity);
    aircraft->Body()->SetAngularVelocity({0, 0, 0});
  }
};

void BM_WingWithGroundEffect(benchmark::State& state) {
  Glide glide;
  if (!glide.aircraft) return state.SkipWithError("Aircraft/Trainer did not load");
  game::Wing& wing = *glide.aircraft->GetTransform().Find("RightWing")->GetGameObject().GetComponent<game::Wing>();
  for (auto _ : state) wing.FixedUpdate();
  state.counters["sections"] = float(wing.SectionCount);
  state.counters["aoa_deg"] = wing.AngleOfAttack;
}
BENCHMARK(BM_WingWithGroundEffect)->Unit(benchmark::kMicrosecond);

void BM_TrainerAerodynamics(benchmark::State& state) {
  Glide glide;
  if (!glide.aircraft) return state.SkipWithError("Aircraft/Trainer did not load");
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
  if (!glide.aircraft) return state.SkipWithError("Aircraft/Trainer did not load");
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
}
BENCHMARK(BM_TrainerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
