#pragma once
// WheelTrigger: on the aeroplane's wheel trigger; it only writes debug lines about what the wheels
// meet.
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace game {

using namespace platform;

class WheelTrigger : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace game
