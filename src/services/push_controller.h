#pragma once
// PushController: the page of the diagnostic scene "PushController" (opened from the about page
// through the orchestrator's GoToPush). It reports what the game knows of this install and process
// for the notifications a phone would send — launches, the daily bonus's day and whether it was
// collected, the interstitial pacing (slot and seconds until the next may show), the games
// service's sign-in — refreshed every second. Its back button and the back key return to the menu
// through the loading scene.
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class PushController : public Component {
 public:
  Ref<Text> Report;  // the report's label

  void Start() override;
  /// Writes the report (also each second, as the delayed call "Refresh").
  void Refresh();
  /// Back to the menu.
  void Back();

  static void describe(TypeInfo<PushController>& t);
};

}  // namespace game
