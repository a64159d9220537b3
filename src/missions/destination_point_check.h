#pragma once
// DestinationPointCheck: the trigger of a destination prop. The player's body entering it ends the
// flight there, once: a mid station stops the aeroplane for the next leg (its name becomes the
// next station's), the final destination completes the level; with CheckWithStay the level is
// completed by stopping inside the trigger instead of by entering it. The prop's minimap marker
// (on this object) goes out when it is reached.
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace game {

using namespace platform;

class DestinationPointCheck : public Component {
 public:
  bool ISMidDestination = false;  // a mid station rather than the final destination
  bool CheckWithStay = false;     // completed by stopping inside instead of by entering
  bool Is_OnlyOnce = false;       // set on the first frame; cleared when it fires

  void Start() override { Is_OnlyOnce = true; }
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  static void describe(TypeInfo<DestinationPointCheck>& t);

 private:
  void MarkerOff();
};

}  // namespace game
