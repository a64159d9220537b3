#pragma once
// A measuring rig for one wing: a root body of 1000 kg without gravity or damping, its centre of
// mass at its origin and a round inertia (so that spinning adds no gyroscopic torque), carrying
// one wing object. Measure() runs one physics step at a given motion and reads the force and
// the torque about the centre of mass that the wing applied, from the change of the motion.
#include "flight/wing/aerofoil.h"
#include "flight/wing/aircraft.h"
#include "flight/wing/wing.h"
#include "wing_fixture.h"

namespace testing_support {

class WingRigTest : public WingTest {
 protected:
  static constexpr float kMass = 1000, kInertia = 5000;

  struct Load {
    Vec3 force{0, 0, 0};   // N, world axes
    Vec3 torque{0, 0, 0};  // N·m about the centre of mass
  };

  /// The rig with a wing at `position` turned by `rotation` and scaled (span, thickness, chord).
  game::Wing& Rig(Vec3 position = {0, 0, 0}, Quat rotation = kIdentity, Vec3 scale = {10, 0.2f, 2}) {
    root = &world.CreateObject("Root");
    root->GetTransform().SetPosition({0, 500, 0});
    body = &root->AddComponent<Rigidbody>();
    body->SetMass(kMass);
    body->SetUseGravity(false);
    body->SetDrag(0);
    body->SetAngularDrag(0);
    body->SetCenterOfMass({0, 0, 0});
    body->SetInertiaTensor(Vec3(kInertia));
    wingObject = &world.CreateObject("Wing", &root->GetTransform());
    wingObject->GetTransform().SetLocalPositionAndRotation(position, rotation);
    wingObject->GetTransform().SetLocalScale(scale);
    game::Wing& wing = wingObject->AddComponent<game::Wing>();
    BeforeFirstFrame();
    Steps(1);  // the first frame and the body in the simulation
    return wing;
  }
  /// Adds what the wing finds on its first frame (companions on its object).
  virtual void BeforeFirstFrame() {}

  /// An aerofoil whose coefficients are the same at every angle.
  game::Aerofoil& ConstantAerofoil(float cl, float cd, float cm) {
    auto& a = world.CreateObject("Aerofoil").AddComponent<game::Aerofoil>();
    a.CL = Curve::Linear(-180, cl, 180, cl);
    a.CD = Curve::Linear(-180, cd, 180, cd);
    a.CM = Curve::Linear(-180, cm, 180, cm);
    return a;
  }

  /// The wing's force and torque over one step with the body moving at `velocity` (m/s) and
  /// turning at `spin` (rad/s); the body is put back at its place first.
  Load Measure(Vec3 velocity, Vec3 spin = {0, 0, 0}) {
    root->GetTransform().SetPositionAndRotation({0, 500, 0}, kIdentity);
    body->SetVelocity(velocity);
    body->SetAngularVelocity(spin);
    Steps(1);
    const float dt = float(kStep);
    return {(body->Velocity() - velocity) * (kMass / dt), (body->AngularVelocity() - spin) * (kInertia / dt)};
  }

  /// Airflow `degrees` below the chord of a wing along +z: the body moves forward and down.
  static Vec3 FlowFromBelow(float degrees, float speed) {
    const float a = degrees * kDegToRad;
    return {0, -speed * std::sin(a), speed * std::cos(a)};
  }

  GameObject* root = nullptr;
  GameObject* wingObject = nullptr;
  Rigidbody* body = nullptr;
};

}  // namespace testing_support
