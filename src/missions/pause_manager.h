#pragma once
// PauseManager: the pause page of a level. Pausing shows the page at once and mutes the game; the
// world itself stops (time scale 0) only 1 s later, so a pause undone within that second never
// freezes anything. While paused the back key resumes; while flying it pauses. The page's home
// and retry buttons leave the level through the loading scene with the world running again.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class PauseManager : public Component {
 public:
  static inline Ref<PauseManager> myScript;
  /// Seconds from Pause_In to the frozen world.
  static constexpr float kFreezeDelay = 1;

  Ref<GameObject> PausePage;

  void Awake() override { myScript = this; }
  /// The world and every sound going on again when the level's scene goes.
  void OnDestroy() override;

  /// The pause button, the back key while flying, and the return from the background.
  void Pause_In();
  /// The resume button and the back key while paused.
  void Pause_Out();
  /// Freezes the world (delayed call of Pause_In).
  void makeTimeScale();
  /// The page's home button: to the menu, the sound as the player's setting has it.
  void Call_Home();
  /// The page's retry button: the level again.
  void Call_Retry();

  static void describe(TypeInfo<PauseManager>& t);
};

}  // namespace game
