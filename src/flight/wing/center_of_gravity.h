#pragma once
// CenterOfGravity: a marker on a direct child of the aircraft's root. Its local position is the
// rigid body's centre of mass, set on its first frame and kept each frame after, so the marker
// can be moved (fuel, load) and the body follows.
#include "flight/wing/aircraft_attachment.h"

namespace game {

class CenterOfGravity : public AircraftAttachment {
 public:
  Ref<GameObject> Parent;  // the root object of the tree

  void Start() override;
  void Update() override;

  static void describe(TypeInfo<CenterOfGravity>& t);
};

}  // namespace game
