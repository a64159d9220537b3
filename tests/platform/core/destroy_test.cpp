/*
 * Checks when destroyed objects and components really go and that every Ref to them empties then.
 * Destroy marks its target and leaves it running until the end of the frame, while
 * DestroyImmediate removes it at once, even from inside another component's Update. The tests hold
 * a Ref to each doomed object, destroy it, run frames and read the Ref, the object count and the
 * recorded callbacks.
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

class Destruction : public WorldTest {
 protected:
  Destruction() { RegisterProbes(); }
};

TEST_F(Destruction, DestroyWaitsForTheEndOfTheFrameAndEmptiesHandles) {
  GameObject& parent = world.CreateObject("Parent");
  GameObject& child = world.CreateObject("Child", &parent.GetTransform());
  Probe& p = child.AddComponent<Probe>();
  // From the end of the frame the plain references above are dangling, so only these handles may
  // be read after it.
  const Ref<GameObject> parentRef = &parent, childRef = &child;
  const Ref<Probe> probeRef = &p;
  const Ref<Transform> transformRef = &child.GetTransform();

  world.Destroy(parent);
  EXPECT_TRUE(parentRef && childRef && probeRef) << "still there until the frame ends";
  EXPECT_TRUE(parent.IsDestroyed());
  Frames(1, 0.02);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(transformRef);
  EXPECT_EQ(world.ObjectCount(), 0u);
  // The child still gets its whole last frame, from Start to LateUpdate, before OnDisable and
  // OnDestroy.
  EXPECT_THAT(Probe::events, ElementsAre("p.Awake", "p.OnEnable", "p.Start", "p.FixedUpdate", "p.Update",
                                         "p.LateUpdate", "p.OnDisable", "p.OnDestroy"));
}

TEST_F(Destruction, DestroyImmediateActsAtOnce) {
  GameObject& o = world.CreateObject("A");
  o.AddComponent<Probe>();
  const Ref<GameObject> ref = &o;
  world.DestroyImmediate(o);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.Find("A"), nullptr);
  // No frame ran in between, so there is no Start in the list.
  EXPECT_THAT(Probe::events, ElementsAre("p.Awake", "p.OnEnable", "p.OnDisable", "p.OnDestroy"));
}

TEST_F(Destruction, DestroyingOthersDuringUpdateIsSafe) {
  struct Killer : Component {
    Ref<GameObject> victim;
    void Update() override {
      // The Ref empties with the first kill, so the test on it makes the later frames do nothing.
      if (victim) GetWorld().DestroyImmediate(*victim);
    }
  };
  GameObject& a = world.CreateObject("A");
  GameObject& b = world.CreateObject("B");
  Probe& pb = b.AddComponent<Probe>();
  a.AddComponent<Killer>().victim = &b;
  const Ref<Probe> victim = &pb;
  Frames(3);
  EXPECT_FALSE(victim);
  EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(Destruction, ComponentsGoAloneButTheTransformStays) {
  GameObject& o = world.CreateObject("A");
  Probe& p = o.AddComponent<Probe>();
  const Ref<Probe> ref = &p;
  // An object cannot be without its Transform, so the request is logged and refused, and the one
  // component left at the end is the Transform.
  world.Destroy(o.GetTransform());
  EXPECT_TRUE(world.GetLog().Contains("cannot be removed"));
  world.Destroy(p);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.Components().size(), 1u);
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
}

TEST_F(Destruction, ObjectsAreNotLeaked) {
  // The fixture's own World may hold objects too, so the count is compared with its starting value
  // and not with zero.
  const size_t before = Object::LiveCount();
  {
    World other(WorldOptions{{}, false});
    for (int i = 0; i < 10; ++i) {
      GameObject& o = other.CreateObject("X");
      o.AddComponent<Probe>();
      other.CreateObject("Child", &o.GetTransform());
    }
    // A frame is run so that the objects are in use when the World's destructor, at the end of the
    // block, has to free them all.
    other.Frame(0.016);
  }
  EXPECT_EQ(Object::LiveCount(), before);
}

}  // namespace
