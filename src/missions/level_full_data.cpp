/*
 * Registers a level layout's time, reward, ring count and object list by name with the engine's
 * type description.
 */
#include "missions/level_full_data.h"

namespace game {

void LevelFullData::describe(TypeInfo<LevelFullData>& t) {
  t.Field("LeveL_Time", &LevelFullData::LeveL_Time)
      .Field("LevelReward", &LevelFullData::LevelReward)
      .Field("Level_Rings", &LevelFullData::Level_Rings)
      .Field("DelayAiPlanes", &LevelFullData::DelayAiPlanes);
}

}  // namespace game
