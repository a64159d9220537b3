/*
 * Fades a label by running up to two separate tweens, one for the text and one for the image.
 * AlphFade starts them from the present alphas, and each tween calls back by method name, first
 * with every new alpha and then once at its end. The completion callbacks read AlphaValue afresh,
 * so a change made during a fade decides the alpha it ends on.
 */
#include "menus/alpha_script.h"

#include "platform/tween/tween.h"

namespace game {
namespace {
// Separate names let Tween::Stop end one kind of fade without touching the other or any other
// tween on the object.
constexpr const char* kTextFade = "AlphaScript.Text";
constexpr const char* kImageFade = "AlphaScript.Image";
}  // namespace

void AlphaScript::Awake() {
  myScript = this;
  TakeGraphics();
}

void AlphaScript::TakeGraphics() {
  txt = GetGameObject().GetComponent<Text>();
  img = GetGameObject().GetComponent<Image>();
  tookGraphics_ = true;
}

void AlphaScript::Start() {
  if (IsOnStart) AlphFade();
}

void AlphaScript::AlphFade() {
  // Covers a call made before Awake. The flag, unlike a null test on the two references, also
  // spares an object with neither graphic a new search each time.
  if (!tookGraphics_) TakeGraphics();
  GameObject& self = GetGameObject();
  // Two fades of one label at once would fight every frame: the newer request wins.
  if (txt) {
    Tween::Stop(self, kTextFade);
    // Starting from the present alpha avoids a jump: a fade to 1 stopped at 0.4 by a request for 0
    // goes on down from 0.4.
    Tween::ValueTo(self, {{"name", kTextFade}, {"from", txt->color.a}, {"to", AlphaValue}, {"time", TimeInSec},
                          {"delay", Delay}, {"easetype", "linear"}, {"onupdate", "SetTextAlpha"},
                          {"oncomplete", "TextFadeComplete"}});
  }
  if (img) {
    Tween::Stop(self, kImageFade);
    Tween::ValueTo(self, {{"name", kImageFade}, {"from", img->color.a}, {"to", AlphaValue}, {"time", TimeInSec},
                          {"delay", Delay}, {"easetype", "linear"}, {"onupdate", "SetImageAlpha"},
                          {"oncomplete", "ImageFadeComplete"}});
  }
}

void AlphaScript::SetTextAlpha(float alpha) {
  if (txt) txt->SetAlpha(alpha);
}

void AlphaScript::TextFadeComplete() { SetTextAlpha(AlphaValue); }

void AlphaScript::SetImageAlpha(float alpha) {
  if (img) img->SetAlpha(alpha);
}

void AlphaScript::ImageFadeComplete() {
  // Only the image fade can switch the object off; the final alpha is still written afterwards,
  // ready for the next time it is shown.
  if (IsNeedImageFalse) GetGameObject().SetActive(false);
  SetImageAlpha(AlphaValue);
}

void AlphaScript::describe(TypeInfo<AlphaScript>& t) {
  t.Field("AlphaValue", &AlphaScript::AlphaValue)
      .Field("TimeInSec", &AlphaScript::TimeInSec)
      .Field("Delay", &AlphaScript::Delay)
      .Field("IsOnStart", &AlphaScript::IsOnStart)
      .Field("IsNeedImageFalse", &AlphaScript::IsNeedImageFalse)
      .Field("IsText", &AlphaScript::IsText)
      .Field("_textColor", &AlphaScript::_textColor)
      .Method("AlphFade", &AlphaScript::AlphFade)
      .Method("SetTextAlpha", &AlphaScript::SetTextAlpha)
      .Method("TextFadeComplete", &AlphaScript::TextFadeComplete)
      .Method("SetImageAlpha", &AlphaScript::SetImageAlpha)
      .Method("ImageFadeComplete", &AlphaScript::ImageFadeComplete);
}

}  // namespace game
