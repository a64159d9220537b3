/*
 * Runs the country page: a click either enters an open country or prepares its purchase, which the
 * confirmation dialog later completes through Unlock. Two numbers are read from object names: the
 * parent's gives the progress slot, the button's own gives the level set. With parent "7" and
 * button "2", StoredIndex becomes 7 and CountryIndex 2. Both ways end in ChooseCountry and then
 * the level page.
 */
#include "progress/select_country_manager.h"

#include "menus/phase_tween.h"
#include "menus/sounds_manager.h"
#include "progress/coin_manager.h"
#include "progress/conf.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"
#include "progress/scene_parts.h"
#include "progress/start_country_manger.h"

namespace game {

void SelectCountryManager::Start() {
  mee = this;
  const Prefs prefs(GetWorld());
  for (size_t i = 0; i < SelectButtons.size(); ++i) {
    GameObject* lock = ChildOf(SelectButtons[i].Get(), 0);
    if (!lock) continue;
    // A flag that is absent reads 0, so the country stays locked until 1 is stored.
    lock->SetActive(i != 0 && prefs.Int(MyGamePrefs::CountryKey(int(i))) != 1);
  }
}

void SelectCountryManager::OnClickButton(GameObject* button) {
  SoundsManager::PlayButtonSound();
  GameObject* parent = ParentOf(button);
  int slot = 0;
  if (!button || !parent || !NameAsNumber(*parent, slot, *this)) return;
  // Set before ChooseCountry runs, which builds the level counter's key from it. Unlock does not
  // set it again and relies on the value from this click.
  StartCountryManger::StoredIndex = slot;
  const GameObject* lock = ChildOf(button, 0);
  if (lock && lock->ActiveSelf()) {
    if (CoinManager::coins(GetWorld()) < kCountryPrice) {
      if (alert) alert->SetActive(true);
      return;
    }
    // Unlock takes no argument, so the button waits here until the dialog is accepted.
    map = button;
    Conf::succeed = Conf::OnFinish(*this, [this] { Unlock(); });
    Conf::confirmation_price = kCountryPrice;
    if (confirmation) confirmation->SetActive(true);
    return;
  }
  if (!ChooseCountry(*button)) return;
  if (Phase_Tween::myScript) Phase_Tween::myScript->OpenLevels();
}

void SelectCountryManager::Unlock() {
  GameObject* button = map.Get();
  GameObject* parent = ParentOf(button);
  int slot = 0;
  if (!button || !parent || !NameAsNumber(*parent, slot, *this)) return;
  Prefs prefs(GetWorld());
  // A slot without a flag has an empty key, and nothing is written for it.
  if (const std::string flag = MyGamePrefs::CountryKey(slot); !flag.empty()) prefs.SetInt(flag, 1);
  if (GameObject* lock = ChildOf(button, 0)) lock->SetActive(false);
  if (!ChooseCountry(*button)) return;
  // The balance was compared with the price at the click and is not compared again here: 7000
  // coins become 2000.
  CoinManager::coins(GetWorld(), CoinManager::coins(GetWorld()) - kCountryPrice);
  if (Phase_Tween::myScript) Phase_Tween::myScript->OpenLevels();
}

bool SelectCountryManager::ChooseCountry(GameObject& button) {
  int levelSet = 0;
  if (!NameAsNumber(button, levelSet, *this)) return false;
  Prefs prefs(GetWorld());
  // At 5, Upgrade_Tween::Upgrade_In goes straight to the hangar; it starts the training flight
  // below 3 and shows the pop-ups at exactly 3.
  prefs.SetInt(MyGamePrefs::Training, 5);
  if (const Text* label = TextOfChild(ParentOf(&button), 1)) LevelsIncountry = label->text;
  CountryIndex = levelSet;
  // The first run gives level counters to the first six slots only; an opened country of a later
  // slot would show every level locked for good (and a bought one would have cost 5000 coins for
  // nothing), so its first level opens when it is first entered.
  const std::string counter = MyGamePrefs::LevelCounterKey(StartCountryManger::StoredIndex);
  if (!counter.empty() && prefs.Int(counter) < 1) prefs.SetInt(counter, 1);
  return true;
}

void SelectCountryManager::describe(TypeInfo<SelectCountryManager>& t) {
  t.Field("SelectButtons", &SelectCountryManager::SelectButtons)
      .Field("confirmation", &SelectCountryManager::confirmation)
      .Field("alert", &SelectCountryManager::alert)
      .Method("OnClickButton", &SelectCountryManager::OnClickButton)
      .Method("Unlock", &SelectCountryManager::Unlock);
}

}  // namespace game
