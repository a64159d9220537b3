#pragma once
// The level reward of the victory page. SetDefault, started while the level runs, captures the
// country's level counter and the level being flown; ShowLevelPrice, on the victory page, shows
// 500 coins for a replay (a level below the captured counter) and 1000 for the newest level, and
// pays that amount when `add` is set.
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class SetDefault : public Component {
 public:
  /// The level counter of the country (SelectCountryManager.CountryIndex) when the level started.
  static inline int unlocked = 0;
  /// The level number being flown.
  static inline int current = 0;

  void Start() override;
};

class ShowLevelPrice : public Component {
 public:
  static constexpr int kReplayReward = 500;   // coins
  static constexpr int kNewLevelReward = 1000;  // coins

  bool add = false;  // also pay the amount

  void Start() override;
  static void describe(TypeInfo<ShowLevelPrice>& t);
};

}  // namespace game
