#include "menus/register.h"

#include "menus/alpha_script.h"
#include "menus/exit_pop_up.h"
#include "menus/loading_bar.h"
#include "menus/loading_manager.h"
#include "menus/motion_effects.h"
#include "menus/play_area_tween.h"
#include "menus/sounds_manager.h"
#include "menus/ui_effects.h"
#include "platform/core/class_wide_state.h"

namespace game {

void RegisterMenusTypes() {
  AddClassWideReset("menus", &ResetMenusState);
  RegisterType<SoundsManager>("SoundsManager");
  RegisterType<LoadingManager>("LoadingManager");
  RegisterType<LoadingBar>("LoadingBar");
  RegisterType<LoadingProgressBar>("LoadingProgressBar");
  RegisterType<AlphaScript>("AlphaScript");
  RegisterType<ScaleEffect>("ScaleEffect");
  RegisterType<Rotate>("Rotate");
  RegisterType<RoateObj>("RoateObj");
  RegisterType<rotateComponent>("rotateComponent");
  RegisterType<pingPongMove>("pingPongMove");
  RegisterType<Tap>("Tap");
  RegisterType<TextAnim>("TextAnim");
  RegisterType<CheckIsOn>("CheckIsOn");
  RegisterType<ShiftTexture>("ShiftTexture");
  RegisterType<ExitPopUp>("ExitPopUp");
  RegisterType<PlayArea_Tween>("PlayArea_Tween");
}

void ResetMenusState() {
  SoundsManager::myScript.Reset();
  LoadingManager::myScript.Reset();
  LoadingManager::SceneName.clear();
  LoadingBar::AsyncOp.reset();
  AlphaScript::myScript.Reset();
  PlayArea_Tween::myScript.Reset();
  ExitPopUp::instance.Reset();
  ExitPopUp::on_back = nullptr;
  TextAnim::anima.Reset();
}

}  // namespace game
