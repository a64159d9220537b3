#include "menus/tilt_options.h"

#include "flight/arcade/tilt_settings.h"
#include "menus/sounds_manager.h"

namespace game {

void TiltOptions::OnEnable() {
  Refresh();
  Say("");
}

void TiltOptions::Refresh() {
  const TiltSettings tilt = TiltSettings::Load(GetWorld());
  if (Text_Sensitivity) Text_Sensitivity->SetText(std::to_string(tilt.sensitivityPercent) + " %");
  if (Text_InvertPitch) Text_InvertPitch->SetText(tilt.invertPitch ? "ON" : "OFF");
}

void TiltOptions::Say(const std::string& status) {
  if (Text_Status) Text_Status->SetText(status);
}

void TiltOptions::StepSensitivity(int steps) {
  SoundsManager::PlayButtonSound();
  World& world = GetWorld();
  TiltSettings::SetSensitivity(world, TiltSettings::Load(world).sensitivityPercent + steps * sensitivityStep);
  Refresh();
  Say("");
}

void TiltOptions::LessSensitive() { StepSensitivity(-1); }
void TiltOptions::MoreSensitive() { StepSensitivity(1); }

void TiltOptions::ToggleInvertPitch() {
  SoundsManager::PlayButtonSound();
  World& world = GetWorld();
  TiltSettings::SetInvertPitch(world, !TiltSettings::Load(world).invertPitch);
  Refresh();
  Say("");
}

void TiltOptions::Recentre() {
  SoundsManager::PlayButtonSound();
  Say(TiltSettings::Recentre(GetWorld()) ? "Level is how you hold it now" : "This device reports no tilt");
}

void TiltOptions::describe(TypeInfo<TiltOptions>& t) {
  t.Field("sensitivityStep", &TiltOptions::sensitivityStep)
      .Field("Text_Sensitivity", &TiltOptions::Text_Sensitivity)
      .Field("Text_InvertPitch", &TiltOptions::Text_InvertPitch)
      .Field("Text_Status", &TiltOptions::Text_Status)
      .Method("LessSensitive", &TiltOptions::LessSensitive)
      .Method("MoreSensitive", &TiltOptions::MoreSensitive)
      .Method("ToggleInvertPitch", &TiltOptions::ToggleInvertPitch)
      .Method("Recentre", &TiltOptions::Recentre);
}

}  // namespace game
