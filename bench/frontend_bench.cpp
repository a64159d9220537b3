// The front end's CPU work that does not need a display: checking the static batches of a level
// with a few hundred props, rebuilding one map cell after a prop is deactivated, and making the
// UI atlas at start-up (reading every sprite recipe and drawing it).
// Targets: the unchanged check under 100 µs per frame for 400 static props; a one-cell rebuild
// under 1 ms; the atlas under 15 ms (about 12 ms on the development machine, as long as drawing
// the same art in C++ took).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "frontend/static_batcher.h"
#include "frontend/ui_atlas.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/register.h"
#include "platform/ui/sprite_library.h"

using namespace platform;

namespace {

struct Level {
  Level() {
    RegisterRenderTypes();
    for (int i = 0; i < 400; ++i) {
      GameObject& o = world.CreateObject("Prop");
      o.GetTransform().SetPosition({float(i % 20) * 150.0f, 0, float(i / 20) * 150.0f});
      MeshRenderer& r = o.AddComponent<MeshRenderer>();
      r.isStatic = true;
      r.shape.kind = i % 3 == 0 ? PrimitiveKind::Cone : PrimitiveKind::Box;
      r.texture = i % 5 == 0 ? "windows" : "";
      props.push_back(&o);
    }
    renderers = world.FindObjectsOfType<MeshRenderer>();
  }
  World world{WorldOptions{{}, false}};
  std::vector<GameObject*> props;
  std::vector<MeshRenderer*> renderers;
};

void BM_StaticBatchesUnchanged(benchmark::State& state) {
  Level level;
  frontend::StaticBatcher batcher;
  batcher.Update(level.renderers);
  for (auto _ : state) benchmark::DoNotOptimize(batcher.Update(level.renderers));
  state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_StaticBatchesUnchanged)->Unit(benchmark::kMicrosecond);

void BM_StaticBatchesOneCellChanged(benchmark::State& state) {
  Level level;
  frontend::StaticBatcher batcher;
  batcher.Update(level.renderers);
  float lift = 0;
  for (auto _ : state) {
    lift += 1;
    level.props[42]->GetTransform().SetPosition({float(42 % 20) * 150.0f, lift, float(42 / 20) * 150.0f});
    benchmark::DoNotOptimize(batcher.Update(level.renderers));
  }
}
BENCHMARK(BM_StaticBatchesOneCellChanged)->Unit(benchmark::kMicrosecond);

void BM_UiAtlasFromSpriteRecipes(benchmark::State& state) {
  Log log(false);
  for (auto _ : state) {
    const SpriteLibrary sprites(std::filesystem::path(SKYHOP_CONTENT_DIR) / "sprites", log);
    frontend::UiAtlas atlas(sprites, log);
    for (const SpriteLibrary::Entry& entry : sprites.Entries()) benchmark::DoNotOptimize(atlas.FindSprite(entry.name));
    benchmark::DoNotOptimize(atlas.TakeUploads().size());
  }
}
BENCHMARK(BM_UiAtlasFromSpriteRecipes)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
