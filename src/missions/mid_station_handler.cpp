/*
 * Holds the aeroplane at a mid station behind a panel until the player continues, then hands
 * control back to the level run. The back action lives in one shared slot, ExitPopUp::on_back,
 * which is filled when the panel's component is enabled and emptied when it is disabled.
 */
#include "missions/mid_station_handler.h"

#include "flight/arcade/break_logic.h"
#include "menus/exit_pop_up.h"
#include "missions/level_manager.h"

namespace game {

void MidStationHandler::OpenMidComplete() {
  if (Mobj) Mobj->SetActive(true);
  if (NextStation_txt) NextStation_txt->SetText("Next Destination is " + NextStation);
  // ContinueJourney leaves this switch as it is; the aeroplane's release comes at the end of the
  // intro, through StartPlane.
  if (BreakLogic* brakes = BreakLogic::myScript.Get()) brakes->Is_Breaks = true;
}

void MidStationHandler::ContinueJourney() {
  // Set before the intro starts, because its last step reads the flag to choose StartPlane; with
  // false it would assign the level again.
  LevelManager::ISDestinTemp = true;
  if (Mobj) Mobj->SetActive(false);
  if (LevelManager* run = LevelManager::myScript.Get()) run->StartNextBusScene();
}

void MidStationHandler::SetOnEnable() {
  ExitPopUp::on_back = Conf::OnFinish::Of(*this, &MidStationHandler::ContinueJourney);
}

void MidStationHandler::SetOnDisable() { ExitPopUp::on_back = nullptr; }

void MidStationHandler::describe(TypeInfo<MidStationHandler>& t) {
  t.Field("Mobj", &MidStationHandler::Mobj)
      .Field("NextStation_txt", &MidStationHandler::NextStation_txt)
      .Method("OpenMidComplete", &MidStationHandler::OpenMidComplete)
      .Method("ContinueJourney", &MidStationHandler::ContinueJourney)
      .Method("SetOnEnable", &MidStationHandler::SetOnEnable)
      .Method("SetOnDisable", &MidStationHandler::SetOnDisable);
}

void OnEnableMidStation::OnEnable() {
  if (MidStationHandler* handler = MidStationHandler::mee.Get()) handler->SetOnEnable();
}

// Empties the slot whatever it holds, even an action another page has put there meanwhile.
void OnEnableMidStation::OnDisable() { ExitPopUp::on_back = nullptr; }

}  // namespace game
