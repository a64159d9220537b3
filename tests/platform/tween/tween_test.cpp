// The tween service stepped by a small world at 60 frames per second.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/type_info.h"
#include "platform/math/rotation.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_service.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

/// Records the tween callbacks it receives.
class Recorder : public Component {
 public:
  // Holds the arguments of Take in call order, so a test can check both how many updates came and
  // how they ran.
  std::vector<float> values;
  int done = 0, steps = 0;
  // Runs inside Done, after the count has gone up, so a test can start or stop tweens from within
  // a completion callback. Left empty, it is skipped.
  std::function<void()> onDone;

  void Take(float v) { values.push_back(v); }
  void Done() {
    ++done;
    if (onDone) onDone();
  }
  void Step() { ++steps; }
  void Label(std::string) {}

  // Tweens name their callbacks by string, so a method can be found only if it is listed here.
  // Label takes a string on purpose: the bad-argument test needs a method whose parameter cannot
  // accept a float.
  static void describe(TypeInfo<Recorder>& t) {
    t.Method("Take", &Recorder::Take)
        .Method("Done", &Recorder::Done)
        .Method("Step", &Recorder::Step)
        .Method("Label", &Recorder::Label);
  }
};

// The world comes from the base class and is ready first. Then box and boxRecorder are built by
// their member initializers, and only after that does the constructor body register the type and
// add the service. Code moved between these places runs at a different moment.
class TweenTest : public WorldTest {
 protected:
  TweenTest() {
    RegisterType<Recorder>("Recorder");
    world.AddService<TweenService>();
  }
  TweenService& Tweens() { return *world.Get<TweenService>(); }
  Vec3 Local(GameObject& o) { return o.GetTransform().LocalPosition(); }

  GameObject& box = world.CreateObject("Box");
  Recorder& boxRecorder = box.AddComponent<Recorder>();
};

// Half a second is 30 frames. After 15 of them easeInQuad gives 0.5 * 0.5 = 0.25 of the way, so x
// is 1 - 577.3 * 0.25 = -143.325.
TEST_F(TweenTest, MoveToEndsExactlyOnItsTargetAndDrivesOnlyTheNamedCoordinate) {
  box.GetTransform().SetLocalPosition({1, 2, 3});
  Tween::MoveTo(box, {{"x", -576.3f}, {"time", 0.5}, {"islocal", true}, {"easetype", "easeInQuad"}});
  Frames(15);  // half the time
  EXPECT_NEAR(Local(box).x, 1.0f + (-577.3f) * 0.25f, 1e-3f);
  // Passing the current x back changes y alone. A tween that wrote the whole vector it captured at
  // the start would put y back to 2, and the final comparison would fail.
  box.GetTransform().SetLocalPosition({Local(box).x, 40, 3});  // someone else moves y meanwhile
  Frames(14);
  // Frame 29 must still be short of the target, which pins the end to frame 30 and not one
  // earlier.
  EXPECT_NE(Local(box).x, -576.3f);
  Frames(1);
  // The comparison is exact: the last step has to set the target itself, since start plus delta in
  // floats could miss -576.3 by a rounding error.
  EXPECT_EQ(Local(box), Vec3(-576.3f, 40, 3));
  EXPECT_EQ(Tweens().Count(), 0u);
}

// Both children get the same vector under a parent at x 100. The world move ends at world x 10,
// while the local one ends at local x 10 and so at world x 110.
TEST_F(TweenTest, WorldAndLocalMovesUseTheirOwnSpace) {
  GameObject& parent = world.CreateObject("Parent");
  parent.GetTransform().SetPosition({100, 0, 0});
  GameObject& child = world.CreateObject("Child", &parent.GetTransform());
  GameObject& other = world.CreateObject("Other", &parent.GetTransform());
  Tween::MoveTo(child, {{"position", Vec3(10, 20, 30)}, {"time", 0.2}});
  Tween::MoveTo(other, {{"position", Vec3(10, 20, 30)}, {"time", 0.2}, {"islocal", true}});
  Seconds(0.2);
  EXPECT_EQ(child.GetTransform().Position(), Vec3(10, 20, 30));
  EXPECT_EQ(other.GetTransform().LocalPosition(), Vec3(10, 20, 30));
  EXPECT_EQ(other.GetTransform().Position(), Vec3(110, 20, 30));
}

// With no duration there is no elapsed fraction to divide out, so the tween must go straight to
// its target on the first frame and still make its completion call once.
TEST_F(TweenTest, ATimeOfZeroLandsOnTheFirstStep) {
  Tween::MoveTo(box, {{"x", 548}, {"time", 0}, {"islocal", true}, {"oncomplete", "Done"}});
  Frames(1);
  EXPECT_EQ(Local(box).x, 548.0f);
  EXPECT_EQ(boxRecorder.done, 1);
}

// Three clocks are compared: box runs on scaled time after a delay, ad on real time, and late is
// started while the time scale is 0.
TEST_F(TweenTest, DelayAndTimeScaleZeroHoldTweensBackButNotRealTimeOnes) {
  GameObject& ad = world.CreateObject("MenuAdImg");
  Tween::MoveTo(box, {{"x", 10}, {"time", 1}, {"delay", 0.5}, {"easetype", "linear"}});
  Tween::MoveTo(ad, {{"x", 10}, {"time", 1}, {"easetype", "linear"}, {"ignoretimescale", true}});
  Seconds(0.5);
  EXPECT_EQ(Local(box).x, 0.0f) << "moved during its delay";
  EXPECT_NEAR(Local(ad).x, 5.0f, 1e-4f);
  Seconds(0.25);
  // The delay used up the first half second, so box has been moving for 0.25 s of 1 s and has
  // covered a quarter of 10.
  EXPECT_NEAR(Local(box).x, 2.5f, 1e-4f);

  world.GetTime().SetTimeScale(0);
  Seconds(0.25);
  EXPECT_NEAR(Local(box).x, 2.5f, 1e-4f) << "a paused game must hold its tweens";
  // ad has now had 0.5 + 0.25 + 0.25 = 1 s of real time, the last quarter of it while the time
  // scale was 0.
  EXPECT_EQ(Local(ad).x, 10.0f) << "a real-time tween runs on while paused";

  // A tween asked for while paused waits for the game to go on, delay included.
  GameObject& late = world.CreateObject("Late");
  Tween::MoveTo(late, {{"x", 4}, {"time", 0.5}, {"delay", 0.5}, {"easetype", "linear"}});
  Seconds(1.0);
  EXPECT_EQ(Local(late).x, 0.0f);
  world.GetTime().SetTimeScale(1);
  Seconds(0.75);
  // None of the paused second counts. Of the 0.75 s since, 0.5 s goes to the delay and 0.25 s to a
  // move of 0.5 s, which is half of 4.
  EXPECT_NEAR(Local(late).x, 2.0f, 1e-4f);
}

// A loop jumps back to the start after each pass, so 2.75 s is 0.75 into the third pass and x is
// 7.5. A ping-pong turns round instead: 1.25 s is 0.25 into the way back, which is 7.5 again, and
// 2.0 s is back at 0.
TEST_F(TweenTest, LoopAndPingPongRepeatWithoutEnd) {
  struct Case {
    const char* loop;
    double seconds;
    float x;
  } const cases[] = {
      {"loop", 0.25, 2.5f}, {"loop", 1.5, 5.0f},      {"loop", 2.75, 7.5f},
      {"pingPong", 0.25, 2.5f}, {"pingPong", 1.25, 7.5f}, {"pingPong", 2.0, 0.0f}, {"pingPong", 2.5, 5.0f},
  };
  for (const Case& c : cases) {
    GameObject& o = world.CreateObject(c.loop);
    auto& recorder = o.AddComponent<Recorder>();
    Tween::MoveTo(o, {{"x", 10}, {"time", 1}, {"easetype", "linear"}, {"looptype", c.loop}, {"oncomplete", "Done"}});
    Seconds(c.seconds);
    EXPECT_NEAR(Local(o).x, c.x, 1e-3f) << c.loop << " after " << c.seconds << " s";
    EXPECT_EQ(Tweens().CountOf(o), 1u);
    // Reaching the end of a pass is not a completion, so a repeating tween with oncomplete makes
    // no call and stays counted until it is stopped.
    EXPECT_EQ(recorder.done, 0);
    Tween::Stop(o);
  }
  // A pulse of scale with an ease runs back along the same curve.
  Tween::ScaleTo(box, {{"scale", 2}, {"time", 1}, {"easetype", "easeOutSine"}, {"looptype", "pingPong"}});
  Seconds(1.5);
  // At 1.5 s the way back is half done, so the curve is read at 0.5, just as on the way out.
  // Easing the return afresh from 2 to 1 would give 2 minus the eased half, a different value for
  // this ease.
  EXPECT_NEAR(box.GetTransform().LocalScale().x, 1.0f + EvaluateEase(Ease::EaseOutSine, 0.5f), 1e-3f);
}

// Four tweens start on two objects. The shared name "vhmove" tests stopping across the world,
// "doors" tests stopping by object and name, and Stop without a name clears whatever the object
// has left.
TEST_F(TweenTest, StoppingByObjectOrByNameLeavesOthersRunning) {
  GameObject& bus = world.CreateObject("Bus");
  Tween::MoveTo(bus, {{"z", 60}, {"time", 6}, {"name", "vhmove"}, {"easetype", "linear"}});
  Tween::MoveTo(box, {{"z", 60}, {"time", 6}, {"name", "vhmove"}});
  Tween::ScaleTo(box, {{"scale", 3}, {"time", 1}, {"delay", 0.5}});
  Tween::RotateTo(bus, {{"y", 90}, {"time", 2}, {"name", "doors"}});
  Seconds(1.0);
  const float busZ = Local(bus).z;

  Tween::StopByName(world, "vhmove");
  // The name matched one tween on bus and one on box. The scale on box and the rotation on bus
  // have other names or none, so those two remain.
  EXPECT_EQ(Tweens().Count(), 2u);
  Seconds(0.1);
  EXPECT_EQ(Local(bus).z, busZ) << "a stopped tween stays where it was";

  Tween::Stop(bus, "doors");
  EXPECT_EQ(Tweens().CountOf(bus), 0u);
  Tween::Stop(box);  // the delayed scale goes too
  EXPECT_EQ(Tweens().Count(), 0u);
  // Read after the stop, so the check is that no later frame changes the scale, whatever value it
  // had reached.
  const Vec3 scale = box.GetTransform().LocalScale();
  Seconds(1.0);
  EXPECT_EQ(box.GetTransform().LocalScale(), scale);
}

// A from tween takes the current value as its target and the given value as its start. The start
// is applied during the call itself, before any frame has run and even if there is a delay.
TEST_F(TweenTest, FromTweensJumpAtOnceAndReturnToTheOriginalValue) {
  // The exit prompt: the panel slides in from the left, the button grows after a delay.
  GameObject& popUp = world.CreateObject("PopUp");
  popUp.GetTransform().SetLocalPosition({0, 0, 0});
  Tween::MoveFrom(popUp, {{"x", -1000}, {"time", 0.4}, {"islocal", true}, {"easetype", "spring"}});
  EXPECT_EQ(Local(popUp), Vec3(-1000, 0, 0)) << "a from tween shows its start at once";

  GameObject& yes = world.CreateObject("YesBtn");
  yes.GetTransform().SetLocalScale({1, 1, 1});
  Tween::ScaleFrom(yes, {{"x", 0}, {"y", 0}, {"time", 0.5}, {"delay", 0.4}, {"easetype", "spring"}});
  // z was not named, so it keeps 1 while x and y drop to 0.
  EXPECT_EQ(yes.GetTransform().LocalScale(), Vec3(0, 0, 1));
  Seconds(0.4);
  EXPECT_EQ(Local(popUp), Vec3(0, 0, 0));
  EXPECT_EQ(yes.GetTransform().LocalScale(), Vec3(0, 0, 1)) << "still waiting for its delay";
  Seconds(0.25);
  // The scale runs from 0 to 1, so x equals the eased fraction itself: 0.25 s into 0.5 s is the
  // spring curve at 0.5.
  EXPECT_NEAR(yes.GetTransform().LocalScale().x, EvaluateEase(Ease::Spring, 0.5f), 1e-3f);
  Seconds(0.25);
  EXPECT_EQ(yes.GetTransform().LocalScale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, ValueTweensPassEachValueAndCompleteOnTheirTarget) {
  GameObject& manager = world.CreateObject("GameManager");
  auto& managerRecorder = manager.AddComponent<Recorder>();
  // box is the tweened object and, as the default target, receives Take. Only the completion is
  // sent elsewhere, to manager.
  Tween::ValueTo(box, {{"from", 1}, {"to", 0}, {"time", 0.5}, {"easetype", "linear"}, {"onupdate", "Take"},
                       {"oncomplete", "Done"}, {"oncompletetarget", &manager}});
  Seconds(1.0);
  const auto& v = boxRecorder.values;
  // Half a second at 60 frames per second gives 30 updates. The other half second that was stepped
  // must add none.
  ASSERT_EQ(v.size(), 30u);
  // The first update comes after one frame of progress, not at the start value, so it is 1 - 1/30.
  // The fifteenth, at index 14, is half way.
  EXPECT_NEAR(v[0], 1.0f - 1.0f / 30.0f, 1e-5f);
  EXPECT_NEAR(v[14], 0.5f, 1e-5f);
  EXPECT_EQ(v.back(), 0.0f);
  // Reading the list backwards must give rising values, so the updates never go up on their way
  // from 1 to 0.
  EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
  EXPECT_EQ(managerRecorder.done, 1);
  EXPECT_EQ(boxRecorder.done, 0);

  // Update calls may go to another object; completion defaults to the tweened object; a
  // completion method no component has (the rudder's case) is passed over quietly.
  GameObject& rudder = world.CreateObject("Rudder");
  Tween::ValueTo(rudder, {{"from", 1.8}, {"to", 1}, {"time", 0.25}, {"easetype", "linear"}, {"onupdate", "Take"},
                          {"onupdatetarget", &manager}, {"oncomplete", "OnSpriteFadeComplete"}});
  // No from or to is given here, and Step takes no argument: update callbacks may leave the value
  // out. A tenth of a second makes 6 frames and so 6 steps.
  Tween::ValueTo(box, {{"time", 0.1}, {"oncomplete", "Done"}, {"onupdate", "Step"}});
  Seconds(0.25);
  EXPECT_EQ(managerRecorder.values.back(), 1.0f);
  EXPECT_EQ(managerRecorder.values.size(), 15u);
  EXPECT_EQ(boxRecorder.done, 1);
  EXPECT_EQ(boxRecorder.steps, 6);

  // Other tweens hand float methods the eased fraction of the way.
  boxRecorder.values.clear();
  Tween::MoveTo(box, {{"x", 10}, {"time", 0.1}, {"easetype", "easeInQuad"}, {"onupdate", "Take"}});
  Seconds(0.1);
  ASSERT_EQ(boxRecorder.values.size(), 6u);
  // The third of six updates is half the time, and easeInQuad turns 0.5 into 0.25. The method gets
  // this fraction, not the x of 2.5.
  EXPECT_NEAR(boxRecorder.values[2], 0.25f, 1e-5f);
  EXPECT_EQ(boxRecorder.values.back(), 1.0f);
  // Also proves that the missing completion method left no message. The streamed text is evaluated
  // only when the check fails, so an empty log does no harm here.
  EXPECT_FALSE(world.GetLog().Contains("Tween")) << world.GetLog().Lines().back();
}

// A target of -90 is the same direction as 270. The shorter way from 0 passes -45, which
// EulerAngles reports as 315.
TEST_F(TweenTest, RotationsTakeTheShorterWayInTheirSpace) {
  Tween::RotateTo(box, {{"y", -90}, {"time", 1}, {"easetype", "linear"}});
  Seconds(0.5);
  EXPECT_NEAR(box.GetTransform().EulerAngles().y, 315.0f, 1e-2f);  // −45, not +135
  Seconds(0.5);
  // Compares by the angle between the two rotations, because one rotation can be written with
  // different Euler angles.
  EXPECT_NEAR(Angle(box.GetTransform().Rotation(), Euler(0, -90, 0)), 0.0f, 1e-2f);

  // The door: a local rotation under a turned parent.
  GameObject& bus = world.CreateObject("Bus");
  bus.GetTransform().SetEulerAngles({0, 30, 0});
  GameObject& door = world.CreateObject("Door", &bus.GetTransform());
  door.GetTransform().SetLocalEulerAngles({0, 90, 0});
  Tween::RotateTo(door, {{"y", 0}, {"time", 0.5}, {"islocal", true}});
  Seconds(0.5);
  EXPECT_NEAR(Angle(door.GetTransform().LocalRotation(), kIdentity), 0.0f, 1e-2f);
  // With the local turn back at zero, the door simply shares its parent's 30 degrees. A tween in
  // world space would have ended at 0 here.
  EXPECT_NEAR(door.GetTransform().EulerAngles().y, 30.0f, 1e-2f);
}

// The callbacks go to manager, which outlives star. A call count of 0 therefore means that the
// tween ended without completing, not that its receiver was gone.
TEST_F(TweenTest, ATweenWhoseObjectIsDestroyedJustEnds) {
  GameObject& manager = world.CreateObject("Manager");
  auto& recorder = manager.AddComponent<Recorder>();
  GameObject& star = world.CreateObject("Star");
  Tween::MoveTo(star, {{"x", 5}, {"time", 0.5}, {"oncomplete", "Done"}, {"oncompletetarget", &manager}});
  Tween::ValueTo(star, {{"time", 0.5}, {"onupdate", "Take"}, {"onupdatetarget", &manager}});
  Seconds(0.2);
  world.Destroy(star);
  Seconds(0.5);
  EXPECT_EQ(Tweens().Count(), 0u);
  EXPECT_EQ(recorder.done, 0);
  const size_t updates = recorder.values.size();
  EXPECT_GT(updates, 0u);
  Seconds(0.2);
  EXPECT_EQ(recorder.values.size(), updates);
}

TEST_F(TweenTest, ANewerTweenTakesOverTheCoordinatesItDrives) {
  // Two axes, then a newer tween on one of them: the older keeps the other and completes.
  Tween::MoveTo(box, {{"x", 10}, {"y", 10}, {"time", 1}, {"easetype", "linear"}, {"oncomplete", "Done"}});
  Seconds(0.5);
  // Takes over x alone. The older tween still has y to drive, so it stays alive and makes its
  // completion call when y arrives.
  Tween::MoveTo(box, {{"x", -10}, {"time", 1}, {"easetype", "linear"}});
  Seconds(0.5);
  EXPECT_EQ(Local(box).y, 10.0f);
  // It starts from where the older one had put x on the next frame (31 frames in), half way to −10.
  const float takeover = 10.0f * 31.0f / 60.0f;
  // The older tween moves x to 10 * 31 / 60 = 5.167 on frame 31, and the newer one starts from
  // there. Half way to -10 is 5.167 - 7.583 = -2.417.
  EXPECT_NEAR(Local(box).x, takeover + (-10.0f - takeover) * 0.5f, 1e-3f);
  EXPECT_EQ(boxRecorder.done, 1);
  Seconds(0.5);
  EXPECT_EQ(Local(box).x, -10.0f);

  // Fully overtaken: the older one ends without its completion call.
  GameObject& menu = world.CreateObject("Menu");
  auto& recorder = menu.AddComponent<Recorder>();
  Tween::MoveTo(menu, {{"x", 300}, {"time", 0.5}, {"oncomplete", "Done"}});
  Seconds(0.1);
  Tween::MoveTo(menu, {{"x", -138}, {"time", 0.5}, {"delay", 0.2}});
  Seconds(0.2);
  // At 0.3 s the older tween still had 0.2 s to run, so it is gone because the newer one, its
  // delay now over, took its only coordinate.
  EXPECT_EQ(Tweens().CountOf(menu), 1u);
  Seconds(0.5);
  EXPECT_EQ(Local(menu).x, -138.0f);
  EXPECT_EQ(recorder.done, 0);
}

// Both callbacks change the set of tweens while the service is stepping through it, so stepping
// must survive tweens being added and removed underneath it.
TEST_F(TweenTest, CallbacksMayStartAndStopTweens) {
  // A completion that starts the next tween, and an update that stops everything on an object.
  boxRecorder.onDone = [&] { Tween::MoveTo(box, {{"y", 7}, {"time", 0.1}}); };
  Tween::MoveTo(box, {{"x", 3}, {"time", 0.1}, {"oncomplete", "Done"}});
  GameObject& other = world.CreateObject("Other");
  auto& otherRecorder = other.AddComponent<Recorder>();
  otherRecorder.onDone = [&] { Tween::Stop(other); };
  // Twenty tweens with delays from 0 to 0.19 s, so that some are running and others still waiting
  // when the stop comes at 0.05 s.
  for (int i = 0; i < 20; ++i) Tween::MoveTo(other, {{"z", float(i)}, {"time", 1}, {"delay", 0.01 * i}});
  Tween::ValueTo(other, {{"time", 0.05}, {"oncomplete", "Done"}});
  Seconds(0.25);
  EXPECT_EQ(Local(box), Vec3(3, 7, 0));
  EXPECT_EQ(Tweens().CountOf(other), 0u);
  // The follow-up move names no completion method. If it did call Done, each end would start
  // another move and the count would pass 1.
  EXPECT_EQ(boxRecorder.done, 1);
}

// A bad argument is logged and dropped, and the tween runs with what is left. A bad "time", for
// example, falls back to the default second, and x still reaches 5.
TEST_F(TweenTest, BadArgumentsAreReportedAndLeftOut) {
  struct Case {
    TweenArgs args;
    const char* message;
  } const cases[] = {
      {{{"x", 5}, {"tme", 1}}, "unknown argument \"tme\""},
      {{{"x", 5}, {"time", "fast"}}, "\"time\" takes a number of seconds, given a string"},
      {{{"x", 5}, {"easetype", "easeOutSin"}}, "unknown ease \"easeOutSin\"; using \"easeOutExpo\""},
      {{{"x", 5}, {"islocal", 1}}, "\"islocal\" takes true or false, given a number"},
      {{{"x", 5}, {"looptype", "forever"}}, "unknown loop type \"forever\""},
      {{{"x", 5}, {"onupdate", "Missing"}}, "no component of \"Box\" has an update method \"Missing\""},
      {{{"x", 5}, {"onupdate", "Label"}}, "Recorder.Label takes a string; update callbacks pass a float"},
      {{{"position", 5}}, "\"position\" takes a vector, given a number"},
      {{{"time", 1}}, "names no coordinate"},
  };
  for (const Case& c : cases) {
    // Log and position are shared by the cases, so both are reset to keep one case from passing on
    // the result of the one before.
    world.GetLog().Clear();
    box.GetTransform().SetLocalPosition({0, 0, 0});
    Tween::MoveTo(box, c.args);
    EXPECT_TRUE(world.GetLog().Contains(c.message)) << c.message;
    EXPECT_TRUE(world.GetLog().Contains("Tween.MoveTo on \"Box\"") || world.GetLog().Contains("Tween on \"Box\""));
    Seconds(1.0);  // the default time
    // The last two cases name no usable coordinate, so nothing may move. The others must still
    // arrive at 5 within the default time.
    EXPECT_EQ(Local(box).x, c.args.Find("x") ? 5.0f : 0.0f) << c.message;
  }

  // The fixture adds the service to its own world only, so this second world has none and the call
  // must report that and return 0.
  World bare(WorldOptions{{}, false});
  GameObject& lonely = bare.CreateObject("Lonely");
  EXPECT_EQ(Tween::MoveTo(lonely, {{"x", 1}}), 0u);
  EXPECT_TRUE(bare.GetLog().Contains("the world has no TweenService"));
  // The cast gives the null a GameObject pointer type, which picks the overload taking a pointer.
  EXPECT_EQ(Tween::MoveTo(static_cast<GameObject*>(nullptr), {{"x", 1}}), 0u);  // a missing target: nothing
}

}  // namespace
