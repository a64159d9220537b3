#pragma once
// TaskPopUp: the pop-up that opens every level with its task. It fades in on the first frame with
// the level's task text (the training text, and the training reward, while the player is in
// training); its start button, or the back key, starts the level and shows the flying HUD.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class TaskPopUp : public Component {
 public:
  /// The reward the pop-up shows for the training level (coins).
  static constexpr const char* kTrainingReward = "500";

  // The pop-up's objects, each with a fade (AlphaScript) set in the scene.
  Ref<GameObject> TaskAlpha;      // the shade behind the panel
  Ref<GameObject> TaskPanel;
  Ref<GameObject> Ttl_Task;       // the title
  Ref<GameObject> Btn_Start;
  Ref<GameObject> Text_TaskShow;  // the task text
  Ref<GameObject> Text_Star1;     // the reward

  void Start() override;
  /// Fades the pop-up in and fills in the task.
  void Task_In();
  /// The start button and the back key: starts the level, shows the flying HUD, closes the pop-up.
  void OnContinue();
  void Task_0ut();

  static void describe(TypeInfo<TaskPopUp>& t);
};

}  // namespace game
