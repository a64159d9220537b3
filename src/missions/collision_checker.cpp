/*
 * Copies motion from the aeroplane's root to this body, and on a crash once the other way, from
 * body to root. Awake finds the references the other methods depend on. The static
 * GroundCheck::crashLife is the latch: once it is set here, further hits are ignored until it is
 * cleared.
 */
#include "missions/collision_checker.h"

#include "menus/sounds_manager.h"
#include "missions/game_manager.h"
#include "missions/ground_check.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace game {

void CollisionChecker::Awake() {
  MyBody = GetGameObject().GetComponent<Rigidbody>();
  if (Transform* root = GetTransform().Parent()) {
    PlaneBody = root->GetGameObject().GetComponent<Rigidbody>();
    groundCheck = root->GetGameObject().GetComponent<GroundCheck>();
  }
  if (!MyBody || !PlaneBody || !groundCheck)
    Log("CollisionChecker on \"" + GetTransform().Path() +
        "\": needs a Rigidbody of its own and, on its parent (the aeroplane's root), a Rigidbody and a GroundCheck");
}

void CollisionChecker::Start() {
  // Discrete detection tests only the pose at each step, so a fast body could pass through a thin
  // obstacle unnoticed.
  if (MyBody) MyBody->SetCollisionDetection(CollisionDetection::Continuous);
}

void CollisionChecker::FixedUpdate() {
  if (!MyBody || !PlaneBody) return;
  MyBody->SetVelocity(PlaneBody->Velocity());
  MyBody->SetAngularVelocity(PlaneBody->AngularVelocity());
}

void CollisionChecker::Update() {
  if (Transform* root = GetTransform().Parent())
    GetTransform().SetPositionAndRotation(root->Position(), root->Rotation());
}

void CollisionChecker::OnCollisionEnter(const Collision&) {
  GroundCheck* check = groundCheck.Get();
  if (!check || GroundCheck::crashLife) return;
  // A level already won or lost has no continue to offer.
  const GameManager* game = GameManager::myScript.Get();
  // With no GameManager the crash still plays out; only the offer at the end is left out.
  if (game && game->MyGameState != GameManager::GameState::AtInGame) return;
  World& world = GetWorld();
  // The root takes the body's position because Update copies the root's pose to the body every
  // frame, which would otherwise pull the body back from the point of impact.
  check->GetTransform().SetPosition(GetTransform().Position());
  // Set before the steps below, so a second contact finds the latch closed.
  GroundCheck::crashLife = true;
  if (PhysicsWorld* physics = world.Get<PhysicsWorld>()) physics->SetSimulationEnabled(false);
  if (Camera* main = Camera::Main(world)) main->farClip = GroundCheck::kCrashFarClip;
  check->ShowWreck();
  SoundsManager::Play(&SoundsManager::Sound_Blast);
  if (GameManager* offers = GameManager::myScript.Get()) offers->Invoke("Call_CrashLife", kOfferDelay);
}

void CollisionChecker::describe(TypeInfo<CollisionChecker>& t) {
  t.Field("PlaneBody", &CollisionChecker::PlaneBody)
      .Field("MyBody", &CollisionChecker::MyBody)
      .Field("groundCheck", &CollisionChecker::groundCheck);
}

}  // namespace game
