#pragma once
// NeedleInstrument: a needle (or a turning card) of a gauge in the aircraft's tree. Each frame it
// reads one quantity of the Aircraft at the root, maps `MinValue` … `MaxValue` (clamped) onto
// `MinAngleDegrees` … `MaxAngleDegrees` and turns the needle that far about `RotationAxis` from
// its rest pose. The altitude sources read thousands and hundreds of feet modulo 10 (two needles
// on a 0 … 10 scale over 360° make a two-hand altimeter); the bank reads −180 … 180.
//
// On a gauge drawn on a canvas the needle turns about the screen's normal (0, 0, 1): positive
// angles turn anticlockwise, so a scale that runs clockwise has MaxAngleDegrees below its MinAngleDegrees.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class Aircraft;

enum class InstrumentSource {
  AirspeedKnots = 0,
  AltitudeThousandsFeet = 1,
  AltitudeHundredsFeet = 2,
  RateOfClimbFPM = 3,
  EngineRPM = 4,
  Heading = 5,
  Bank = 6,
};

class NeedleInstrument : public Component {
 public:
  InstrumentSource Source = InstrumentSource::AirspeedKnots;
  float MinValue = 0;          // at the start of the scale
  float MaxValue = 1;          // at its end
  float MinAngleDegrees = 0;   // needle angle at MinValue
  float MaxAngleDegrees = 360; // … and at MaxValue
  Vec3 RotationAxis{0, 0, 1};  // local; normalised on the first frame
  Quat InitialRotation{1, 0, 0, 0};
  Ref<game::Aircraft> Parent;  // the Aircraft at the root of the tree

  void Start() override;
  void Update() override;

  /// The quantity shown (knots, thousands or hundreds of feet modulo 10, feet per minute,
  /// revolutions per minute, degrees), 0 without an aircraft.
  float ReadValue() const;
  /// The needle's angle (degrees) for `value`.
  float AngleFor(float value) const;

  static void describe(TypeInfo<NeedleInstrument>& t);
  static void RegisterEnums();
};

}  // namespace game
