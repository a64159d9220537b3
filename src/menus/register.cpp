#include "menus/register.h"

#include "menus/aeroplane_menu_start.h"
#include "menus/alpha_script.h"
#include "menus/exit_pop_up.h"
#include "menus/home_screen.h"
#include "menus/loading_bar.h"
#include "menus/level_slider.h"
#include "menus/loading_manager.h"
#include "menus/menu_manager.h"
#include "menus/menu_tween.h"
#include "menus/motion_effects.h"
#include "menus/opt_tween.h"
#include "menus/packs_tween.h"
#include "menus/phase_tween.h"
#include "menus/plane_model.h"
#include "menus/play_area_tween.h"
#include "menus/sound_switches.h"
#include "menus/sounds_manager.h"
#include "menus/store_pop_up_tween.h"
#include "menus/store_tween.h"
#include "menus/tilt_options.h"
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
  RegisterType<MenuManager>("MenuManager");
  RegisterType<Menu_Tween>("Menu_Tween");
  RegisterType<Opt_Tween>("Opt_Tween");
  RegisterType<Store_Tween>("Store_Tween");
  RegisterType<StorePopUP_Tween>("StorePopUP_Tween");
  RegisterType<Packs_Tween>("Packs_Tween");
  RegisterType<Phase_Tween>("Phase_Tween");
  RegisterType<LevelSlider>("LevelSlider");
  RegisterType<AeroplaneMenu_start>("AeroplaneMenu_start");
  RegisterType<PlaneModel>("PlaneModel");
  RegisterType<TiltOptions>("TiltOptions");
  RegisterType<HomeScreen>("HomeScreen");
  RegisterType<Sound_RS>("Sound_RS");
  RegisterType<SwichSound>("SwichSound");
  RegisterType<SoundFx>("SoundFx");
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
  MenuManager::myScript.Reset();
  MenuManager::ComingForUpgrade = false;
  Menu_Tween::myScript.Reset();
  Menu_Tween::ComingFromStart = true;
  Opt_Tween::myScript.Reset();
  Store_Tween::myScript.Reset();
  StorePopUP_Tween::myScript.Reset();
  Packs_Tween::myScript.Reset();
  Phase_Tween::myScript.Reset();
  Phase_Tween::ComingFromPlayArea = false;
  HomeScreen::init = false;
  HomeScreen::tolarence = 3;
  Sound_RS::myScript.Reset();
}

}  // namespace game
