#pragma once
// GroundCheck: on the player aeroplane's root. It holds the wreck a crash leaves behind (the
// explosion and debris model ModelBlast, which stays where the aeroplane hit while the intact
// model disappears), puts the aeroplane back on its respawn pose when a continue is granted
// (ContinuePlay), and raises the orbit view over the scene when a continue is declined (OrbitCamY,
// 1 s) before the defeat page opens (SetOrbitCam). The crash itself is CollisionChecker's.
//
// `crashLife` is set from the impact until the respawn: a second impact meanwhile is ignored. The
// physics simulation, stopped by a crash, runs again on the respawn or when the aeroplane goes
// with its scene.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class GroundCheck : public Component {
 public:
  static inline Ref<GroundCheck> myScript;
  /// A crash is being handled (from the impact to the respawn).
  static inline bool crashLife = false;
  /// The main camera's far plane (m) over a wreck, and while flying.
  static constexpr float kCrashFarClip = 3000;
  static constexpr float kFlyingFarClip = 10000;
  /// The camera rise of a declined continue: the orbit view's height offset (m) at its end, over
  /// this many seconds.
  static constexpr float kRiseHeight = 50;
  static constexpr float kRiseSeconds = 1;

  Ref<GameObject> Model;       // a node of the intact model; its parent is what disappears
  Ref<GameObject> ModelBlast;  // the wreck, a child of Model, shown where a crash happened

  void Awake() override;
  void OnDestroy() override;

  /// The impact: the wreck stays where it is in the world and shows; the intact model goes.
  void ShowWreck();
  /// A granted continue after a crash: back on the respawn pose, whole, the world moving again.
  void ContinuePlay();
  /// A declined continue: the orbit view rises to kRiseHeight, then SetOrbitCam.
  void OrbitCamY();
  void SetOrbitCamY(float value);
  /// The end of the rise: the orbit view goes off and the defeat page opens with the reason.
  void SetOrbitCam();

  static void describe(TypeInfo<GroundCheck>& t);

 private:
  Vec3 blastPosition_{0, 0, 0};  // the wreck's pose under Model, taken at creation
  Quat blastRotation_ = kIdentity;
};

}  // namespace game
