/*
 * Gathers the parts below the aircraft's root, hands control and the active camera view to them,
 * and derives flight readouts from the rigid body and the transform. Start fills the part lists
 * that EnableControl, ChangeCamera and GetEngineRPM later walk, so these find nothing before it
 * has run. Update does its work only while the aircraft is enabled: camera input first, then the
 * labels and the whole-number values, which are all computed through the same getters.
 */
#include "flight/wing/aircraft.h"

#include <cmath>

#include "flight/wing/conversions.h"
#include "missions/level_manager.h"

namespace game {

void Aircraft::Awake() {
  myScript = this;
  body_ = GetGameObject().GetComponent<Rigidbody>();
}

void Aircraft::Start() {
  // A second try, for a body that was not yet on the object during Awake.
  if (!body_) body_ = GetGameObject().GetComponent<Rigidbody>();
  ownStartHeight_ = GetTransform().LocalPosition().y;

  const GameObject& root = GetGameObject();
  AircraftAttachments.clear();
  for (AircraftAttachment* a : root.GetComponentsInChildren<AircraftAttachment>()) AircraftAttachments.emplace_back(a);
  AircraftCameras.clear();
  for (AircraftCamera* c : root.GetComponentsInChildren<AircraftCamera>()) AircraftCameras.emplace_back(c);
  AircraftEngines.clear();
  for (AircraftEngine* e : root.GetComponentsInChildren<AircraftEngine>()) AircraftEngines.emplace_back(e);

  // Comes after the lists are filled, because EnableControl reaches only the attachments and
  // cameras already in them.
  if (AircraftEnabledAtStart) {
    AircraftEnabled = true;
    EnableControl(true);
  }
  if (OverrideInertiaTensor && body_) body_->SetInertiaTensor(InertiaTensor);
  RollwiseDamping = Clamp01(RollwiseDamping);

  // A missing object or one without a Text gives null, and WriteLabels then skips that readout.
  const auto label = [&](const char* name) -> Text* {
    GameObject* o = GetWorld().Find(name);
    return o ? o->GetComponent<Text>() : nullptr;
  };
  AirspeedText = label(kAirspeedLabel);
  AltitudeText = label(kAltitudeLabel);
  RateOfClimbText = label(kRateOfClimbLabel);
}

void Aircraft::Update() {
  // While disabled, the labels and published values keep their last contents and camera input is
  // ignored.
  if (!AircraftEnabled) return;
  if (ChangeCameraController.GetButtonPressed(GetWorld().Get<DeviceInput>())) ChangeCamera();
  WriteLabels();
  AltitudeValue = int(GetAltitude());
  KnotValue = int(GetAirspeedKnots());
}

void Aircraft::WriteLabels() {
  // Labels change only when their whole number does.
  const int knots = int(GetAirspeedKnots());
  const int feet = int(GetAltitude());
  const int fpm = int(GetRateOfClimbFPM());
  // labelsShown_ forces the first write even if a value happens to equal the initial -1, as a
  // descent of 1 fpm would. The int conversion drops the fraction toward zero, so 99.9 knots shows
  // as 99.
  if (AirspeedText && (!labelsShown_ || knots != shownKnots_)) AirspeedText->SetText("Airspeed:" + std::to_string(knots) + "kts");
  if (AltitudeText && (!labelsShown_ || feet != shownFeet_)) AltitudeText->SetText("Altitude:" + std::to_string(feet) + "ft");
  if (RateOfClimbText && (!labelsShown_ || fpm != shownFpm_))
    RateOfClimbText->SetText("RateOfClimb:" + std::to_string(fpm) + "fpm");
  shownKnots_ = knots;
  shownFeet_ = feet;
  shownFpm_ = fpm;
  labelsShown_ = true;
}

void Aircraft::AirCraftEnable() {
  AircraftEnabled = true;
  EnableControl(true);
}

// Switches all views off before turning on view 0, so no second view stays active. Passing false
// therefore leaves no view active, and enabling again while view 0 is on runs its disable and
// enable hooks once more.
void Aircraft::EnableControl(bool enable) {
  for (const auto& a : AircraftAttachments)
    if (a) a->SetControllable(enable);
  CurrentCameraIndex = 0;
  for (const auto& c : AircraftCameras)
    if (c) c->SetCameraActive(false);
  if (!AircraftCameras.empty() && AircraftCameras[0]) AircraftCameras[0]->SetCameraActive(enable);
}

void Aircraft::ChangeCamera() {
  if (AircraftCameras.empty()) return;
  const int previous = CurrentCameraIndex;
  // Wraps after the last view: with three views, index 2 gives 3 >= 3 and so returns to 0.
  CurrentCameraIndex = CurrentCameraIndex + 1 >= int(AircraftCameras.size()) ? 0 : CurrentCameraIndex + 1;
  SwitchCamera(previous, CurrentCameraIndex);
}

// The old view goes off before the new one comes on. With a single view both indices are 0, and
// this order leaves it active.
void Aircraft::SwitchCamera(int from, int to) {
  if (from >= 0 && from < int(AircraftCameras.size()) && AircraftCameras[size_t(from)])
    AircraftCameras[size_t(from)]->SetCameraActive(false);
  if (AircraftCameras[size_t(to)]) AircraftCameras[size_t(to)]->SetCameraActive(true);
}

float Aircraft::GetAirspeedKnots() const {
  // Uses the length of the whole velocity vector, so climb and sideslip count as well as forward
  // speed.
  return body_ ? glm::length(body_->Velocity()) * Conversions::MetersPerSecondToKnots : 0.0f;
}

float Aircraft::GetAltitude() const {
  // The local height of the level's start pose; outside a level run (a free flight) the
  // aircraft's own height on its first frame stands for it.
  const LevelManager* level = LevelManager::myScript.Get();
  const float y0 = level && level->pos ? level->pos->GetTransform().LocalPosition().y : ownStartHeight_;
  const float y = GetTransform().Position().y;
  // With y0 = 0 and y = 10 the height is 10 - 0 + 2.1 = 12.1 m before conversion; with y0 = 50 and
  // y = 80 it is simply 80 m.
  return y0 > 0 ? y * Conversions::MetersToFeet : (y - y0 + kStartPoseClearance) * Conversions::MetersToFeet;
}

float Aircraft::GetAltitudeThousandsFeet() const { return GetTransform().Position().y * Conversions::MetersToFeet / 1000; }

float Aircraft::GetAltitudeHundredsFeet() const { return GetTransform().Position().y * Conversions::MetersToFeet / 100; }

float Aircraft::GetHeadingDegrees() const { return GetTransform().EulerAngles().y; }

float Aircraft::GetBankDegrees() const { return GetTransform().LocalEulerAngles().z; }

float Aircraft::GetRateOfClimbFPM() const {
  // Metres per second to feet per second, then times 60 for a minute: 5 m/s is about 984 fpm, and
  // a descent is negative.
  return body_ ? body_->Velocity().y * Conversions::MetersToFeet * 60 : 0.0f;
}

float Aircraft::GetEngineRPM(int engineIndex) const {
  if (AircraftEngines.empty()) return 0;
  // Needs the empty check above, since the upper bound would otherwise be -1. With two engines,
  // index 5 reads engine 1 and index -1 reads engine 0.
  const int i = Clamp(engineIndex, 0, int(AircraftEngines.size()) - 1);
  const AircraftEngine* engine = AircraftEngines[size_t(i)].Get();
  return engine ? engine->GetRPM() : 0.0f;
}

void Aircraft::describe(TypeInfo<Aircraft>& t) {
  t.Field("AircraftEnabledAtStart", &Aircraft::AircraftEnabledAtStart)
      .Field("InertiaTensor", &Aircraft::InertiaTensor)
      .Field("OverrideInertiaTensor", &Aircraft::OverrideInertiaTensor)
      .Field("RollwiseDamping", &Aircraft::RollwiseDamping)
      .Field("ChangeCameraController", &Aircraft::ChangeCameraController)
      .Field("AircraftEnabled", &Aircraft::AircraftEnabled)
      .Field("CurrentCameraIndex", &Aircraft::CurrentCameraIndex)
      .Field("AltitudeValue", &Aircraft::AltitudeValue)
      .Field("KnotValue", &Aircraft::KnotValue)
      .Field("MaxSpeed", &Aircraft::MaxSpeed)
      .Method("AirCraftEnable", &Aircraft::AirCraftEnable)
      .Method("EnableControl", &Aircraft::EnableControl)
      .Method("ChangeCamera", &Aircraft::ChangeCamera);
}

}  // namespace game
