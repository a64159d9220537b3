#pragma once
// AbstractTargetFollower: the base of camera rigs that follow a target. It finds the object
// tagged "Player" when it has no target (or the target's object is inactive) and runs the rig's
// FollowTarget at the chosen occasion: each physics step, after all per-frame updates, or only
// when ManualUpdate is called.
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace game {

using namespace platform;

class AbstractTargetFollower : public Component {
 public:
  enum class UpdateType { PhysicsStep = 0, LateFrame = 1, Manual = 2 };
  static constexpr const char* kPlayerTag = "Player";

  bool m_AutoTargetPlayer = true;  // find the target by the tag "Player" whenever it is missing
  Ref<Transform> m_Target;         // the followed object
  UpdateType m_UpdateType = UpdateType::PhysicsStep;
  Ref<Rigidbody> targetBody;       // the target's rigid body, taken on the first frame

  /// The first-frame step: target the player and take its rigid body.
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  /// One follow step with the frame's time, for `Manual` rigs.
  void ManualUpdate();

  /// One step of following (seconds); the rig's own motion.
  virtual void FollowTarget(float deltaTime) = 0;
  /// Follows another object from now on.
  virtual void SetTarget(Transform* newTransform);
  Transform* Target() const { return m_Target.Get(); }

  static void describe(TypeInfo<AbstractTargetFollower>& t);
  static void RegisterEnums();

 protected:
  AbstractTargetFollower() = default;

 private:
  void FindAndTargetPlayer();
  void Step(UpdateType occasion);
};

}  // namespace game
