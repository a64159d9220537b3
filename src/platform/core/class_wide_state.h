#pragma once
// Class-wide state: the game's class-wide references and flags (`myScript`, `ExitPopUp.on_back`,
// `CoinManager`'s cached balance …) are statics. Each game folder registers one function that
// sets the statics it owns back to their first values; every World runs them all when it is made
// and again when it is torn down, so no World sees what an earlier one left behind (tests make
// many Worlds in one process; the game makes one).
//
// Per World (reset here): every class-wide field of the game. Within a World they live as the
// game says: references read empty once their object is gone, and what the game keeps across
// scene loads (the loading target, the back action, the cached balance, the virtual axes) keeps
// its value from scene to scene.
// Process-wide on purpose (never reset): what describes the program rather than a game — the
// type registry (component types, their fields and methods), the enum names of field codecs and
// the slot table behind Ref. These are set up once, before the first World, and hold for every
// World after it.
#include <string>

namespace platform {

/// Registers (or replaces) the reset of one owner's class-wide state, e.g. ("menus", &ResetMenusState).
void AddClassWideReset(const std::string& owner, void (*reset)());

/// Runs every registered reset, in the order the owners were first registered.
void ResetClassWideState();

}  // namespace platform
