/*
 * Both entrances first put the target into its resting pose and then animate from a displaced one,
 * because a "from" tween ends at the pose the target had when it began.
 */
#include "services/pop_up_tween.h"

#include "platform/tween/tween.h"

namespace game {

void SlideInPopUp(GameObject& page, const Ref<GameObject>& panel, std::string_view axis, float from) {
  page.SetActive(true);
  if (!panel) return;
  panel->GetTransform().SetLocalPosition({0, 0, 0});
  Tween::MoveFrom(panel, {{axis, from}, {"time", 0.4}, {"islocal", true}, {"easetype", "spring"}});
}

void GrowCloseButton(const Ref<GameObject>& button, float seconds, float delay) {
  if (!button) return;
  Tween::Stop(button);
  button->GetTransform().SetLocalScale({1, 1, 1});
  Tween::ScaleFrom(button, {{"x", 0}, {"y", 0}, {"time", seconds}, {"delay", delay}, {"easetype", "spring"}});
}

}  // namespace game
