#include "missions/water_splash.h"

#include "platform/physics/collision.h"

namespace game {

void WaterSplash::OnCollisionEnter(const Collision& collision) {
  ++splashes_;
  ParticleSystem* splash = Splash.Get();
  if (!splash) return;
  Transform& t = splash->GetTransform();
  // On the surface above the contact, spraying straight up.
  const float surface = GetTransform().Position().y;
  t.SetPositionAndRotation({collision.point.x, surface, collision.point.z}, Quat(Vec3{-kPi / 2, 0, 0}));
  splash->Stop(/*clear=*/true);
  splash->Play();
}

void WaterSplash::describe(TypeInfo<WaterSplash>& t) { t.Field("Splash", &WaterSplash::Splash); }

}  // namespace game
