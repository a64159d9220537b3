/*
 * Moves a chase camera towards an aeroplane and turns it along the plane's nose or its velocity.
 * FollowTarget picks the direction and how strongly to turn, then shifts the rig, then rotates it.
 * The turn amount, the last heading and the roll carry over from step to step, which gives the
 * smoothing. Nothing moves until other code sets the static CanFollow.
 */
#include "cameras/auto_cam.h"

#include <cmath>

#include "flight/arcade/aeroplane_controller.h"
#include "platform/settings/settings.h"

namespace game {

namespace {
constexpr float kLetGoSeconds = 0.1f;  // smoothing while the spin takes the turning away
constexpr float kTakeUpSeconds = 1;    // and while it gives it back
// Squared length of a flattened aim at and below which the target counts as pointing straight
// up or down. A nose turned there by a rotation keeps a rounding residue of about 1e-8, which
// would otherwise aim the rig at a random heading.
constexpr float kStraightUpOrDown = 1e-10f;
}  // namespace

// A static handle to the rig; if several wake, the last one holds it.
void AutoCam::Awake() { myScript = this; }

void AutoCam::FollowTarget(float deltaTime) {
  // Written as a negation so that a NaN time is refused along with zero and negative ones; the
  // spin below divides by it.
  if (!(deltaTime > 0) || !CanFollow || !m_Target) return;
  Vec3 targetForward = m_Target->Forward();
  Vec3 targetUp = m_Target->Up();
  // The followed object must carry an AeroplaneController. Any other target, such as a marker, is
  // replaced by an aeroplane found in the world, and without one the step ends.
  if (!m_Target->GetGameObject().GetComponent<AeroplaneController>()) {
    AeroplaneController* plane = GetWorld().FindObjectOfType<AeroplaneController>();
    if (!plane) return;
    m_Target = &plane->GetTransform();
  }
  MyCam = &m_Target->GetGameObject();

  if (m_FollowVelocity) {
    if (targetBody) {
      const Vec3 velocity = targetBody->Velocity();
      // At low speed the direction of travel means little, so the target's own forward stays in
      // use.
      if (glm::length(velocity) > m_TargetVelocityLowerLimit) targetForward = glm::normalize(velocity);
    }
    targetUp = axis::Up;
    m_CurrentTurnAmount = SmoothDamp(m_CurrentTurnAmount, 1, m_TurnSpeedVelocityChange, m_SmoothTurnTime, deltaTime);
  } else {
    // Heading about the vertical axis, measured from +z: a nose along +x gives 90 degrees.
    const float currentFlatAngle = std::atan2(targetForward.x, targetForward.z) * kRadToDeg;
    if (m_SpinTurnLimit > 0) {
      const float spin = std::fabs(DeltaAngle(m_LastFlatAngle, currentFlatAngle)) / deltaTime;
      // With a limit of 90 degrees per second, a spin of 67.5 gives 1, 78.75 gives 0.5 and 90
      // gives 0, so the camera stops turning along as the plane spins faster.
      const float desired = InverseLerp(m_SpinTurnLimit, m_SpinTurnLimit * 0.75f, spin);
      const float smoothing = m_CurrentTurnAmount > desired ? kLetGoSeconds : kTakeUpSeconds;
      m_CurrentTurnAmount = SmoothDamp(m_CurrentTurnAmount, desired, m_TurnSpeedVelocityChange, smoothing, deltaTime);
    } else {
      m_CurrentTurnAmount = 1;
    }
    // Kept up to date even while the spin limit is off, so switching it on does not compare
    // against an old heading.
    m_LastFlatAngle = currentFlatAngle;
  }

  Transform& rig = GetTransform();
  const Transform& followed = MyCam->GetTransform();
  // Covers a share of the remaining gap: a speed of 3 with a 0.02 s step closes 6 percent of it.
  rig.SetPosition(Lerp(rig.Position(), followed.Position(), m_MoveSpeed * deltaTime));

  if (!m_FollowTilt) {
    targetForward.y = 0;
    // Flattening leaves no usable heading when the nose is vertical, so the full forward is taken
    // instead.
    if (glm::dot(targetForward, targetForward) <= kStraightUpOrDown) targetForward = followed.Forward();
  }
  // Aims with the roll reached in the previous step; the next line then moves it on, or resets it
  // to world up when the roll speed is not positive.
  const Quat aim = LookRotation(targetForward, m_RollUp);
  m_RollUp = m_RollSpeed > 0 ? Slerp(m_RollUp, targetUp, m_RollSpeed * deltaTime) : axis::Up;
  // A turn amount of 0 holds the rig's rotation while its position still follows.
  rig.SetRotation(Nlerp(rig.Rotation(), aim, m_TurnSpeed * m_CurrentTurnAmount * deltaTime));
}

void AutoCam::FindAndTargetPlayerChild() {
  const Settings* settings = GetWorld().Get<Settings>();
  if (!settings) return;
  const int level = settings->GetInt("playingLevel");
  // Levels count from 1 and markers from 0, so level 3 uses BusPos[2]. Testing for less than 1
  // first keeps a negative level out of the unsigned cast.
  if (level < 1 || size_t(level) > BusPos.size()) {
    Log("AutoCam: no BusPos marker for playingLevel " + std::to_string(level) + " (the rig has " +
        std::to_string(BusPos.size()) + ")");
    return;
  }
  // An empty marker slot leaves the current target in place.
  if (Transform* marker = BusPos[size_t(level) - 1].Get()) SetTarget(marker);
}

void AutoCam::describe(TypeInfo<AutoCam>& t) {
  t.Base<PivotBasedCameraRig>()
      .Field("m_MoveSpeed", &AutoCam::m_MoveSpeed)
      .Field("m_TurnSpeed", &AutoCam::m_TurnSpeed)
      .Field("m_RollSpeed", &AutoCam::m_RollSpeed)
      .Field("m_FollowVelocity", &AutoCam::m_FollowVelocity)
      .Field("m_FollowTilt", &AutoCam::m_FollowTilt)
      .Field("m_SpinTurnLimit", &AutoCam::m_SpinTurnLimit)
      .Field("m_TargetVelocityLowerLimit", &AutoCam::m_TargetVelocityLowerLimit)
      .Field("m_SmoothTurnTime", &AutoCam::m_SmoothTurnTime)
      .Field("BusPos", &AutoCam::BusPos)
      .Method("FindAndTargetPlayerChild", &AutoCam::FindAndTargetPlayerChild);
}

}  // namespace game
