/*
 * Checks which callbacks a component gets, in what order and how often, as frames run and objects
 * are switched on and off. Probes write each callback to the shared Probe::events and count their
 * updates; the tests drive the World by frames or seconds and compare. Awake and OnEnable come
 * with activation, outside any frame, while Start and the updates come only when a frame runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "probe.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;
using ::testing::ElementsAre;

namespace {

class Lifecycle : public WorldTest {
 protected:
  Lifecycle() { RegisterProbes(); }
  // The label is set after AddComponent returns. On an inactive object Awake is still to come and
  // carries the label, so the tests that compare event names add their probe before activating the
  // object.
  Probe& AddProbe(GameObject& o, const std::string& label) {
    auto& p = o.AddComponent<Probe>();
    p.label = label;
    return p;
  }
};

TEST_F(Lifecycle, OneSecondAtSixtyFramesGivesSixtyUpdatesAndFiftyFixedSteps) {
  GameObject& o = world.CreateObject("A");
  Probe& p = o.AddComponent<Probe>();
  Seconds(1.0);
  EXPECT_EQ(p.updates, 60);
  EXPECT_EQ(p.lateUpdates, 60);
  // Physics runs in steps of 0.02 s whatever the frame rate, so one second holds 50 of them
  // against 60 frames, and some frames have none.
  EXPECT_EQ(p.fixedUpdates, 50);
  EXPECT_EQ(world.GetTime().FrameCount(), 60u);
  // The time is a sum of floating-point frame lengths, so it is compared with a tolerance.
  EXPECT_NEAR(world.GetTime().Seconds(), 1.0, 1e-9);
}

TEST_F(Lifecycle, CallbacksRunInTheDocumentedOrder) {
  GameObject& b = world.CreateObject("B");
  b.SetActive(false);
  AddProbe(b, "b");
  EXPECT_TRUE(Probe::events.empty()) << "no callbacks on an inactive object";
  b.SetActive(true);
  Frames(1, 0.02);  // one physics step per frame
  b.SetActive(false);
  // The object is already inactive and has had its OnDisable, so destroying it adds only
  // OnDestroy.
  world.DestroyImmediate(b);
  EXPECT_THAT(Probe::events, ElementsAre("b.Awake", "b.OnEnable", "b.Start", "b.FixedUpdate", "b.Update",
                                         "b.LateUpdate", "b.OnDisable", "b.OnDestroy"));
}

TEST_F(Lifecycle, AwakeRunsOnFirstActivationOnlyAndDisabledComponentsStillAwake) {
  GameObject& o = world.CreateObject("A");
  o.SetActive(false);
  Probe& p = AddProbe(o, "p");
  p.SetEnabled(false);
  o.SetActive(true);
  // Awake depends on the object being active and not on the component being enabled; OnEnable and
  // Start wait for both.
  EXPECT_THAT(Probe::events, ElementsAre("p.Awake"));
  Frames(3);
  EXPECT_EQ(p.updates, 0);
  p.SetEnabled(true);
  // Switching off and on again repeats OnDisable and OnEnable but not Awake. Start has not run
  // yet, so it follows the second OnEnable.
  o.SetActive(false);
  o.SetActive(true);
  Frames(1);  // the earlier frames left enough time for one physics step
  EXPECT_THAT(Probe::events, ElementsAre("p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable", "p.Start",
                                         "p.FixedUpdate", "p.Update", "p.LateUpdate"));
}

TEST_F(Lifecycle, ChildrenOfAnInactiveParentGetNoCallbacks) {
  GameObject& parent = world.CreateObject("Parent");
  GameObject& child = world.CreateObject("Child", &parent.GetTransform());
  Probe& p = AddProbe(child, "c");
  Frames(5);
  EXPECT_EQ(p.updates, 5);
  parent.SetActive(false);
  // The child's own switch is untouched; it is inactive only through its parent, which is why
  // moving it out is enough to bring it back.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  Frames(5);
  EXPECT_EQ(p.updates, 5);
  // Moving the child out from under the inactive parent wakes it up again.
  child.GetTransform().SetParent(nullptr);
  EXPECT_TRUE(child.ActiveInHierarchy());
  Frames(1);
  EXPECT_EQ(p.updates, 6);
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    Probe* spawned = nullptr;
    void Update() override {
      // Adds the probe once, in the middle of the update pass, so the test can see whether that
      // same pass reaches it.
      if (!spawned) spawned = &GetGameObject().AddComponent<Probe>();
    }
  };
  GameObject& o = world.CreateObject("A");
  Spawner& s = o.AddComponent<Spawner>();
  Frames(1);
  ASSERT_NE(s.spawned, nullptr);
  EXPECT_EQ(s.spawned->updates, 0);
  Frames(1);
  EXPECT_EQ(s.spawned->updates, 1);
}

TEST_F(Lifecycle, OnlyTypesThatOverrideACallbackAreVisited) {
  // These flags belong to the type and can be read without an instance or a World.
  EXPECT_TRUE(TypeOf<Probe>().hasUpdate);
  EXPECT_TRUE(TypeOf<Probe>().hasFixedUpdate);
  EXPECT_FALSE(TypeOf<Quiet>().hasUpdate);
  EXPECT_FALSE(TypeOf<Quiet>().hasLateUpdate);
}

TEST_F(Lifecycle, ApplicationEventsReachActiveComponents) {
  struct Listener : Component {
    int pauses = 0, quits = 0;
    void OnApplicationPause(bool) override { ++pauses; }
    void OnApplicationQuit() override { ++quits; }
  };
  Listener& on = world.CreateObject("On").AddComponent<Listener>();
  GameObject& offObject = world.CreateObject("Off");
  Listener& off = offObject.AddComponent<Listener>();
  // Switched off before the notifications, so this listener shows that inactive objects are passed
  // over.
  offObject.SetActive(false);
  world.NotifyApplicationPause(true);
  world.NotifyApplicationQuit();
  // The second call has to do nothing: quits stays at 1, so OnApplicationQuit runs once however
  // often quitting is announced.
  world.NotifyApplicationQuit();
  EXPECT_EQ(on.pauses, 1);
  EXPECT_EQ(on.quits, 1);
  EXPECT_EQ(off.pauses, 0);
}

}  // namespace
