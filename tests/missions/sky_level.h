#pragma once
// The gameplay scene with its level started and the trainer held where a test puts it: 500 m up
// over the open sea 11 km south of the airfield, gravity off and the pilot's input off, so that it
// flies straight on at the velocity it is given.
#include "flight/arcade/aeroplane_user_control_4axis.h"
#include "platform/physics/rigidbody.h"
#include "support/level_world.h"

namespace testing_support {

class SkyLevelTest : public LevelTest {
 protected:
  static constexpr platform::Vec3 kSky{0, 500, -11000};

  void SetUp() override {
    EnterLevel();
    PressStart();
    plane = game::LevelManager::MyPlayer.Get();
    body = plane->GetComponent<platform::Rigidbody>();
    body->SetUseGravity(false);
    plane->GetComponent<game::AeroplaneUserControl4Axis>()->SetEnabled(false);
    Place(kSky, platform::kIdentity, {0, 0, 60});
  }
  void Place(platform::Vec3 at, platform::Quat rotation, platform::Vec3 velocity) {
    plane->GetTransform().SetPositionAndRotation(at, rotation);
    body->SetVelocity(velocity);
    body->SetAngularVelocity({0, 0, 0});
  }

  platform::GameObject* plane = nullptr;
  platform::Rigidbody* body = nullptr;
};

}  // namespace testing_support
