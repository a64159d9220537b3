// Render data: generating the island, building terrain patches and primitive meshes.
// Targets: the 24 km island (257 × 257 samples, a ridge, two levelled runways) under 40 ms, so a
// level starts quickly; a full-detail terrain patch (32 × 32 cells) under 1 ms, so patches built
// as the camera comes near never stall a frame; a tile of the fine ground near the camera (8 × 8
// cells cut in two) under 1 ms, so the few a moved ring builds each frame do not either; a
// low-poly tree under 20 µs.
#include <benchmark/benchmark.h>

#include "platform/math/height_field.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/near_ground.h"

using namespace platform;

namespace {

HeightFieldRecipe Island() {
  HeightFieldRecipe r;
  r.seed = 7;
  r.ridges.push_back(Ridge{{-7500, 7800}, {6500, 9000}, 1550, 3200});
  r.flats.push_back(FlatArea{{3750, -5800}, {800, 2800}, 0, 55, 450});
  r.flats.push_back(FlatArea{{-2200, 1200}, {600, 2600}, 65, 160, 500});
  return r;
}

void BM_GenerateIsland(benchmark::State& state) {
  const HeightFieldRecipe recipe = Island();
  for (auto _ : state) benchmark::DoNotOptimize(HeightField::Generate(recipe));
}
BENCHMARK(BM_GenerateIsland)->Unit(benchmark::kMillisecond);

void BM_BuildTerrainPatch(benchmark::State& state) {
  const HeightField field = HeightField::Generate(Island());
  const int step = int(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(MeshBuilder::BuildTerrain(field, TerrainPalette{}, 0, 128, 96, 32, step, step > 1 ? 40 : 0));
}
BENCHMARK(BM_BuildTerrainPatch)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_BuildNearTerrainTile(benchmark::State& state) {
  const HeightField field = HeightField::Generate(Island());
  NearRing ring;
  ring.centreX = 136, ring.centreZ = 104;
  for (auto _ : state)
    benchmark::DoNotOptimize(MeshBuilder::BuildNearTerrain(field, TerrainPalette{}, 0, 128, 96, 8, ring));
}
BENCHMARK(BM_BuildNearTerrainTile)->Unit(benchmark::kMicrosecond);

void BM_NearGroundRise(benchmark::State& state) {
  const HeightField field = HeightField::Generate(Island());
  float x = -3000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NearGroundRise(field, 0, x, 1000));
    x = x > 3000 ? -3000 : x + 7.3f;
  }
}
BENCHMARK(BM_NearGroundRise)->Unit(benchmark::kNanosecond);

void BM_BuildTree(benchmark::State& state) {
  PrimitiveDesc crown;
  crown.kind = PrimitiveKind::Cone;
  crown.segments = 7;
  MeshPaint paint;
  paint.mode = ColorMode::Gradient;
  for (auto _ : state) benchmark::DoNotOptimize(MeshBuilder::Build(crown, paint));
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
