/*
 * Routes the physics, late-frame and manual calls into Step, each naming its own occasion. Step
 * refreshes a lost target and calls the derived rig's FollowTarget only when the occasion matches
 * m_UpdateType, so a rig moves on one of the three and ignores the others.
 */
#include "cameras/abstract_target_follower.h"

namespace game {

void AbstractTargetFollower::Start() {
  if (m_AutoTargetPlayer) FindAndTargetPlayer();
  if (m_Target) targetBody = m_Target->GetGameObject().GetComponent<Rigidbody>();
}

void AbstractTargetFollower::FindAndTargetPlayer() {
  // When no object has the tag, the current target stays as it is.
  if (GameObject* player = GetWorld().FindWithTag(kPlayerTag)) SetTarget(&player->GetTransform());
}

void AbstractTargetFollower::SetTarget(Transform* newTransform) { m_Target = newTransform; }

void AbstractTargetFollower::Step(UpdateType occasion) {
  // Runs before the occasion is compared, so a missing or inactive target is looked up again even
  // on calls that do not move the rig.
  if (m_AutoTargetPlayer && (!m_Target || !m_Target->GetGameObject().ActiveInHierarchy())) FindAndTargetPlayer();
  if (m_UpdateType == occasion) FollowTarget(GetWorld().GetTime().DeltaTime());
}

void AbstractTargetFollower::FixedUpdate() { Step(UpdateType::PhysicsStep); }

void AbstractTargetFollower::LateUpdate() { Step(UpdateType::LateFrame); }

void AbstractTargetFollower::ManualUpdate() { Step(UpdateType::Manual); }

void AbstractTargetFollower::describe(TypeInfo<AbstractTargetFollower>& t) {
  t.Field("m_AutoTargetPlayer", &AbstractTargetFollower::m_AutoTargetPlayer)
      .Field("m_Target", &AbstractTargetFollower::m_Target)
      .Field("m_UpdateType", &AbstractTargetFollower::m_UpdateType)
      .Method("ManualUpdate", &AbstractTargetFollower::ManualUpdate);
}

void AbstractTargetFollower::RegisterEnums() {
  RegisterEnum<UpdateType>({{"PhysicsStep", UpdateType::PhysicsStep},
                            {"LateFrame", UpdateType::LateFrame},
                            {"Manual", UpdateType::Manual}});
}

}  // namespace game
