/*
 * Turns a dome at a rate independent of the frame rate and centres it on the player's x and z;
 * without a Player it only spins.
 */
#include "cameras/scs.h"

namespace game {

void SCS::Update() { GetTransform().Rotate(axis::Up, CloudsSpeed * GetWorld().GetTime().DeltaTime(), Space::Self); }

void SCS::LateUpdate() {
  if (!Player) return;
  const Vec3 player = Player->Position();
  GetTransform().SetPosition({player.x, GetTransform().Position().y, player.z});
}

void SCS::describe(TypeInfo<SCS>& t) { t.Field("Player", &SCS::Player).Field("CloudsSpeed", &SCS::CloudsSpeed); }

}  // namespace game
