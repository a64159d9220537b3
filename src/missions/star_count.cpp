/*
 * Handles contact with a star or checkpoint prop. A star raises CollectedStars, which
 * Rewards_Tween compares with the level's total; a checkpoint raises the class-wide
 * checkPointScore and moves the run's SavePointPos. Both paths end by destroying the parent prop.
 */
#include "missions/star_count.h"

#include "menus/sounds_manager.h"
#include "missions/level_manager.h"
#include "missions/tags.h"

namespace game {

void StarCount::OnTriggerEnter(Collider& other) {
  if (handled_ || !other.GetGameObject().CompareTag(kBodyTag) || !Is_OnlyOnce) return;
  Is_OnlyOnce = false;
  LevelManager* run = LevelManager::myScript.Get();
  if (ISStar) {
    if (run) ++run->CollectedStars;
  } else {
    ++LevelManager::checkPointScore;
    // The body collider lies two levels below the aeroplane's root (CollisionBody/Body).
    const Transform* body = other.GetTransform().Parent();
    const Transform* aeroplane = body ? body->Parent() : nullptr;
    if (run && run->SavePointPos) {
      Transform& save = *run->SavePointPos;
      // If the collider has no grandparent, the save point takes the new position but keeps its
      // old rotation.
      save.SetPositionAndRotation(GetTransform().Position(), aeroplane ? aeroplane->Rotation() : save.Rotation());
    }
    SoundsManager::Play(&SoundsManager::Sound_Ring1);
  }
  handled_ = true;
  if (Transform* prop = GetTransform().Parent()) GetWorld().Destroy(prop->GetGameObject());
}

void StarCount::describe(TypeInfo<StarCount>& t) {
  t.Field("ISStar", &StarCount::ISStar).Field("Is_OnlyOnce", &StarCount::Is_OnlyOnce);
}

}  // namespace game
