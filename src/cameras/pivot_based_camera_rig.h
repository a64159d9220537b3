#pragma once
// PivotBasedCameraRig: a target follower whose camera sits below a pivot child. Its creation step
// finds the first camera among the rig's children (m_Cam) and that camera's parent (m_Pivot).
#include "cameras/abstract_target_follower.h"

namespace game {

using namespace platform;

class PivotBasedCameraRig : public AbstractTargetFollower {
 public:
  Ref<Transform> m_Cam;    // the camera's transform
  Ref<Transform> m_Pivot;  // the camera's parent
  Vec3 m_LastTargetPosition{0, 0, 0};

  void Awake() override;

  static void describe(TypeInfo<PivotBasedCameraRig>& t);

 protected:
  PivotBasedCameraRig() = default;
};

}  // namespace game
