#pragma once
// The whole game headless for the autopilot tool and benchmarks: every engine service and
// component type, settings in memory (nothing of a player's own is touched), sound that only keeps
// time, a fixed random seed, the local ad network on a clock that moves with the frames (in steps of
// a second), and a phone screen of 1280 × 720 pixels. Frames run at a fixed 1/60 s.
#include <filesystem>

#include "platform/core/world.h"
#include "platform/input/device_input.h"

namespace autopilot {

class HeadlessGame {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit HeadlessGame(const std::filesystem::path& contentRoot, bool echoLog = false);

  /// Runs `n` frames of the game.
  void Frames(int n);

  platform::World world;
  platform::DeviceInput* input = nullptr;

 private:
  static constexpr double kAdClockStep = 1;     // s of game time between two steps of the ad network's clock
  double adClockDue_ = 0;                       // s of game time the ad clock is behind
};

}  // namespace autopilot
