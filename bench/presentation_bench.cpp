// Presentation models: what stepping them costs per frame.
// Targets: 10 particle systems of 500 particles under 100 µs a frame; 50 gear animators under
// 50 µs a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/world.h"
#include "platform/presentation/animation_library.h"
#include "platform/presentation/animator.h"
#include "platform/presentation/particle_system.h"
#include "platform/presentation/presentation_service.h"

using namespace platform;

namespace {

const std::filesystem::path kContent(SKYHOP_CONTENT_DIR);

void BM_ParticleSystems10x500(benchmark::State& state) {
  World world(WorldOptions{{}, false});
  auto& presentation = world.AddService<PresentationService>();
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < 10; ++i) {
    auto& ps = world.CreateObject("Jet").AddComponent<ParticleSystem>();
    // At 500 particles a second, each living 1 s, the steady population is 500 × 1 = 500, exactly
    // the cap, so emission and expiry balance at a full system.
    ps.maxParticles = 500;
    ps.emissionRate = 500;
    ps.startLifetime = 1;
    ps.gravity = 0.1f;
    systems.push_back(&ps);
  }
  for (int i = 0; i < 90; ++i) presentation.OnStage(FrameStage::Render, world);  // fill up
  // One iteration is one 60 Hz frame for ten systems. Step is called directly, so the service's
  // own stage work stays out of the timing.
  for (auto _ : state)
    for (ParticleSystem* ps : systems) ps->Step(1.0f / 60.0f);
  // Takes the first system as typical, since all ten are set up alike: 500 live particles would
  // report 5000.
  state.counters["particles"] = double(systems[0]->ParticleCount() * systems.size());
}
BENCHMARK(BM_ParticleSystems10x500)->Unit(benchmark::kMicrosecond);

void BM_GearAnimators50(benchmark::State& state) {
  World world(WorldOptions{{}, false});
  world.AddService<PresentationService>();
  world.AddService<AnimationLibrary>(kContent, world.GetLog());
  std::vector<Animator*> gears;
  for (int i = 0; i < 50; ++i) {
    GameObject& model = world.CreateObject("GearModel");
    for (const char* leg : {"NoseLeg", "LeftLeg", "RightLeg"}) world.CreateObject(leg, &model.GetTransform());
    // Kept inactive while the Animator is added, so its controller name is already set when the
    // model becomes active.
    model.SetActive(false);
    Animator& a = model.AddComponent<Animator>();
    a.controller = "Gear";
    model.SetActive(true);
    gears.push_back(&a);
  }
  int frame = 0;
  for (auto _ : state) {
    // Frames 0 to 59 give 1, frames 60 to 119 give -1, and frame 120 starts over with 1.
    const int gearState = (frame++ / 60) % 2 ? -1 : 1;  // up and down every second
    for (Animator* a : gears) {
      a->SetInteger("GearState", gearState);
      a->Step(1.0f / 60.0f);
    }
  }
}
BENCHMARK(BM_GearAnimators50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
