#pragma once
// CheckPlayerPos: the distance label of a checkpoint marker. Each frame while the player's
// aeroplane exists it shows (distance in metres from the marker to the aeroplane) × 0.2 − 100
// when that lies between 0.1 and 1500 (from about 500 m to 8 km away), and nothing otherwise.
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class CheckPlayerPos : public Component {
 public:
  Ref<Text> Mtext;  // found among the children on the first frame

  void Start() override;
  void Update() override;

  /// The number the label shows for a distance in metres, or a negative value for none.
  static float Reading(float metres);
};

}  // namespace game
