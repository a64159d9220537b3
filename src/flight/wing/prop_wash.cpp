/*
 * Checks the section flags against the wing once at the start; the wash itself is worked out on
 * request by the header's getters.
 */
#include "flight/wing/prop_wash.h"

namespace game {

void PropWash::Start() { CheckSectionFlags(*this, "PropWash", AffectedSections); }

void PropWash::describe(TypeInfo<PropWash>& t) {
  t.Base<AircraftAttachment>()
      .Field("PropWashStrength", &PropWash::PropWashStrength)
      .Field("AffectedSections", &PropWash::AffectedSections)
      .Field("PropWashSource", &PropWash::PropWashSource);
}

}  // namespace game
