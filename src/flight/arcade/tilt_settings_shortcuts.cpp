/*
 * Polls four named buttons, turns their presses into TiltSettings calls and reports the outcome in
 * an optional label. The button indices are looked up together on the first Update that finds a
 * DeviceInput, then kept.
 */
#include "flight/arcade/tilt_settings_shortcuts.h"

#include "flight/arcade/tilt_settings.h"
#include "platform/input/device_input.h"

namespace game {

void TiltSettingsShortcuts::Show(std::string status) {
  if (!Text_Status) return;
  Text_Status->SetText(std::move(status));
  // A new message restarts the countdown, so it gets its full time even if it replaces another.
  statusLeft_ = statusSeconds;
}

void TiltSettingsShortcuts::Update() {
  // Runs ahead of the DeviceInput check, so a message still expires without one. Unscaled time
  // lets it run out while the game's time is slowed or stopped.
  if (statusLeft_ > 0) {
    statusLeft_ -= GetWorld().GetTime().UnscaledDeltaTime();
    if (statusLeft_ <= 0 && Text_Status) Text_Status->SetText("");
  }
  const DeviceInput* input = GetWorld().Get<DeviceInput>();
  if (!input) return;
  if (recentre_ == -2) {
    recentre_ = input->FindButton(recentreButton);
    less_ = input->FindButton(lessSensitiveButton);
    more_ = input->FindButton(moreSensitiveButton);
    invert_ = input->FindButton(invertPitchButton);
  }
  // A negative index counts as not pressed and does not reach ButtonDown.
  const auto pressed = [&](int index) { return index >= 0 && input->ButtonDown(index); };
  World& world = GetWorld();
  if (pressed(recentre_)) Show(TiltSettings::Recentre(world) ? "Tilt recentred" : "No tilt to recentre");
  // The bools count as 1 or 0: more alone gives 1, less alone −1, and both in the same frame
  // cancel out.
  const int step = pressed(more_) - pressed(less_);
  if (step != 0) {
    // The label shows what was stored, not what was asked for: from 290 a step of 25 asks for 315
    // and gets 300.
    const int percent = TiltSettings::SetSensitivity(world, TiltSettings::Load(world).sensitivityPercent + step * sensitivityStep);
    Show("Tilt sensitivity " + std::to_string(percent) + " %");
  }
  if (pressed(invert_)) {
    const bool inverted = !TiltSettings::Load(world).invertPitch;
    TiltSettings::SetInvertPitch(world, inverted);
    Show(inverted ? "Pitch inverted" : "Pitch not inverted");
  }
}

void TiltSettingsShortcuts::describe(TypeInfo<TiltSettingsShortcuts>& t) {
  t.Field("recentreButton", &TiltSettingsShortcuts::recentreButton)
      .Field("lessSensitiveButton", &TiltSettingsShortcuts::lessSensitiveButton)
      .Field("moreSensitiveButton", &TiltSettingsShortcuts::moreSensitiveButton)
      .Field("invertPitchButton", &TiltSettingsShortcuts::invertPitchButton)
      .Field("sensitivityStep", &TiltSettingsShortcuts::sensitivityStep)
      .Field("Text_Status", &TiltSettingsShortcuts::Text_Status)
      .Field("statusSeconds", &TiltSettingsShortcuts::statusSeconds);
}

}  // namespace game
