/*
 * Start gathers the start markers, sizes the swipe box from the screen and schedules the steps
 * that find the object to follow. In each physics step Swipe first turns finger movement into a
 * yaw offset and a height, then Place moves the camera toward the pose these ask for. Place does
 * nothing while target is null, so the camera rests where Start put it until ApplyFollowSettings
 * has a view to copy.
 */
#include "cameras/camera_smooth_follow_with_rotation.h"

#include "platform/input/device_input.h"
#include "platform/render/camera.h"

namespace game {

void CameraSmoothFollowWithRotation::Start() {
  _arrInitialViewList.clear();
  for (int k = 1; k <= totalInitalViews; ++k) {
    const std::string name = "Pos" + std::to_string(k);
    GameObject* marker = GetWorld().Find(name);
    if (!marker) Log("CameraSmoothFollowWithRotation: the scene has no start marker \"" + name + "\"");
    // A missing marker still adds a null entry, which keeps "PosN" at index N - 1 for the lookup
    // of the third one below.
    _arrInitialViewList.emplace_back(marker ? &marker->GetTransform() : nullptr);
  }
  if (Camera* camera = GetGameObject().GetComponent<Camera>()) {
    camera->layerCullDistances.fill(0);
    for (int layer : kNearLayers) camera->layerCullDistances[size_t(layer)] = kNearCullDistance;
  }
  const DeviceInput* input = GetWorld().Get<DeviceInput>();
  const float w = input ? float(input->ScreenWidth()) : 1280.0f;
  const float h = input ? float(input->ScreenHeight()) : 720.0f;
  // On a 1280 x 720 screen the box runs from x 128 to about 1137.8 and from y 90 to 648.
  XTouchSwipeLowerLimit = w / 10.0f;
  XTouchSwipeHighrLimit = w - w / 9.0f;
  YTouchSwipeLowerLimit = h * 0.125f;
  YTouchSwipeHigherLimit = h - h / 10.0f;
  // The view is looked up after 0.1 s; makeCamMove also runs then and schedules shownful 0.2 s
  // later, so the settings are applied again once the lookup is done. Both delayed names must
  // match those registered in describe.
  Invoke("FindObjectsAtStartForPsotions", 0.1f);
  if (_arrInitialViewList.size() >= 3 && _arrInitialViewList[2]) GetTransform().SetPosition(_arrInitialViewList[2]->Position());
  Invoke("makeCamMove", 0.1f);
  ApplyFollowSettings();
}

void CameraSmoothFollowWithRotation::FindObjectsAtStartForPsotions() {
  GameObject* view = GetWorld().Find("FreeHandDriverView");
  if (!view) Log("CameraSmoothFollowWithRotation: the scene has no \"FreeHandDriverView\" to follow");
  _tFreeHandView = view ? &view->GetTransform() : nullptr;
}

void CameraSmoothFollowWithRotation::makeCamMove() { Invoke("shownful", 0.2f); }

void CameraSmoothFollowWithRotation::shownful() { ApplyFollowSettings(); }

// Besides choosing the target this puts distance, height and yaw offset back to fixed values, so
// the later call from shownful drops what swipes changed before it.
void CameraSmoothFollowWithRotation::ApplyFollowSettings() {
  distance = 15;
  height = 5.5f;
  rotationOffSet = {0, 10, 0};
  target = _tFreeHandView;
  rotationDamping = 3;
  heightDamping = 2;
}

void CameraSmoothFollowWithRotation::FixedUpdate() {
  Swipe();
  Place();
}

void CameraSmoothFollowWithRotation::Swipe() {
  const DeviceInput* input = GetWorld().Get<DeviceInput>();
  const std::vector<Touch> none;
  // An empty list stands in when there is no input device, so the fading of the offsets below
  // still runs.
  const std::vector<Touch>& touches = input ? input->Touches() : none;
  if (touches.size() == 1) {
    const Touch& touch = touches[0];
    const Vec2 p = touch.position;
    if (touch.phase == TouchPhase::Began) {
      if (p.x > XTouchSwipeLowerLimit && p.x < XTouchSwipeHighrLimit && p.y > YTouchSwipeLowerLimit &&
          p.y < YTouchSwipeHigherLimit) {
        mv_InitialPos = p;
        isSingleTouch = true;
      }
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      isSingleTouch = false;
    }
    if (isSingleTouch) {
      xDiff = p.x - mv_InitialPos.x;
      yDiff = p.y - mv_InitialPos.y;
      // Moving the anchor every step makes the next difference the movement since this step, not
      // since the start of the swipe.
      mv_InitialPos = p;
      // Movement replaces the offset rather than adding to it, and a still finger leaves the old
      // one to fade. A single 20 pixel step at response 0.1 sets 2, which is applied as 1.8, 1.62
      // and so on, about 18 degrees in total.
      if (std::abs(xDiff) > 0.001f) xOffset = xDiff * mf_FreeHandResponse;
      if (std::abs(yDiff) > 0.001f) yOffset = yDiff * mf_FreeHandResponse;
    }
  } else {
    isSingleTouch = false;
  }
  rotationOffSet.x = 0;
  xOffset *= 0.9f;
  yOffset *= 0.9f;
  rotationOffSet.y -= xOffset;
  height = Clamp(height - yOffset, 0.0f, 10.0f);
}

void CameraSmoothFollowWithRotation::Place() {
  if (!target) return;
  const float dt = GetWorld().GetTime().DeltaTime();
  Transform& self = GetTransform();
  const Vec3 aim = target->Position();
  const float wantedYaw = target->EulerAngles().y - rotationOffSet.y;
  const float wantedHeight = aim.y + height;
  // Only the yaw is eased here, by rotationDamping * dt of the remaining angle: 6 % for a dt of
  // 0.02 s.
  const float yaw = LerpAngle(self.EulerAngles().y, wantedYaw, rotationDamping * dt);
  const float cameraHeight = Lerp(self.Position().y, wantedHeight, heightDamping * dt);
  Vec3 position = aim + Euler(0, yaw, 0) * Vec3{0, 0, -distance};
  // This pulls the camera slightly toward the point straight above the target: with a 0.02 s step
  // the factor is 0.01, so a horizontal distance of 15 becomes 14.85. The pull does not build up,
  // since the position is rebuilt from aim each step. The height it yields is replaced by the
  // eased one on the next line.
  position = Lerp(position, aim + Vec3{0, distance, 0}, GetWorld().GetTime().FixedDeltaTime() * 0.5f);
  position.y = cameraHeight;
  self.SetPosition(position);
  self.LookAt(aim);
}

void CameraSmoothFollowWithRotation::describe(TypeInfo<CameraSmoothFollowWithRotation>& t) {
  t.Field("totalInitalViews", &CameraSmoothFollowWithRotation::totalInitalViews)
      .Field("_tFreeHandView", &CameraSmoothFollowWithRotation::_tFreeHandView)
      .Field("mf_FreeHandResponse", &CameraSmoothFollowWithRotation::mf_FreeHandResponse)
      .Method("FindObjectsAtStartForPsotions", &CameraSmoothFollowWithRotation::FindObjectsAtStartForPsotions)
      .Method("makeCamMove", &CameraSmoothFollowWithRotation::makeCamMove)
      .Method("shownful", &CameraSmoothFollowWithRotation::shownful);
}

}  // namespace game
