#include <gtest/gtest.h>

#include <memory>

#include "platform/math/rotation.h"
#include "platform/math/scalar.h"
#include "platform/presentation/animation.h"
#include "presentation_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

// A retracting gear played as one clip forward (up) and backward (down), held at its ends.
class GearAnimation : public PresentationTest {
 protected:
  GearAnimation() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Retract";
    clip->length = 2;
    AnimationCurve swing;
    swing.path = "Strut";
    swing.property = AnimatedProperty::Rotation;
    swing.keys = {{0, {0, 0, 0}}, {2, {90, 0, 0}}};
    clip->curves.push_back(swing);
    library.Add(clip);
    GameObject& root = world.CreateObject("Aircraft");
    strut = &world.CreateObject("Strut", &root.GetTransform()).GetTransform();
    animation = &root.AddComponent<Animation>();
  }
  float StrutAngle() const { return DeltaAngle(0, strut->LocalEulerAngles().x); }
  AnimationState& Retract() { return *animation->State("Retract"); }
  Transform* strut;
  Animation* animation;
};

TEST_F(GearAnimation, HoldingTheLastPoseLetsTheTimeRunPastTheEndsInBothDirections) {
  AnimationState& s = Retract();
  s.wrapMode = WrapMode::ClampForever;
  s.speed = 1;
  animation->Play("Retract");
  Seconds(1);
  EXPECT_NEAR(StrutAngle(), 45, 1);
  Seconds(1.5);
  EXPECT_GT(s.NormalizedTime(), 1.0f) << "time runs on";
  EXPECT_NEAR(StrutAngle(), 90, 1e-2) << "the pose is held";
  EXPECT_TRUE(animation->IsPlaying("Retract"));

  animation->Stop("Retract");  // as the gear does once the time is past the end
  EXPECT_EQ(s.NormalizedTime(), 0.0f);
  EXPECT_NEAR(StrutAngle(), 90, 1e-2) << "stopping keeps the pose";

  s.speed = -1;  // extend: backwards from the end
  s.SetNormalizedTime(1);
  animation->Play("Retract");
  Seconds(0.5);
  EXPECT_NEAR(StrutAngle(), 67.5, 1);
  EXPECT_NEAR(s.NormalizedTime(), 0.75, 0.01);
  s.speed = 1;  // a toggle midway reverses from where it stands
  animation->Play("Retract");
  Seconds(0.25);
  EXPECT_NEAR(StrutAngle(), 78.75, 1);
  s.speed = -1;
  Seconds(3);
  EXPECT_LT(s.NormalizedTime(), 0.0f);
  EXPECT_NEAR(StrutAngle(), 0, 1e-2);
}

TEST_F(GearAnimation, OnceStopsAtTheEndLoopAndPingPongGoOn) {
  struct Case {
    WrapMode mode;
    double seconds;
    float angle;
    bool playing;
  };
  const Case cases[] = {
      {WrapMode::Once, 2.5, 90, false},    // ends on the last pose and rewinds
      {WrapMode::Loop, 2.5, 22.5, true},   // 0.5 s into the second round
      {WrapMode::PingPong, 2.5, 67.5, true},  // 0.5 s on the way back
  };
  for (const Case& c : cases) {
    AnimationState& s = Retract();
    s.wrapMode = c.mode;
    animation->Stop();
    animation->Play("Retract");
    Seconds(c.seconds);
    EXPECT_NEAR(StrutAngle(), c.angle, 1) << int(c.mode);
    EXPECT_EQ(animation->IsPlaying(), c.playing) << int(c.mode);
  }
  EXPECT_FALSE(animation->Play("NoSuchClip"));
  EXPECT_TRUE(world.GetLog().Contains("Animation on \"Aircraft\": no clip \"NoSuchClip\""));
}

}  // namespace
