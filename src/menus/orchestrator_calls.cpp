/*
 * Answers each request with the result of Exists, which is false, and ignores the other arguments.
 */
#include "menus/orchestrator_calls.h"

namespace game::orchestrator {

bool Exists(const platform::World&) { return false; }

bool PageAction(platform::World& world, PageType, int, int) { return Exists(world); }

bool RewardVideo(platform::World& world, int, RewardType) { return Exists(world); }

}  // namespace game::orchestrator
