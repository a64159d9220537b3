/*
 * Moves the main menu's parts on and off the screen and fades the title art. Menu_In first settles
 * the saved progress and the page state, then runs AfterDelay, either at once or through a timed
 * call, and last asks the advert object for its page action. Menu_Out sends the same parts away
 * but leaves GameState alone.
 */
#include "menus/menu_tween.h"

#include "menus/menu_manager.h"
#include "menus/page_motion.h"
#include "menus/sounds_manager.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"
#include "services/addemo.h"

namespace game {

void Menu_Tween::Menu_In() {
  Prefs prefs(GetWorld());
  // Only a missing Training key counts as a fresh save; on later visits the country flags keep
  // their stored values.
  if (!prefs.Has(MyGamePrefs::Training)) {
    prefs.SetInt(MyGamePrefs::Training, 1);
    for (int slot = 0; slot < 3; ++slot) prefs.SetInt(MyGamePrefs::CountryData[size_t(slot)], 0);
  }
  // Stays after the block, because the loop above has just cleared this flag on a fresh save.
  prefs.SetInt(MyGamePrefs::CountryData[0], 1);
  if (MenuManager::myScript) MenuManager::myScript->GameState = MenuManager::MenuState::Menu;
  SoundsManager::PlayButtonSound();
  if (ComingFromStart) {
    ComingFromStart = false;
    // The string is the name under which describe registers the method, so the two must change
    // together.
    Invoke("AfterDelay", 0.1f);
  } else {
    AfterDelay();
  }
  if (addemo* orchestrator = addemo::instance.Get()) orchestrator->RunActions(addemo::PageType::Menu, 1, 0);
}

void Menu_Tween::AfterDelay() {
  Fade(ac, 1, 0.5f);
  SlideX(Ttl_Flight, -576);
  SlideX(Btn_Fly, -138, 0.2f);
  SlideY(bottom, 0, 0.2f);
  SlideX(coin_sloat, -56, 0.2f);
}

void Menu_Tween::Menu_Out() {
  SlideX(Ttl_Flight, -1500);
  SlideX(Btn_Fly, 300);
  SlideY(bottom, -200, 0.2f);
  SlideX(coin_sloat, 200, 0.2f);
  Fade(ac, 0, 0.5f);
}

void Menu_Tween::watch_Earn() { addemo::WatchAndEarn(); }

void Menu_Tween::describe(TypeInfo<Menu_Tween>& t) {
  t.Field("Ttl_Flight", &Menu_Tween::Ttl_Flight)
      .Field("Mcam", &Menu_Tween::Mcam)
      .Field("cam3D", &Menu_Tween::cam3D)
      .Field("UpgradeCam", &Menu_Tween::UpgradeCam)
      .Field("Btn_Fly", &Menu_Tween::Btn_Fly)
      .Field("bottom", &Menu_Tween::bottom)
      .Field("coin_sloat", &Menu_Tween::coin_sloat)
      .Field("ac", &Menu_Tween::ac)
      .Method("Menu_In", &Menu_Tween::Menu_In)
      .Method("Menu_Out", &Menu_Tween::Menu_Out)
      .Method("AfterDelay", &Menu_Tween::AfterDelay)
      .Method("watch_Earn", &Menu_Tween::watch_Earn);
}

}  // namespace game
