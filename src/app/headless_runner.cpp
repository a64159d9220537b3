#include "app/headless_runner.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace app {

void RunHeadless(platform::World& world, const HeadlessOptions& options) {
  // At least one frame: a run shorter than a frame still runs one (the command line checks the ranges).
  const int64_t frames = options.frames >= 0 ? options.frames
                                             : std::max<int64_t>(1, std::llround(options.seconds / options.frameSeconds));
  for (int64_t i = 0; i < frames && !world.App().quitRequested; ++i) {
    world.Frame(options.frameSeconds);
    world.Scenes().FinishCompiling();  // background loads take the same frames on any machine
  }
  world.NotifyApplicationQuit();
}

}  // namespace app
