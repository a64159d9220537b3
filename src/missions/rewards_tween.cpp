/*
 * Runs the victory rewards in two stages. Victory_In writes the level's reward and opens the panel
 * at once; the PageAnimation routine then waits, has CheckCoins rate the run and launches the
 * stars. CheckCoins reads the level tables through LevelManager::myScript and switches star
 * objects on through SetStars, and the flight loop goes by those active flags.
 */
#include "missions/rewards_tween.h"

#include <string>

#include "missions/level_full_data.h"
#include "missions/level_manager.h"
#include "missions/star_anim.h"
#include "missions/timer_script.h"
#include "platform/settings/settings.h"
#include "progress/my_game_prefs.h"

namespace game {

void Rewards_Tween::Victory_In() {
  const LevelManager* run = LevelManager::myScript.Get();
  if (Text_Coins && run && run->_LFULLDATA) Text_Coins->SetText(std::to_string(run->_LFULLDATA->LevelReward));
  LevelManager::checkPointScore = 0;
  if (Rewards_Page) Rewards_Page->SetActive(true);
  StartRoutine(PageAnimation());
}

Routine Rewards_Tween::PageAnimation() {
  co_await WaitSeconds{kRatingDelay};
  // The rating has to come before the loop, which skips stars that are still inactive.
  CheckCoins();
  for (const Ref<GameObject>& star : Stars) {
    if (!star || !star->ActiveSelf()) continue;
    if (StarAnim* flight = star->GetComponent<StarAnim>()) flight->callstar();
    co_await WaitSeconds{kStarInterval};
  }
}

void Rewards_Tween::CheckCoins() {
  const LevelManager* run = LevelManager::myScript.Get();
  const TimerScript* clock = TimerScript::myScript.Get();
  if (!run) return;
  const int level = run->Selected_Level;
  const float* time = run->TableEntry(run->LevelTime, "LevelTime", level);
  const Vec3* coins = run->TableEntry(run->StarValues, "StarValues", level);
  const int* stars = run->TableEntry(run->TotalStarsInLevel, "TotalStarsInLevel", level);
  if (!time || !coins || !stars) return;
  // With a LevelTime of 90, 31 s left earns the second star and exactly 30 s does not.
  if (clock && clock->TimerTimeInSec > *time / 3) {  // more than a third of the time left, strictly
    Log("This is star 2");
    TotalLevelCoins += int(coins->y);
    SetStars(2);
  }
  if (run->CollectedStars >= *stars) {
    Log("This is star 3");
    TotalLevelCoins += int(coins->z);
    SetStars(3);
  }
  // Replaces the reward Victory_In wrote. From a starting value of 100, with y 50 and z 75,
  // earning both stars shows 225.
  if (Text_Coins) Text_Coins->SetText(std::to_string(TotalLevelCoins));
}

void Rewards_Tween::SetStars(int value) {
  if (value < 1 || value > 3) return;
  if (size_t(value) <= Stars.size() && Stars[size_t(value) - 1]) Stars[size_t(value) - 1]->SetActive(true);
  const LevelManager* run = LevelManager::myScript.Get();
  Settings* settings = GetWorld().Get<Settings>();
  if (!run || !settings) return;
  const int level = run->Selected_Level;
  // Levels count from 1, so level 4 uses LevelStars[3]; a level beyond the list shows its star but
  // stores nothing.
  if (level >= 1 && size_t(level) <= MyGamePrefs::LevelStars.size())
    settings->SetInt(MyGamePrefs::LevelStars[size_t(level) - 1], value);
}

void Rewards_Tween::describe(TypeInfo<Rewards_Tween>& t) {
  t.Field("Rewards_Page", &Rewards_Tween::Rewards_Page)
      .Field("Text_Coins", &Rewards_Tween::Text_Coins)
      .Field("TotalLevelCoins", &Rewards_Tween::TotalLevelCoins)
      .Field("Stars", &Rewards_Tween::Stars)
      .Method("Victory_In", &Rewards_Tween::Victory_In)
      .Method("CheckCoins", &Rewards_Tween::CheckCoins)
      .Method("SetStars", &Rewards_Tween::SetStars);
}

}  // namespace game
