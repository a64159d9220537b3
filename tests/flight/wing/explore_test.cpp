#include <cstdio>
#include "wing_fixture.h"
using namespace testing_support;
using namespace platform;
class Explore : public WingTest {};
TEST_F(Explore, Glide) {
  Ground(0);
  auto& a = Trainer({0, 500, 0}, {0, 0, 40});
  for (int s = 0; s < 40; ++s) {
    Steps(25);
    const Vec3 v = Body(a).Velocity();
    std::printf("t=%4.1f y=%6.1f v=%5.1f vy=%5.2f pitch=%5.1f bank=%5.1f aoa=%5.1f tailaoa=%5.1f\n", (s + 1) * 0.5,
                a.GetTransform().Position().y, glm::length(v), v.y, PitchDegrees(a), BankDegrees(a),
                WingOf(a, "RightWing").AngleOfAttack, WingOf(a, "Tailplane").AngleOfAttack);
  }
}
