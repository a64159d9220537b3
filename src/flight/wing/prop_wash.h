#pragma once
// PropWash: the propeller's wash over a wing, on the wing's object. The Wing adds
// −(PropWashSource's Thrust) × `PropWashStrength` to the airflow of each section flagged in
// `AffectedSections` (m/s of air per N of thrust), so the sections behind the propeller keep
// their lift and their control surfaces keep biting at low airspeed.
#include <vector>

#include "flight/wing/aircraft_attachment.h"
#include "flight/wing/engine.h"
#include "flight/wing/section_flags.h"

namespace game {

class PropWash : public AircraftAttachment {
 public:
  float PropWashStrength = 0.01f;      // m/s of airflow per N of thrust
  std::vector<bool> AffectedSections;  // one flag per section of the wing
  Ref<Engine> PropWashSource;          // the engine whose thrust makes the wash

  void Start() override;

  /// The source engine's thrust (N, world axes), or zero without a source.
  Vec3 GetPropWash() const { return PropWashSource ? PropWashSource->Thrust : Vec3(0); }
  /// The airflow the wash adds to each flagged section (m/s, world axes).
  Vec3 WashAirflow() const { return -GetPropWash() * PropWashStrength; }
  bool Affects(int section) const { return SectionFlagSet(AffectedSections, section); }

  static void describe(TypeInfo<PropWash>& t);
};

}  // namespace game
