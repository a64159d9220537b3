#pragma once
// CockpitCam: the pilot's view from the cockpit of the wing-based aircraft, riding with the
// aircraft. Dragging a finger (or the mouse) over the scene looks around: sideways drags turn the
// view about the aircraft's up axis (`LookXSpeed` degrees per pixel per second; positive: a drag
// to the right looks right), upward drags tilt it about the aircraft's right axis (`LookYSpeed`;
// negative: a drag upward looks up, as a positive turn about the right axis pitches down). The
// angles are kept, unlimited, while the finger is up and while the view is off. With a
// `ZoomInputAxis` named, that axis narrows the field of view within `MinFOV` … `MaxFOV`.
// `CockpitPanel` (the gauges) shows while this view is active.
//
// A drag turns the view from where the finger lands (a touch does not jump the view from where
// the pointer was before), and one that begins on a widget (the throttle lever, a button) works
// that widget and does not turn the view.
#include <string>

#include "flight/wing/aircraft_camera.h"
#include "platform/input/device_input.h"

namespace game {

class CockpitCam : public AircraftCamera {
 public:
  std::string ZoomInputAxis;  // zoom is on when not empty
  float LookXSpeed = 10;      // degrees per pixel per second
  float LookYSpeed = -10;
  float ZoomSpeed = 100;      // degrees of field of view per second at full input
  float MinFOV = 1, MaxFOV = 179;  // degrees
  Quat startOrientation{1, 0, 0, 0};  // local rotation on the first frame
  Vec3 lastMousePosition{0, 0, 0};    // pointer (pixels) at the last active frame
  float yRotation = 0, xRotation = 0; // degrees of turn and tilt
  Ref<GameObject> CockpitPanel;       // shown while the view is active

  void Start() override;
  void LateUpdate() override;
  void OnCameraEnabled() override { ShowPanel(true); }
  void OnCameraDisabled() override { ShowPanel(false); }

  static void describe(TypeInfo<CockpitCam>& t);

 private:
  void ShowPanel(bool show);
  void Look(const DeviceInput& input, float dt);

  bool looking_ = false;  // the pointer went down over the scene, not over a widget
  int zoomAxis_ = -2;     // index of ZoomInputAxis; −2: not looked up yet
};

}  // namespace game
