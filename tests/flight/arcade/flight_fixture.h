#pragma once
// A headless game world for the arcade aeroplane's tests: every service, one fixed step per
// frame, the class-wide switches of a fresh process, and small builders for the ground and a
// bare aeroplane (a rigid body with the flight model on it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flight/arcade/aeroplane_controller.h"
#include "flight/arcade/virtual_input.h"
#include "flight/arcade/wheel_break_new.h"
#include "missions/control_point.h"
#include "missions/help_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/game_world.h"

namespace testing_support {

using namespace platform;

class FlightTest : public GameWorldTest {
 protected:
  static constexpr double kStep = 0.02;

  explicit FlightTest(std::filesystem::path contentRoot = GameContent()) : GameWorldTest(std::move(contentRoot)) {}

  /// Frames of exactly one physics step each.
  void Steps(int steps) { Frames(steps, kStep); }

  /// A static box whose top face lies at height `top`.
  GameObject& Ground(float top, std::string name = "Ground", Vec3 size = {4000, 2, 4000}, float x = 0) {
    GameObject& o = world.CreateObject(std::move(name));
    o.GetTransform().SetPosition({x, top - size.y / 2, 0});
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }

  /// A 1 kg aeroplane without gravity at `position`, turned by `rotation`, its first frame run.
  game::AeroplaneController& Plane(Vec3 position, Quat rotation = kIdentity, float drag = 0, float angularDrag = 0) {
    GameObject& o = world.CreateObject("Plane");
    o.GetTransform().SetPositionAndRotation(position, rotation);
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetDrag(drag);
    rb.SetAngularDrag(angularDrag);
    auto& plane = o.AddComponent<game::AeroplaneController>();
    Frames(1, kStep);
    return plane;
  }

  static Rigidbody& Body(game::AeroplaneController& plane) {
    return *plane.GetGameObject().GetComponent<Rigidbody>();
  }
};

}  // namespace testing_support
