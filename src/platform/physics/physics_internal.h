#pragma once
// Private to src/platform/physics: the Bullet side of the physics layer. Only this folder's
// .cpp files include it; public headers hold these types through forward declarations.
//
// Design note, how components map onto Bullet objects:
// - A Rigidbody is one btRigidBody whose shape is a btCompoundShape. Its solid convex colliders
//   (box, sphere, capsule) are the compound's children; the body's frame sits at the centre of
//   mass, so the children are offset by −centre of mass.
// - Every other collider is a btCollisionObject of its own: static colliders, triggers, and the
//   triangle meshes and height fields of kinematic bodies. Those that belong to a body
//   ("followers") are put where their Transform is before each step.
// - Colliders have layers of their own, so filtering happens per collider: the broadphase and
//   the dispatcher ask PhysicsScene::ShouldCollide for whole objects, and Bullet's compound
//   child callbacks ask CollidersMayTouch for single child pairs. Contact points carry the
//   compound child index, which names the collider that touched.
// - Bullet objects are owned by the component's state (move-only unique_ptrs) and leave the
//   Bullet world when the component is disabled or destroyed.
// - Rays find their candidates in a RayGrid (ray_grid.h) that every object joins and leaves with
//   the Bullet world, not in the broadphase's trees; a TerrainCollider's shape is a GroundField
//   (ground_field.h) with its own ray test and triangle walk, Bullet's results bit for bit.
// - Each step reads again only the Transforms whose pose version changed since it last read them.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/types.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/ray_grid.h"
#include "platform/physics/raycast_hit.h"

namespace platform {

class Collider;
class Rigidbody;
class WheelCollider;
class PhysicsWorld;
class World;
class GameObject;
class Transform;

namespace detail {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

/// "BoxCollider on "Plane/Body"", for messages about one component.
std::string Describe(const Component& c);
/// A number for messages: "0.5", "1e+06".
std::string Number(float value);
/// A component's slot and generation: a key that no later component shares.
uint64_t IdOf(const Object& o);
/// Logs, once per process, that physics components need the PhysicsWorld service.
void ReportMissingPhysics(const Component& c);
/// `value` when it is finite and at least `min`; otherwise logs "<component>: <name> …" and
/// returns `fallback`.
float CheckedValue(const Component& c, const char* name, float value, float min, float fallback, bool above = false);

struct BodyState;
struct ColliderState;
class PhysicsScene;

/// What a Bullet collision object stands for; it is the object's user pointer.
struct ObjectInfo {
  BodyState* body = nullptr;          // the body it moves with; null for a static collider
  ColliderState* collider = nullptr;  // its one collider; null for a body's compound
  uint32_t layerMask = 0;             // layers of its colliders
  bool trigger = false;
};

inline const ObjectInfo& InfoOf(const btCollisionObject* o) {
  return *static_cast<const ObjectInfo*>(o->getUserPointer());
}

/// A collider's built shape and the data Bullet reads from it while it lives.
struct ShapeData {
  std::unique_ptr<btCollisionShape> shape;
  Vec3 localOffset{0, 0, 0};  // shape origin in the collider object's local frame (before scale)
  Quat localRotation{1, 0, 0, 0};
  float volume = 0;       // m³, spreads a body's mass; 0 for meshes and height fields
  bool concave = false;   // mesh or height field: static or kinematic only
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
  std::vector<float> heights;

  ShapeData() = default;
  ShapeData(ShapeData&&) noexcept = default;
  ShapeData& operator=(ShapeData&&) noexcept = default;
  ShapeData(const ShapeData&) = delete;
  ShapeData& operator=(const ShapeData&) = delete;
  ~ShapeData();  // the shape goes before the data it reads
};

/// Passed to Collider::BuildShape: the object's scale, a place for the shape, a way to complain.
class ShapeBuilder {
 public:
  ShapeBuilder(const Collider& collider, ShapeData& out);
  /// The object's world scale, absolute values.
  Vec3 Scale() const { return scale_; }
  ShapeData& Out() { return out_; }
  /// Logs "<Type> on "<path>": <problem>; it is left out of the simulation" and returns false.
  bool Fail(const std::string& problem) const;

 private:
  const Collider& collider_;
  ShapeData& out_;
  Vec3 scale_;
};

struct ColliderState {
  enum class Placement { None, Compound, Object };

  Collider* owner = nullptr;
  const GameObject* gameObject = nullptr;  // the owner's, and its Transform: read every step
  const Transform* transform = nullptr;
  PhysicsScene* scene = nullptr;
  uint64_t id = 0;  // slot and generation of the component: stable key for pairs
  ShapeData shape;
  bool shapeDirty = true;
  bool pending = false;
  Placement placement = Placement::None;
  BodyState* body = nullptr;                   // Compound: its body; Object: the body it follows
  std::unique_ptr<btCollisionObject> object;   // Object placement
  ObjectInfo info;
  btTransform bodyLocal = btTransform::getIdentity();  // Compound: pose in the body object's frame
  int layer = 0;
  Vec3 cachedPosition{0, 0, 0};  // Object placement: the Transform pose last used
  Quat cachedRotation{1, 0, 0, 0};
  uint32_t poseVersion = 0;      // the Transform's pose version then
  size_t listIndex = 0;
};

struct BodyState {
  Rigidbody* owner = nullptr;
  PhysicsScene* scene = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  ObjectInfo info;
  std::vector<ColliderState*> parts;      // compound children
  std::vector<ColliderState*> followers;  // own objects that move with the body
  Vec3 com{0, 0, 0};            // centre of mass in the object's axes (m)
  Vec3 inertia{1, 1, 1};        // diagonal inertia about it (kg·m²)
  bool massDirty = true;
  bool dynamic = true;          // not kinematic
  float ccdRadius = 0;          // continuous detection: radius of the swept sphere (m), 0 when off
  Vec3 cachedPosition{0, 0, 0};  // Transform pose after the last write or teleport
  Quat cachedRotation{1, 0, 0, 0};
  uint32_t poseVersion = 0;      // the Transform's pose version then
  btVector3 preVelocity{0, 0, 0};  // before the current step, for contact reports
  btVector3 preAngular{0, 0, 0};
  btVector3 preCenter{0, 0, 0};
  int depth = 0;                 // objects above it, so that parents write their pose first
  size_t listIndex = 0;
};

/// A pair of colliders, lower id first.
struct PairKey {
  uint64_t a = 0, b = 0;
  PairKey(uint64_t x, uint64_t y) : a(x < y ? x : y), b(x < y ? y : x) {}
  friend bool operator==(const PairKey&, const PairKey&) = default;
};
struct PairKeyHash {
  size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};

/// The Bullet world and everything the PhysicsWorld service keeps.
class PhysicsScene {
 public:
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  // ---- registration (component OnEnable / OnDisable) ----
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  /// Applies the body's settings (mass, kinematic, constraints …) to the Bullet body.
  void RefreshBody(BodyState& s);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  /// Rebuilds and re-places a collider at the next Sync.
  void MarkPending(ColliderState& s);
  void AddWheel(WheelCollider& w);
  void RemoveWheel(WheelCollider& w);
  /// Drops what is kept about a destroyed collider (ignored pairs).
  void Forget(const Collider& c);

  /// Builds what is pending: collider placements, mass properties.
  void Sync();
  /// Teleports a body whose Transform moved since it was last written.
  void PullBody(BodyState& s);
  void UpdateMass(BodyState& s);
  /// One fixed step of `dt` seconds (see physics_world.h).
  void Step(float dt);

  // ---- queries ----
  struct RayOptions {
    uint32_t layerMask = kAllLayers;
    bool hitTriggers = true;
    const BodyState* excludeBody = nullptr;
    uint64_t ignoreWith = 0;  // a collider id whose ignored pairs also count
    const BodyState* sweeper = nullptr;  // a body swept along the ray: only what it collides with
    btScalar inflate = 0;                // the swept sphere's radius (m)
  };
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, const RayOptions& options, RaycastHit* hit);
  size_t RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, const RayOptions& options,
                    std::vector<RaycastHit>& hits);
  struct RayFound {
    ColliderState* collider;
    btScalar fraction;
    btVector3 normal;
  };
  /// Colliders along the segment: the nearest only, or all of them nearest first.
  void CastRay(const btVector3& from, const btVector3& to, const RayOptions& options, bool all,
               std::vector<RayFound>& found);

  // ---- filtering ----
  bool ShouldCollide(const ObjectInfo& a, const ObjectInfo& b) const;
  bool CollidersMayTouch(const ColliderState& a, const ColliderState& b) const;
  bool IsIgnored(uint64_t a, uint64_t b) const;
  void SetIgnored(uint64_t a, uint64_t b, bool ignore);
  /// Throws away the contacts of an object so that filters are asked afresh.
  void ResetPairs(btCollisionObject* o);
  void ResetAllPairs();
  /// Wakes the body a collider moves with, so that a pair looked at afresh is seen at once.
  void WakeBodiesOf(const Collider& c);

  // ---- settings ----
  LayerMatrix layers;
  Vec3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  bool simulationEnabled = true;
  void SetGravity(Vec3 g);

  size_t BodyCount() const { return bodies_.size(); }
  size_t ColliderCount() const;
  btDiscreteDynamicsWorld& Bullet() { return *world_; }

 private:
  struct PairState {
    Ref<Collider> a, b;  // in key order
    bool trigger = false;
    uint32_t seenStep = 0;
  };
  struct Event {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter } kind;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    Vec3 point{0, 0, 0}, normalOnB{0, 1, 0}, velocityA{0, 0, 0}, velocityB{0, 0, 0};
  };

  void Place(ColliderState& s);
  void Unplace(ColliderState& s);
  void AttachToCompound(ColliderState& s, BodyState& body);
  void CreateObject(ColliderState& s, BodyState* body);
  void PlaceObject(ColliderState& s);
  BodyState* FindBody(const Collider& c) const;
  void Teleport(BodyState& s, Vec3 position, Quat rotation);
  void PlaceFollowers(BodyState& s);
  void UpdateLayerMask(BodyState& s);
  void Pull();
  void PreStep(float dt);
  void StepWheels(float dt);
  // Bodies that their tyres held still this step keep no leftover solver noise as velocity.
  void FindHeldBodies();
  void SettleHeldBodies();
  void Push();
  void ClampFastBodies();
  void GatherEvents();
  void DispatchEvents();
  ColliderState* ColliderAt(const btCollisionObject* o, int childIndex) const;

  // Bullet world, in construction order.
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<BodyState*> bodies_;
  std::vector<ColliderState*> colliders_;
  std::vector<WheelCollider*> wheels_;
  std::vector<Ref<Collider>> pending_;
  uint32_t bodyVersion_ = 1;   // changes whenever a body comes or goes (wheels look again)
  uint32_t wheelVersion_ = 0;
  std::unordered_set<PairKey, PairKeyHash> ignored_;

  uint32_t step_ = 0;
  std::unordered_map<PairKey, PairState, PairKeyHash> pairs_;
  std::vector<Event> events_;
  std::vector<Ref<Component>> receivers_;  // the components one event goes to (kept: no allocation a step)
  std::vector<BodyState*> pushOrder_;
  std::vector<RayFound> rayFound_;
  RayGrid rayGrid_;  // what rays look at (see ray_grid.h)

  // One grounded wheel while the tyres are solved (see wheel_collider.cpp).
  struct WheelContact {
    WheelCollider* wheel = nullptr;
    btRigidBody* body = nullptr;     // null when the wheel only looks (kinematic or no body)
    btRigidBody* ground = nullptr;   // a moving body under the wheel, if any
    btVector3 rel, groundRel;        // contact point from each centre of mass
    btVector3 predictedV, predictedW;  // what forces and gravity add to the body in this step
    btVector3 up, forward, side;  // the ground's normal and the tyre's rolling and side directions
    float massUp = 0, massForward = 0, massSide = 0;  // effective masses at the contact (kg)
    float spring = 0;                     // spring and damper impulse of this step (N·s)
    float stopBias = -1;                  // bottomed out: upward speed the bump stop asks for (m/s)
    float drive = 0, brake = 0;           // motor impulse and brake impulse bound (N·s)
    float hold = 0;                       // what brake and rolling resistance can hold (N·s)
    float impulseUp = 0, impulseForward = 0, impulseSide = 0;
    float sideSpeed = 0;                  // before the tyre acts (m/s)
    bool slipping = false;
  };
  std::vector<WheelContact> wheelContacts_;
  std::vector<btRigidBody*> heldBodies_;  // standing on wheels that hold them still (this step)
};

}  // namespace detail
}  // namespace platform
