/*
 * Switches the undercarriage between up and down, with its animation, sound, drag and wheel
 * colliders. LandingGears starts a change, either from the controller in Update or by name from
 * the cockpit panel. Update then watches the clip's time and ends the cycle once it leaves 0 to 1.
 * GearDown holds the state asked for, and CycleFinished tells whether the last movement ran to its
 * end.
 */
#include "flight/wing/landing_gear.h"

#include "flight/wing/clip_source.h"
#include "platform/physics/rigidbody.h"

namespace game::wing {

void LandingGear::Start() {
  myScript = this;
  // Emptied first, so running Start again does not list the wheels twice.
  AircraftWheels.clear();
  for (WheelCollider* wheel : GetGameObject().GetComponentsInChildren<WheelCollider>()) AircraftWheels.emplace_back(wheel);
  if (!ToggleLandingGearClip.empty()) LandingGearAudioSource = &AddClipSource(GetGameObject(), ToggleLandingGearClip, false, 1);
  if (!ToggleLandingGearAnimationName.empty() && !GearClip())
    Log("LandingGear on \"" + GetTransform().Path() + "\": no gear clip \"" + ToggleLandingGearAnimationName +
        "\" on LandingGearAnimationObject (give that object an Animation with the clip); the gear switches unseen");
}

AnimationState* LandingGear::GearClip() {
  if (ToggleLandingGearAnimationName.empty() || !LandingGearAnimationObject) return nullptr;
  Animation* animation = LandingGearAnimationObject->GetComponent<Animation>();
  // The cached clip is looked up again when the Animation component has changed or no clip was
  // found before, so one added later is still picked up.
  if (animation != animation_.Get() || !clip_) {
    animation_ = animation;
    clip_ = animation ? animation->State(ToggleLandingGearAnimationName) : nullptr;
  }
  return animation_ ? clip_ : nullptr;
}

void LandingGear::Update() {
  if (LandingGearController.GetButton(GetWorld().Get<DeviceInput>())) LandingGears();
  AnimationState* clip = GearClip();
  if (!clip) return;
  const float t = clip->NormalizedTime();
  // Forward play ends above 1 and reverse play below 0, so one range test covers both directions.
  if (t >= 0 && t <= 1) return;
  animation_->Stop(ToggleLandingGearAnimationName);
  if (LandingGearAudioSource) {
    LandingGearAudioSource->Stop();
    LandingGearAudioSource->SetTime(0);
  }
  CycleFinished = true;
}

void LandingGear::LandingGears() {
  if (LandingGearAudioSource) LandingGearAudioSource->Play();
  if (AnimationState* clip = GearClip()) {
    clip->wrapMode = WrapMode::ClampForever;  // holds the end pose; the time runs on past it
    // GearDown still holds the old state here: true means the gear is now going up, which plays
    // the clip forward from 0; lowering plays it backward from 1.
    clip->speed = GearDown ? 1.0f : -1.0f;
    // A change during a movement keeps the clip's time, so the gear turns back from where it is:
    // reversed at 0.4 on the way up, it runs from 0.4 down to 0 without a jump.
    if (CycleFinished) clip->SetNormalizedTime(GearDown ? 0.0f : 1.0f);
    animation_->Play(ToggleLandingGearAnimationName);
  }
  GearDown = !GearDown;
  Rigidbody* body = GetGameObject().GetComponent<Rigidbody>();
  if (!body) {
    Log("LandingGear on \"" + GetTransform().Path() + "\": no Rigidbody on its object; the gear's drag and wheels stay");
    return;
  }
  // From here GearDown is the new state. Drag and wheels switch at once, not when the animation
  // ends.
  body->SetDrag(GearDown ? GearDownDrag : GearUpDrag);
  for (const auto& wheel : AircraftWheels)
    if (wheel) wheel->SetEnabled(GearDown);
  // Cleared only after the clip's start time was chosen above, which depends on how the previous
  // movement ended.
  CycleFinished = false;
}

void LandingGear::describe(TypeInfo<LandingGear>& t) {
  t.Field("ToggleLandingGearAnimationName", &LandingGear::ToggleLandingGearAnimationName)
      .Field("LandingGearAnimationObject", &LandingGear::LandingGearAnimationObject)
      .Field("GearDownDrag", &LandingGear::GearDownDrag)
      .Field("GearUpDrag", &LandingGear::GearUpDrag)
      .Field("LandingGearController", &LandingGear::LandingGearController)
      .Field("GearDown", &LandingGear::GearDown)
      .Field("ToggleLandingGearClip", &LandingGear::ToggleLandingGearClip)
      .Field("CycleFinished", &LandingGear::CycleFinished)
      .Method("LandingGears", &LandingGear::LandingGears);
}

}  // namespace game::wing
