#pragma once
// Opt_Tween: the options page, shown over the main menu. While it is up the back key closes it.
#include "menus/overlay_back.h"
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class Opt_Tween : public Component {
 public:
  static inline Ref<Opt_Tween> myScript;

  Ref<GameObject> SettingPage;
  Ref<GameObject> HelpPage;  // the page's help panel (scene content)

  void Awake() override { myScript = this; }
  void Opt_In();
  void Opt_Out();

  static void describe(TypeInfo<Opt_Tween>& t);

 private:
  OverlayBack back_;
};

}  // namespace game
