/*
 * Times the menu aeroplane's departure with two delayed calls and then aims the camera rig at it.
 * StartPlane switches on both paths and sets LookNow, which lets LateUpdate turn the rig from then
 * on.
 */
#include "menus/aeroplane_menu_start.h"

#include "menus/sounds_manager.h"

namespace game {

void AeroplaneMenu_start::Start() {
  // Both calls go by name, so the strings must match the methods registered in describe.
  Invoke("StartEngine", 1);
  Invoke("StartPlane", 6);
}

void AeroplaneMenu_start::StartEngine() { SoundsManager::Play(&SoundsManager::Sound_TakeOff); }

void AeroplaneMenu_start::StartPlane() {
  SoundsManager::PlayLooping(&SoundsManager::Sound_InFlight);
  if (AeroplaneTweenObj) AeroplaneTweenObj->SetEnabled(true);
  if (CamHomove) {
    // Active first, so that the camera below the rig is never switched off on the way.
    CamHomove->GetGameObject().SetActive(true);
    CamHomove->SetEnabled(true);
    // Keeping the world position stops the rig from jumping when it changes parent; afterwards it
    // is carried along by the camera's path.
    if (parentObj) parentObj->GetTransform().SetParent(&CamHomove->GetTransform(), /*worldPositionStays=*/true);
  }
  LookNow = true;
}

void AeroplaneMenu_start::LateUpdate() {
  // Until StartPlane has run, the rig keeps the direction it has in the scene.
  if (!LookNow || !parentObj || !AeroplaneTweenObj) return;
  parentObj->GetTransform().LookAt(AeroplaneTweenObj->GetTransform().Position());
}

void AeroplaneMenu_start::describe(TypeInfo<AeroplaneMenu_start>& t) {
  t.Field("AeroplaneTweenObj", &AeroplaneMenu_start::AeroplaneTweenObj)
      .Field("CamHomove", &AeroplaneMenu_start::CamHomove)
      .Field("parentObj", &AeroplaneMenu_start::parentObj)
      .Field("LookNow", &AeroplaneMenu_start::LookNow)
      .Method("StartEngine", &AeroplaneMenu_start::StartEngine)
      .Method("StartPlane", &AeroplaneMenu_start::StartPlane);
}

}  // namespace game
