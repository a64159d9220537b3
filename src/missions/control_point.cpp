/*
 * Sets the class-wide flag and then frees the player's rigid body; the flag comes first, so it is
 * set even when no player exists.
 */
#include "missions/control_point.h"

#include "missions/level_manager.h"
#include "platform/physics/rigidbody.h"

namespace game {

void ControlPoint::OnTriggerEnter(Collider& other) {
  Log("--- Coontrol Point Hit " + other.GetGameObject().Name());
  EnableControls = true;
  if (GameObject* player = LevelManager::MyPlayer.Get())
    if (auto* body = player->GetComponent<Rigidbody>()) body->SetConstraints(RigidbodyConstraints::kNone);
}

}  // namespace game
