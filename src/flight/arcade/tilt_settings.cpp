/*
 * Keeps the player's tilt options as integers in the Settings service. Each setter writes first
 * and then raises the revision; an enabled TiltInput compares that counter in Update and calls
 * Load when it differs. Without Settings, the setters leave the counter alone too.
 */
#include "flight/arcade/tilt_settings.h"

#include <algorithm>
#include <cmath>

#include "flight/arcade/tilt_input.h"
#include "platform/input/device_input.h"
#include "platform/settings/settings.h"

namespace game {

uint64_t TiltSettings::revision = 0;

namespace {

// An angle of 12.34° is stored as 1234.
constexpr float kCentiDegrees = 100;  // stored units per degree

}  // namespace

TiltSettings TiltSettings::Load(const World& world) {
  TiltSettings s;
  const Settings* settings = world.Get<Settings>();
  if (!settings) return s;
  s.sensitivityPercent =
      std::clamp(settings->GetInt(kSensitivityKey, kDefaultSensitivity), kMinSensitivity, kMaxSensitivity);
  s.invertPitch = settings->GetInt(kInvertPitchKey) == 1;
  // Both keys are needed; one alone leaves the scene's offset in charge.
  s.hasCentre = settings->HasKey(kCentreRollKey) && settings->HasKey(kCentrePitchKey);
  if (s.hasCentre) {
    s.centreRollDegrees = float(settings->GetInt(kCentreRollKey)) / kCentiDegrees;
    s.centrePitchDegrees = float(settings->GetInt(kCentrePitchKey)) / kCentiDegrees;
  }
  return s;
}

int TiltSettings::SetSensitivity(World& world, int percent) {
  const int held = std::clamp(percent, kMinSensitivity, kMaxSensitivity);
  Settings* settings = world.Get<Settings>();
  // Nothing was stored, so the caller gets the sensitivity in force, here the default, and not the
  // one it asked for.
  if (!settings) return Load(world).sensitivityPercent;
  settings->SetInt(kSensitivityKey, held);
  ++revision;
  return held;
}

void TiltSettings::SetInvertPitch(World& world, bool inverted) {
  Settings* settings = world.Get<Settings>();
  if (!settings) return;
  settings->SetInt(kInvertPitchKey, inverted ? 1 : 0);
  ++revision;
}

bool TiltSettings::Recentre(World& world) {
  Settings* settings = world.Get<Settings>();
  const DeviceInput* input = world.Get<DeviceInput>();
  // Checked before the first write, so a failed call keeps the earlier centre and causes no
  // reload.
  if (!settings || !input || input->Acceleration() == Vec3(0, 0, 0)) return false;
  const Vec3 a = input->Acceleration();
  // Rounds to the nearest unit: −12.346° becomes −1235, where a plain cast would cut it to −1234.
  const auto stored = [](float degrees) { return int(std::lround(degrees * kCentiDegrees)); };
  settings->SetInt(kCentreRollKey, stored(TiltInput::DeviceAngle(TiltInput::AxisOptions::ForwardAxis, a)));
  settings->SetInt(kCentrePitchKey, stored(TiltInput::DeviceAngle(TiltInput::AxisOptions::SidewaysAxis, a)));
  ++revision;
  return true;
}

}  // namespace game
