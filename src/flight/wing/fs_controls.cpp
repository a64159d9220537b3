/*
 * Connects the cockpit's lever and buttons to the aircraft. Update copies the lever into
 * Value_Throttle, which the engines read, while the button handlers change the panel's own flags,
 * swap sprites and send messages by name to the aircraft or its wheels. The flags are the panel's
 * record of what it asked for; nothing here reads the real gear or brake state back.
 */
#include "flight/wing/fs_controls.h"

#include "flight/wing/aircraft.h"
#include "missions/level_manager.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"

namespace game {

void FS_Controls::Awake() { myScript = this; }

void FS_Controls::Update() {
  // In a level run the lever acts once flying has begun; in a free flight (no level run) at once.
  const LevelManager* level = LevelManager::myScript.Get();
  if (!level || level->Is_LevelStarted) GetThrottleValue();
}

// A Slider wins over a Scrollbar if the object has both. With no lever object, or neither
// component on it, Value_Throttle keeps its last value.
void FS_Controls::GetThrottleValue() {
  if (!Obj_Throttel) return;
  if (const auto* slider = Obj_Throttel->GetComponent<Slider>()) Value_Throttle = slider->Value();
  else if (const auto* lever = Obj_Throttel->GetComponent<Scrollbar>()) Value_Throttle = lever->Value();
}

void FS_Controls::Set_Cam(int) {
  if (Aircraft* aircraft = Aircraft::myScript.Get()) aircraft->ChangeCamera();
}

void FS_Controls::Call_LandGears() {
  Aircraft* aircraft = Aircraft::myScript.Get();
  // The limit itself is refused: at 10 feet the button does nothing, at 11 it works. Returning
  // before the toggle keeps flag and face unchanged on a refused press.
  if (!aircraft || aircraft->AltitudeValue <= kGearMinimumFeet) return;
  Is_LandGears = !Is_LandGears;
  ShowFace(Btn_Gear, Is_LandGears ? Sprite_GearOn : Sprite_GearOff);
  // The name must match the method that LandingGear registers in its describe, so rename both
  // together.
  aircraft->GetGameObject().SendMessage("LandingGears");
}

void FS_Controls::Call_Break() {
  // Flipped first, so the face and the message below both follow the new state.
  Is_Breaks = !Is_Breaks;
  if (Is_Breaks) {
    ShowFace(Btn_Breaks, Sprite_BreaksOn);
    SendToWheels("Apply_Break");
    Log("Break Down");
  } else {
    ShowFace(Btn_Breaks, Sprite_BreaksOff);
    SendToWheels("Remove_Break");
    Log("Break Up");
  }
}

// Unlike Call_Break this does not depend on the current state, so repeated calls still end with
// the brakes released.
void FS_Controls::Remove_Break() {
  Is_Breaks = false;
  ShowFace(Btn_Breaks, Sprite_BreaksOff);
  SendToWheels("Remove_Break");
  Log("Break Up");
}

// The message goes to the object of each wheel collider, so an object with two colliders receives
// it twice. Without an aircraft nothing is sent, though the callers have already changed flag and
// face.
void FS_Controls::SendToWheels(const char* method) {
  if (Aircraft* aircraft = Aircraft::myScript.Get())
    for (WheelCollider* wheel : aircraft->GetGameObject().GetComponentsInChildren<WheelCollider>(true))
      wheel->GetGameObject().SendMessage(method);
}

void FS_Controls::ShowFace(const Ref<GameObject>& button, const std::string& sprite) {
  if (!button) return;
  if (auto* image = button->GetComponent<Image>()) image->sprite = sprite;
}

void FS_Controls::describe(TypeInfo<FS_Controls>& t) {
  t.Field("Obj_Throttel", &FS_Controls::Obj_Throttel)
      .Field("Value_Throttle", &FS_Controls::Value_Throttle)
      .Field("Btn_Gear", &FS_Controls::Btn_Gear)
      .Field("Btn_Breaks", &FS_Controls::Btn_Breaks)
      .Field("Sprite_GearOn", &FS_Controls::Sprite_GearOn)
      .Field("Sprite_GearOff", &FS_Controls::Sprite_GearOff)
      .Field("Sprite_BreaksOn", &FS_Controls::Sprite_BreaksOn)
      .Field("Sprite_BreaksOff", &FS_Controls::Sprite_BreaksOff)
      .Field("Is_Breaks", &FS_Controls::Is_Breaks)
      .Field("Is_LandGears", &FS_Controls::Is_LandGears)
      .Field("TextA_Speed", &FS_Controls::TextA_Speed)
      .Field("Text_Speed", &FS_Controls::Text_Speed)
      .Field("Text_Altitude", &FS_Controls::Text_Altitude)
      .Field("Value_Break", &FS_Controls::Value_Break)
      .Method("Set_Cam", &FS_Controls::Set_Cam)
      .Method("Call_LandGears", &FS_Controls::Call_LandGears)
      .Method("Call_Break", &FS_Controls::Call_Break)
      .Method("Remove_Break", &FS_Controls::Remove_Break)
      .Method("GetThrottleValue", &FS_Controls::GetThrottleValue);
}

}  // namespace game
