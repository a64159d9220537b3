/*
 * Describes the control flag once for types naming this base.
 */
#include "flight/wing/aircraft_attachment.h"

namespace game {

void AircraftAttachment::describe(TypeInfo<AircraftAttachment>& t) {
  t.Field("Controllable", &AircraftAttachment::Controllable);
}

}  // namespace game
