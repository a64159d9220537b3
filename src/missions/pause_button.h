#pragma once
// PauseButton: pauses the level when the player comes back to it from the background (another
// app, the lock screen, a lost focus), unless one of the pages in `g` is showing (the result
// pages, the continue offers, the pause page itself): those already hold the game.
#include <vector>

#include "missions/pause_manager.h"
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class PauseButton : public Component {
 public:
  std::vector<Ref<GameObject>> g;  // pages whose showing blocks the pause
  Ref<PauseManager> pm;

  void OnApplicationPause(bool paused) override { Record(paused); }
  void OnApplicationFocus(bool focused) override { Record(!focused); }

  static void describe(TypeInfo<PauseButton>& t);

 private:
  /// Notes the new paused state; coming back from paused opens the pause page.
  void Record(bool paused);

  bool oldPause = false;  // the state before the last change
  bool isPaused = false;
};

}  // namespace game
