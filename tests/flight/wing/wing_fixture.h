#pragma once
// A headless game world for the wing-based aircraft's tests: every service, one physics step per
// frame, the class-wide references of a fresh process, and builders for flat ground and for the
// shipped trainer.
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

/// Air density (kg/m³) at which the wings work.
inline constexpr float kRho = 1.29f;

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
  /// `velocity`, engine off. Its first frame has run.
  game::Aircraft& Trainer(Vec3 position, Vec3 velocity = {0, 0, 0}, Quat rotation = kIdentity) {
    const auto tmpl = world.GetResources().Load("Aircraft/Trainer");
    EXPECT_TRUE(tmpl);
    GameObject* o = world.Instantiate(*tmpl, position, rotation);
    EXPECT_TRUE(o);
    o->GetComponent<Rigidbody>()->SetVelocity(velocity);
    Steps(1);
    return *o->GetComponent<game::Aircraft>();
  }
  /// The cockpit panel (its throttle lever, buttons and readouts), as a scene has it beside the
  /// aircraft, named "CockpitPanel".
  game::FS_Controls& Panel() {
    const auto panel = world.GetResources().Load("Aircraft/Panel");
    GameObject* o = panel ? world.Instantiate(*panel) : nullptr;
    EXPECT_TRUE(o);
    o->SetName("CockpitPanel");
    return *o->GetComponent<game::FS_Controls>();
  }

  static Rigidbody& Body(const game::Aircraft& a) { return *a.Body(); }
  static game::Wing& WingOf(const game::Aircraft& a, const char* name) {
    return *a.GetTransform().Find(name)->GetGameObject().GetComponent<game::Wing>();
  }
};

}  // namespace testing_support
