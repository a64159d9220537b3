#pragma once
// TestEngine: a constant-thrust engine under the pilot's throttle, for flying the wing-based
// aircraft in tests until it has engines of its own. Each physics step it pushes the aircraft's
// rigid body along its object's forward axis, at its position, with `MaxThrust` × the cockpit
// panel's throttle lever (FS_Controls::Value_Throttle), or × `Throttle` without a panel.
#include "flight/wing/aircraft_engine.h"
#include "flight/wing/fs_controls.h"
#include "platform/physics/rigidbody.h"

namespace testing_support {

class TestEngine : public game::AircraftEngine {
 public:
  float MaxThrust = 2500;  // N at a full lever
  float Throttle = 0;      // 0 … 1 without a cockpit panel
  float IdleRPM = 700, MaxRPM = 2700;

  float CurrentThrottle() const {
    const game::FS_Controls* panel = game::FS_Controls::myScript.Get();
    return platform::Clamp01(panel ? panel->Value_Throttle : Throttle);
  }
  float GetRPM() const override { return IdleRPM + (MaxRPM - IdleRPM) * CurrentThrottle(); }

  void FixedUpdate() override {
    auto* body = GetTransform().Root().GetGameObject().GetComponent<platform::Rigidbody>();
    if (body) body->AddForceAtPosition(GetTransform().Forward() * (MaxThrust * CurrentThrottle()), GetTransform().Position());
  }
};

}  // namespace testing_support
