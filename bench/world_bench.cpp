// The world's cost to load and to fly over, headless: the world template made from its recipe
// (height field, ground collider, the first cover squares), the height field alone on one thread
// and on the machine's, one square of ground cover made into meshes and into colliders, and the
// cover colliders following an aeroplane across a wood. Targets: a world load well under 0.5 s of
// one core; a cover square under 2 ms; following the aeroplane under 20 µs a step.
#include <benchmark/benchmark.h>

#include "game_world.h"
#include "missions/cover_colliders.h"
#include "platform/render/ground_cover.h"
#include "platform/render/terrain.h"

using namespace platform;

namespace {

constexpr double kStep = 0.02;  // s

void BM_WorldLoad(benchmark::State& state) {
  bench_support::GameWorld game;
  const auto world = game.world.GetResources().Load("World/Europe");
  if (!world) {
    state.SkipWithError("no World/Europe");
    return;
  }
  for (auto _ : state) {
    GameObject* made = game.world.Instantiate(*world);
    game.world.Frame(kStep);  // Start: the ground's collider takes the heights
    benchmark::DoNotOptimize(made);
    state.PauseTiming();
    game.world.DestroyImmediate(*made);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WorldLoad)->Unit(benchmark::kMillisecond);

// The recipe the world uses, read from the template.
HeightFieldRecipe WorldRecipe(bench_support::GameWorld& game) {
  GameObject* made = game.world.Instantiate(*game.world.GetResources().Load("World/Europe"));
  const Terrain* t = made ? made->GetComponentInChildren<Terrain>() : nullptr;
  return t ? t->recipe : HeightFieldRecipe{};
}

void BM_HeightField(benchmark::State& state) {
  bench_support::GameWorld game;
  const HeightFieldRecipe recipe = WorldRecipe(game);
  for (auto _ : state) benchmark::DoNotOptimize(HeightField::Generate(recipe));
  state.counters["samples"] = double(recipe.samplesPerSide) * recipe.samplesPerSide;
}
BENCHMARK(BM_HeightField)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_CoverSquare(benchmark::State& state) {
  bench_support::GameWorld game;
  GameObject* made = game.world.Instantiate(*game.world.GetResources().Load("World/Europe"));
  const Terrain& t = *made->GetComponentInChildren<Terrain>();
  // A square of woods and fields north of the home airfield, 750 m a side.
  const int x0 = 256 - 8, z0 = 256 + 64;
  for (auto _ : state) {
    if (state.range(0) == 0)
      benchmark::DoNotOptimize(GroundCoverBuilder::Build(t.Field(), t.palette, t.cover, t.recipe.seaLevel, x0, z0, 16,
                                                         CoverDetail::Near));
    else {
      std::vector<CoverObstacle> boxes;
      GroundCoverBuilder::Obstacles(t.Field(), t.palette, t.cover, t.recipe.seaLevel, x0, z0, 16, boxes);
      benchmark::DoNotOptimize(boxes);
    }
  }
}
BENCHMARK(BM_CoverSquare)->Arg(0)->Arg(1)->ArgName("colliders")->Unit(benchmark::kMicrosecond);

void BM_CoverCollidersFollowing(benchmark::State& state) {
  bench_support::GameWorld game;
  game.world.Instantiate(*game.world.GetResources().Load("World/Europe"));
  GameObject& plane = game.world.CreateObject("Plane");
  plane.SetTag("Player");
  game.world.Frame(kStep);
  // Back and forth over 6 km of country north of the airfield at 100 m/s.
  float z = 1500, dz = 100 * float(kStep);
  for (auto _ : state) {
    z += dz;
    if (z > 7500 || z < 1500) dz = -dz;
    plane.GetTransform().SetPosition({-600, 120, z});
    game.world.Frame(kStep);
  }
  const auto* cover = game.world.FindObjectOfType<game::CoverColliders>();
  state.counters["solid"] = cover ? double(cover->SolidCount()) : 0;
}
BENCHMARK(BM_CoverCollidersFollowing)->Unit(benchmark::kMicrosecond);

}  // namespace
