#pragma once
// PhysicsWorld: the rigid-body simulation of the running world, a service the app adds with
// world.AddService<PhysicsWorld>() before the first scene loads.
//
// One fixed step (OnStage PhysicsStep, after every FixedUpdate, with the fixed step length):
//   1. colliders and bodies enabled, disabled or changed since the last step are (re)built;
//   2. bodies and static colliders whose Transform moved are teleported to it (see rigidbody.h);
//   3. damping (rigidbody.h) and wheels (wheel_collider.h) act;
//   4. the simulation advances one step: forces, gravity, contacts; bodies that detect
//      continuously are swept along their path and stopped where they first touch;
//   5. bodies write their poses to their Transforms;
//   6. events go out: OnTriggerEnter (once per collider that enters a trigger), OnTriggerStay
//      (each step while inside, the entering step included), OnTriggerExit (when it leaves;
//      not when either collider is disabled or destroyed), OnCollisionEnter (when two solid
//      colliders start touching). Events are per pair of colliders: a body touching with two
//      colliders is heard twice. Each event goes to the enabled components of the collider's
//      object and of its rigid body's object, on both sides, and not at all once a collider of
//      the pair is disabled or destroyed (by an earlier event's handler, for instance).
// With the simulation switched off (SetSimulationEnabled(false)) steps 3 to 6 do not happen:
// bodies keep their poses and velocities, forces added meanwhile are dropped, no events are
// sent; the rest of the frame loop runs on.
//
// Contacts: a trigger pair needs at least one side on a rigid body; a solid pair needs at least
// one moving (non-kinematic) body. Colliders of the same body never meet. Layers and ignored
// pairs filter both.
//
// Scene settings, read when a scene starts (missing keys keep the defaults):
//   "settings": {"physics": {
//      "gravity": [0, -9.81, 0],                      m/s²
//      "queriesHitTriggers": true,                    default of ray casts
//      "ignoreLayerCollisions": [["Plane", "Runway"], [8, 9]]   layer pairs that do not collide
//   }}
// Layers are numbers 0 … 31 or the project's layer names. Every pair collides unless listed.
//
// Queries see colliders where they stood after the last step, plus those enabled since. Ray
// casts against boxes, spheres and capsules are exact; meshes and height fields are hit on
// their triangles.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/service.h"
#include "platform/math/types.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/raycast_hit.h"

namespace platform {

class Collider;

namespace detail {
class PhysicsScene;
}  // namespace detail

class PhysicsWorld : public Service {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // ---- settings ----
  /// Gravity (m/s²), (0, −9.81, 0) by default.
  Vec3 Gravity() const;
  void SetGravity(Vec3 metresPerSecondSquared);
  /// Whether ray casts report triggers when they do not say (true by default).
  bool QueriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  /// Whether colliders on layers `a` and `b` collide.
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);
  /// Makes two colliders pass through each other (and not trigger each other), or meet again.
  void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool IsCollisionIgnored(const Collider& a, const Collider& b) const;

  /// Switches the whole simulation on or off (see the note above); on by default, and left as
  /// it is across scene loads.
  void SetSimulationEnabled(bool enabled);
  bool SimulationEnabled() const;

  // ---- queries ----
  /// First collider along a ray from `origin` in `direction` (any length) within `maxDistance`
  /// (m), on the layers of `layerMask`. A ray that starts inside a collider does not hit it,
  /// nor faces of meshes and height fields seen from behind.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseWorldDefault) const;
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::UseWorldDefault) const;
  /// Every collider along the ray, nearest first, into `hits` (cleared first); returns the count.
  size_t RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                    uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseWorldDefault) const;

  // ---- diagnostics ----
  /// Bodies and colliders in the simulation now.
  size_t BodyCount() const;
  size_t ColliderCount() const;

  void OnStage(FrameStage stage, World& world) override;
  void OnSceneStart(const SceneInfo& scene, const Json& settings, World& world) override;

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class WheelCollider;
  detail::PhysicsScene& Scene() const { return *scene_; }

  std::unique_ptr<detail::PhysicsScene> scene_;
};

}  // namespace platform
