/*
 * Reports the aeroplane's arrival to LevelManager in one of three ways: a mid station or a plain
 * destination on entering the trigger, and a CheckWithStay destination only once the aeroplane has
 * stopped inside it. Is_OnlyOnce is true until the point has fired, and is cleared before any call
 * goes out.
 */
#include "missions/destination_point_check.h"

#include "flight/arcade/aeroplane_controller.h"
#include "missions/level_manager.h"
#include "missions/mid_station_handler.h"
#include "missions/tags.h"
#include "platform/presentation/minimap.h"

namespace game {

void DestinationPointCheck::OnTriggerEnter(Collider& other) {
  if (!other.GetGameObject().CompareTag(kBodyTag) || !Is_OnlyOnce) return;
  LevelManager* run = LevelManager::myScript.Get();
  if (ISMidDestination) {
    Is_OnlyOnce = false;
    MarkerOff();
    // The station's name is stored before MidDestination_check, so it is already in place for
    // whatever that call starts.
    MidStationHandler::NextStation = GetGameObject().Name();
    if (run) run->MidDestination_check();
    // Comes last, as it switches off this object along with its parent.
    if (Transform* parent = GetTransform().Parent()) parent->GetGameObject().SetActive(false);
  } else if (!CheckWithStay) {
    Is_OnlyOnce = false;
    MarkerOff();
    if (run) run->LevelComplete_Call();
    Log("Level Checking From Here");
  }
}

void DestinationPointCheck::OnTriggerStay(Collider& other) {
  if (!other.GetGameObject().CompareTag(kBodyTag) || !CheckWithStay || !Is_OnlyOnce) return;
  const AeroplaneController* plane = AeroplaneController::myScript.Get();
  // The cast drops the fraction, so 0.9 and −0.9 both count as stopped, while 1.0 does not.
  if (!plane || int(plane->ForwardSpeed()) != 0) return;  // stopped: below 1 m/s
  Is_OnlyOnce = false;
  MarkerOff();
  if (LevelManager* run = LevelManager::myScript.Get()) run->LevelComplete_Call();
}

void DestinationPointCheck::MarkerOff() {
  if (auto* marker = GetGameObject().GetComponent<MinimapMarker>()) marker->SetEnabled(false);
}

void DestinationPointCheck::describe(TypeInfo<DestinationPointCheck>& t) {
  t.Field("ISMidDestination", &DestinationPointCheck::ISMidDestination)
      .Field("CheckWithStay", &DestinationPointCheck::CheckWithStay)
      .Field("Is_OnlyOnce", &DestinationPointCheck::Is_OnlyOnce);
}

}  // namespace game
