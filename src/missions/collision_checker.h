#pragma once
// CollisionChecker: on the aeroplane's collision body (a direct child of the root with a rigid
// body of its own, whose colliders, tagged "Body", lie one level further down). The body follows
// the root — its velocities each physics step, its pose each frame — and sweeps its path
// (continuous detection), so that any solid thing it touches is heard here, whatever its tag: a
// crash. Runways and decks sit on a layer the body passes through; the wheels carry the aeroplane.
//
// The crash: the root moves to where the body hit, the whole simulation stops, the main camera's
// far plane closes in to 3000 m, the wreck shows in place of the aeroplane with the crash sound,
// and 0.3 s later GameManager opens the continue offer (Call_CrashLife). A crash is heard once
// until the respawn (GroundCheck.crashLife), and only while the level is being flown.
#include "platform/core/engine.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace game {

using namespace platform;

class GroundCheck;

class CollisionChecker : public Component {
 public:
  /// Seconds from the impact to the continue offer.
  static constexpr float kOfferDelay = 0.3f;

  Ref<Rigidbody> PlaneBody;  // the root's rigid body
  Ref<Rigidbody> MyBody;     // this body's own
  Ref<GroundCheck> groundCheck;  // the root's

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

  static void describe(TypeInfo<CollisionChecker>& t);
};

}  // namespace game
