#pragma once
// LandingGear (wing-based aircraft; the arcade aeroplane has a gear of its own, game::LandingGear):
// the retractable undercarriage, on the aircraft's root. A toggle plays the gear motor's sound,
// runs the gear clip of `LandingGearAnimationObject` forward to retract and backward to extend
// (reversing from where it stands when asked mid-way), sets the rigid body's drag for the new
// state and switches the aircraft's wheel colliders with it: gear up, the aircraft has no wheels
// and less drag. The gear starts down, its wheels on, the clip at its start (the down pose).
//
// Toggles come from LandingGears (the cockpit's gear button, FS_Controls::Call_LandGears) and,
// every frame it is held, from `LandingGearController`, so a held controller keeps toggling:
// leave it unbound where the cockpit button works the gear.
#include <string>
#include <vector>

#include "flight/wing/input_controller.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"  // before the wheel, whose header uses it
#include "platform/physics/wheel_collider.h"
#include "platform/presentation/animation.h"
#include "platform/sound/audio_source.h"

namespace game::wing {

using namespace platform;

class LandingGear : public Component {
 public:
  /// The gear started last.
  static inline Ref<LandingGear> myScript;

  std::string ToggleLandingGearAnimationName;  // the gear clip: from down (start) to up (end)
  Ref<GameObject> LandingGearAnimationObject;  // the object whose Animation plays it
  float GearDownDrag = 0.05f;                  // rigid body drag (per second) with the gear down
  float GearUpDrag = 0.04f;                    // … and up
  InputController LandingGearController;       // toggles every frame it is held
  bool GearDown = true;
  std::string ToggleLandingGearClip;           // the gear motor's sound
  std::vector<Ref<WheelCollider>> AircraftWheels;  // gathered on the first frame
  Ref<AudioSource> LandingGearAudioSource;
  bool CycleFinished = false;                  // the last run of the clip reached its end

  void Start() override;
  void Update() override;

  /// Raises a lowered gear or lowers a raised one.
  void LandingGears();

  static void describe(TypeInfo<LandingGear>& t);

 private:
  /// The gear clip's state, found once; null without a clip name or Animation.
  AnimationState* GearClip();

  Ref<Animation> animation_;
  AnimationState* clip_ = nullptr;  // owned by animation_, valid while it lives
};

}  // namespace game::wing
