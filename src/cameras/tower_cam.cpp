/*
 * Keeps the view at the world position saved in Start, aims it at the aircraft, applies the
 * optional zoom and passes the pose to the main camera.
 */
#include "cameras/tower_cam.h"

#include "flight/wing/aircraft.h"

namespace game {

void TowerCam::Start() {
  TargetAeroplane = RootAircraft();
  IntitialWorldPosition = GetTransform().Position();
  if (!ViewCamera()) Log("TowerCam on \"" + GetTransform().Path() + "\": no Camera on its object to hold the view's settings");
}

void TowerCam::LateUpdate() {
  if (!CameraActive) return;
  // Tried again while unset, so a failed lookup in Start is not final.
  if (!TargetAeroplane) TargetAeroplane = RootAircraft();
  const Aircraft* aircraft = TargetAeroplane.Get();
  if (!aircraft) return;
  Transform& view = GetTransform();
  // The parent aircraft carries this object along, so the place must be restored each frame before
  // LookAt measures its direction.
  view.SetPosition(IntitialWorldPosition);
  view.LookAt(aircraft->GetTransform().Position(), axis::Up);
  if (Camera* own = ViewCamera()) {
    // The field only switches the zoom on; the axis read is kZoomAxis. Full input at speed 100 for
    // 0.02 s narrows the view by 2 degrees.
    if (!ZoomInputAxis.empty()) {
      const DeviceInput* input = GetWorld().Get<DeviceInput>();
      if (input && zoomAxis_ == -2) zoomAxis_ = input->FindAxis(kZoomAxis);
      if (input && zoomAxis_ >= 0)
        own->fieldOfView -= input->Axis(zoomAxis_) * ZoomSpeed * GetWorld().GetTime().DeltaTime();
    }
    own->fieldOfView = Clamp(own->fieldOfView, MinFOV, MaxFOV);
  }
  HandOverToMainCamera(view.Position(), view.Rotation());
}

void TowerCam::describe(TypeInfo<TowerCam>& t) {
  t.Field("ZoomInputAxis", &TowerCam::ZoomInputAxis)
      .Field("ZoomSpeed", &TowerCam::ZoomSpeed)
      .Field("MinFOV", &TowerCam::MinFOV)
      .Field("MaxFOV", &TowerCam::MaxFOV)
      .Field("IntitialWorldPosition", &TowerCam::IntitialWorldPosition);
}

}  // namespace game
