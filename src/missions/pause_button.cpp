/*
 * Folds the pause and focus reports into one state and acts only when it changes from paused to
 * running.
 */
#include "missions/pause_button.h"

namespace game {

void PauseButton::Record(bool paused) {
  oldPause = isPaused;
  isPaused = paused;
  // A repeated resume report finds oldPause already false and stops here.
  if (!oldPause || isPaused) return;
  for (const auto& page : g)
    if (page && page->ActiveInHierarchy()) return;
  if (PauseManager* pause = pm.Get()) pause->Pause_In();
}

void PauseButton::describe(TypeInfo<PauseButton>& t) {
  t.Field("g", &PauseButton::g).Field("pm", &PauseButton::pm);
}

}  // namespace game
