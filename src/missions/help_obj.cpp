/*
 * Turns the player's body entering a trigger volume into a single call on the shared HelpManager,
 * with the flags set on the component choosing which call.
 */
#include "missions/help_obj.h"

#include "missions/help_manager.h"
#include "missions/tags.h"

namespace game {

void HelpObj::OnTriggerEnter(Collider& other) {
  if (!other.GetGameObject().CompareTag(kBodyTag) || !Is_OnlyOnce) return;
  // The trigger is spent before the manager is looked up, so an entry while no HelpManager exists
  // uses it up without a hint.
  Is_OnlyOnce = false;
  HelpManager* help = HelpManager::myScript.Get();
  if (!help) return;
  if (WaitHelp) help->OnWait_Help();
  else if (CollectHelp) help->OnCollect_Help();
  else if (CheckpointHelp) help->OnCheckPoint_help();
  else if (Speedhelp) help->OnLanding_Help();
  else if (landingOffhelp) help->OFFLanding_Help();
  else help->On_Tilt();
}

void HelpObj::describe(TypeInfo<HelpObj>& t) {
  t.Field("Is_OnlyOnce", &HelpObj::Is_OnlyOnce)
      .Field("WaitHelp", &HelpObj::WaitHelp)
      .Field("CollectHelp", &HelpObj::CollectHelp)
      .Field("CheckpointHelp", &HelpObj::CheckpointHelp)
      .Field("Speedhelp", &HelpObj::Speedhelp)
      .Field("landingOffhelp", &HelpObj::landingOffhelp);
}

}  // namespace game
