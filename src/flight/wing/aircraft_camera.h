#pragma once
// AircraftCamera: the base of the wing-based aircraft's camera views. The aircraft gathers the
// views below it on its first frame and keeps exactly one active: it activates the first when it
// enables control and moves to the next with the camera button. A view does nothing while it is
// inactive; the views themselves derive from this and place the main camera while active.
//
// Each view's object carries a Camera of its own that only holds the view's settings: while the
// view is active it hands the scene's main camera (tagged "MainCamera") its place and aim, then
// that Camera's field of view and near and far clipping planes.
#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace game {

using namespace platform;

class Aircraft;

class AircraftCamera : public Component {
 public:
  bool IsCameraActive() const { return CameraActive; }
  /// Switches the view on or off; calls OnCameraEnabled or OnCameraDisabled only on a change.
  void SetCameraActive(bool active);

  virtual void OnCameraEnabled() {}
  virtual void OnCameraDisabled() {}

 protected:
  AircraftCamera() = default;

  /// The Aircraft at the root of the view's tree, looked for until found; null when there is none.
  Aircraft* RootAircraft();
  /// The Camera on the view's object that holds its settings, or null.
  Camera* ViewCamera();
  /// Places the scene's main camera at `position` turned by `rotation` and gives it the view's
  /// field of view and clipping planes.
  void HandOverToMainCamera(Vec3 position, Quat rotation);

  bool CameraActive = false;

 private:
  Ref<Aircraft> rootAircraft_;
  Ref<Camera> viewCamera_;
};

}  // namespace game
