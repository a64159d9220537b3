/*
 * Turns the start button and throttle lever into revolutions, and the revolutions into sound,
 * propeller motion and thrust. Each frame Update lets RunCycle choose DesiredRPM from the engine's
 * state, eases CurrentRPM toward it and hands over to ShowRevolutions. FixedUpdate pushes the
 * root's rigid body from the same CurrentRPM, so sound, propeller and force agree. Start has to
 * come first, because it finds that body and creates the audio sources.
 */
#include "flight/wing/engine.h"

#include "flight/wing/aircraft.h"
#include "flight/wing/clip_source.h"
#include "flight/wing/fs_controls.h"

namespace game {

void Engine::Start() {
  myScript = this;
  GameObject& root = GetTransform().Root().GetGameObject();
  Parent = root.GetComponent<Rigidbody>();
  const std::string where = "Engine on \"" + GetTransform().Path() + "\": ";
  if (!Parent) Log(where + "no Rigidbody at the root of its tree (\"" + root.Name() + "\"); the engine cannot act");
  if (!(MaxRPM > IdleRPM))
    Log(where + "MaxRPM (" + std::to_string(MaxRPM) + ") must lie above IdleRPM (" + std::to_string(IdleRPM) + ")");
  // FixedUpdate withholds thrust at or above MaxSpeed, so a limit of 0 is already met at 0 knots.
  if (const Aircraft* aircraft = Aircraft::myScript.Get(); aircraft && aircraft->MaxSpeed <= 0)
    Log(where + "the aircraft's MaxSpeed is " + std::to_string(aircraft->MaxSpeed) +
        " knots, so the engine never pushes; set MaxSpeed on the Aircraft");

  GameObject& self = GetGameObject();
  if (!EngineStartClip.empty()) EngineStartAudioSource = &AddClipSource(self, EngineStartClip, false, 1);
  else Log(where + "no EngineStartClip; the start completes at once (give it the starter's sound)");
  if (!EngineRunClip.empty()) {
    AudioSource& run = AddClipSource(self, EngineRunClip, true, EngineRunVolume);
    run.Play();
    // Read back from the source, so ShowRevolutions scales from the volume the source really
    // holds.
    EngineRunVolume = run.volume;
    EngineRunAudioSource = &run;
  }
}

float Engine::Throttle() const {
  const FS_Controls* panel = FS_Controls::myScript.Get();
  return panel ? panel->Value_Throttle : 0.0f;
}

// A missing start source counts as not playing, which is what lets a start without a clip complete
// on the next frame.
bool Engine::StartSoundPlaying() const { return EngineStartAudioSource && EngineStartAudioSource->IsPlaying(); }

void Engine::StopStartSound() {
  if (StartSoundPlaying()) EngineStartAudioSource->Stop();
}

void Engine::Update() {
  Rigidbody* body = Parent.Get();
  // ShowRevolutions dereferences Parent without a test, so this return has to stay ahead of it.
  if (!body) return;
  RunCycle();
  // Closes a fraction of the gap each frame: from 400 toward 2800 with a rate of 1.5 and a 0.02 s
  // frame the fraction is 0.03, giving 472.
  CurrentRPM = Lerp(CurrentRPM, DesiredRPM, RPMLerpSpeed * GetWorld().GetTime().DeltaTime());
  ShowRevolutions();
}

void Engine::RunCycle() {
  // The button is polled once a frame in every state, so its press edge is never stale.
  const bool held = EngineStartController.GetButton(GetWorld().Get<DeviceInput>());
  const bool pressed = EngineStartController.ButtonWasPressedThisFrame;
  switch (CurrentEngineState) {
    case EngineState::Off:
      StopStartSound();
      DesiredRPM = 0;
      // Only a frame with the button up in this state arms the next start; the press that stopped
      // the engine is still held when this case first runs.
      if (!held) startArmed_ = true;
      if (Controllable && held && startArmed_) {
        if (EngineStartAudioSource) EngineStartAudioSource->Play();
        CurrentEngineState = EngineState::Starting;
      }
      break;
    case EngineState::Starting:
      DesiredRPM = IdleRPM;
      if (Controllable && held) {
        if (!StartSoundPlaying()) CurrentEngineState = EngineState::Running;
      } else {
        // An aborted start leaves startArmed_ set, so holding the button again begins a new start
        // at once.
        StopStartSound();
        CurrentEngineState = EngineState::Off;
      }
      break;
    case EngineState::Running:
      StopStartSound();
      // Without control the engine keeps its last DesiredRPM and goes on running. A stop press
      // made meanwhile is lost, since the poll above has already used up its edge.
      if (!Controllable) break;
      Set_Drag();
      if (const Aircraft* aircraft = Aircraft::myScript.Get(); aircraft && aircraft->KnotValue != loggedKnots_) {
        loggedKnots_ = aircraft->KnotValue;  // when the whole knots change, not every frame
        Log(" Aircraft.myScript.KnotValue : " + std::to_string(loggedKnots_));
      }
      DesiredRPM = IdleRPM + (MaxRPM - IdleRPM) * Clamp01(Throttle());
      // The hold that started the engine made its edge back in Off, so it cannot stop the engine
      // here; that takes a release and a new press.
      if (pressed) {
        CurrentEngineState = EngineState::Off;
        startArmed_ = false;
      }
      break;
  }
}

void Engine::ShowRevolutions() {
  if (AudioSource* run = EngineRunAudioSource.Get()) {
    const float knots = glm::length(Parent->Velocity()) * kKnotsPerMetrePerSecond;
    // Linear in revolutions and not clamped. With the defaults, 1600 rpm at rest gives 0.5 + 0.5 ×
    // 1200 / 2400 = 0.75; at 120 knots another 1200 rpm is added and the pitch reaches 1.
    run->pitch = PitchAtIdleRPM + (PitchAtMaxRPM - PitchAtIdleRPM) *
                                      ((CurrentRPM + knots * RPMToAddPerKTOfSpeed - IdleRPM) / RpmSpan());
    // Full volume from idle up, proportional below it and silent under a tenth of idle: with idle
    // at 400, 200 rpm plays at half volume and 39 rpm not at all.
    if (CurrentRPM >= IdleRPM) run->volume = EngineRunVolume;
    else if (CurrentRPM < 0.1f * IdleRPM) run->volume = 0;
    else run->volume = CurrentRPM / IdleRPM * EngineRunVolume;
  }
  if (SlowPropeller && FastPropeller) {
    // Both models must be set for the swap. Comparing with ActiveSelf first limits SetActive to
    // the frames where the choice changes.
    const bool fast = CurrentRPM > RPMToUseFastProp;
    if (FastPropeller->ActiveSelf() != fast) FastPropeller->SetActive(fast);
    if (SlowPropeller->ActiveSelf() == fast) SlowPropeller->SetActive(!fast);
  }
  if (Transform* pivot = AnimatedPropellerPivot.Get()) {
    // Revolutions per minute × 360 / 60 is degrees per second: 2800 rpm turns 336 degrees in a
    // 0.02 s frame.
    const float degrees = GetWorld().GetTime().DeltaTime() * CurrentRPM * 360 / 60;
    if (degrees != 0) pivot->SetLocalRotation(pivot->LocalRotation() * AngleAxis(degrees, AnimatedPropellerPivotRotateAxis));
  }
}

void Engine::Set_Drag() {
  const float throttle = Throttle();
  // Arming needs exactly 0: after a nudge, easing the lever back to 0.05 and up again does
  // nothing.
  if (throttle == 0) Is_Once = true;
  if (throttle >= kNudgeThrottle && Is_Once) {
    Is_Once = false;
    GetTransform().Root().Translate({0, kNudgeMetres, 0}, Space::Self);
  }
}

void Engine::FixedUpdate() {
  Rigidbody* body = Parent.Get();
  const Aircraft* aircraft = Aircraft::myScript.Get();
  // Returning here leaves Thrust as it was, so its readers still see the previous value at or
  // above the speed limit.
  if (!body || !aircraft || aircraft->KnotValue >= aircraft->MaxSpeed) return;
  const float knots = glm::length(body->Velocity()) * kKnotsPerMetrePerSecond;
  // Zero at or below idle, so a starting or idling engine does not push. At 1600 rpm with the
  // defaults the share is 0.5, and a curve value of 100 % then gives 4000 × 0.5 × 100 × 0.01 =
  // 2000 N.
  const float share = Clamp01((CurrentRPM - IdleRPM) / RpmSpan());
  Thrust = GetTransform().Forward() *
           (ForceAtMaxRPM * share * PercentageForceAppliedVSAirspeedKTS.Evaluate(knots) * 0.01f);
  // Applied at the engine's own position, so an engine mounted off the centre of mass also turns
  // the aircraft.
  if (Thrust != Vec3(0)) body->AddForceAtPosition(Thrust, GetTransform().Position());
}

void Engine::describe(TypeInfo<Engine>& t) {
  t.Base<AircraftAttachment>()
      .Field("AnimatedPropellerPivotRotateAxis", &Engine::AnimatedPropellerPivotRotateAxis)
      .Field("RPMToUseFastProp", &Engine::RPMToUseFastProp)
      .Field("IdleRPM", &Engine::IdleRPM)
      .Field("MaxRPM", &Engine::MaxRPM)
      .Field("ForceAtMaxRPM", &Engine::ForceAtMaxRPM)
      .Field("RPMToAddPerKTOfSpeed", &Engine::RPMToAddPerKTOfSpeed)
      .Field("RPMLerpSpeed", &Engine::RPMLerpSpeed)
      .Field("PitchAtIdleRPM", &Engine::PitchAtIdleRPM)
      .Field("PitchAtMaxRPM", &Engine::PitchAtMaxRPM)
      .Field("Thrust", &Engine::Thrust)
      .Field("ThrottleController", &Engine::ThrottleController)
      .Field("EngineStartController", &Engine::EngineStartController)
      .Field("AnimatedPropellerPivot", &Engine::AnimatedPropellerPivot)
      .Field("SlowPropeller", &Engine::SlowPropeller)
      .Field("FastPropeller", &Engine::FastPropeller)
      .Field("PercentageForceAppliedVSAirspeedKTS", &Engine::PercentageForceAppliedVSAirspeedKTS)
      .Field("EngineStartClip", &Engine::EngineStartClip)
      .Field("EngineRunClip", &Engine::EngineRunClip)
      .Field("CurrentEngineState", &Engine::CurrentEngineState)
      .Field("CurrentRPM", &Engine::CurrentRPM)
      .Field("DesiredRPM", &Engine::DesiredRPM)
      .Field("EngineRunVolume", &Engine::EngineRunVolume)
      .Field("Is_Once", &Engine::Is_Once)
      .Method("Set_Drag", &Engine::Set_Drag);
}

void Engine::RegisterEnums() {
  RegisterEnum<EngineState>(
      {{"Off", EngineState::Off}, {"Starting", EngineState::Starting}, {"Running", EngineState::Running}});
}

}  // namespace game
