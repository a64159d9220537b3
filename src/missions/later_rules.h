#pragma once
// Rules of later work that the level flow already reaches: the completion and failure operations
// of the level run (the landing checks LevelCompleteCheck, LevelCompleteCheck2 and
// LevelCompleteCheck3, LevelComplete_Call, MidDestination_check) and the time-out of GameManager
// (Call_AddLife). The flow calls each where it belongs, by name: the call runs as soon as the
// owner's type registers that method, and nothing happens (nothing is logged) while it has none.
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/type_desc.h"

namespace game {

/// The method `name` of the owner's type, or null while the type has none (look it up once).
inline const platform::MethodDesc* LaterRule(const platform::Component& owner, std::string_view name) {
  return owner.Type().FindMethod(name);
}

/// Runs a method found by LaterRule, when there is one; returns whether it ran.
inline bool RunLaterRule(platform::Component& owner, const platform::MethodDesc* rule) {
  if (!rule) return false;
  rule->call(owner, {});
  return true;
}

/// Runs the owner's method `name` when its type has one; returns whether it ran.
inline bool RunLaterRule(platform::Component& owner, std::string_view name) {
  return RunLaterRule(owner, LaterRule(owner, name));
}

}  // namespace game
