/*
 * Opens or locks level buttons by comparing each button's number with the stored counter of the
 * current country, and passes a tap on to MenuManager. Buttons check themselves when enabled;
 * AllLevelButtons repeats the check for those already showing.
 */
#include "progress/level_details.h"

#include "menus/menu_manager.h"
#include "menus/sounds_manager.h"
#include "platform/ui/button.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"
#include "progress/start_country_manger.h"

namespace game {

void LevelDetails::CheckLockTheme1() {
  const int counter = Prefs(GetWorld()).Int(MyGamePrefs::LevelCounterKey(StartCountryManger::StoredIndex));
  // A counter of 3 leaves levels 1 to 3 open and locks 4 and up.
  const bool locked = counter < No_Level;
  if (Lock) Lock->SetActive(locked);
  if (!Text_LName) return;
  Text_LName->SetText(locked ? std::string() : std::to_string(No_Level));
  // The button is reached through the label, so without a label only the lock icon is updated.
  const Transform* parent = Text_LName->GetTransform().Parent();
  if (Button* button = parent ? parent->GetGameObject().GetComponent<Button>() : nullptr)
    button->SetInteractable(!locked);
}

void LevelDetails::Selectnow(GameObject* button) {
  SoundsManager::PlayButtonSound();
  // The level comes from the object passed in, not from this component, so one instance can serve
  // the taps of several buttons.
  const LevelDetails* level = button ? button->GetComponent<LevelDetails>() : nullptr;
  if (!level) {
    Log("LevelDetails.Selectnow: the tapped object has no LevelDetails; bind the level button itself");
    return;
  }
  if (MenuManager::myScript) MenuManager::myScript->Load_Theme1Lvl(level->No_Level);
}

void LevelDetails::describe(TypeInfo<LevelDetails>& t) {
  t.Field("No_Level", &LevelDetails::No_Level)
      .Field("Text_LName", &LevelDetails::Text_LName)
      .Field("Lock", &LevelDetails::Lock)
      .Method("CheckLockTheme1", &LevelDetails::CheckLockTheme1)
      .Method("Selectnow", &LevelDetails::Selectnow);
}

void AllLevelButtons::CheckAllButtons() {
  for (const auto& level : Lbutton)
    if (level) level->CheckLockTheme1();
}

void AllLevelButtons::describe(TypeInfo<AllLevelButtons>& t) {
  t.Field("Lbutton", &AllLevelButtons::Lbutton).Method("CheckAllButtons", &AllLevelButtons::CheckAllButtons);
}

}  // namespace game
