/*
 * Turns page movements into tween requests and fade settings, so that the slides share one easing
 * curve. SlideX and SlideY each name a single local axis, and Fade fills in the element's
 * AlphaScript before starting it.
 */
#include "menus/page_motion.h"

#include "menus/alpha_script.h"
#include "platform/tween/tween.h"

namespace game {

using namespace platform;

void SlideX(const Ref<GameObject>& element, float x, float delay, float seconds) {
  Tween::MoveTo(element, {{"x", x}, {"time", seconds}, {"delay", delay}, {"islocal", true}, {"easetype", "easeOutSine"}});
}

void SlideY(const Ref<GameObject>& element, float y, float delay, float seconds) {
  Tween::MoveTo(element, {{"y", y}, {"time", seconds}, {"delay", delay}, {"islocal", true}, {"easetype", "easeOutSine"}});
}

void Fade(const Ref<GameObject>& element, float alpha, float seconds, std::optional<float> delay) {
  AlphaScript* fade = element ? element->GetComponent<AlphaScript>() : nullptr;
  if (!fade) return;
  fade->AlphaValue = alpha;
  fade->TimeInSec = seconds;
  // Written into the component itself, so it also applies to later fades that give no delay.
  if (delay) fade->Delay = *delay;
  fade->AlphFade();
}

void Show(const Ref<GameObject>& element, bool shown) {
  if (element) element->SetActive(shown);
}

}  // namespace game
