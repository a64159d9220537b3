/*
 * Launches the aircraft once and then steers a chase camera from its position and nose direction.
 * Start gives the body its velocity and puts the camera straight behind; LateUpdate then eases it
 * to the raised place, remembering the last usable heading between frames.
 */
#include "flight/wing/free_flight.h"

#include <cmath>

#include "flight/wing/aircraft.h"

namespace game {

namespace {
constexpr float kLookAhead = 20;  // m ahead of the aircraft that the camera looks at
}  // namespace

void FreeFlight::Start() {
  Aircraft* aircraft = Aircraft::myScript.Get();
  Rigidbody* body = aircraft ? aircraft->Body() : nullptr;
  if (!body) {
    Log("FreeFlight on \"" + GetTransform().Path() + "\": no wing-based aircraft with a Rigidbody in the scene");
    return;
  }
  body->SetVelocity(aircraft->GetTransform().Forward() * StartSpeed);
  if (FollowCamera) FollowCamera->SetPosition(aircraft->GetTransform().Position() - aircraft->GetTransform().Forward() * FollowDistance);
}

void FreeFlight::LateUpdate() {
  const Aircraft* aircraft = Aircraft::myScript.Get();
  if (!aircraft || !FollowCamera || !aircraft->AircraftCameras.empty()) return;
  const Transform& t = aircraft->GetTransform();
  Vec3 flat = t.Forward();
  flat.y = 0;
  // A flattened nose shorter than about 0.001 has no reliable direction, and normalizing a zero
  // vector would spoil the camera's position.
  if (glm::dot(flat, flat) > 1e-6f) heading_ = glm::normalize(flat);
  const Vec3 target = t.Position();
  const Vec3 place = target - heading_ * FollowDistance + axis::Up * FollowHeight;
  const float dt = GetWorld().GetTime().DeltaTime();
  // The exponential makes the easing independent of frame rate: at rate 4 a 0.02 s frame covers
  // about 7.7 % of the gap, and two 0.01 s frames cover the same.
  const float share = 1 - std::exp(-FollowRate * dt);
  const Vec3 position = FollowCamera->Position() + (place - FollowCamera->Position()) * share;
  FollowCamera->SetPositionAndRotation(position, LookRotation(target + heading_ * kLookAhead - position));
}

void FreeFlight::describe(TypeInfo<FreeFlight>& t) {
  t.Field("StartSpeed", &FreeFlight::StartSpeed)
      .Field("FollowCamera", &FreeFlight::FollowCamera)
      .Field("FollowDistance", &FreeFlight::FollowDistance)
      .Field("FollowHeight", &FreeFlight::FollowHeight)
      .Field("FollowRate", &FreeFlight::FollowRate);
}

}  // namespace game
