/*
 * Ties a collider component to the PhysicsScene of its world. Enabling hands it to the scene,
 * disabling takes it out, and changed values only mark it pending. The two queries run Sync first,
 * so their answers include changes made just before the call.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform {

Collider::Collider() = default;

// After OnDisable state_ is null, so this removes only a collider that is still registered.
Collider::~Collider() {
  if (state_ && state_->scene) state_->scene->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // shapeDirty stays as it is: the trigger flag changes no geometry.
  if (state_ && state_->scene) state_->scene->MarkPending(*state_);
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (!state_ || !state_->scene) return nullptr;
  state_->scene->Sync();
  return state_->body ? state_->body->owner : nullptr;
}

bool Collider::IsInSimulation() const {
  if (!state_ || !state_->scene) return false;
  state_->scene->Sync();
  return state_->placement != detail::ColliderState::Placement::None;
}

void Collider::ShapeChanged() {
  if (!state_ || !state_->scene) return;
  state_->shapeDirty = true;
  state_->scene->MarkPending(*state_);
}

void Collider::OnEnable() {
  auto* physics = GetWorld().Get<PhysicsWorld>();
  if (!physics) {
    detail::ReportMissingPhysics(*this);
    return;
  }
  physics->Scene().AddCollider(*this);
}

void Collider::OnDisable() {
  // The scene keeps raw ColliderState pointers, so removal must come before reset() frees the
  // state.
  if (state_ && state_->scene) state_->scene->RemoveCollider(*this);
  state_.reset();
}

void Collider::OnDestroy() {
  // OnDisable may already have cleared state_, so the scene is found through the world.
  if (auto* physics = GetWorld().Get<PhysicsWorld>()) physics->Scene().Forget(*this);
}

void Collider::describe(TypeInfo<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger_); }

GameObject* Collision::Object() const {
  Collider* c = collider.Get();
  return c ? &c->GetGameObject() : nullptr;
}

GameObject* RaycastHit::Object() const {
  Collider* c = collider.Get();
  return c ? &c->GetGameObject() : nullptr;
}

}  // namespace platform
