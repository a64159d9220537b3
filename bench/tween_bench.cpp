// Tween service: 1,000 running tweens stepped in one frame.
// Target: under 100 µs per frame.
#include <benchmark/benchmark.h>

#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_service.h"

using namespace platform;

namespace {

class Fader : public Component {
 public:
  float alpha = 1;
  void SetAlpha(float a) { alpha = a; }
  static void describe(TypeInfo<Fader>& t) { t.Method("SetAlpha", &Fader::SetAlpha); }
};

/// A third each: local moves of one coordinate, scale pulses, and value tweens with an update call.
void BM_Frame1000Tweens(benchmark::State& state) {
  RegisterType<Fader>("BenchFader");
  World world(WorldOptions{{}, false});
  world.AddService<TweenService>();
  GameObject& canvas = world.CreateObject("Canvas");
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = world.CreateObject("Element", &canvas.GetTransform());
    switch (i % 3) {
      case 0:
        Tween::MoveTo(o, {{"x", 500}, {"time", 0.5}, {"islocal", true}, {"easetype", "easeOutSine"},
                          {"looptype", "pingPong"}});
        break;
      case 1: Tween::ScaleTo(o, {{"scale", 1.2}, {"time", 0.7}, {"easetype", "spring"}, {"looptype", "pingPong"}}); break;
      default:
        o.AddComponent<Fader>();
        Tween::ValueTo(o, {{"from", 0}, {"to", 1}, {"time", 0.3}, {"easetype", "linear"}, {"looptype", "loop"},
                           {"onupdate", "SetAlpha"}});
    }
  }
  world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
  if (world.Get<TweenService>()->Count() != 1000) state.SkipWithError("tweens ended");
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000Tweens)->Unit(benchmark::kMicrosecond);

/// World-space moves of objects under a moving parent (each step converts through the parent).
void BM_Frame1000WorldMoves(benchmark::State& state) {
  World world(WorldOptions{{}, false});
  world.AddService<TweenService>();
  GameObject& root = world.CreateObject("Root");
  root.GetTransform().SetPosition({10, 0, 0});
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = world.CreateObject("Bus", &root.GetTransform());
    Tween::MoveTo(o, {{"z", 60}, {"time", 6}, {"easetype", "linear"}, {"looptype", "pingPong"}});
  }
  world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000WorldMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
