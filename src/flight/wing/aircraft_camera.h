#pragma once
// AircraftCamera: the base of the wing-based aircraft's camera views. The aircraft gathers the
// views below it on its first frame and keeps exactly one active: it activates the first when it
// enables control and moves to the next with the camera button. A view does nothing while it is
// inactive; the views themselves derive from this and place the main camera while active.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class AircraftCamera : public Component {
 public:
  bool IsCameraActive() const { return CameraActive; }
  /// Switches the view on or off; calls OnCameraEnabled or OnCameraDisabled only on a change.
  void SetCameraActive(bool active);

  virtual void OnCameraEnabled() {}
  virtual void OnCameraDisabled() {}

 protected:
  AircraftCamera() = default;
  bool CameraActive = false;
};

}  // namespace game
