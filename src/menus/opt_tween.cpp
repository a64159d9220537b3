#include "menus/opt_tween.h"

#include "menus/menu_manager.h"
#include "menus/page_motion.h"
#include "menus/sounds_manager.h"

namespace game {

void Opt_Tween::Opt_In() {
  if (MenuManager::myScript) MenuManager::myScript->GameState = MenuManager::MenuState::Options;
  SoundsManager::PlayButtonSound();
  Show(SettingPage, true);
  back_.Take(Conf::OnFinish(*this, [this] { Opt_Out(); }));
}

void Opt_Tween::Opt_Out() {
  Show(SettingPage, false);
  // The options lie over the main menu: once they close, the main menu is the page on screen
  // (the packs page reads the state to know which page to send away and bring back).
  if (MenuManager* menu = MenuManager::myScript.Get(); menu && menu->GameState == MenuManager::MenuState::Options)
    menu->GameState = MenuManager::MenuState::Menu;
  back_.GiveBack();
}

void Opt_Tween::describe(TypeInfo<Opt_Tween>& t) {
  t.Field("SettingPage", &Opt_Tween::SettingPage)
      .Field("HelpPage", &Opt_Tween::HelpPage)
      .Method("Opt_In", &Opt_Tween::Opt_In)
      .Method("Opt_Out", &Opt_Tween::Opt_Out);
}

}  // namespace game
