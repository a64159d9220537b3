/*
 * Flies the trainer through three open-ended situations and prints a row of figures at intervals,
 * so that trim, take-off and roll-out behaviour can be read off by eye. No test here checks a
 * value, so a changed flight model shows up only in the printed rows. Each test lays the ground,
 * spawns the trainer with its starting speed and then alternates between setting controls and
 * stepping physics. Fifty steps make one second, which is what the printed times rely on.
 */
#include <cstdio>
#include "wing_fixture.h"
#include "flight/wing/control_surface.h"
#include "platform/input/device_input.h"
#include "platform/physics/wheel_collider.h"
using namespace testing_support;
using namespace platform;
class Explore : public WingTest {};
TEST_F(Explore, LevelByThrottle) {
  Ground(0);
  auto& a = Trainer({0, 500, 0}, {0, 0, 43}, kIdentity, 2500);
  auto* te = a.GetGameObject().GetComponentInChildren<TestEngine>();
  for (int s = 0; s < 80; ++s) {
    for (int k = 0; k < 25; ++k) {
      const float vy = Body(a).Velocity().y;
      const float alt = a.GetTransform().Position().y - 500;
      // Recomputed before every physics step, damping climb and height error together. Climbing at
      // 1 m/s and 10 m high gives 0.3 − 0.08 − 0.1 = 0.12.
      te->Throttle = Clamp01(0.3f - 0.08f * vy - 0.01f * alt);
      Steps(1);
    }
    const Vec3 v = Body(a).Velocity();
    if (s % 4 == 3) std::printf("t=%4.1f y=%6.1f v=%5.2f vy=%5.2f pitch=%5.2f thr=%.3f aoa=%5.2f tail=%5.2f\n", (s + 1) * 0.5,
                a.GetTransform().Position().y, glm::length(v), v.y, PitchDegrees(a), te->Throttle,
                WingOf(a, "RightWing").AngleOfAttack, WingOf(a, "Tailplane").AngleOfAttack);
  }
}
TEST_F(Explore, TakeOff) {
  Ground(0);
  auto& a = Trainer({0, 1.6f, 0}, {0, 0, 0}, kIdentity, 2500);
  auto* te = a.GetGameObject().GetComponentInChildren<TestEngine>();
  auto wheels = a.GetGameObject().GetComponentsInChildren<WheelCollider>();
  te->Throttle = 1;
  for (int s = 0; s < 80; ++s) {
    const float v = glm::length(Body(a).Velocity());
    // Speed is sampled once per half second, so the stick can move up to 25 steps after 27 m/s is
    // passed.
    input->SetStick("Pad LeftY", v > 27 ? -0.5f : 0.0f);
    Steps(25);
    int g = 0; for (auto* w : wheels) g += w->IsGrounded();
    std::printf("t=%4.1f z=%6.1f y=%5.2f v=%5.1f pitch=%5.1f grounded=%d aoa=%5.1f\n", (s + 1) * 0.5, a.GetTransform().Position().z,
                a.GetTransform().Position().y, glm::length(Body(a).Velocity()), PitchDegrees(a), g, WingOf(a, "RightWing").AngleOfAttack);
  }
}
TEST_F(Explore, Rollout) {
  Ground(0);
  auto& a = Trainer({0, 1.5f, 0}, {0, 0, 30}, kIdentity, 2500);
  for (int s = 0; s < 40; ++s) {
    Steps(50);
    std::printf("t=%4.1f z=%6.1f y=%5.2f v=%5.1f pitch=%5.1f\n", (s + 1) * 1.0, a.GetTransform().Position().z,
                a.GetTransform().Position().y, glm::length(Body(a).Velocity()), PitchDegrees(a));
  }
}
