#include "menus/ui_effects.h"

#include "menus/sounds_manager.h"
#include "platform/ui/button.h"

namespace game {

void Tap::Start() {
  Button* button = GetGameObject().GetComponent<Button>();
  if (!button) return;
  MethodBinding click;
  click.target = &GetGameObject();
  click.component = std::string(Type().DisplayName());
  click.method = "PlayClick";
  button->onClick.push_back(std::move(click));
}

void Tap::PlayClick() { SoundsManager::PlayButtonSound(); }

void Tap::describe(TypeInfo<Tap>& t) { t.Method("PlayClick", &Tap::PlayClick); }

void TextAnim::Start() {
  if (!anima) anima = GetGameObject().GetComponent<Animator>();
}

void CheckIsOn::Update() {
  if (!waiting_) return;
  for (const auto& o : lst)
    if (o && o->ActiveInHierarchy()) return;
  timer_ += GetWorld().GetTime().UnscaledDeltaTime();
  if (timer_ > 0.5f) {
    if (anim) anim->SetInteger("val", 1);
    waiting_ = false;
  }
}

void CheckIsOn::describe(TypeInfo<CheckIsOn>& t) { t.Field("lst", &CheckIsOn::lst).Field("anim", &CheckIsOn::anim); }

void ShiftTexture::Update() {
  if (!rend_) return;
  offsetX_ += float(GetWorld().GetTime().Seconds()) * 0.2f;
  if (offsetX_ >= 1) offsetX_ -= 1;
  rend_->textureOffset = {offsetX_, 0};
}

}  // namespace game
