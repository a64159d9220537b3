#pragma once
// ExitPopUp: the back key's one dispatcher. Each page or phase installs the back action in the
// class-wide `on_back`; with none installed the back key opens (or closes) the exit prompt.
#include "platform/core/engine.h"
#include "progress/conf.h"

namespace game {

using namespace platform;

class ExitPopUp : public Component {
 public:
  static inline Ref<ExitPopUp> instance;
  /// The back action currently installed (survives scene changes).
  static inline Conf::OnFinish on_back;

  Ref<GameObject> ExitInNoNet;  // the prompt's root, hidden at creation
  Ref<GameObject> PopUp;
  Ref<GameObject> YesBtn;
  Ref<GameObject> NoBtn;
  bool isNativeExtiOpened = false;

  void Awake() override;
  void Update() override;
  /// Yes: quit the game.
  void YesClick();
  /// No: close the prompt.
  void NoClick();

  static void describe(TypeInfo<ExitPopUp>& t);

 private:
  void OpenPrompt();
};

}  // namespace game
