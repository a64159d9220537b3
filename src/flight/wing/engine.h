#pragma once
// Engine: a propeller engine of the wing-based aircraft, on an object whose forward axis is the
// line of thrust. It runs an off / starting / running cycle on its start button: held, the
// starter plays its sound and the engine runs once that sound has finished (let go earlier and
// the start is aborted); a fresh press stops a running engine. The revolutions follow the cockpit
// throttle lever (FS_Controls::Value_Throttle) with a lag, between `IdleRPM` and `MaxRPM`, and
// push the aircraft with ForceAtMaxRPM × the share of revolutions above idle × the curve's
// percentage at the airspeed, up to the aircraft's MaxSpeed. The run sound's pitch and volume,
// the propeller models and the spinning propeller follow the revolutions; `Thrust` feeds the prop
// wash over the wings (PropWash).
//
// Frame: the cycle, revolutions, sound and propeller each frame; the thrust each physics step,
// from the revolutions of the last frame. Revolutions per minute, forces in N, speeds in knots.
#include <string>

#include "flight/wing/aircraft_engine.h"
#include "flight/wing/input_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/sound/audio_source.h"

namespace game {

enum class EngineState { Off = 0, Starting = 1, Running = 2 };

class Engine : public AircraftEngine {
 public:
  /// The engine started last.
  static inline Ref<Engine> myScript;

  static constexpr float kKnotsPerMetrePerSecond = 1.943844f;
  /// Lever travel (0 … 1) that arms the lift-off nudge at exactly 0 and fires it from here up.
  static constexpr float kNudgeThrottle = 0.1f;
  static constexpr float kNudgeMetres = 0.5f;  // along the aircraft's own up axis

  Vec3 AnimatedPropellerPivotRotateAxis{0, 0, 1};  // local axis the animated propeller turns about
  float RPMToUseFastProp = 300;       // above: the blurred propeller replaces the bladed one
  float IdleRPM = 400;
  float MaxRPM = 2800;                // at a full lever
  float ForceAtMaxRPM = 4000;         // N at full revolutions, before the airspeed curve
  float RPMToAddPerKTOfSpeed = 10;    // added to the revolutions per knot, for the sound's pitch only
  float RPMLerpSpeed = 1.5f;          // per second: how fast revolutions close on the wanted ones
  float PitchAtIdleRPM = 0.5f;        // run sound's pitch at idle …
  float PitchAtMaxRPM = 1;            // … and at full revolutions
  Vec3 Thrust{0, 0, 0};               // N, world axes: of the last step that pushed
  InputController ThrottleController;     // not read: the throttle is the cockpit lever
  InputController EngineStartController;  // the start / stop button
  Ref<Transform> AnimatedPropellerPivot;  // the propeller that spins
  Ref<GameObject> SlowPropeller, FastPropeller;  // bladed and blurred models
  /// Per cent of the thrust available by airspeed in knots (100 % from 0 to 300 knots unless set).
  Curve PercentageForceAppliedVSAirspeedKTS = Curve::Linear(0, 100, 300, 100);
  std::string EngineStartClip, EngineRunClip;  // played once / looped
  EngineState CurrentEngineState = EngineState::Off;
  float CurrentRPM = 0;
  float DesiredRPM = 0;
  Ref<Rigidbody> Parent;              // the rigid body at the root of the tree
  Ref<AudioSource> EngineStartAudioSource, EngineRunAudioSource;
  float EngineRunVolume = 1;          // the run source's volume (0 … 1)
  bool Is_Once = false;               // armed by a lever at exactly 0 (see Set_Drag)

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  float GetRPM() const override { return CurrentRPM; }
  /// The lift-off nudge, once a frame while running: a lever brought up from exactly 0 to 0.1
  /// or more lifts the aircraft by half a metre along its up axis, once.
  void Set_Drag();

  static void describe(TypeInfo<Engine>& t);
  static void RegisterEnums();

 private:
  float Throttle() const;
  float RpmSpan() const { return MaxRPM > IdleRPM ? MaxRPM - IdleRPM : 1.0f; }
  bool StartSoundPlaying() const;
  void StopStartSound();
  void RunCycle();
  void ShowRevolutions();

  // A stop press leaves the button held; it must be let go before it can start the engine again.
  bool startArmed_ = true;
  int loggedKnots_ = -1;
};

}  // namespace game
