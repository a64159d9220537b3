#pragma once
// AutoCam: the chase camera of the flying aeroplane. The rig's root follows the aeroplane's
// position with a lag and turns toward its heading (and bank, slowly) with separate rates; the
// camera is a descendant at an offset set in the scene. While the target spins fast (a crash, a
// tumble) the rig stops following its rotation and takes it up again smoothly when the spin
// slows. Nothing moves until the level flow sets `CanFollow`.
#include <vector>

#include "cameras/pivot_based_camera_rig.h"

namespace game {

using namespace platform;

class AutoCam : public PivotBasedCameraRig {
 public:
  static inline Ref<AutoCam> myScript;
  /// The rig follows only once set (at the end of the first level's intro; never cleared).
  static inline bool CanFollow = false;

  float m_MoveSpeed = 3;                  // position follow rate, per second
  float m_TurnSpeed = 1;                  // rotation follow rate, per second
  float m_RollSpeed = 0.2f;               // bank follow rate, per second; 0 or less keeps world up
  bool m_FollowVelocity = false;          // aim along the velocity instead of the nose
  bool m_FollowTilt = true;               // follow the target's pitch
  float m_SpinTurnLimit = 90;             // degrees per second of heading spin that stop turning
  float m_TargetVelocityLowerLimit = 4;   // m/s above which velocity mode uses the velocity
  float m_SmoothTurnTime = 0.2f;          // seconds, velocity mode's turn smoothing
  std::vector<Ref<Transform>> BusPos;     // one marker per level

  // State.
  Vec3 m_RollUp{0, 1, 0};
  float m_LastFlatAngle = 0;        // degrees
  float m_CurrentTurnAmount = 0;    // 0 … 1
  float m_TurnSpeedVelocityChange = 0;
  Ref<GameObject> MyCam;            // the current target's object

  void Awake() override;
  void FollowTarget(float deltaTime) override;
  /// Targets the marker of the stored "playingLevel" (1-based) in BusPos.
  void FindAndTargetPlayerChild();

  static void describe(TypeInfo<AutoCam>& t);
};

}  // namespace game
