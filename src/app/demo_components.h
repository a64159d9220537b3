#pragma once
// Small components of the sandbox and diagnostic scenes: a spinner, a heartbeat, terrain ground.
#include <string>

#include "platform/core/component.h"
#include "platform/core/type_info.h"

namespace app {

/// Turns its object at a steady rate (degrees per second about each local axis).
class Spinner : public platform::Component {
 public:
  platform::Vec3 degreesPerSecond{0, 90, 0};
  void Update() override;
  static void describe(platform::TypeInfo<Spinner>& t);
};

/// Logs a line every `interval` seconds of game time through a delayed call, with the frame and
/// physics step counts it has seen.
class Heartbeat : public platform::Component {
 public:
  float interval = 1.0f;
  int beats = 0;
  int frames = 0;
  int fixedSteps = 0;
  void Start() override;
  void Update() override { ++frames; }
  void FixedUpdate() override { ++fixedSteps; }
  void Beat();
  static void describe(platform::TypeInfo<Heartbeat>& t);
};

/// Gives the TerrainCollider on its object the ground of the Terrain on its parent, so what the
/// aeroplane meets is the ground that is drawn: at the start of the scene it takes the terrain's
/// heights and moves itself to the field's corner (where the collider's grid begins).
class TerrainGround : public platform::Component {
 public:
  void Start() override;
};

void RegisterDemoTypes();

}  // namespace app
