#pragma once
// A world with the physics service, stepped one fixed step per frame, and a spy component that
// records the physics events its object receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"
#include "support/world_fixture.h"

namespace testing_support {

using namespace platform;

/// Records "enter Other", "stay Other", "exit Other" and "hit Other" for the events it hears.
class EventSpy : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;

  void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.GetGameObject().Name()); }
  void OnTriggerStay(Collider& other) override { events.push_back("stay " + other.GetGameObject().Name()); }
  void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.GetGameObject().Name()); }
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("hit " + (c.Object() ? c.Object()->Name() : std::string("?")));
    collisions.push_back(c);
  }
  size_t Count(const std::string& event) const { return size_t(std::count(events.begin(), events.end(), event)); }
};

class PhysicsTest : public WorldTest {
 protected:
  explicit PhysicsTest(std::filesystem::path contentRoot = {}) : WorldTest(std::move(contentRoot)) {
    RegisterPhysicsTypes();
    physics = &world.AddService<PhysicsWorld>();
  }

  static constexpr double kStep = 0.02;
  /// Runs `steps` frames of exactly one fixed step each.
  void Steps(int steps) { Frames(steps, kStep); }

  /// A static box (or a trigger) of `size` at `position`.
  GameObject& StaticBox(const std::string& name, Vec3 position, Vec3 size, bool trigger = false, int layer = 0) {
    GameObject& o = world.CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return o;
  }
  /// A moving sphere body of `radius` and `mass`.
  Rigidbody& Ball(const std::string& name, Vec3 position, float radius = 0.5f, float mass = 1.0f) {
    GameObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    return rb;
  }

  PhysicsWorld* physics = nullptr;
};

}  // namespace testing_support
