#pragma once
// RingCount: the trigger of a ring prop (a child of the ring). When the player's body flies into
// it the ring counts once: a counted ring adds one to the level run's rings and refreshes the ring
// counter, a time ring (Is_timer) puts 30 s more on the clock and pops up the bonus-time label;
// either way the ring disappears and chimes.
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace game {

using namespace platform;

class RingCount : public Component {
 public:
  /// Seconds a time ring adds to the clock.
  static constexpr float kBonusSeconds = 30;

  bool Is_timer = false;     // a time ring instead of a counted ring
  bool Is_OnlyOnce = false;  // set on the first frame; cleared when the ring fires

  void Start() override { Is_OnlyOnce = true; }
  void OnTriggerEnter(Collider& other) override;

  static void describe(TypeInfo<RingCount>& t);

 private:
  bool handled_ = false;
};

}  // namespace game
