#pragma once
// The engine services every run of the game has, added to a World in the order the frame loop
// needs them (device input first, so that the UI sees this frame's pointer).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/ads/test_ad_network.h"
#include "platform/os/date_time.h"
#include "platform/os/share_sink.h"
#include "platform/os/url_launcher.h"
#include "platform/sound/audio_backend.h"

namespace platform {
class World;
}  // namespace platform

namespace app {

struct EngineServicesOptions {
  std::filesystem::path dataDir;      // empty: the user's data folder (XDG rule)
  bool memorySettings = false;        // settings in memory only (tests)
  bool makeSoundsAhead = false;       // every sound made on a worker from the start (the game, its tools)
  uint64_t seed = 0;                  // random numbers; 0: from the clock
  platform::TestAdOptions ads;
  std::unique_ptr<platform::AudioBackend> audio;       // null: a backend that only keeps time
  std::unique_ptr<platform::UrlLauncher> urlLauncher;  // null: addresses are only logged
  std::unique_ptr<platform::ShareSink> share;          // null: shares are logged
  std::function<platform::DateTime()> clock;           // null: the system's local time
};

/// Adds input, physics, settings, tweens, UI, sound, animation, presentation, render data, ads, outside services,
/// the games service and random numbers to `world`, reading content from the world's (Resources::Files). The
/// desktop's games service is the local one; it keeps its achievements and scores in the data folder (in memory
/// with `memorySettings`).
void AddEngineServices(platform::World& world, EngineServicesOptions options);

}  // namespace app
