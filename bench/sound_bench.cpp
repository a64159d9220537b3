// Sound: syncing sources each frame and making clips from recipes.
// Targets: syncing 64 playing sources under 20 µs a frame; making the engine drone (2 s loop)
// under 30 ms and all shipped clips under 400 ms at first use.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/sound/audio_service.h"
#include "platform/sound/audio_source.h"
#include "platform/sound/clip_library.h"

using namespace platform;

namespace {

const std::filesystem::path kContent(SKYHOP_CONTENT_DIR);

void BM_SyncPlayingSources64(benchmark::State& state) {
  World world(WorldOptions{{}, false});
  auto& audio = world.AddService<AudioService>();
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->samples.assign(44100, 0);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 64; ++i) {
    auto& s = world.CreateObject("Speaker").AddComponent<AudioSource>();
    s.loop = true;
    s.spatial = true;
    s.SetClip(clip);
    s.Play();
    sources.push_back(&s);
  }
  float x = 0;
  for (auto _ : state) {
    x += 0.1f;
    for (AudioSource* s : sources) s->GetTransform().SetPosition({x, 0, 0});
    audio.OnStage(FrameStage::Render, world);
  }
}
BENCHMARK(BM_SyncPlayingSources64)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseEngineDrone(benchmark::State& state) {
  for (auto _ : state) {
    Log log(false);
    ClipLibrary library(kContent / "sounds", log);
    benchmark::DoNotOptimize(library.Get("engine_drone"));
  }
}
BENCHMARK(BM_SynthesiseEngineDrone)->Unit(benchmark::kMillisecond);

void BM_SynthesiseAllShippedClips(benchmark::State& state) {
  for (auto _ : state) {
    Log log(false);
    ClipLibrary library(kContent / "sounds", log);
    for (const std::string& name : library.RecipeNames()) benchmark::DoNotOptimize(library.Get(name));
  }
}
BENCHMARK(BM_SynthesiseAllShippedClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
