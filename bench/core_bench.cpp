// Engine core: the cost of one frame and of instantiating a template.
// Targets: a frame of 1,000 objects with three components each under 50 µs; a 50-object
// template instantiated under 100 µs.
#include <benchmark/benchmark.h>

#include "platform/core/type_info.h"
#include "platform/core/world.h"

using namespace platform;

namespace {

// Three small behaviours of the kind game objects carry.
class Drift : public Component {
 public:
  Vec3 velocity{0.1f, 0, 0};
  void Update() override { position += velocity * GetWorld().GetTime().DeltaTime(); }
  Vec3 position{0, 0, 0};
  static void describe(TypeInfo<Drift>& t) { t.Field("velocity", &Drift::velocity); }
};
class Counter : public Component {
 public:
  int frames = 0;
  void Update() override { ++frames; }
  void LateUpdate() override { frames += 0; }
};
class Stepper : public Component {
 public:
  float angle = 0;
  void FixedUpdate() override { angle += 0.5f; }
  static void describe(TypeInfo<Stepper>& t) { t.Field("angle", &Stepper::angle); }
};

void Register() {
  RegisterType<Drift>("Drift");
  RegisterType<Counter>("Counter");
  RegisterType<Stepper>("Stepper");
}

void BM_FrameWith1000Objects(benchmark::State& state) {
  Register();
  World world(WorldOptions{{}, false});
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = world.CreateObject("Object");
    o.AddComponent<Drift>();
    o.AddComponent<Counter>();
    o.AddComponent<Stepper>();
  }
  world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

Json FiftyObjectTemplate() {
  // A root with 7 groups of 7 children: 50 objects, two components on each group, references.
  Json groups = Json::array();
  for (int g = 0; g < 7; ++g) {
    Json children = Json::array();
    for (int c = 0; c < 7; ++c)
      children.push_back({{"name", "Part" + std::to_string(c)}, {"position", {c, 0, g}},
                          {"components", Json::array({{{"type", "Drift"}, {"velocity", {1, 2, 3}}}})}});
    groups.push_back({{"name", "Group" + std::to_string(g)}, {"rotation", {0, g * 10, 0}},
                      {"components", Json::array({{{"type", "Counter"}}, {{"type", "Stepper"}, {"angle", g}}})},
                      {"children", children}});
  }
  return {{"object", {{"name", "Root"}, {"children", groups}}}};
}

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
  Register();
  World world(WorldOptions{{}, false});
  const auto tmpl = world.GetResources().CompileTemplate(FiftyObjectTemplate(), "bench");
  for (auto _ : state) {
    GameObject* copy = world.Instantiate(*tmpl);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    world.DestroyImmediate(*copy);
    world.Frame(0);  // compacts the object list
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
