#pragma once
// Conf: the confirmation dialog used for every coin purchase, and the game's parameterless
// callback type `Conf::OnFinish` (also the back action of ExitPopUp).
// Callers open a dialog by setting `succeed` and `confirmation_price` and then showing its object;
// `Accept` runs `succeed` and closes it, `Canceled` only closes it. The back key cancels the open
// dialog (`open`).
#include "platform/core/action.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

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
  /// The yes button: runs `succeed`, then closes the dialog as Canceled does.
  void Accept();
  /// Hides the dialog without running its action.
  void Canceled();

  static void describe(TypeInfo<Conf>& t);
};

}  // namespace game
