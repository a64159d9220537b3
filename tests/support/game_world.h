#pragma once
// A World with every engine service and every component type of the game, headless: settings in
// memory, sound that only keeps time, a fixed random seed, and the log captured.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/engine_services.h"
#include "app/register_types.h"
#include "platform/core/world.h"
#include "platform/input/device_input.h"

namespace testing_support {

inline std::filesystem::path GameContent() { return SKYHOP_CONTENT_DIR; }

/// The local ad network on a manual clock: tests move its time with TestAdNetwork::AdvanceClock.
inline platform::TestAdOptions ManualClockAds() {
  platform::TestAdOptions ads;
  ads.manualClock = true;
  return ads;
}

class GameWorldTest : public ::testing::Test {
 protected:
  explicit GameWorldTest(std::filesystem::path contentRoot = GameContent(), platform::TestAdOptions ads = ManualClockAds())
      : world(Registered(platform::WorldOptions{contentRoot, /*echoLog=*/false})) {
    app::EngineServicesOptions options;
    options.memorySettings = true;
    options.seed = 12345;
    options.ads = ads;
    app::AddEngineServices(world, std::move(options));
    input = world.Get<platform::DeviceInput>();
  }

  void Frames(int frames, double frameSeconds = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) {
      BeforeFrame(frameSeconds);
      world.Frame(frameSeconds);
      world.Scenes().FinishCompiling();
    }
  }
  void Seconds(double seconds, double frameSeconds = 1.0 / 60.0) {
    Frames(int(seconds / frameSeconds + 0.5), frameSeconds);
  }
  /// Presses the back key for the next frame and runs that frame.
  void PressBack() {
    input->PressBackKey();
    Frames(1);
  }

  /// Runs before each frame of Frames (a fixture may move a clock of its own with the frames).
  virtual void BeforeFrame(double /*frameSeconds*/) {}

  platform::World world;
  platform::DeviceInput* input = nullptr;

 private:
  static platform::WorldOptions Registered(platform::WorldOptions o) {
    app::RegisterAllTypes();
    return o;
  }
};

}  // namespace testing_support
