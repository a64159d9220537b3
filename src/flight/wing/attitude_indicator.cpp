#include "flight/wing/attitude_indicator.h"

namespace game {

void AttitudeIndicator::Start() { root_ = &GetTransform().Root(); }

void AttitudeIndicator::Update() {
  if (!root_) return;
  Vec3 heading = root_->Forward();
  heading.y = 0;
  if (glm::dot(heading, heading) < 1e-8f) return;  // nose straight up or down: keep the last pose
  GetTransform().SetRotation(LookRotation(glm::normalize(heading), axis::Up));
  Vec3 euler = GetTransform().LocalEulerAngles();
  euler.x = -euler.x;
  GetTransform().SetLocalEulerAngles(euler);
}

}  // namespace game
