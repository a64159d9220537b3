#pragma once
// TimerScript: the level clock of the HUD. While it runs (not Is_Stop) it counts the seconds left
// down by the game's frame time and shows them as minutes and seconds, rounded up ("01:05" for
// 65 s, "00:01" for 0.2 s; "00:00" only once the time is out), red in the last 5 s. It stops for
// good when the game leaves the flying state, and at zero hands over to the time-out.
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class TimerScript : public Component {
 public:
  static inline Ref<TimerScript> myScript;
  /// Below this many seconds left the clock is red.
  static constexpr float kWarningSeconds = 5;

  float TimerTimeInSec = 0;  // seconds left
  Ref<Text> Text_Time;
  bool Is_Stop = true;  // the clock is stopped (the scene's value; the level run clears it)

  void Awake() override { myScript = this; }
  void Update() override;

  static void describe(TypeInfo<TimerScript>& t);

 private:
  void Show();

  int minutes_ = 0, seconds_ = 0;
  int shown_ = -1;  // whole seconds on the label, −1 before the first
};

}  // namespace game
