/*
 * Prepares the device settings and stored defaults when the menu starts, then carries the player's
 * choices between its pages. Level and plane choices go into the preferences and the scene to load
 * into LoadingManager::SceneName, where they outlast the menu scene. The pages are reached through
 * their static myScript references, each tested first because a page may be absent.
 */
#include "menus/menu_manager.h"

#include "menus/loading_manager.h"
#include "menus/menu_tween.h"
#include "menus/phase_tween.h"
#include "menus/sounds_manager.h"
#include "menus/store_tween.h"
#include "platform/os/os.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"
#include "progress/upgrade_tween.h"

namespace game {

// The bounds are exclusive: 2500 MB still gives 1, and 1900 MB gives 0.
int MenuManager::QualityForMemory(int megabytes) {
  if (megabytes > 2500) return 2;
  if (megabytes > 1900) return 1;
  return 0;
}

void MenuManager::Start() {
  if (const Os* os = GetWorld().Get<Os>()) GetWorld().App().qualityLevel = QualityForMemory(os->DeviceMemoryMb());
  GetWorld().App().screenNeverSleeps = true;

  Prefs prefs(GetWorld());
  // The missing key marks a first run. Later starts skip this block, which would otherwise reset
  // the player's progress to level 1.
  if (!prefs.Has(MyGamePrefs::Unlocked_Levels)) {
    prefs.SetInt(MyGamePrefs::Unlocked_Levels, 1);
    for (int slot = 0; slot < 6; ++slot) prefs.SetInt(MyGamePrefs::Unlocked_Levels_inCountry[size_t(slot)], 1);
  }
  // Fills in only absent keys, so it can run at each start without undoing earlier choices.
  Set_PrefsHash();
  prefs.SetStringIfAbsent(MyGamePrefs::Sounds, "true");

  // A visit meant for the upgrade page skips both the menu's entrance and its music.
  if (ComingForUpgrade) {
    OpenUpgrade();
    return;
  }
  if (Menu_Tween::myScript) Menu_Tween::myScript->Menu_In();
  SoundsManager::PlayLooping(&SoundsManager::Sound_Menu);
}

void MenuManager::Set_PrefsHash() {
  Prefs prefs(GetWorld());
  for (const std::string* key : {&MyGamePrefs::Selected_Controls, &MyGamePrefs::Selected_Level,
                                 &MyGamePrefs::Selected_Theme, &MyGamePrefs::Selected_Flight, &MyGamePrefs::Total_Starts})
    prefs.SetIntIfAbsent(*key, 1);
}

void MenuManager::OpenUpgrade() {
  // The flag is static and outlives the scene; cleared here, it makes the next visit open the
  // normal menu.
  ComingForUpgrade = false;
  if (Menu_Tween::myScript) Menu_Tween::myScript->Menu_Out();
  if (Upgrade_Tween::myScript) Upgrade_Tween::myScript->Upgrade_In();
}

void MenuManager::OpenStore(GameObject* PrevPage) {
  _PrevPage = PrevPage;
  if (PrevPage) PrevPage->SetActive(false);
  if (!Store_Tween::myScript) return;
  // Recorded before Store_In, so the store keeps the state it was opened over.
  Store_Tween::myScript->stateUnder_ = GameState;
  Store_Tween::myScript->Store_In();
}

// Common step of CheckClick and LoadGame, which differ in the page that follows: the countries or
// the levels. Without the upgrade page nothing is stored and the earlier plane stays selected.
void MenuManager::StorePlaneChoice() {
  if (!Upgrade_Tween::myScript) return;
  Prefs(GetWorld()).SetInt(MyGamePrefs::Selected_Flight, Upgrade_Tween::myScript->PlaneCount);
  Upgrade_Tween::myScript->Upgrade_Out();
}

void MenuManager::CheckClick() {
  StorePlaneChoice();
  if (Phase_Tween::myScript) Phase_Tween::myScript->showCountries();
}

void MenuManager::LoadGame() {
  StorePlaneChoice();
  if (Phase_Tween::myScript) Phase_Tween::myScript->OpenLevels();
}

void MenuManager::StoreLevelChoice(int level, int theme) {
  Prefs prefs(GetWorld());
  prefs.SetInt(MyGamePrefs::Selected_Level, level);
  prefs.SetInt(MyGamePrefs::Selected_Theme, theme);
  // The scene is the same for all themes; Selected_Theme is what tells them apart.
  LoadingManager::SceneName = "GameplayEurope";
}

// Theme 1 goes straight to the loading scene with the plane already stored, while themes 2 and 3
// open the upgrade page first.
void MenuManager::Load_Theme1Lvl(int LvlCount) {
  StoreLevelChoice(LvlCount, 1);
  GetWorld().Scenes().Load("Loading");
}

void MenuManager::Load_Theme2Lvl(int LvlCount) {
  StoreLevelChoice(LvlCount, 2);
  if (Upgrade_Tween::myScript) Upgrade_Tween::myScript->Upgrade_In();
}

void MenuManager::Load_Theme3Lvl(int LvlCount) {
  StoreLevelChoice(LvlCount, 3);
  if (Upgrade_Tween::myScript) Upgrade_Tween::myScript->Upgrade_In();
}

void MenuManager::describe(TypeInfo<MenuManager>& t) {
  t.Field("_PrevPage", &MenuManager::_PrevPage)
      .Method("OpenUpgrade", &MenuManager::OpenUpgrade)
      .Method("OpenStore", &MenuManager::OpenStore)
      .Method("Set_PrefsHash", &MenuManager::Set_PrefsHash)
      .Method("CheckClick", &MenuManager::CheckClick)
      .Method("LoadGame", &MenuManager::LoadGame)
      .Method("Load_Theme1Lvl", &MenuManager::Load_Theme1Lvl)
      .Method("Load_Theme2Lvl", &MenuManager::Load_Theme2Lvl)
      .Method("Load_Theme3Lvl", &MenuManager::Load_Theme3Lvl);
}

}  // namespace game
