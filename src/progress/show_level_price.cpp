#include "progress/show_level_price.h"

#include "progress/coin_manager.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"
#include "progress/select_country_manager.h"

namespace game {

void SetDefault::Start() {
  const Prefs prefs(GetWorld());
  unlocked = prefs.Int(MyGamePrefs::LevelCounterKey(SelectCountryManager::CountryIndex));
  // The level run takes its level number from this key when the scene starts and nothing writes
  // it while the level runs, so this is the level being flown.
  current = prefs.Int(MyGamePrefs::Selected_Level);
}

void ShowLevelPrice::Start() {
  const int amount = SetDefault::current < SetDefault::unlocked ? kReplayReward : kNewLevelReward;
  if (Text* label = GetGameObject().GetComponent<Text>()) label->SetText(std::to_string(amount));
  if (add) CoinManager::coins(GetWorld(), CoinManager::coins(GetWorld()) + amount);
}

void ShowLevelPrice::describe(TypeInfo<ShowLevelPrice>& t) { t.Field("add", &ShowLevelPrice::add); }

}  // namespace game
