/*
 * Steps a physics world and checks which trigger and collision events reach the objects in it.
 * Spies are attached to static boxes, to a body's root or to its child colliders, and record each
 * call as text such as "enter Ring" or as a Collision. Bodies are then moved, frozen, put on other
 * layers or destroyed between steps, and the recorded counts are compared with the number of steps
 * and colliders. Events arise while stepping, so a change in position or filter shows only after
 * the next Steps call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace platform;
using namespace testing_support;
using ::testing::ElementsAre;

namespace {

class Events : public PhysicsTest {
 protected:
  /// A body on "Plane" with two sphere colliders on children "Body" and "Nose", gravity off.
  Rigidbody& Plane(Vec3 position) {
    GameObject& root = world.CreateObject("Plane");
    root.GetTransform().SetPosition(position);
    // Spheres of radius 0.4 at z = -0.5 and +0.5 leave a gap of 0.2 between them, so they are two
    // separate colliders under one body. Body is created first, which later code relies on when it
    // takes collider 0.
    for (const char* part : {"Body", "Nose"}) {
      GameObject& child = world.CreateObject(part, &root.GetTransform());
      child.GetTransform().SetLocalPosition({0, 0, part[0] == 'N' ? 0.5f : -0.5f});
      child.AddComponent<SphereCollider>().SetRadius(0.4f);
    }
    auto& rb = root.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    return rb;
  }
};

TEST_F(Events, TriggerEnterOnceStayEachStepExitOnLeaving) {
  // The box reaches 2 m from its centre each way, so both spheres start fully inside.
  GameObject& ring = StaticBox("Ring", {0, 0, 0}, {4, 4, 4}, /*trigger=*/true);
  auto& ringSpy = ring.AddComponent<EventSpy>();
  Rigidbody& plane = Plane({0, 0, 0});
  auto& planeSpy = plane.GetGameObject().AddComponent<EventSpy>();
  auto& bodySpy = plane.GetTransform().Find("Body")->GetGameObject().AddComponent<EventSpy>();

  Steps(10);  // inside, at rest
  EXPECT_EQ(ringSpy.Count("enter Body"), 1u);
  EXPECT_EQ(ringSpy.Count("enter Nose"), 1u);
  // Ten steps give ten stays, so the step that reports the enter reports a stay as well.
  EXPECT_EQ(ringSpy.Count("stay Body"), 10u);
  EXPECT_EQ(planeSpy.Count("enter Ring"), 2u) << "the body's object hears each of its colliders";
  EXPECT_EQ(planeSpy.Count("stay Ring"), 20u);
  // The collider's own object hears only its own contacts, and enter comes before the first stay.
  EXPECT_THAT(std::vector<std::string>(bodySpy.events.begin(), bodySpy.events.begin() + 2),
              ElementsAre("enter Ring", "stay Ring"));

  // Fast enough to carry both spheres out of the ring within the ten steps.
  plane.SetVelocity({0, 0, 50});
  Steps(10);
  EXPECT_EQ(ringSpy.Count("enter Body"), 1u);
  EXPECT_EQ(ringSpy.Count("exit Body"), 1u);
  EXPECT_EQ(ringSpy.Count("exit Nose"), 1u);
  EXPECT_EQ(bodySpy.Count("exit Ring"), 1u);
}

TEST_F(Events, KinematicBodiesTriggerButTouchOnlyMovingBodies) {
  auto& ringSpy = StaticBox("Ring", {0, 0, 0}, {4, 4, 4}, true).AddComponent<EventSpy>();
  auto& wallSpy = StaticBox("Wall", {0, 0, 20}, {4, 4, 4}).AddComponent<EventSpy>();
  Rigidbody& frozen = Plane({0, 0, -20});
  frozen.SetKinematic(true);
  Steps(1);
  // Setting the position jumps there without passing through the space between, and the trigger
  // must still notice it.
  frozen.SetPosition({0, 0, 0});  // put on its start pose inside the ring
  Steps(2);
  EXPECT_EQ(ringSpy.Count("enter Body"), 1u);
  frozen.SetPosition({0, 0, 20});  // into the wall: kinematic against static, nothing touches
  Steps(2);
  EXPECT_TRUE(wallSpy.collisions.empty());
  EXPECT_EQ(ringSpy.Count("exit Body"), 1u);

  frozen.SetPosition({10, 0, 0});
  Rigidbody& ball = Ball("Ball", {10, 3, 0});  // a moving body does meet it
  auto& ballSpy = ball.GetGameObject().AddComponent<EventSpy>();
  Steps(50);
  ASSERT_FALSE(ballSpy.collisions.empty());
  for (const Collision& c : ballSpy.collisions) EXPECT_EQ(c.rigidbody.Get(), &frozen) << "one per collider touched";
  EXPECT_EQ(frozen.Position(), Vec3(10, 0, 0)) << "pushed by nothing";
  // Ball (0.5) and sphere (0.4) touch with centres 0.9 apart. Resting between two spheres that lie
  // 0.5 to each side, the ball's centre is at √(0.81 - 0.25), about 0.75.
  EXPECT_GT(ball.Position().y, 0.5f) << "it rests on the frozen body";
}

TEST_F(Events, IgnoredPairsAndSeparatedLayersMeetNothing) {
  GameObject& ring = StaticBox("Ring", {0, 0, 0}, {4, 4, 4}, true);
  auto& ringSpy = ring.AddComponent<EventSpy>();
  GameObject& floor = StaticBox("Floor", {0, -20, 0}, {20, 1, 20});
  floor.AddComponent<EventSpy>();

  Rigidbody& ignored = Plane({0, 0, 0});
  // Ignoring works per pair of colliders, so each of the plane's two has to be named.
  for (Collider* c : ignored.GetGameObject().GetComponentsInChildren<Collider>())
    physics->IgnoreCollision(*c, *ring.GetComponent<Collider>());
  // It starts inside the ring too, so silence there is due to the layer and not to distance.
  Rigidbody& layered = Ball("Layered", {1, 0, 0});
  layered.GetGameObject().SetLayer(9);
  layered.SetUseGravity(false);
  physics->SetLayersCollide(0, 9, false);
  Steps(5);
  EXPECT_TRUE(ringSpy.events.empty());

  // Solids pass through each other the same way: the layered ball falls through the floor.
  layered.SetUseGravity(true);
  Steps(150);
  // The floor's underside is at -20.5, so below -25 the ball has clearly gone through.
  EXPECT_LT(layered.Position().y, -25.0f);
  EXPECT_TRUE(floor.GetComponent<EventSpy>()->events.empty());

  // Meeting again: the pair is looked at afresh.
  physics->IgnoreCollision(*ignored.GetGameObject().GetComponentsInChildren<Collider>()[0], *ring.GetComponent<Collider>(),
                           false);
  // Only Body's pair is restored. The plane has not moved, so the enter must come from the pair
  // being examined again, while Nose stays ignored.
  Steps(1);
  EXPECT_EQ(ringSpy.Count("enter Body"), 1u);
  EXPECT_EQ(ringSpy.Count("enter Nose"), 0u);
}

TEST_F(Events, CollisionEnterOnImpactWithPointNormalAndSpeed) {
  GameObject& floor = StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  auto& floorSpy = floor.AddComponent<EventSpy>();
  Rigidbody& ball = Ball("Ball", {0, 5, 0});
  auto& ballSpy = ball.GetGameObject().AddComponent<EventSpy>();
  Steps(150);  // falls about 4.5 m, lands, rests
  // Lying on the floor afterwards keeps the contact going and must not count as another impact.
  ASSERT_EQ(ballSpy.collisions.size(), 1u);
  EXPECT_EQ(floorSpy.collisions.size(), 1u);
  const Collision& hit = ballSpy.collisions[0];
  EXPECT_EQ(hit.collider.Get(), floor.GetComponent<Collider>());
  // The floor is static and has no body, so this handle is empty; the floor's spy is given the
  // ball's body instead.
  EXPECT_FALSE(hit.rigidbody);
  EXPECT_EQ(hit.thisCollider.Get(), ball.GetGameObject().GetComponent<Collider>());
  EXPECT_NEAR(hit.point.y, 0.0f, 0.1f) << "met within one step's fall of the surface";
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << "points from the floor toward the ball";
  EXPECT_LT(hit.relativeVelocity.y, -8.0f) << "fell about 4.5 m: about 9.4 m/s";
  // Each side gets the normal pointing toward itself, so the floor sees it reversed.
  EXPECT_NEAR(floorSpy.collisions[0].normal.y, -1.0f, 1e-3f);
  EXPECT_EQ(floorSpy.collisions[0].rigidbody.Get(), &ball);
  EXPECT_NEAR(ball.Position().y, 0.5f, 0.02f);
}

TEST_F(Events, HandlersMayDestroyAndDisableWhatTheyHear) {
  // The first ring destroys the entering plane's nose at once; the second disables itself.
  class Breaker : public Component {
   public:
    // The object goes away while the events of this step are still being handed out, so delivery
    // has to cope with a collider that no longer exists.
    void OnTriggerEnter(Collider& other) override {
      if (other.GetGameObject().Name() == "Nose") GetWorld().DestroyImmediate(other.GetGameObject());
    }
  };
  class Switcher : public Component {
   public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override {
      ++enters;
      // Disabling its own collider inside the handler must also suppress the stay that would
      // follow in the same step.
      GetGameObject().GetComponent<Collider>()->SetEnabled(false);
    }
  };
  StaticBox("Breaker", {0, 0, 0}, {4, 4, 4}, true).AddComponent<Breaker>();
  // It spans z = 8 to 12, out of the plane's reach until the plane is given its velocity.
  auto& switcher = StaticBox("Switcher", {0, 0, 10}, {4, 4, 4}, true).AddComponent<Switcher>();
  Rigidbody& plane = Plane({0, 0, 0});
  auto& planeSpy = plane.GetGameObject().AddComponent<EventSpy>();
  Steps(2);
  EXPECT_EQ(plane.GetTransform().Find("Nose"), nullptr);
  plane.SetVelocity({0, 0, 50});
  Steps(10);
  EXPECT_EQ(switcher.enters, 1) << "a disabled collider hears nothing more";
  // Either count is accepted, because the plane may be told before or after the switcher turns
  // itself off.
  EXPECT_LE(planeSpy.Count("enter Switcher"), 1u) << "nor is it heard of";
  EXPECT_EQ(planeSpy.Count("stay Switcher"), 0u);
  world.DestroyImmediate(plane.GetGameObject());
  // Steps on after the whole plane is gone, so that pairs still remembered for its colliders would
  // be touched here.
  Steps(2);
}

}  // namespace
