/*
 * Gives the object each component sits on a small motion. ScaleEffect and Rotate hand theirs to
 * the tween library once in Start, while the others change the transform themselves on each
 * Update. The tween of Rotate comes back through SetRotateZ, which it is given by name, so that
 * method has to stay registered in describe.
 */
#include "menus/motion_effects.h"

#include <cmath>

#include "platform/tween/tween.h"

namespace game {

void ScaleEffect::Start() {
  // Is_Rotate wins when both flags are set; with neither, nothing is started.
  if (Is_Rotate) {
    Tween::RotateTo(GetGameObject(), {{"y", 60}, {"time", 2}, {"delay", Delayy}, {"easetype", "linear"},
                                      {"looptype", "pingPong"}});
  } else if (Is_Scale) {
    Tween::ScaleTo(GetGameObject(), {{"x", _val}, {"y", _val}, {"z", _val}, {"time", _time}, {"delay", Delayy},
                                     {"islocal", true}, {"easetype", "easeOutSine"}, {"looptype", "pingPong"}});
  }
}

void ScaleEffect::describe(TypeInfo<ScaleEffect>& t) {
  t.Field("Is_Rotate", &ScaleEffect::Is_Rotate)
      .Field("Is_Scale", &ScaleEffect::Is_Scale)
      .Field("_val", &ScaleEffect::_val)
      .Field("_time", &ScaleEffect::_time)
      .Field("Delayy", &ScaleEffect::Delayy);
}

void Rotate::Start() {
  start_ = GetTransform().EulerAngles();
  // Runs at 24° a second: from a start z of 90 the value goes down to -270, which is the same
  // orientation again.
  Tween::ValueTo(GetGameObject(), {{"from", start_.z}, {"to", start_.z - 360}, {"time", 15}, {"easetype", "linear"},
                                   {"onupdate", "SetRotateZ"}});
}

// x and y come from the stored start angles, so a turn about them made by other code during the
// tween is overwritten.
void Rotate::SetRotateZ(float z) { GetTransform().SetEulerAngles({start_.x, start_.y, z}); }

void Rotate::describe(TypeInfo<Rotate>& t) { t.Method("SetRotateZ", &Rotate::SetRotateZ); }

void RoateObj::Update() { GetTransform().Rotate(Vec3{-5, 0, 0}, Space::Self); }

void rotateComponent::Start() {
  const float step = speed * GetWorld().GetTime().DeltaTime();
  xx *= step;
  yy *= step;
  zz *= step;
}

void rotateComponent::Update() { GetTransform().Rotate(Vec3{xx, yy, zz}, Space::Self); }

void rotateComponent::describe(TypeInfo<rotateComponent>& t) {
  t.Field("xx", &rotateComponent::xx).Field("yy", &rotateComponent::yy).Field("zz", &rotateComponent::zz)
      .Field("speed", &rotateComponent::speed);
}

void pingPongMove::Start() {
  const Vec3 p = GetTransform().Position();
  // Both ends are fixed here as world positions, so a parent that moves later does not carry the
  // path along.
  a_ = p + startPos;
  b_ = p + endPos;
}

void pingPongMove::Update() {
  if (isTriggerControled) return;
  // Maps the sine to 0…1 when factor is 1: -1 gives 0 (a_), 0 gives 0.5 and 1 gives 1 (b_). A
  // factor of 0.5 keeps t within 0.25…0.75, the middle half of the path.
  const float t = (std::sin(float(GetWorld().GetTime().Seconds()) * speed) * factor + 1) * 0.5f;
  GetTransform().SetPosition(platform::Lerp(a_, b_, t));
}

void pingPongMove::describe(TypeInfo<pingPongMove>& t) {
  t.Field("startPos", &pingPongMove::startPos)
      .Field("endPos", &pingPongMove::endPos)
      .Field("speed", &pingPongMove::speed)
      .Field("factor", &pingPongMove::factor)
      .Field("isTriggerControled", &pingPongMove::isTriggerControled);
}

}  // namespace game
