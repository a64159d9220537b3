#pragma once
// Action: a parameterless callback that may name its owner (the game's `Conf::OnFinish` and
// back action are actions).
#include <cstddef>
#include <functional>
#include <utility>

#include "platform/core/component.h"

namespace platform {

/// A parameterless action. When made with an owner, it does nothing once that owner is
/// destroyed: actions outlive scenes (the back action does) and must not call into the past.
class Action {
 public:
  Action() = default;
  Action(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  explicit Action(std::function<void()> action) : action_(std::move(action)), guarded_(false) {}
  Action(const Component& owner, std::function<void()> action)
      : owner_(const_cast<Component*>(&owner)), action_(std::move(action)) {}
  /// The action `method` of `owner`, e.g. Action::Of(*this, &PauseManager::Pause_Out).
  template <class T>
  static Action Of(T& owner, void (T::*method)()) {
    return Action(owner, [&owner, method] { (owner.*method)(); });
  }

  /// Set, and its owner (if it has one) still exists.
  explicit operator bool() const { return action_ && (!guarded_ || owner_); }
  /// Runs the action; nothing when it is empty or its owner is gone.
  void operator()() const {
    if (*this) action_();
  }

 private:
  Ref<Component> owner_;
  std::function<void()> action_;
  bool guarded_ = true;
};

}  // namespace platform
