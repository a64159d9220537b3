#pragma once
// A World that tests step with a fixed frame time, its log captured rather than printed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/core/world.h"
#include "support/temp_content.h"

namespace testing_support {

class WorldTest : public ::testing::Test {
 protected:
  explicit WorldTest(std::filesystem::path contentRoot = {})
      : world(platform::WorldOptions{std::move(contentRoot), /*echoLog=*/false}) {}

  /// Runs `frames` frames of `frameSeconds` each.
  void Frames(int frames, double frameSeconds = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) world.Frame(frameSeconds);
  }
  /// Runs frames of `frameSeconds` until `seconds` of real time have passed.
  void Seconds(double seconds, double frameSeconds = 1.0 / 60.0) {
    Frames(int(std::lround(seconds / frameSeconds)), frameSeconds);
  }

  platform::World world;
};

}  // namespace testing_support
