#pragma once
// Conf: the confirmation dialog used for every coin purchase, and the game's parameterless
// callback type `Conf::OnFinish` (also the back action of ExitPopUp).
//
// This holds what the back key needs of an open dialog: the class-wide `open`, `succeed` and
// `confirmation_price`, and cancelling.
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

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


class Conf : public Component {
 public:
  /// The game's parameterless callback type (see Action).
  using OnFinish = Action;

  static inline int confirmation_price = 0;
  static inline OnFinish succeed;
  /// The dialog on screen, or none.
  static inline Ref<Conf> open;

  Ref<Text> txt;  // optional price label

  void OnEnable() override;
  /// A dialog hidden by any means is no longer open (the back key must not cancel it again).
  void OnDisable() override;
  void OnDestroy() override;
  /// Hides the dialog without running its action.
  void Canceled();

  static void describe(TypeInfo<Conf>& t);
};

}  // namespace game
