#pragma once
// The game's world for a benchmark: every component type registered, every engine service
// (settings in memory, a fixed random seed, no log echo), the shipped content, and flat ground
// 40 km across when a program asks for it.
#include <utility>

#include "app/engine_services.h"
#include "app/register_types.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"

namespace bench_support {

struct GameWorld {
  platform::World world{Registered(platform::WorldOptions{SKYHOP_CONTENT_DIR, false})};

  GameWorld() {
    app::EngineServicesOptions options;
    options.memorySettings = true;
    options.seed = 1;
    app::AddEngineServices(world, std::move(options));
  }
  /// A static box whose top lies at height 0.
  platform::GameObject& FlatGround() {
    platform::GameObject& ground = world.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -1, 0});
    ground.AddComponent<platform::BoxCollider>().SetSize({40000, 2, 40000});
    return ground;
  }

 private:
  static platform::WorldOptions Registered(platform::WorldOptions o) {
    app::RegisterAllTypes();
    return o;
  }
};

}  // namespace bench_support
