/*
 * Turns one body contact into one ring. The trigger passes only once Start has set Is_OnlyOnce and
 * while handled_ is still clear; it then lengthens the clock or raises the run's ring count, and
 * hides the parent ring either way. The run, clock, HUD and label are reached through static
 * references, and an empty one just skips its step.
 */
#include "missions/ring_count.h"

#include "menus/sounds_manager.h"
#include "menus/ui_effects.h"
#include "missions/game_manager.h"
#include "missions/level_manager.h"
#include "missions/tags.h"
#include "missions/timer_script.h"

namespace game {

void RingCount::OnTriggerEnter(Collider& other) {
  // Both body colliders of the aeroplane may enter in the same step: the ring counts once.
  if (handled_ || !other.GetGameObject().CompareTag(kBodyTag) || !Is_OnlyOnce) return;
  Is_OnlyOnce = false;
  Transform* ring = GetTransform().Parent();
  if (Is_timer) {
    if (ring) ring->GetGameObject().SetActive(false);
    // 12.5 s left becomes 42.5 s.
    if (TimerScript* timer = TimerScript::myScript.Get()) timer->TimerTimeInSec += kBonusSeconds;
    SoundsManager::Play(&SoundsManager::Sound_Ring2);
    if (Animator* label = TextAnim::anima.Get()) label->SetTrigger("show");
  } else {
    if (LevelManager* run = LevelManager::myScript.Get()) ++run->CollectedRings;
    if (GameManager* hud = GameManager::myScript.Get()) hud->UpdateCollectText();
    if (ring) ring->GetGameObject().SetActive(false);
    SoundsManager::Play(&SoundsManager::Sound_Ring2);
  }
  handled_ = true;
}

void RingCount::describe(TypeInfo<RingCount>& t) {
  t.Field("Is_timer", &RingCount::Is_timer).Field("Is_OnlyOnce", &RingCount::Is_OnlyOnce);
}

}  // namespace game
