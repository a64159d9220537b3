#pragma once
// Runs a World without a window: a fixed frame time, as fast as the machine allows.
#include <cstdint>

namespace platform {
class World;
}

namespace app {

struct HeadlessOptions {
  double frameSeconds = 1.0 / 60.0;
  int64_t frames = -1;    // run this many frames, or
  double seconds = 5.0;   // this much game time when frames < 0
};

/// Runs frames until the count is reached or the game asks to quit.
void RunHeadless(platform::World& world, const HeadlessOptions& options);

}  // namespace app
