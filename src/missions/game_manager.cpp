#include "missions/game_manager.h"

#include <string>

#include "flight/arcade/aeroplane_controller.h"
#include "menus/sounds_manager.h"
#include "missions/help_manager.h"
#include "missions/level_manager.h"

namespace game {

void GameManager::Start() {
  SoundsManager::Stop(&SoundsManager::Sound_Menu);
  SoundsManager::Play(&SoundsManager::Sound_Idle);
  if (Clouds) Clouds->SetActive(true);
}

void GameManager::LateUpdate() {
  const LevelManager* run = LevelManager::myScript.Get();
  const AeroplaneController* plane = AeroplaneController::myScript.Get();
  if (!run || !run->Is_LevelStarted || !plane) return;
  // Labels change only when the whole number does.
  const int speed = int(plane->ForwardSpeed());
  if (speed != myspeed && Text_Speed) Text_Speed->SetText(std::to_string(speed));
  myspeed = speed;
  const int altitude = int(plane->Altitude());
  if (altitude != shownAltitude_ && Text_Altitude) Text_Altitude->SetText(std::to_string(altitude) + " ft");
  shownAltitude_ = altitude;

  if (!trailsFound_) {
    trailsFound_ = true;
    for (TrailRenderer* trail : GetWorld().FindObjectsOfType<TrailRenderer>()) tr.emplace_back(trail);
    trailsOn_ = !(myspeed >= kTrailSpeed);  // so the first pass sets them
  }
  if (const bool on = myspeed >= kTrailSpeed; on != trailsOn_) {
    trailsOn_ = on;
    for (const auto& trail : tr)
      if (trail) trail->SetEnabled(on);
  }
  if (altitude > kTiltHintAltitude)
    if (HelpManager* help = HelpManager::myScript.Get()) help->OFF_Tilt();
}

void GameManager::UpdateCollectText() {
  const LevelManager* run = LevelManager::myScript.Get();
  if (!Text_Collectable || !run) return;
  Text_Collectable->SetText(std::to_string(run->CollectedRings) + "/" + std::to_string(LevelManager::TotalRings));
}

void GameManager::describe(TypeInfo<GameManager>& t) {
  t.Field("Text_Speed", &GameManager::Text_Speed)
      .Field("Text_Altitude", &GameManager::Text_Altitude)
      .Field("Text_Collectable", &GameManager::Text_Collectable)
      .Field("MyGameState", &GameManager::MyGameState)
      .Field("Clouds", &GameManager::Clouds)
      .Method("UpdateCollectText", &GameManager::UpdateCollectText);
}

void GameManager::RegisterEnums() {
  RegisterEnum<GameState>({{"AtInGame", GameState::AtInGame},
                           {"AtPause", GameState::AtPause},
                           {"AtLevelC", GameState::AtLevelC},
                           {"AtLevelF", GameState::AtLevelF}});
}

}  // namespace game
