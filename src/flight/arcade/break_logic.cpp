/*
 * Keeps a brake flag that the button flips and that Update reads to pin the throttle lever. The
 * flag changes only after a wheel-brake object was found, so lever and brakes stay in step.
 */
#include "flight/arcade/break_logic.h"

#include "flight/arcade/wheel_break_new.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"

namespace game {

void BreakLogic::Awake() { myScript = this; }

void BreakLogic::Update() {
  if (!Is_Breaks || !ThrotleStickGo) return;
  // Repeated every frame, so a lever dragged up while braking is put back. The input is zeroed
  // directly, and the handle is then moved without notifying its listeners.
  ThrotleStickGo->HandleInput(0);
  if (auto* lever = ThrotleStickGo->GetGameObject().GetComponent<Scrollbar>()) lever->SetValueWithoutNotify(0);
}

void BreakLogic::Call_Break() {
  WheelBreakNew* brakes = WheelBreakNew::myScript.Get();
  if (!brakes) return;  // no aeroplane with wheel brakes: the button does nothing
  if (Is_Breaks) {
    ShowFace(Sprite_BreaksOff);
    brakes->Remove_Break();
    Log("Break Up");
    Is_Breaks = false;
  } else {
    ShowFace(Sprite_BreaksOn);
    brakes->Apply_Break();
    Log("Break Down");
    Is_Breaks = true;
  }
}

void BreakLogic::ShowFace(const std::string& sprite) {
  // A missing button or image skips only the picture; the brakes still toggle.
  if (!Btn_Breaks) return;
  if (auto* image = Btn_Breaks->GetComponent<Image>()) image->sprite = sprite;
}

void BreakLogic::describe(TypeInfo<BreakLogic>& t) {
  t.Field("Is_Breaks", &BreakLogic::Is_Breaks)
      .Field("Btn_Breaks", &BreakLogic::Btn_Breaks)
      .Field("Sprite_BreaksOn", &BreakLogic::Sprite_BreaksOn)
      .Field("Sprite_BreaksOff", &BreakLogic::Sprite_BreaksOff)
      .Field("ThrotleStickGo", &BreakLogic::ThrotleStickGo)
      .Method("Call_Break", &BreakLogic::Call_Break);
}

}  // namespace game
