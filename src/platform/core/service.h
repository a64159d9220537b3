#pragma once
// Engine services (physics, tweens, sound, input, UI …) plug into the frame loop here. The World
// owns them and calls each, in the order they were added, at the stages of every frame.
#include "platform/core/json.h"

namespace platform {

class World;
struct SceneInfo;

enum class FrameStage {
  Input,        // before pending Starts: device input, pointer events
  PhysicsStep,  // inside each fixed step, after every FixedUpdate: simulate, send events
  Tweens,       // after Update and the delayed calls
  Render,       // after LateUpdate
  EndOfFrame,   // after deferred destroys and a requested scene change
};

class Service {
 public:
  virtual ~Service() = default;
  virtual void OnStage(FrameStage /*stage*/, World& /*world*/) {}
  /// A scene is about to be built: its settings are those of the scene file.
  virtual void OnSceneStart(const SceneInfo& /*scene*/, const Json& /*settings*/, World& /*world*/) {}
};

}  // namespace platform
