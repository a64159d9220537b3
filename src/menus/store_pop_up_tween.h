#pragma once
// StorePopUP_Tween: the store pop-up over the plane page. Its parts scale in (the first to 0.7,
// the others to 1) and out to nothing; closing it either stays on the plane page or leaves it.
// While it is up the back key closes it and stays on the plane page.
#include <vector>

#include "menus/overlay_back.h"
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class StorePopUP_Tween : public Component {
 public:
  static inline Ref<StorePopUP_Tween> myScript;

  std::vector<Ref<GameObject>> Objs;  // the pop-up's parts

  void Awake() override { myScript = this; }
  void PopUp_In();
  /// Closes the pop-up; with `State` the plane page closes too.
  void PopUp_Out(bool State);

  static void describe(TypeInfo<StorePopUP_Tween>& t);

 private:
  void ScaleAll(float first, float others, float seconds);
  OverlayBack back_;
};

}  // namespace game
