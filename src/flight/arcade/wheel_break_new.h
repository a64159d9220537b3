#pragma once
// WheelBreakNew: the wheel brake of one wheel collider of the player's aeroplane. All wheels
// share one switch, `Is_BreakPressing`, set by the brake button and by the level flow; each
// frame every braked wheel holds `BrakeTorque` while it is set.
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace game {

using namespace platform;

class WheelBreakNew : public Component {
 public:
  static inline Ref<WheelBreakNew> myScript;
  /// The brakes of every wheel are on.
  static inline bool Is_BreakPressing = false;

  float BrakeTorque = 10000;  // N·m while braking
  Ref<WheelCollider> wheel;   // the wheel collider of this object, taken on the first frame

  void Awake() override;
  void Start() override;
  void Update() override;
  void Apply_Break();
  void Remove_Break();

  static void describe(TypeInfo<WheelBreakNew>& t);
};

}  // namespace game
