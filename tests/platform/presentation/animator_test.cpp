/*
 * Drives animators through parameters and passing time, then checks the current state, its
 * normalized time and the transforms that the clips move. The gear and label tests take their
 * controllers by name, while the blend test parses its own clips and controller and adds them to
 * the library before an animator asks for them. Another test loads broken files and expects each
 * listed mistake in the log.
 */
#include <gtest/gtest.h>

#include "platform/core/json_file.h"
#include "platform/math/rotation.h"
#include "platform/math/scalar.h"
#include "platform/presentation/animator.h"
#include "presentation_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

// The gear model of an aeroplane: three legs below the object that carries the animator.
class GearAnimator : public PresentationTest {
 protected:
  GearAnimator() {
    GameObject& model = world.CreateObject("GearModel");
    for (const char* leg : {"NoseLeg", "LeftLeg", "RightLeg"}) world.CreateObject(leg, &model.GetTransform());
    // The object is off while the Animator is added and given its controller name, so the
    // component first becomes active with the name in place and can show the down pose from the
    // first frame.
    model.SetActive(false);
    gear = &model.AddComponent<Animator>();
    gear->controller = "Gear";
    model.SetActive(true);
    left = model.GetTransform().Find("LeftLeg");
  }
  // Euler angles may come back as 350 for -10. DeltaAngle from 0 gives the signed form, so the
  // limits in the tests can be compared directly.
  float LeftLegAngle() const { return DeltaAngle(0, left->LocalEulerAngles().z); }
  Animator* gear;
  Transform* left;
};

TEST_F(GearAnimator, StartsDownAndRaisingReachesTheStowedPose) {
  EXPECT_EQ(gear->CurrentState(), "Down");
  EXPECT_NEAR(LeftLegAngle(), 0, 1e-3) << "the down pose from the first frame";
  EXPECT_TRUE(left->GetGameObject().ActiveSelf());

  gear->SetInteger("GearState", -1);
  Seconds(0.4);
  EXPECT_EQ(gear->CurrentState(), "Up");
  // Half way after 0.4 s means that raising takes 0.8 s, so the further 0.45 s below ends at 0.85
  // s, just past the end.
  EXPECT_NEAR(gear->CurrentStateNormalizedTime(), 0.5, 0.03);
  EXPECT_GT(LeftLegAngle(), 20) << "the left leg folds inward (toward +x)";
  EXPECT_LT(LeftLegAngle(), 70);
  Seconds(0.45);
  EXPECT_GE(gear->CurrentStateNormalizedTime(), 1.0f);
  EXPECT_NEAR(LeftLegAngle(), 88, 1e-2);
  EXPECT_FALSE(left->GetGameObject().ActiveSelf()) << "stowed legs are hidden";

  gear->SetInteger("GearState", 1);
  Seconds(0.85);
  EXPECT_EQ(gear->CurrentState(), "Down");
  EXPECT_NEAR(LeftLegAngle(), 0, 1e-2);
  EXPECT_TRUE(left->GetGameObject().ActiveSelf());
  EXPECT_EQ(gear->GetInteger("GearState"), 1);
}

TEST_F(GearAnimator, AChangeMidwayReversesFromWhereTheLegsStand) {
  gear->SetInteger("GearState", -1);
  Seconds(0.3);
  const float before = LeftLegAngle();
  gear->SetInteger("GearState", 1);
  Frames(1);
  EXPECT_EQ(gear->CurrentState(), "Down");
  // 88 degrees in 0.8 s is about 1.8 degrees a frame at 60 frames a second; the margin of 4 leaves
  // room for uneven speed along the way.
  EXPECT_NEAR(LeftLegAngle(), before, 4.0f) << "no jump: one frame of motion at most";
  EXPECT_LT(LeftLegAngle(), before) << "already on the way back down";
  Seconds(0.4);
  EXPECT_NEAR(LeftLegAngle(), 0, 1e-2);
}

class LabelAnimator : public PresentationTest {
 protected:
  LabelAnimator() {
    GameObject& o = world.CreateObject("BonusTime");
    label = &o.AddComponent<Animator>();
    label->SetController("Label");
  }
  float Scale() const { return label->GetTransform().LocalScale().x; }
  Animator* label;
};

// Pop overshoots to more than 1.1, settles at 1 and later goes back to Hidden without another
// trigger. The second trigger comes 0.75 s after the first, so a normalized time near 0 one frame
// later shows that the state really restarted.
TEST_F(LabelAnimator, TheShowTriggerPopsTheLabelEachTimeAndValRevealsIt) {
  EXPECT_EQ(label->CurrentState(), "Hidden");
  EXPECT_EQ(Scale(), 0.0f);
  label->SetTrigger("show");
  Seconds(0.15);
  EXPECT_EQ(label->CurrentState(), "Pop");
  EXPECT_GT(Scale(), 1.1f);
  Seconds(0.6);
  EXPECT_NEAR(Scale(), 1.0f, 1e-3);
  label->SetTrigger("show");  // a second time ring while it shows: it pops again from the start
  Frames(1);
  EXPECT_LT(label->CurrentStateNormalizedTime(), 0.05f);
  EXPECT_FALSE(label->GetBool("show")) << "the trigger was used up";
  Seconds(1.7);
  EXPECT_EQ(label->CurrentState(), "Hidden");
  EXPECT_EQ(Scale(), 0.0f);

  label->SetInteger("val", 1);
  Seconds(0.5);
  EXPECT_EQ(label->CurrentState(), "Shown");
  EXPECT_NEAR(Scale(), 1.0f, 1e-3);
}

TEST_F(LabelAnimator, UnknownNamesAndBrokenControllersAreReported) {
  // The same wrong name twice must log one line, or code that sets it each frame would flood the
  // log.
  label->SetInteger("vall", 1);
  label->SetInteger("vall", 2);
  EXPECT_EQ(world.GetLog().Count("Animator on \"BonusTime\": no parameter \"vall\" in controller \"Label\""), 1u);

  TempContent content;
  // Reading goes on after a mistake: four places in this text are expected in the log from a
  // single load.
  content.Write("animators/Broken.json", R"({"parameters": [{"name": "n", "type": "integer"}],
      "states": [{"name": "A", "clip": "Missing"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "m", "mode": "equals", "value": 1}]},
                      {"from": "A", "to": "A"}]})");
  content.Write("animations/Odd.json", R"({"curves": [{"path": "X", "property": "colour", "keys": [[0, 1]]},
      {"path": "Y", "property": "position", "keys": [[0.5, [0, 0, 0]], [0.2, [1, 1, 1]]]}]})");
  // The broken files get a library of their own, but it writes to the world's log, where the lines
  // are looked for below.
  AnimationLibrary other(content.Root(), world.GetLog());
  EXPECT_FALSE(other.Controller("Broken"));
  EXPECT_FALSE(other.Clip("Odd"));
  for (const char* line : {
           "content/animators/Broken.json: /parameters/0/type: expects one of int, float, bool, trigger, got string \"integer\"",
           "content/animators/Broken.json: /transitions/0/to: no state \"B\"",
           "content/animators/Broken.json: /transitions/0/conditions/0/parameter: no parameter \"m\" in this controller",
           "content/animators/Broken.json: /transitions/1: a transition needs conditions or an exitTime",
           "content/animations/Odd.json: /curves/0/property: expects one of position, rotation, scale, active",
           "content/animations/Odd.json: /curves/1/keys/1: keys go forward in time from 0, got 0.2",
       })
    EXPECT_TRUE(world.GetLog().Contains(line)) << line;
}

TEST_F(PresentationTest, ATransitionWithADurationBlendsThePoses) {
  // Reads JSON text with whichever parse function is passed in, since those for clips and
  // controllers are called alike. The streamed problems.front() is evaluated just when the
  // expectation fails, so an empty list is not touched.
  auto parse = [](const char* text, auto read, const char* name) {
    Json doc;
    std::string error;
    EXPECT_TRUE(ParseJsonText(text, doc, error)) << error;
    std::vector<std::string> problems;
    auto made = read(doc, name, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return made;
  };
  // With a single key per curve each clip is a constant pose, so what is seen during the
  // transition depends on the blend weight alone.
  library.Add(std::make_shared<AnimationClip>(parse(
      R"({"length": 1, "curves": [{"path": "Door", "property": "position", "keys": [[0, [0, 0, 0]]]}]})",
      ParseAnimationClip, "Shut")));
  library.Add(std::make_shared<AnimationClip>(parse(
      R"({"length": 1, "curves": [{"path": "Door", "property": "position", "keys": [[0, [10, 0, 0]]]},
                                   {"path": "Door", "property": "rotation", "keys": [[0, [0, 90, 0]]]}]})",
      ParseAnimationClip, "Open")));
  library.Add(std::make_shared<AnimatorController>(parse(
      R"({"parameters": [{"name": "open", "type": "bool"}],
          "states": [{"name": "Shut", "clip": "Shut"}, {"name": "Open", "clip": "Open"}],
          "transitions": [{"from": "Shut", "to": "Open", "duration": 0.5,
                           "conditions": [{"parameter": "open", "mode": "equals", "value": true}]}]})",
      ParseAnimatorController, "Door")));
  GameObject& bus = world.CreateObject("Bus");
  Transform& door = world.CreateObject("Door", &bus.GetTransform()).GetTransform();
  Animator& a = bus.AddComponent<Animator>();
  a.SetController("Door");
  a.SetBool("open", true);
  // Half of the 0.5 s duration gives an even mix: 5 between x = 0 and 10, and 45 between 0 and 90
  // degrees. The further 0.3 s makes 0.55 s, which ends the transition.
  Seconds(0.25);
  EXPECT_TRUE(a.IsInTransition());
  EXPECT_NEAR(door.LocalPosition().x, 5, 0.2);
  EXPECT_NEAR(door.LocalEulerAngles().y, 45, 2) << "a part only the new state moves blends from where it was";
  Seconds(0.3);
  EXPECT_FALSE(a.IsInTransition());
  EXPECT_EQ(door.LocalPosition().x, 10);
}

}  // namespace
