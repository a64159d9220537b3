#pragma once
// A headless game world for the wing-based aircraft's tests: every service, one physics step per
// frame, the class-wide references of a fresh process, and builders for flat ground and for the
// shipped trainer (with a test engine under its throttle when a flight needs thrust).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flight/wing/aircraft.h"
#include "flight/wing/fs_controls.h"
#include "missions/level_manager.h"
#include "flight/wing/wing.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/game_world.h"
#include "test_engine.h"

namespace testing_support {

using namespace platform;

/// Pitch (nose up positive), bank (right wing down positive) and heading (from +z toward +x)
/// of an aircraft, in degrees.
inline float PitchDegrees(const game::Aircraft& a) {
  return std::asin(Clamp(a.GetTransform().Forward().y, -1.0f, 1.0f)) * kRadToDeg;
}
inline float BankDegrees(const game::Aircraft& a) {
  return -std::asin(Clamp(a.GetTransform().Right().y, -1.0f, 1.0f)) * kRadToDeg;
}
inline float HeadingDegrees(const game::Aircraft& a) {
  const Vec3 f = a.GetTransform().Forward();
  return std::atan2(f.x, f.z) * kRadToDeg;
}

class WingTest : public GameWorldTest {
 protected:
  static constexpr double kStep = 0.02;  // s: one frame, one physics step
  static constexpr float kGravity = 9.81f;
  static constexpr int kPlaneLayer = 8, kRunwayLayer = 9;  // content/project.json

  /// A level run that is not running (its component is off, so its first frame never comes):
  /// what the aircraft reads of the level it flies in, for the test to set.
  game::LevelManager& Level() {
    GameObject& o = world.CreateObject("LevelManager");
    auto& level = o.AddComponent<game::LevelManager>();
    level.SetEnabled(false);
    return level;
  }

  void Steps(int steps) { Frames(steps, kStep); }

  /// A static box whose top lies at height `top`, on `layer`.
  GameObject& Ground(float top, int layer = 0, Vec3 size = {20000, 2, 20000}) {
    GameObject& o = world.CreateObject("Ground");
    o.SetLayer(layer);
    o.GetTransform().SetPosition({0, top - size.y / 2, 0});
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }

  /// The shipped trainer at `position`, heading along +z turned by `rotation`, flying at
  /// `velocity`; optionally with a test engine of `thrust` N at its nose. Its first frame has run.
  game::Aircraft& Trainer(Vec3 position, Vec3 velocity = {0, 0, 0}, Quat rotation = kIdentity, float thrust = 0) {
    const auto tmpl = world.GetResources().Load("Aircraft/Trainer");
    EXPECT_TRUE(tmpl);
    GameObject* o = world.Instantiate(*tmpl, position, rotation);
    EXPECT_TRUE(o);
    if (thrust > 0) {
      GameObject& nose = world.CreateObject("TestEngine", &o->GetTransform());
      nose.GetTransform().SetLocalPosition({0, -0.05f, 3.4f});
      nose.AddComponent<TestEngine>().MaxThrust = thrust;
    }
    o->GetComponent<Rigidbody>()->SetVelocity(velocity);
    Steps(1);
    return *o->GetComponent<game::Aircraft>();
  }

  /// An airfield: flat ground and a runway of `length` m along z from z = 0 (its colliders on the
  /// runway layer, which the aircraft's body boxes pass through), the cockpit panel, and the
  /// trainer on the runway's threshold with a test engine of `thrust` N.
  game::Aircraft& Airfield(float length, float thrust) {
    Ground(0);
    GameObject& runway = world.CreateObject("Runway");
    runway.SetLayer(kRunwayLayer);
    runway.GetTransform().SetPosition({0, -0.5f, length / 2});
    runway.AddComponent<BoxCollider>().SetSize({45, 1, length});
    world.Get<PhysicsWorld>()->SetLayersCollide(kPlaneLayer, kRunwayLayer, false);
    const auto panel = world.GetResources().Load("Aircraft/Panel");
    EXPECT_TRUE(panel && world.Instantiate(*panel));
    return Trainer({0, 1.5f, 30}, {0, 0, 0}, kIdentity, thrust);
  }

  static Rigidbody& Body(const game::Aircraft& a) { return *a.Body(); }
  static game::Wing& WingOf(const game::Aircraft& a, const char* name) {
    return *a.GetTransform().Find(name)->GetGameObject().GetComponent<game::Wing>();
  }
};

}  // namespace testing_support
