/*
 * Registers the wing section's three coefficient curves as named fields.
 */
#include "flight/wing/aerofoil.h"

namespace game {

void Aerofoil::describe(TypeInfo<Aerofoil>& t) {
  t.Field("CL", &Aerofoil::CL).Field("CD", &Aerofoil::CD).Field("CM", &Aerofoil::CM);
}

}  // namespace game
