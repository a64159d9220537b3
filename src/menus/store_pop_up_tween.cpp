#include "menus/store_pop_up_tween.h"

#include "menus/menu_manager.h"
#include "menus/page_motion.h"
#include "platform/tween/tween.h"
#include "progress/upgrade_control.h"
#include "progress/upgrade_tween.h"

namespace game {

void StorePopUP_Tween::ScaleAll(float first, float others, float seconds) {
  for (size_t i = 0; i < Objs.size(); ++i) {
    const float s = i == 0 ? first : others;
    Tween::ScaleTo(Objs[i], {{"x", s}, {"y", s}, {"time", seconds}, {"delay", 0}, {"islocal", true},
                             {"easetype", "easeOutSine"}});
  }
}

void StorePopUP_Tween::PopUp_In() {
  ScaleAll(0.7f, 1, 0.5f);
  if (MenuManager::myScript) MenuManager::myScript->GameState = MenuManager::MenuState::StorePopUp;
  back_.Take(Conf::OnFinish(*this, [this] { PopUp_Out(false); }));
}

void StorePopUP_Tween::PopUp_Out(bool State) {
  ScaleAll(0, 0, 0.25f);
  back_.GiveBack();
  if (State) {
    if (Upgrade_Tween::myScript) Upgrade_Tween::myScript->Upgrade_Out();
  } else if (MenuManager::myScript) {
    MenuManager::myScript->GameState = MenuManager::MenuState::Flights;
  }
  if (UpgradeControl::myScript) Show(UpgradeControl::myScript->CameraUpgrade, true);
}

void StorePopUP_Tween::describe(TypeInfo<StorePopUP_Tween>& t) {
  t.Field("Objs", &StorePopUP_Tween::Objs)
      .Method("PopUp_In", &StorePopUP_Tween::PopUp_In)
      .Method("PopUp_Out", &StorePopUP_Tween::PopUp_Out);
}

}  // namespace game
