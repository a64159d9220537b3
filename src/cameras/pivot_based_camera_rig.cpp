/*
 * Binds the rig to its camera once, at creation.
 */
#include "cameras/pivot_based_camera_rig.h"

#include "platform/render/camera.h"

namespace game {

void PivotBasedCameraRig::Awake() {
  for (Transform* child : GetTransform().Children()) {
    if (auto* camera = child->GetGameObject().GetComponentInChildren<Camera>(true)) {
      m_Cam = &camera->GetTransform();
      m_Pivot = m_Cam->Parent();
      // The first child with a camera below it wins; if none has one, both references stay unset.
      return;
    }
  }
}

void PivotBasedCameraRig::describe(TypeInfo<PivotBasedCameraRig>& t) { t.Base<AbstractTargetFollower>(); }

}  // namespace game
