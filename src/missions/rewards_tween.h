#pragma once
// Rewards_Tween: the victory page's rewards panel. Victory_In shows the level's reward on it;
// the page's animation then rates the flight (CheckCoins) and lets each earned star fly into the
// coins (StarAnim.callstar), one after the other.
//
// Stars: the first is always earned (the page shows it itself); the second for finishing with
// more than a third of the level's nominal time left; the third for every star of the level
// collected. The two conditions are independent. The rating stored is the last star earned
// ("LevelStars<level>", overwriting an earlier one); a level with neither stores nothing. The
// coins shown add up the level's star values; the coins paid are the level price's (an
// independent label).
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class Rewards_Tween : public Component {
 public:
  static inline Ref<Rewards_Tween> myScript;
  /// The page's animation: seconds from the page to the rating, and between two stars' flights.
  static constexpr float kRatingDelay = 0.6f;
  static constexpr float kStarInterval = 0.6f;

  Ref<GameObject> Rewards_Page;
  Ref<Text> Text_Coins;
  int TotalLevelCoins = 0;  // the scene's starting value, raised by the stars earned
  std::vector<Ref<GameObject>> Stars;  // the three star images; the page shows the first itself

  void Awake() override { myScript = this; }

  /// Fills in the level's reward and shows the panel; its animation follows.
  void Victory_In();
  /// The star rating and the coins shown.
  void CheckCoins();
  /// Shows star `value` (1 … 3) and stores it as the level's rating; other values do nothing.
  void SetStars(int value);

  static void describe(TypeInfo<Rewards_Tween>& t);

 private:
  Routine PageAnimation();
};

}  // namespace game
