/*
 * Sets up a star's whole flight in one call: callstar resets the star, then queues the tweens and
 * the trail's switch-off, each with its own delay.
 */
#include "missions/star_anim.h"

#include "platform/tween/tween.h"

namespace game {
namespace {

constexpr float kTrailOffDelay = 1.8f;  // seconds from callstar

}  // namespace

void StarAnim::callstar() {
  if (!myObj) return;
  Transform& star = myObj->GetTransform();
  star.SetLocalPosition({0, 0, 0});
  star.SetLocalScale({0, 0, 0});
  Tween::ScaleTo(myObj, {{"scale", 1}, {"time", 0.2}, {"easetype", "linear"}});
  // Without a Target the star pops up and shrinks in place.
  if (Target)
    Tween::MoveTo(myObj, {{"position", Target->GetTransform().LocalPosition()},
                          {"islocal", true},
                          {"time", 0.5},
                          {"delay", 1},
                          {"easetype", "easeInBack"}});
  // The move ends at 1.5 s (1 + 0.5), so the star rests 0.2 s before it shrinks.
  Tween::ScaleTo(myObj, {{"scale", 0}, {"time", 0.5}, {"delay", 1.7}, {"easetype", "easeInElastic"}});
  Invoke("Offline", kTrailOffDelay);
}

void StarAnim::Offline() {
  if (lrender) lrender->SetEnabled(false);
}

void StarAnim::describe(TypeInfo<StarAnim>& t) {
  t.Field("myObj", &StarAnim::myObj)
      .Field("Target", &StarAnim::Target)
      .Field("lrender", &StarAnim::lrender)
      .Method("callstar", &StarAnim::callstar)
      .Method("Offline", &StarAnim::Offline);
}

}  // namespace game
