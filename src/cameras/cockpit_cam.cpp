/*
 * Start saves the resting local rotation, and Look rebuilds the view from it with two accumulated
 * angles whenever a drag is on. LateUpdate runs Look first, then the zoom, and last hands the
 * finished pose to the main camera. The stored pointer position links the frames: a press resets
 * it, a drag measures from it, and each active frame with input ends by updating it.
 */
#include "cameras/cockpit_cam.h"

#include "platform/ui/ui_system.h"

namespace game {

void CockpitCam::Start() {
  if (Camera* own = ViewCamera()) own->SetEnabled(false);
  startOrientation = GetTransform().LocalRotation();
  if (const DeviceInput* input = GetWorld().Get<DeviceInput>()) lastMousePosition = Vec3(input->PointerPosition(), 0);
  yRotation = xRotation = 0;
  ShowPanel(CameraActive);
}

void CockpitCam::ShowPanel(bool show) {
  if (CockpitPanel && CockpitPanel->ActiveSelf() != show) CockpitPanel->SetActive(show);
}

void CockpitCam::Look(const DeviceInput& input, float dt) {
  if (input.PointerPressed()) {
    // A drag starts where the finger lands: no jump from where the pointer was before.
    const UiSystem* ui = GetWorld().Get<UiSystem>();
    // The choice is made at the press and holds until the next one, so a drag that later crosses a
    // widget keeps turning the view.
    looking_ = !(ui && ui->IsPointerOverUi(input.PointerPosition()));
    lastMousePosition = Vec3(input.PointerPosition(), 0);
  }
  if (!input.PointerHeld() || !looking_) return;
  const Vec3 delta = Vec3(input.PointerPosition(), 0) - lastMousePosition;
  // With LookXSpeed 10, a drag of 10 pixels in a frame of 0.02 s adds 2 degrees.
  yRotation += delta.x * LookXSpeed * dt;
  xRotation += delta.y * LookYSpeed * dt;
  Transform& view = GetTransform();
  // Going back to the resting rotation first is essential: the angles are totals, so applying them
  // to the already turned view would add them again on each dragged frame. The product then tilts
  // first and turns second, about the parent's axes.
  view.SetLocalRotation(startOrientation);
  const Transform* parent = view.Parent();
  const Vec3 right = parent ? parent->Right() : axis::Right, up = parent ? parent->Up() : axis::Up;
  view.SetRotation(AngleAxis(yRotation, up) * AngleAxis(xRotation, right) * view.Rotation());
}

void CockpitCam::LateUpdate() {
  if (!CameraActive) return;
  const DeviceInput* input = GetWorld().Get<DeviceInput>();
  const float dt = GetWorld().GetTime().DeltaTime();
  if (input) Look(*input, dt);
  if (Camera* own = ViewCamera()) {
    if (input && !ZoomInputAxis.empty()) {
      // The lookup result is kept, and a negative one leaves the zoom without effect.
      if (zoomAxis_ == -2) zoomAxis_ = input->FindAxis(ZoomInputAxis);
      if (zoomAxis_ >= 0) own->fieldOfView -= input->Axis(zoomAxis_) * ZoomSpeed * dt;
    }
    own->fieldOfView = Clamp(own->fieldOfView, MinFOV, MaxFOV);
  }
  if (input) lastMousePosition = Vec3(input->PointerPosition(), 0);
  HandOverToMainCamera(GetTransform().Position(), GetTransform().Rotation());
}

void CockpitCam::describe(TypeInfo<CockpitCam>& t) {
  t.Field("ZoomInputAxis", &CockpitCam::ZoomInputAxis)
      .Field("LookXSpeed", &CockpitCam::LookXSpeed)
      .Field("LookYSpeed", &CockpitCam::LookYSpeed)
      .Field("ZoomSpeed", &CockpitCam::ZoomSpeed)
      .Field("MinFOV", &CockpitCam::MinFOV)
      .Field("MaxFOV", &CockpitCam::MaxFOV)
      .Field("xRotation", &CockpitCam::xRotation)
      .Field("yRotation", &CockpitCam::yRotation)
      .Field("CockpitPanel", &CockpitCam::CockpitPanel);
}

}  // namespace game
