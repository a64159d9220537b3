#pragma once
// The flight sandbox loaded headless, its trainer standing on the runway; the windowed sandbox
// tests show it in a window.
#include <gtest/gtest.h>

#include "flight/arcade/aeroplane_controller.h"
#include "support/game_world.h"

namespace testing_support {

class SandboxWorldTest : public GameWorldTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Scenes().LoadImmediately("FlightSandbox"));
    Frames(1);
    plane = game::AeroplaneController::myScript.Get();
    ASSERT_NE(plane, nullptr);
  }

  game::AeroplaneController* plane = nullptr;
};

}  // namespace testing_support
