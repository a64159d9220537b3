#pragma once
// Aerofoil: the coefficient curves of a wing section, keyed by the angle of attack in degrees
// (−180 … 180): lift `CL`, drag `CD` and the pitching moment `CM` about the lift point (the
// quarter chord). One aerofoil object serves every wing that references it; its curves are
// content (content/curves/Aerofoils/…).
//
// The wing turns the moment about an axis that follows the sign of the lift (chord × lift
// direction), so a moment curve gives, for each angle, the moment's value times the sign of
// the lift there: a nose-down moment at positive lift is negative, at negative lift positive.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class Aerofoil : public Component {
 public:
  Curve CL;  // lift coefficient
  Curve CD;  // drag coefficient
  Curve CM;  // pitching-moment coefficient, signed as above

  static void describe(TypeInfo<Aerofoil>& t);
};

}  // namespace game
