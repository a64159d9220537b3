#pragma once
// The training course: the stored "Training" value (0 on a fresh install) is below 3 while the
// player is still in it.
#include "platform/core/world.h"
#include "platform/settings/settings.h"

namespace game {

inline constexpr const char* kTrainingKey = "Training";
/// "Training" from this value up: the training level is done.
inline constexpr int kTrainingDone = 3;

/// The stored "Training" value (0 when absent or without a settings store).
inline int StoredTraining(const platform::World& world) {
  const auto* settings = world.Get<platform::Settings>();
  return settings ? settings->GetInt(kTrainingKey) : 0;
}

/// The player is still in the training course.
inline bool InTraining(const platform::World& world) { return StoredTraining(world) < kTrainingDone; }

}  // namespace game
