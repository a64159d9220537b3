#pragma once
// OverlayBack: a page shown over another (options, store, packs, the store pop-up) takes the back
// key while it is up, so the key closes it, and gives the back action it covered back when it
// closes.
#include "menus/exit_pop_up.h"

namespace game {

class OverlayBack {
 public:
  /// Installs `close` as the back action, keeping the one it covers.
  void Take(Conf::OnFinish close) {
    if (!held_) covered_ = ExitPopUp::on_back;
    held_ = true;
    ExitPopUp::on_back = std::move(close);
  }
  /// Puts the covered back action back (nothing when this page does not hold the key).
  void GiveBack() {
    if (!held_) return;
    held_ = false;
    ExitPopUp::on_back = covered_;
    covered_ = nullptr;
  }

 private:
  Conf::OnFinish covered_;
  bool held_ = false;
};

}  // namespace game
