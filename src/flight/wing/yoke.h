#pragma once
// Yoke: the cockpit's control wheel, moving with the stick. Each frame while the aircraft is
// controllable it slides from its rest pose along `PitchAxis` by the pitch input ×
// `MaxPitchTranslationMeters` and turns about `RollAxis` by the roll input ×
// `MaxRollDeflectionDegrees` (both inputs −1 … 1, from the two controllers' axes).
#include "flight/wing/aircraft_attachment.h"
#include "flight/wing/input_controller.h"

namespace game {

class Yoke : public AircraftAttachment {
 public:
  float MaxPitchTranslationMeters = 0.3f;
  float MaxRollDeflectionDegrees = 30;
  Vec3 PitchAxis{0, 0, 1};  // local; normalised on the first frame
  Vec3 RollAxis{0, 0, 1};   // local; normalised on the first frame
  InputController PitchController, RollController;
  Vec3 InitialPosition{0, 0, 0};      // local pose on the first frame
  Quat InitialRotation{1, 0, 0, 0};

  void Start() override;
  void Update() override;

  static void describe(TypeInfo<Yoke>& t);
};

}  // namespace game
