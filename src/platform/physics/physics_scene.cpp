/*
 * Keeps a Bullet world in step with the game's transforms, rigid bodies and colliders, and turns
 * its contacts into component callbacks. Solid convex colliders under a body become children of
 * that body's compound; triggers, concave shapes and colliders without a body get a collision
 * object of their own. Colliders are queued first and placed by Sync. Step then reads moved
 * Transforms, simulates, pulls back bodies that went too far, writes poses to the Transforms, and
 * gathers contact events before sending them. Ray queries run Sync as well, and share CastRay with
 * the sweep of fast bodies.
 */
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/ground_field.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/ray_shapes.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace platform::detail {
namespace {

constexpr float kContactOffset = 0.01f;      // m: solid colliders this close start touching
constexpr float kMaxRayLength = 100000.0f;   // m: how far a ray "without limit" looks
constexpr int kAllGroups = -1;               // filtering is ours; Bullet's groups pass everything
constexpr float kStaticFriction = 1.0f;      // static colliders × bodies' 0.6 → 0.6 on contact
constexpr int kPooledManifolds = 256;        // contact manifolds and algorithms made up front
constexpr float kBodyFriction = 0.6f;

// Bullet calls this for pairs of child shapes inside compounds. It is a plain function without
// context, so the scene is reached through the ColliderState that Place stores in each shape's
// user pointer. Collision objects are different: their user pointer holds an ObjectInfo. A shape
// without a state or a scene passes, and Bullet's own tests decide.
bool ChildPairFilter(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const ColliderState*>(a->getUserPointer());
  const auto* cb = static_cast<const ColliderState*>(b->getUserPointer());
  if (!ca || !cb || !ca->scene) return true;
  return ca->scene->CollidersMayTouch(*ca, *cb);
}

// Asks the scene's filter each step for every pair whose bounds overlap, so that changes of
// layers and ignored pairs act at once.
class FilteringDispatcher final : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* configuration, const PhysicsScene& scene)
      : btCollisionDispatcher(configuration), scene_(scene) {}
  // Bullet's own test runs first and drops pairs in which both objects sleep, so the scene's
  // filter is asked less often.
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsCollision(a, b) && scene_.ShouldCollide(InfoOf(a), InfoOf(b));
  }

 private:
  const PhysicsScene& scene_;
};

// Keeps pairs out of the broadphase that can never meet: parts of one body, two static colliders.
class OverlapFilter final : public btOverlapFilterCallback {
 public:
  // Bullet asks this when a pair first overlaps, not at each step, so it may rest only on facts
  // that hold for as long as the object stays in the world. The owning body is such a fact,
  // because a collider that changes body is taken out and placed again. Layers and ignored pairs
  // can change at any time and are left to the dispatcher.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const ObjectInfo& a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ObjectInfo& b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return (a.body || b.body) && a.body != b.body;
  }
};

// Gives the world pose of the shape, which may be offset and turned from its owner's Transform. It
// is therefore not the pose kept in cachedPosition and cachedRotation, which is the Transform's
// own.
void ColliderPose(const ColliderState& s, Vec3& position, Quat& rotation) {
  const Transform& t = s.owner->GetTransform();
  position = t.TransformPoint(s.shape.localOffset);
  rotation = t.Rotation() * s.shape.localRotation;
}

// Removes the first match and keeps the order of the rest; a value that is not in the list is no
// error.
template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
  const auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

// A root has depth 0 and its child depth 1. Push sorts by this so that parents are written before
// their children.
int DepthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

// Calls every active component of an object, working from a snapshot, because a callback may add,
// destroy or disable components while the loop runs. The Refs in scratch let each receiver be
// checked again just before its call. The caller passes scratch in so that its storage is used
// again.
template <class F>
void SendToObject(GameObject& object, std::vector<Ref<Component>>& scratch, F&& call) {
  scratch.clear();
  for (const auto& c : object.Components())
    if (c->IsActiveAndEnabled()) scratch.emplace_back(c.get());
  for (const Ref<Component>& r : scratch)
    if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) call(*c);
}

}  // namespace

// ---------------------------------------------------------------- construction

PhysicsScene::PhysicsScene() {
  // The two callbacks are global to Bullet and not tied to a world, so they are set once per
  // process, by whichever scene is made first.
  static const bool callbacksInstalled = [] {
    gCompoundChildShapePairCallback = &ChildPairFilter;
    gCompoundCompoundChildShapePairCallback = &ChildPairFilter;
    return true;
  }();
  (void)callbacksInstalled;
  // Bullet's pools of contact manifolds and collision algorithms are made up front (4,096 each by
  // default, some 4 MiB); a scene touches a few dozen pairs at a time, and a pool that runs out
  // takes more from the heap as it needs them.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = kPooledManifolds;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = kPooledManifolds;
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  // The dispatcher keeps a reference to this scene and asks it during every step, so the scene
  // must stay at its address.
  dispatcher_ = std::make_unique<FilteringDispatcher>(configuration_.get(), *this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  filter_ = std::make_unique<OverlapFilter>();
  // The pair cache keeps only the raw pointer; filter_ has to live as long as the cache can be
  // asked for pairs.
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  world_->setGravity(ToBt(gravity));
  // Static colliders are many and still: their bounds are updated only when they move.
  world_->setForceUpdateAllAabbs(false);
}

// Collider and body states belong to their components and can live on after the scene, so each is
// unhooked and its scene pointer cleared. Colliders go first, because taking a shape out of a
// compound needs s->body to be still set.
PhysicsScene::~PhysicsScene() {
  // Components that outlive the service keep their Bullet objects, out of any world.
  for (ColliderState* s : colliders_) {
    if (s->placement == ColliderState::Placement::Compound) s->body->compound->removeChildShape(s->shape.shape.get());
    if (s->object) world_->removeCollisionObject(s->object.get());
    s->placement = ColliderState::Placement::None;
    s->body = nullptr;
    s->scene = nullptr;
  }
  for (BodyState* b : bodies_) {
    world_->removeRigidBody(b->body.get());
    b->parts.clear();
    b->followers.clear();
    b->scene = nullptr;
  }
  for (WheelCollider* w : wheels_) w->scene_ = nullptr;
}

// Counts colliders that are in the simulation now. One that is disabled, left out or queued for
// its first placement has placement None and adds nothing.
size_t PhysicsScene::ColliderCount() const {
  size_t n = 0;
  for (const ColliderState* s : colliders_) n += s->placement != ColliderState::Placement::None;
  return n;
}

// Bodies are flagged to ignore the world's gravity and carry their own, so a new value reaches
// them only through RefreshBody, which ends in UpdateMass.
void PhysicsScene::SetGravity(Vec3 g) {
  gravity = g;
  world_->setGravity(ToBt(g));
  for (BodyState* b : bodies_) RefreshBody(*b);
}

// ---------------------------------------------------------------- bodies

void PhysicsScene::AddBody(Rigidbody& rb) {
  // The order below matters: flags and mass have to be right before the body enters the world, and
  // rb.state_ has to be set before colliders are placed, since FindBody looks there.
  auto state = std::make_unique<BodyState>();
  BodyState& s = *state;
  s.owner = &rb;
  s.scene = this;
  s.compound = std::make_unique<btCompoundShape>(true, 0);
  // No motion state is given: poses are written and read directly on the body. RefreshBody sets
  // the real mass properties further down.
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, s.compound.get(), btVector3(1, 1, 1));
  info.m_friction = kBodyFriction;
  s.body = std::make_unique<btRigidBody>(info);
  s.body->setUserPointer(&s.info);
  // Without this flag addRigidBody would overwrite the body's gravity with the world's, and a body
  // with useGravity_ off would fall.
  s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  s.body->setSleepingThresholds(0.05f, 0.05f);
  s.info.body = &s;
  s.dynamic = !rb.isKinematic_;
  const Transform& t = rb.GetTransform();
  s.cachedPosition = t.Position();
  s.cachedRotation = t.Rotation();
  s.poseVersion = t.PoseVersion();
  const btTransform pose = ToBt(s.cachedPosition, s.cachedRotation);
  s.body->setWorldTransform(pose);
  s.body->setInterpolationWorldTransform(pose);
  s.depth = DepthOf(t);
  // The Rigidbody owns the state from here on. The reference s stays good, because only the
  // pointer moves and not the object it points to.
  rb.state_ = std::move(state);

  s.listIndex = bodies_.size();
  bodies_.push_back(&s);
  // Must come before addRigidBody, which sorts the body by its static and kinematic flags. The
  // body is not in the world yet, so nothing is taken out and put back here.
  RefreshBody(s);
  world_->addRigidBody(s.body.get(), kAllGroups, kAllGroups);
  rayGrid_.Add(s.body.get(), true);
  if (s.dynamic) {
    // The constraint factors clear speed along locked axes, which Bullet would otherwise keep.
    s.body->setLinearVelocity(ToBt(rb.velocity_ * rb.constraints_.LinearFactor()));
    s.body->setAngularVelocity(ToBt(rb.angularVelocity_ * rb.constraints_.AngularFactor()));
  }
  // Colliders below now belong to this body (those of a body further up move over).
  for (Collider* c : rb.GetGameObject().GetComponentsInChildren<Collider>())
    if (c->state_ && c->state_->scene == this) MarkPending(*c->state_);
  ++bodyVersion_;
}

// The velocities are saved in the Rigidbody, and AddBody hands them back if the component joins a
// scene again as a dynamic body.
void PhysicsScene::RemoveBody(Rigidbody& rb) {
  BodyState& s = *rb.state_;
  rb.velocity_ = FromBt(s.body->getLinearVelocity());
  rb.angularVelocity_ = FromBt(s.body->getAngularVelocity());
  // Unplace erases from s.parts and s.followers, so the loop walks a copy. All members must let go
  // of the body before its state is destroyed below, as each holds a pointer to it.
  std::vector<ColliderState*> members = s.parts;
  members.insert(members.end(), s.followers.begin(), s.followers.end());
  for (ColliderState* c : members) {
    Unplace(*c);
    MarkPending(*c);  // to a body further up, or static
  }
  if (s.body->isInWorld()) {
    rayGrid_.Remove(s.body.get());
    world_->removeRigidBody(s.body.get());
  }
  // The last body takes the freed slot and learns its new index, so removal costs the same however
  // many bodies there are. If the removed body is itself the last, it is merely written over
  // itself.
  bodies_[s.listIndex] = bodies_.back();
  bodies_[s.listIndex]->listIndex = s.listIndex;
  bodies_.pop_back();
  rb.state_.reset();
  ++bodyVersion_;
}

// Applies the Rigidbody's current settings to the Bullet body. It can be called again after any
// change; velocities are reset only if the body changes between dynamic and kinematic.
void PhysicsScene::RefreshBody(BodyState& s) {
  const Rigidbody& rb = *s.owner;
  btRigidBody& b = *s.body;
  const bool dynamic = !rb.isKinematic_;
  const bool flip = dynamic != s.dynamic;
  // Bullet sorts bodies by kind when they are added: a body changing kind goes out and back in.
  const bool readd = flip && b.isInWorld();
  if (readd) {
    rayGrid_.Remove(&b);
    world_->removeRigidBody(&b);
  }
  // A body that changes kind starts from rest: neither old speed nor forces still waiting may act
  // under the new kind.
  if (flip) {
    s.dynamic = dynamic;
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.clearForces();
    // Meshes may ride on kinematic bodies only: everything is placed again for the new kind.
    for (ColliderState* c : s.parts) MarkPending(*c);
    for (ColliderState* c : s.followers) MarkPending(*c);
  }
  int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (!dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.setCollisionFlags(flags);
  // Kinematic bodies and those that may not sleep are kept awake. The way back sets ACTIVE_TAG
  // only if sleeping was disabled before, so refreshing an ordinary sleeping body does not wake
  // it.
  if (!dynamic || !rb.sleepingAllowed_) {
    b.forceActivationState(DISABLE_DEACTIVATION);
  } else if (b.getActivationState() == DISABLE_DEACTIVATION) {
    b.forceActivationState(ACTIVE_TAG);
  }
  b.setLinearFactor(ToBt(rb.constraints_.LinearFactor()));
  b.setAngularFactor(ToBt(rb.constraints_.AngularFactor()));
  // The factors scale only what forces and impulses add from now on. Speed already held along an
  // axis that has just been locked would carry on, so it is scaled here too.
  b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
  b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
  // Comes before the body goes back into the world, because setMassProps with mass 0 also sets
  // Bullet's static flag, by which addRigidBody sorts.
  UpdateMass(s);
  if (readd) {
    world_->addRigidBody(&b, kAllGroups, kAllGroups);
    rayGrid_.Add(&b, true);
  }
}

// Recomputes centre of mass, inertia, gravity and sweep radius from the parts. The compound's
// origin is the centre of mass, as Bullet requires, so children sit at bodyLocal shifted by -com
// and the body's pose is the Transform's pose shifted by +com.
void PhysicsScene::UpdateMass(BodyState& s) {
  const Rigidbody& rb = *s.owner;
  btRigidBody& b = *s.body;
  float volume = 0;
  Vec3 centre{0, 0, 0};
  for (const ColliderState* part : s.parts) {
    // The centre is weighted by volume: a part of volume 1 at x = 0 and one of volume 3 at x = 4
    // give (0 + 12) / 4 = 3.
    volume += part->shape.volume;
    centre += part->shape.volume * FromBt(part->bodyLocal.getOrigin());
  }
  // A centre set by hand wins. Without one, a body that has no parts, or parts of no volume, turns
  // about its Transform's origin.
  const Vec3 com = rb.centerOfMass_.set ? rb.centerOfMass_.value : (volume > 0 ? centre / volume : Vec3(0));

  Vec3 inertia;
  if (rb.inertiaTensor_.set) {
    inertia = rb.inertiaTensor_.value;
  } else if (volume > 0) {
    // Sum of each part's tensor turned into the body's axes and moved to the centre of mass
    // (parallel axes); the body keeps its diagonal.
    glm::mat3 sum(0.0f);
    for (const ColliderState* part : s.parts) {
      // Mass is shared out by volume, as if all parts had one density: with mass 8, volumes of 1
      // and 3 weigh 2 and 6.
      const float m = rb.mass_ * part->shape.volume / volume;
      btVector3 local;
      part->shape.shape->calculateLocalInertia(m, local);
      const glm::mat3 r = glm::mat3_cast(FromBt(part->bodyLocal.getRotation()));
      const glm::mat3 d(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
      const Vec3 offset = FromBt(part->bodyLocal.getOrigin()) - com;
      // The first term turns the part's own tensor into the body's axes, the second adds its
      // distance from the centre. Masses 2 and 6 at x offsets -3 and 1 add 2 × 9 + 6 × 1 = 24
      // about y and z, and nothing about x.
      sum += r * d * glm::transpose(r) + m * (glm::dot(offset, offset) * glm::mat3(1.0f) - glm::outerProduct(offset, offset));
    }
    inertia = {sum[0][0], sum[1][1], sum[2][2]};
  } else {
    inertia = Vec3(rb.mass_ / 6.0f);  // a 1 m cube
  }
  // Bullet takes an inertia of 0 to mean that the axis cannot turn at all, so each component is
  // kept above zero: mass 10 gives at least 0.00001.
  const float floor = 1e-6f * rb.mass_;
  inertia = glm::max(inertia, Vec3(floor));

  // The centre moves but the shapes must stay where they are in the world, so children and body
  // shift by opposite amounts. With com at y = 1, a part at y = 0 goes to y = -1 in the compound
  // while the body's origin rises by 1.
  if (com != s.com) {
    s.com = com;
    for (int i = 0; i < s.compound->getNumChildShapes(); ++i) {
      const auto* part = static_cast<const ColliderState*>(s.compound->getChildShape(i)->getUserPointer());
      // The last argument holds back the recalculation of the bounds for each child; it is done
      // once after the loop.
      s.compound->updateChildTransform(i, btTransform(btQuaternion::getIdentity(), ToBt(-com)) * part->bodyLocal, false);
    }
    s.compound->recalculateLocalAabb();
    const btTransform pose = ToBt(s.cachedPosition, s.cachedRotation) * btTransform(btQuaternion::getIdentity(), ToBt(com));
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
  }
  s.inertia = inertia;
  // The mass must be set before the gravity, because Bullet multiplies the acceleration by the
  // mass it holds at that moment to get the force.
  if (s.dynamic) b.setMassProps(rb.mass_, ToBt(inertia));
  else b.setMassProps(0, btVector3(0, 0, 0));
  b.setGravity(rb.useGravity_ && s.dynamic ? ToBt(gravity) : btVector3(0, 0, 0));
  b.updateInertiaTensor();

  // Continuous detection sweeps a sphere a little smaller than the body's thinnest half-size
  // whenever a step carries the body further than that half-size (see ClampFastBodies).
  s.ccdRadius = 0;
  if (rb.collisionDetection_ == CollisionDetection::Continuous && s.dynamic && !s.parts.empty()) {
    btVector3 lo, hi;
    s.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    // A body 0.2 m thick at its thinnest gets a radius of 0.09 m, just inside its half-size of 0.1
    // m, so that sliding along a surface does not count as a hit. One 0.02 m thick would get 0.009
    // and is raised to 0.01. A radius of 0 means no sweep.
    s.ccdRadius = std::max(0.01f, 0.45f * size[size.minAxis()]);
  }
  if (b.isInWorld()) world_->updateSingleAabb(&b);
  s.massDirty = false;
}

// Built anew from all parts, not by clearing one bit: when one of two parts on the same layer
// leaves, the layer must stay in the mask.
void PhysicsScene::UpdateLayerMask(BodyState& s) {
  uint32_t mask = 0;
  for (const ColliderState* part : s.parts) mask |= LayerBit(part->layer);
  s.info.layerMask = mask;
}

// Moves a body without changing its velocity. The position and rotation are those of the
// Transform, not of the centre of mass. World and interpolation pose are set alike, so Bullet sees
// no movement between them from which to derive a velocity.
void PhysicsScene::Teleport(BodyState& s, Vec3 position, Quat rotation) {
  const btTransform pose = ToBt(position, rotation) * btTransform(btQuaternion::getIdentity(), ToBt(s.com));
  btRigidBody& b = *s.body;
  b.setWorldTransform(pose);
  b.setInterpolationWorldTransform(pose);
  b.updateInertiaTensor();
  if (s.dynamic) b.activate(true);
  if (b.isInWorld()) world_->updateSingleAabb(&b);
  s.cachedPosition = position;
  s.cachedRotation = rotation;
  PlaceFollowers(s);
}

// The version is a cheap first test, and the values are compared after it because a version can
// change while the pose ends up the same. Push stores what the Transform holds after its own
// write, so a body moved only by the simulation is not teleported here.
void PhysicsScene::PullBody(BodyState& s) {
  const Transform& t = s.owner->GetTransform();
  if (t.PoseVersion() == s.poseVersion) return;
  const Vec3 p = t.Position();
  const Quat q = t.Rotation();
  s.poseVersion = t.PoseVersion();
  if (p != s.cachedPosition || q != s.cachedRotation) Teleport(s, p, q);
}

void PhysicsScene::PlaceFollowers(BodyState& s) {
  for (ColliderState* f : s.followers) PlaceObject(*f);
}

// ---------------------------------------------------------------- colliders

void PhysicsScene::AddCollider(Collider& c) {
  // Only registers the collider. Bullet learns of it at the next Sync, which finds its body and
  // builds its shape.
  auto state = std::make_unique<ColliderState>();
  state->owner = &c;
  state->gameObject = &c.GetGameObject();
  state->transform = &c.GetTransform();
  state->scene = this;
  state->id = IdOf(c);
  state->info.collider = state.get();
  c.state_ = std::move(state);
  ColliderState& s = *c.state_;
  s.listIndex = colliders_.size();
  colliders_.push_back(&s);
  MarkPending(s);
}

// An entry left in pending_ does no harm, because Sync skips colliders whose state is gone.
// Ignored pairs are kept here; Forget drops them.
void PhysicsScene::RemoveCollider(Collider& c) {
  ColliderState& s = *c.state_;
  Unplace(s);
  colliders_[s.listIndex] = colliders_.back();
  colliders_[s.listIndex]->listIndex = s.listIndex;
  colliders_.pop_back();
  c.state_.reset();
}

// The pending flag keeps a collider in the queue once, however many changes are made to it before
// the next Sync.
void PhysicsScene::MarkPending(ColliderState& s) {
  if (s.pending) return;
  s.pending = true;
  pending_.emplace_back(s.owner);
}

void PhysicsScene::Forget(const Collider& c) {
  if (ignored_.empty()) return;
  const uint64_t id = IdOf(c);
  std::erase_if(ignored_, [id](const PairKey& k) { return k.a == id || k.b == id; });
}

// Searches from the collider's own object upwards, so the nearest body wins. Rigidbodies that have
// no state in this scene are passed over.
BodyState* PhysicsScene::FindBody(const Collider& c) const {
  for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
    for (const auto& component : t->GetGameObject().Components())
      if (const auto* rb = dynamic_cast<const Rigidbody*>(component.get()); rb && rb->state_ && rb->state_->scene == this)
        return rb->state_.get();
  return nullptr;
}

// Takes the collider out and puts it back according to its present state, so it serves for first
// placement and for any later change of body, layer, shape or trigger setting. A disabled collider
// simply stays out.
void PhysicsScene::Place(ColliderState& s) {
  Unplace(s);
  Collider& c = *s.owner;
  if (!c.IsActiveAndEnabled()) return;
  // The shape is kept from one placement to the next and rebuilt only when marked dirty. A failed
  // build leaves an empty shape, which keeps the collider out and is not tried again until the
  // flag is set once more.
  if (s.shapeDirty) {
    s.shape = ShapeData();
    ShapeBuilder builder(c, s.shape);
    if (!c.BuildShape(builder)) s.shape = ShapeData();
    // ChildPairFilter, ColliderAt, UpdateMass and CastRay find the collider through this pointer.
    if (s.shape.shape) s.shape.shape->setUserPointer(&s);
    s.shapeDirty = false;
  }
  if (!s.shape.shape) return;
  s.layer = c.GetGameObject().Layer();
  s.info.layerMask = LayerBit(s.layer);
  s.info.trigger = c.IsTrigger();
  BodyState* body = FindBody(c);
  if (body && s.shape.concave && body->dynamic && !s.info.trigger) {
    c.Log(Describe(c) + ": a moving rigid body (\"" + body->owner->GetTransform().Path() +
          "\") cannot carry a triangle mesh or height field; it is left out (make the body kinematic "
          "or use boxes, spheres and capsules)");
    return;
  }
  // A trigger cannot be a child of the compound, because switching off contact response applies to
  // a whole collision object and would make the solid parts pass through things too.
  if (body && !c.IsTrigger() && !s.shape.concave) AttachToCompound(s, *body);
  else CreateObject(s, body);
}

// Undoes either kind of placement and does nothing if there is none. The shape is kept for the
// next Place.
void PhysicsScene::Unplace(ColliderState& s) {
  if (s.placement == ColliderState::Placement::Compound) {
    BodyState& b = *s.body;
    b.compound->removeChildShape(s.shape.shape.get());
    EraseValue(b.parts, &s);
    UpdateLayerMask(b);
    // The mass is only marked stale: taking out several parts in a row then costs one UpdateMass
    // at the next Sync.
    b.massDirty = true;
    if (b.body->isInWorld()) {
      // Bullet fills the gap with the last child, so child indices in stored contacts could now
      // name another collider. The contacts are dropped and found again.
      ResetPairs(b.body.get());
      world_->updateSingleAabb(b.body.get());
    }
  } else if (s.placement == ColliderState::Placement::Object) {
    rayGrid_.Remove(s.object.get());
    world_->removeCollisionObject(s.object.get());
    s.object.reset();
    if (s.body) EraseValue(s.body->followers, &s);
  }
  s.placement = ColliderState::Placement::None;
  s.body = nullptr;
}

// bodyLocal is measured from the body's Transform and not from its centre of mass, so it stays
// right when UpdateMass moves the centre.
void PhysicsScene::AttachToCompound(ColliderState& s, BodyState& b) {
  const Transform& bodyTransform = b.owner->GetTransform();
  Vec3 p;
  Quat q;
  ColliderPose(s, p, q);
  s.bodyLocal = ToBt(bodyTransform.Position(), bodyTransform.Rotation()).inverse() * ToBt(p, q);
  // Uses the centre of mass as it stands now. If the new part moves it, UpdateMass shifts all
  // children together at the next Sync.
  b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(-b.com)) * s.bodyLocal, s.shape.shape.get());
  b.parts.push_back(&s);
  s.body = &b;
  s.placement = ColliderState::Placement::Compound;
  s.info.body = &b;
  UpdateLayerMask(b);
  b.massDirty = true;
  if (b.body->isInWorld()) {
    ResetPairs(b.body.get());
    world_->updateSingleAabb(b.body.get());
  }
  if (b.dynamic) b.body->activate(true);
}

// Makes an object for a single collider. With a body it becomes a follower: it takes no part in
// the compound or the mass and is moved to its Transform's pose. Without one it is static.
void PhysicsScene::CreateObject(ColliderState& s, BodyState* body) {
  s.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *s.object;
  o.setCollisionShape(s.shape.shape.get());
  o.setUserPointer(&s.info);
  o.setFriction(kStaticFriction);
  s.info.body = body;
  int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Bullet still finds contacts for such an object, which GatherEvents needs for trigger events,
  // but does not push anything apart.
  if (s.info.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  s.placement = ColliderState::Placement::Object;
  s.body = body;
  Vec3 p;
  Quat q;
  ColliderPose(s, p, q);
  o.setWorldTransform(ToBt(p, q));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  world_->addCollisionObject(&o, kAllGroups, kAllGroups);
  rayGrid_.Add(&o, body != nullptr);
  // Followers stay awake so that they meet sleeping static colliders; statics sleep and are
  // looked at only when something awake comes near.
  o.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  if (body) body->followers.push_back(&s);
  // The Transform's own pose is stored here, without the shape's offset, because Pull compares it
  // with the Transform.
  s.cachedPosition = s.transform->Position();
  s.cachedRotation = s.transform->Rotation();
  s.poseVersion = s.transform->PoseVersion();
}

void PhysicsScene::PlaceObject(ColliderState& s) {
  Vec3 p;
  Quat q;
  ColliderPose(s, p, q);
  s.object->setWorldTransform(ToBt(p, q));
  s.object->setInterpolationWorldTransform(s.object->getWorldTransform());
  // The world does not refresh the bounds of sleeping objects by itself, so a moved static
  // collider would otherwise still be looked for at its old place.
  world_->updateSingleAabb(s.object.get());
  // Statics are added to the ray grid with false and have to report their moves; followers are
  // added with true and are not reported here.
  if (!s.body) rayGrid_.Moved(s.object.get());
  s.cachedPosition = s.transform->Position();
  s.cachedRotation = s.transform->Rotation();
  s.poseVersion = s.transform->PoseVersion();
}

void PhysicsScene::AddWheel(WheelCollider& w) {
  wheels_.push_back(&w);
  w.scene_ = this;
  ++bodyVersion_;
}

void PhysicsScene::RemoveWheel(WheelCollider& w) {
  EraseValue(wheels_, &w);
  w.scene_ = nullptr;
  w.body_.Reset();
}

// Places all queued colliders, then updates each stale body once, so a body that gains ten
// colliders computes its mass a single time.
void PhysicsScene::Sync() {
  // Placing a collider may ask for more (a body taking over colliders): index loop.
  for (size_t i = 0; i < pending_.size(); ++i) {
    Collider* c = pending_[i].Get();
    // An entry may be out of date: the collider can have been destroyed, removed or moved to
    // another scene since it was queued.
    if (!c || !c->state_ || c->state_->scene != this || !c->state_->pending) continue;
    // Cleared before Place, so that a change made during placement can queue the collider again.
    c->state_->pending = false;
    Place(*c->state_);
  }
  pending_.clear();
  for (BodyState* b : bodies_)
    if (b->massDirty) UpdateMass(*b);
}

// ---------------------------------------------------------------- filtering

bool PhysicsScene::ShouldCollide(const ObjectInfo& a, const ObjectInfo& b) const {
  if (a.body == b.body) return false;  // parts of one body, or two static colliders
  // Two solids of which neither is dynamic have nothing to push, so the pair is skipped. A trigger
  // passes even between kinematic and static objects, since only its events matter.
  if (!a.trigger && !b.trigger && !(a.body && a.body->dynamic) && !(b.body && b.body->dynamic)) return false;
  if (!layers.MasksCollide(a.layerMask, b.layerMask)) return false;
  // A body's compound has no single collider in its info, so this catches only pairs of colliders
  // with their own objects. For compounds CollidersMayTouch decides, child by child.
  return !(a.collider && b.collider && IsIgnored(a.collider->id, b.collider->id));
}

// The exact test for two colliders. ShouldCollide works with the combined layers of all parts and
// lets a body through if just one part may touch; here each part is judged by its own layer.
bool PhysicsScene::CollidersMayTouch(const ColliderState& a, const ColliderState& b) const {
  return layers.Collides(a.layer, b.layer) && !IsIgnored(a.id, b.id);
}

bool PhysicsScene::IsIgnored(uint64_t a, uint64_t b) const {
  return !ignored_.empty() && ignored_.count(PairKey(a, b)) > 0;
}

void PhysicsScene::SetIgnored(uint64_t a, uint64_t b, bool ignore) {
  if (ignore) ignored_.insert(PairKey(a, b));
  else ignored_.erase(PairKey(a, b));
}

// Drops the stored contacts and algorithms of the object's pairs while the pairs themselves
// remain, so Bullet builds them again at the next step. An object without a broadphase entry has
// nothing to drop.
void PhysicsScene::ResetPairs(btCollisionObject* o) {
  if (o && o->getBroadphaseHandle())
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), dispatcher_.get());
}

void PhysicsScene::ResetAllPairs() {
  auto& objects = world_->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) ResetPairs(objects[i]);
  // Bullet skips pairs in which both objects sleep, so dynamic bodies are woken to have their
  // contacts looked for again.
  for (BodyState* b : bodies_)
    if (b->dynamic) b->body->activate(true);
}

void PhysicsScene::WakeBodiesOf(const Collider& c) {
  const ColliderState* s = c.state_.get();
  if (s && s->body && s->body->dynamic) s->body->body->activate(true);
}

// ---------------------------------------------------------------- stepping

void PhysicsScene::Pull() {
  // Bodies come first: a teleport places its followers as well and brings their versions up to
  // date, so the last loop does not place them again.
  for (BodyState* b : bodies_) PullBody(*b);
  // Only what a Transform's pose version says may have moved is read again.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderState& s = *colliders_[i];
    if (s.placement == ColliderState::Placement::None) continue;
    if (s.gameObject->Layer() != s.layer) {
      Place(s);  // a new layer: filters and masks change
      continue;
    }
    // Colliders inside a compound move with their body, and followers are handled below, so this
    // is for static colliders alone.
    if (s.placement == ColliderState::Placement::Object && !s.body && s.transform->PoseVersion() != s.poseVersion) {
      const Transform& t = *s.transform;
      if (t.Position() != s.cachedPosition || t.Rotation() != s.cachedRotation) PlaceObject(s);
      else s.poseVersion = t.PoseVersion();
    }
  }
  for (BodyState* b : bodies_)
    for (ColliderState* f : b->followers)
      if (f->transform->PoseVersion() != f->poseVersion) PlaceObject(*f);
}

void PhysicsScene::PreStep(float dt) {
  for (BodyState* s : bodies_) {
    btRigidBody& b = *s->body;
    // Stored for all bodies before drag and solver change anything: GatherEvents needs the speeds
    // at which things met, and ClampFastBodies the point where the path began.
    s->preVelocity = b.getLinearVelocity();
    s->preAngular = b.getAngularVelocity();
    s->preCenter = b.getCenterOfMassPosition();
    if (!s->dynamic || !b.isActive()) continue;
    const Rigidbody& rb = *s->owner;
    // Dividing by 1 + drag × dt slows the body without ever turning it round, however large the
    // drag. Drag 1 at 0.02 s keeps 1 / 1.02 = 98% of the speed; drag 100 keeps a third.
    b.setLinearVelocity(b.getLinearVelocity() * (1.0f / (1.0f + rb.drag_ * dt)));
    b.setAngularVelocity(b.getAngularVelocity() * (1.0f / (1.0f + rb.angularDrag_ * dt)));
  }
}

// Parents are written before children, because moving a parent's Transform carries its children
// along; a nested body must be written later to end at its own pose. The sorting is done on a
// copy, as listIndex depends on the order of bodies_.
void PhysicsScene::Push() {
  pushOrder_.assign(bodies_.begin(), bodies_.end());
  if (pushOrder_.size() > 1) {
    for (BodyState* s : pushOrder_) s->depth = DepthOf(s->owner->GetTransform());
    std::stable_sort(pushOrder_.begin(), pushOrder_.end(),
                     [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
  }
  for (BodyState* s : pushOrder_) {
    // Kinematic bodies follow their Transform and not the other way round, and a sleeping body has
    // not moved.
    if (!s->dynamic || !s->body->isActive()) continue;
    const btTransform& pose = s->body->getWorldTransform();
    const Quat q = glm::normalize(FromBt(pose.getRotation()));
    // Takes the centre of mass back out, the reverse of Teleport: an unturned body with its origin
    // at y = 5 and com at y = 1 puts its Transform at y = 4.
    const Vec3 p = FromBt(pose.getOrigin()) - q * s->com;
    Transform& t = s->owner->GetTransform();
    t.SetPositionAndRotation(p, q);
    world_->updateSingleAabb(s->body.get());  // queries between steps see where it went
    // Read back what the Transform holds: the next step compares against exactly this.
    s->cachedPosition = t.Position();
    s->cachedRotation = t.Rotation();
    s->poseVersion = t.PoseVersion();
  }
}

// Bullet sweeps only bodies of a single convex shape, and ours are compounds: fast bodies are
// swept here instead, after the step. A body whose path crossed something it collides with is
// put back where its swept sphere first touched; its velocity stays, and the contact of the
// next step stops it, as it would a slower body.
void PhysicsScene::ClampFastBodies() {
  for (BodyState* s : bodies_) {
    btRigidBody& b = *s->body;
    if (s->ccdRadius <= 0 || !s->dynamic || !b.isActive()) continue;
    const btVector3 from = s->preCenter;
    const btVector3 to = b.getCenterOfMassPosition();
    // With a radius of 0.09 m and steps of 0.02 s, a body at 4 m/s moves 0.08 m and is left alone,
    // while one at 50 m/s moves 1 m and is swept.
    if ((to - from).length2() <= s->ccdRadius * s->ccdRadius) continue;
    RayOptions options;
    options.hitTriggers = false;
    options.excludeBody = s;
    options.sweeper = s;
    options.inflate = s->ccdRadius;
    options.layerMask = 0;
    // A coarse mask of everything some part may touch; CastRay then checks each collider against
    // the single parts through options.sweeper.
    for (const ColliderState* part : s->parts) options.layerMask |= layers.Row(part->layer);
    CastRay(from, to, options, false, rayFound_);
    if (rayFound_.empty()) continue;
    btTransform pose = b.getWorldTransform();
    // Only the centre goes back and the new rotation stays. A first touch at fraction 0.25 of a 1
    // m path leaves the body 0.25 m from where it started.
    pose.setOrigin(from.lerp(to, rayFound_[0].fraction));
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
  }
}

void PhysicsScene::Step(float dt) {
  // Written this way round so that a dt that is not a number is turned away along with zero and
  // negative ones.
  if (!(dt > 0)) return;
  Sync();
  Pull();
  if (!simulationEnabled) {
    // Sync and Pull have already run, so queries still follow moved objects while the simulation
    // is off. Forces are thrown away, or they would pile up and act all at once when it is
    // switched on again.
    for (BodyState* s : bodies_) s->body->clearForces();
    return;
  }
  ++step_;
  PreStep(dt);
  StepWheels(dt);
  // With 0 substeps Bullet makes exactly one step of length dt and does not interpolate, so the
  // poses read afterwards are the simulated ones.
  world_->stepSimulation(dt, 0, dt);
  SettleHeldBodies();
  // Has to come before Push, so that no Transform is given a pose on the far side of a wall.
  // Events follow after Push, so handlers see the new poses.
  ClampFastBodies();
  Push();
  // All events are collected before the first is sent, because handlers may destroy objects to
  // which Bullet's contacts still point.
  GatherEvents();
  DispatchEvents();
}

// ---------------------------------------------------------------- events

ColliderState* PhysicsScene::ColliderAt(const btCollisionObject* o, int childIndex) const {
  // An object with a single collider names it in its info. For a body the contact's child index
  // picks the part, and an index out of range gives null.
  const ObjectInfo& info = InfoOf(o);
  if (info.collider) return info.collider;
  const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
  return static_cast<ColliderState*>(compound->getChildShape(childIndex)->getUserPointer());
}

void PhysicsScene::GatherEvents() {
  events_.clear();
  const auto bodyRef = [](const ColliderState* c) { return Ref<Rigidbody>(c->body ? c->body->owner : nullptr); };
  const auto pointVelocity = [](const ColliderState* c, const btVector3& point) {
    if (!c->body) return btVector3(0, 0, 0);
    const BodyState& b = *c->body;
    // The speed of the body at the contact point includes its turning: spinning at 2 rad/s about
    // y, a point 1 m along x from the centre moves at 2 m/s along -z. Values from before the step
    // are used, since the solver has by now taken the impact out of the velocities.
    return b.preVelocity + b.preAngular.cross(point - b.preCenter);
  };
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int contacts = m->getNumContacts();
    if (contacts == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool trigger = InfoOf(o0).trigger || InfoOf(o1).trigger;
    for (int k = 0; k < contacts; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      ColliderState* c0 = ColliderAt(o0, p.m_index0);
      ColliderState* c1 = ColliderAt(o1, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const PairKey key(c0->id, c1->id);
      // A pair already known is only marked as seen. This also makes several contact points
      // between the same two colliders give one enter event.
      if (const auto it = pairs_.find(key); it != pairs_.end()) {
        it->second.seenStep = step_;
        continue;
      }
      // A new pair starts at penetration (triggers) or within the contact offset (solids);
      // it then lasts while Bullet keeps any contact point for it.
      if (p.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
      PairState& pair = pairs_[key];
      pair.a = Ref<Collider>(c0->owner);
      pair.b = Ref<Collider>(c1->owner);
      pair.trigger = trigger;
      pair.seenStep = step_;
      Event e;
      e.kind = trigger ? Event::Kind::TriggerEnter : Event::Kind::CollisionEnter;
      e.a = c0->owner;
      e.b = c1->owner;
      e.bodyA = bodyRef(c0);
      e.bodyB = bodyRef(c1);
      if (!trigger) {
        const btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
        e.point = FromBt(point);
        e.normalOnB = FromBt(p.m_normalWorldOnB);
        e.velocityA = FromBt(pointVelocity(c0, point));
        e.velocityB = FromBt(pointVelocity(c1, point));
      }
      events_.push_back(std::move(e));
    }
  }
  // Runs over all pairs, those added above included, so a trigger gets its enter and its first
  // stay in the same step. Solid pairs end silently, and touching again later gives a new enter
  // event.
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    PairState& pair = it->second;
    const Collider* a = pair.a.Get();
    const Collider* b = pair.b.Get();
    const bool live = a && b && a->state_ && b->state_ && a->state_->placement != ColliderState::Placement::None &&
                      b->state_->placement != ColliderState::Placement::None;
    if (!live) {
      it = pairs_.erase(it);  // gone or disabled: no exit
      continue;
    }
    const bool seen = pair.seenStep == step_;
    if (pair.trigger) {
      Event e;
      e.kind = seen ? Event::Kind::TriggerStay : Event::Kind::TriggerExit;
      e.a = pair.a;
      e.b = pair.b;
      e.bodyA = Ref<Rigidbody>(a->state_->body ? a->state_->body->owner : nullptr);
      e.bodyB = Ref<Rigidbody>(b->state_->body ? b->state_->body->owner : nullptr);
      events_.push_back(std::move(e));
    }
    if (seen) ++it;
    else it = pairs_.erase(it);
  }
}

void PhysicsScene::DispatchEvents() {
  // A collider is heard of only while it is in the simulation (not destroyed, disabled, left out).
  const auto live = [](const Ref<Collider>& ref) -> Collider* {
    Collider* c = ref.Get();
    return c && c->state_ && c->state_->placement != ColliderState::Placement::None ? c : nullptr;
  };
  // Each event goes to the collider's object and to its body's object (once when they are one).
  const auto send = [&](const Ref<Collider>& self, const Ref<Rigidbody>& body, auto&& call) {
    // Checked for each delivery, because a handler of an earlier event may have removed the
    // collider.
    Collider* c = live(self);
    if (!c) return;
    GameObject* first = &c->GetGameObject();
    GameObject* second = body ? &body->GetGameObject() : nullptr;
    // Handlers on the first object may destroy the second, so it is held by a Ref and tested again
    // before its turn.
    const Ref<GameObject> secondRef(second);
    SendToObject(*first, receivers_, call);
    if (second && second != first && secondRef) SendToObject(*second, receivers_, call);
  };
  // A handler that switches the simulation off also stops the rest of this step's events.
  for (size_t i = 0; i < events_.size() && simulationEnabled; ++i) {
    const Event e = events_[i];
    switch (e.kind) {
      case Event::Kind::TriggerEnter:
        // The other collider is looked up again for every component, since the one called before
        // may have destroyed or disabled it.
        send(e.a, e.bodyA, [&](Component& c) { if (Collider* o = live(e.b)) c.OnTriggerEnter(*o); });
        send(e.b, e.bodyB, [&](Component& c) { if (Collider* o = live(e.a)) c.OnTriggerEnter(*o); });
        break;
      case Event::Kind::TriggerStay:
        send(e.a, e.bodyA, [&](Component& c) { if (Collider* o = live(e.b)) c.OnTriggerStay(*o); });
        send(e.b, e.bodyB, [&](Component& c) { if (Collider* o = live(e.a)) c.OnTriggerStay(*o); });
        break;
      case Event::Kind::TriggerExit:
        send(e.a, e.bodyA, [&](Component& c) { if (Collider* o = live(e.b)) c.OnTriggerExit(*o); });
        send(e.b, e.bodyB, [&](Component& c) { if (Collider* o = live(e.a)) c.OnTriggerExit(*o); });
        break;
      case Event::Kind::CollisionEnter: {
        // Each side sees the contact from its own view, with the normal pointing towards itself
        // and its own velocity relative to the other. If A falls at 5 m/s onto a resting B, A gets
        // normal (0, 1, 0) and velocity (0, -5, 0), and B gets both reversed.
        Collision toA{e.b, e.bodyB, e.a, e.point, e.normalOnB, e.velocityA - e.velocityB};
        Collision toB{e.a, e.bodyA, e.b, e.point, -e.normalOnB, e.velocityB - e.velocityA};
        send(e.a, e.bodyA, [&](Component& c) { if (live(e.b)) c.OnCollisionEnter(toA); });
        send(e.b, e.bodyB, [&](Component& c) { if (live(e.a)) c.OnCollisionEnter(toB); });
        break;
      }
    }
  }
}

// ---------------------------------------------------------------- queries

void PhysicsScene::CastRay(const btVector3& from, const btVector3& to, const RayOptions& options, bool all,
                           std::vector<RayFound>& found) {
  // visit filters whole objects, test filters single colliders and finds the hit. Without all,
  // found holds at most the nearest hit; with it, all hits sorted by distance. Callers here pass
  // rayFound_, so results are good only until the next cast.
  found.clear();
  const btScalar length = (to - from).length();
  const auto test = [&](ColliderState& s, const btCollisionObject* o, const btTransform& pose) {
    // A body's mask covers all its parts, so a part on an unwanted layer can get this far and is
    // checked by itself.
    if ((LayerBit(s.layer) & options.layerMask) == 0) return;
    if (options.ignoreWith && IsIgnored(options.ignoreWith, s.id)) return;
    if (options.sweeper) {
      bool touches = false;
      for (const ColliderState* part : options.sweeper->parts) touches = touches || CollidersMayTouch(*part, s);
      if (!touches) return;
    }
    const btCollisionShape& shape = *s.shape.shape;
    ShapeHit hit;
    if (IsRayPrimitive(shape)) {
      if (!RayPrimitive(shape, pose, from, to, hit, options.inflate)) return;
    } else if (shape.getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {  // always a GroundField (TerrainCollider)
      const btTransform inverse = pose.inverse();
      btVector3 normal;
      // The ray is taken into the field's own space. The fraction means the same in both spaces;
      // the normal has to be turned back.
      if (!static_cast<const GroundField&>(shape).Raycast(inverse * from, inverse * to, hit.fraction, normal)) return;
      // The radius is taken off as a share of the length: a hit at 0.4 on a 10 m ray with radius
      // 0.5 becomes 0.4 - 0.05 = 0.35. A sphere that starts nearer than its radius stops at 0.
      hit.fraction = std::max(btScalar(0), hit.fraction - (length > 0 ? options.inflate / length : 0));
      hit.normal = (pose.getBasis() * normal).normalized();
    } else {
      btCollisionWorld::ClosestRayResultCallback triangles(from, to);
      // Triangles struck from behind do not count, so a ray that starts inside a mesh can leave
      // it.
      triangles.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(o),
                                      &shape, pose, triangles);
      if (!triangles.hasHit()) return;
      // A swept sphere stops its radius short of the surface the centre reaches.
      hit.fraction = std::max(btScalar(0), triangles.m_closestHitFraction - (length > 0 ? options.inflate / length : 0));
      hit.normal = triangles.m_hitNormalWorld.normalized();
    }
    if (!all && !found.empty()) {
      if (hit.fraction < found[0].fraction) found[0] = {&s, hit.fraction, hit.normal};
    } else {
      found.push_back({&s, hit.fraction, hit.normal});
    }
  };
  auto visit = [&](const btCollisionObject* o) {
    const ObjectInfo& info = InfoOf(o);
    if (info.trigger && !options.hitTriggers) return;
    if ((info.layerMask & options.layerMask) == 0) return;
    if (options.excludeBody && info.body == options.excludeBody) return;
    // A swept body is stopped only by what it would also collide with in a normal step.
    if (options.sweeper && !ShouldCollide(options.sweeper->info, info)) return;
    if (info.collider) {
      test(*info.collider, o, o->getWorldTransform());
      return;
    }
    const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      auto* part = static_cast<ColliderState*>(compound->getChildShape(i)->getUserPointer());
      // Child transforms are relative to the centre of mass, and so is the body's world pose, so
      // no correction is needed.
      if (part) test(*part, o, o->getWorldTransform() * compound->getChildTransform(i));
    }
  };
  // The ray as the broadphase's ray test takes it: inverse direction, signs and length.
  const btVector3 dir = (to - from).normalized();
  btVector3 inverse;
  unsigned signs[3];
  for (int i = 0; i < 3; ++i) {
    // An axis along which the ray does not move gets a huge value in place of a division by zero.
    // For a ray straight down, signs is (0, 1, 0): the y bounds are entered from their upper side.
    inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    signs[i] = inverse[i] < 0 ? 1u : 0u;
  }
  rayGrid_.Walk(from, to, inverse, signs, dir.dot(to - from), visit);
  if (all)
    std::sort(found.begin(), found.end(), [](const RayFound& a, const RayFound& b) { return a.fraction < b.fraction; });
}

bool PhysicsScene::Raycast(Vec3 origin, Vec3 direction, float maxDistance, const RayOptions& options,
                           RaycastHit* hit) {
  const float length = glm::length(direction);
  // The negated comparisons also turn away values that are not numbers, and one bad origin
  // coordinate spoils the whole sum. An infinite maxDistance is allowed and cut to kMaxRayLength
  // below.
  if (!(length > 1e-9f) || !(maxDistance > 0) || !std::isfinite(origin.x + origin.y + origin.z)) return false;
  // Colliders added since the last step are placed first so that the ray can hit them. Moved
  // Transforms are not read here; that is Pull's work during Step.
  Sync();
  const float reach = std::min(maxDistance, kMaxRayLength);
  const btVector3 from = ToBt(origin);
  // The direction may have any length, as it is scaled to reach, so fractions along the ray turn
  // into metres by multiplying with reach.
  const btVector3 to = ToBt(origin + direction / length * reach);
  CastRay(from, to, options, false, rayFound_);
  if (rayFound_.empty()) return false;
  if (hit) {
    const RayFound& f = rayFound_[0];
    hit->point = FromBt(from.lerp(to, f.fraction));
    hit->normal = FromBt(f.normal);
    // A hit at fraction 0.2 on a reach of 50 m is 10 m away. With options.inflate set, point and
    // distance describe the centre of the swept sphere and not the spot it touches.
    hit->distance = f.fraction * reach;
    hit->collider = f.collider->owner;
    hit->rigidbody = f.collider->body ? f.collider->body->owner : nullptr;
  }
  return true;
}

size_t PhysicsScene::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, const RayOptions& options,
                                std::vector<RaycastHit>& hits) {
  // Cleared before the checks, so a refused ray leaves an empty list and not the hits of an
  // earlier call.
  hits.clear();
  const float length = glm::length(direction);
  if (!(length > 1e-9f) || !(maxDistance > 0) || !std::isfinite(origin.x + origin.y + origin.z)) return 0;
  Sync();
  const float reach = std::min(maxDistance, kMaxRayLength);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction / length * reach);
  CastRay(from, to, options, true, rayFound_);
  hits.reserve(rayFound_.size());
  // CastRay has already sorted the results, so hits come out nearest first. A body with several
  // parts can appear several times, once for each part the ray meets.
  for (const RayFound& f : rayFound_) {
    RaycastHit h;
    h.point = FromBt(from.lerp(to, f.fraction));
    h.normal = FromBt(f.normal);
    h.distance = f.fraction * reach;
    h.collider = f.collider->owner;
    h.rigidbody = f.collider->body ? f.collider->body->owner : nullptr;
    hits.push_back(h);
  }
  return hits.size();
}

}  // namespace platform::detail
