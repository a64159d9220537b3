#pragma once
// The pages' calls into the advert and reward orchestrator: its page actions (advert pacing as a
// page comes in) and its rewarded videos that pay coins. The orchestrator comes with a later step
// of the game; until then no scene has one, these calls do nothing and report false, and the
// pages go on as their rules say for a game without it ("if the orchestrator exists, …"). This
// is the one place where they will reach it.
#include "platform/core/world.h"

namespace game::orchestrator {

/// The pages whose arrival runs a page action.
enum class PageType { Menu, LvlSelection, Upgrade, InGame, LC, LF, PreLF };
/// What a rewarded video pays for.
enum class RewardType { WelcomeGift, Coins, DoubleCoins, Resume, WatchVideoAgain, ResumeTime };

/// Whether the world has an orchestrator (none yet).
bool Exists(const platform::World& world);
/// Runs the page action of `page`; false when there is no orchestrator.
bool PageAction(platform::World& world, PageType page, int level, int score);
/// Asks for a rewarded video worth `coins`; false when there is no orchestrator.
bool RewardVideo(platform::World& world, int coins, RewardType type);
/// The pages' watch-and-earn buttons: a rewarded video worth 1000 coins.
inline bool WatchAndEarn(platform::World& world) { return RewardVideo(world, 1000, RewardType::Coins); }

}  // namespace game::orchestrator
