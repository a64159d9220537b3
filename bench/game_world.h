#pragma once
// A headless World with every component type and engine service of the game, for the bench
// programs: settings in memory, a fixed random seed, no log echo.
#include "app/engine_services.h"
#include "app/register_types.h"
#include "platform/core/world.h"

namespace bench_support {

struct GameWorld {
  platform::World world{Registered(platform::WorldOptions{SKYHOP_CONTENT_DIR, false})};

  GameWorld() {
    app::EngineServicesOptions options;
    options.contentRoot = SKYHOP_CONTENT_DIR;
    options.memorySettings = true;
    options.seed = 1;
    app::AddEngineServices(world, std::move(options));
  }

 private:
  static platform::WorldOptions Registered(platform::WorldOptions o) {
    app::RegisterAllTypes();
    return o;
  }
};

}  // namespace bench_support
