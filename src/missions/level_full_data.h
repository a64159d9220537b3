#pragma once
// LevelFullData: the numbers of one level layout (on the layout's root, beside AddOns): the
// countdown given to the clock when flying begins, the coins the victory page shows and the number
// of rings the level requires (written by AddOns.Generate).
#include <vector>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class LevelFullData : public Component {
 public:
  int LeveL_Time = 6000;   // seconds on the clock when flying begins
  int LevelReward = 1000;  // coins shown on the victory page
  int Level_Rings = 0;     // rings the level requires; AddOns.Generate counts them
  std::vector<Ref<GameObject>> DelayAiPlanes;  // cleared by AddOns.Generate; nothing else uses it

  static void describe(TypeInfo<LevelFullData>& t);
};

}  // namespace game
