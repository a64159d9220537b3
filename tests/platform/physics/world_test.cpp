/*
 * Runs a test world step by step to check how its physics behaves: fast bodies against a thin
 * wall, switching the simulation off and on, an aeroplane made of two linked bodies, components
 * that come and go, and scene files with good and bad values. The tests build objects with the
 * fixture's helpers, advance by steps or seconds, then read back poses, counts, events or log
 * lines. The content tests have to write their files first, because the fixture is constructed on
 * the folder that holds them. A step is 0.02 s, and many of the expected numbers rest on that.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "support/temp_content.h"

using namespace platform;
using namespace testing_support;

namespace {

class Simulation : public PhysicsTest {};

struct SpeedCase {
  CollisionDetection mode;
  bool stops;
};

class FastBodies : public Simulation, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(FastBodies, ContinuousDetectionStopsAt300MetresPerSecond) {
  // The wall fills x from -0.5 to 0.5. At 6 m per step the ball's centre goes from -10 to -4 and
  // then to 2, so it lands on either side of the wall and not in it.
  StaticBox("Wall", {0, 0, 0}, {1, 10, 10});
  Rigidbody& shot = Ball("Shot", {-10, 0, 0});
  shot.SetUseGravity(false);
  shot.SetCollisionDetection(GetParam().mode);
  shot.SetVelocity({300, 0, 0});  // 6 m per step
  Steps(10);
  if (GetParam().stops) {
    EXPECT_LT(shot.Position().x, -0.4f) << "stopped in front of the wall";
    EXPECT_LT(shot.Velocity().x, 1.0f);
  } else {
    // Ten steps of 6 m from -10 end near 50, far beyond this limit, if nothing slows the ball.
    EXPECT_GT(shot.Position().x, 10.0f) << "discrete detection steps over a thin wall";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, FastBodies,
                         ::testing::Values(SpeedCase{CollisionDetection::Discrete, false},
                                           SpeedCase{CollisionDetection::Continuous, true}),
                         [](const auto& entry) { return entry.param.stops ? "Continuous" : "Discrete"; });

TEST_F(Simulation, SwitchedOffItFreezesBodiesAndSendsNoEventsWhileTheLoopRuns) {
  class Counter : public Component {
   public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  RegisterType<Counter>("Counter");
  GameObject& gate = StaticBox("Gate", {0, -3, 0}, {10, 1, 10}, true);
  auto& spy = gate.AddComponent<EventSpy>();
  // The ball falls about 0.8 m in the first 20 steps and the gate's top is at -2.5, so it has not
  // reached the trigger when the simulation stops. Thirty more live steps would make the fall
  // about 5 m and bring an event, which the count below would show.
  Rigidbody& falling = Ball("Falling", {0, 0, 0});
  auto& counter = falling.GetGameObject().AddComponent<Counter>();
  Steps(20);
  const Vec3 where = falling.Position();
  const Vec3 speed = falling.Velocity();

  physics->SetSimulationEnabled(false);
  const size_t heard = spy.events.size();
  const int fixedBefore = counter.fixed;
  for (int i = 0; i < 30; ++i) {
    falling.AddForce({0, 1000, 0});  // dropped at each step, not saved up
    Steps(1);
  }
  EXPECT_EQ(falling.Position(), where);
  EXPECT_EQ(falling.Velocity(), speed);
  EXPECT_EQ(spy.events.size(), heard);
  EXPECT_EQ(counter.fixed, fixedBefore + 30) << "the frame loop runs on";

  // While off, game code may still put things where they belong.
  falling.GetTransform().SetPosition({0, 10, 0});
  physics->SetSimulationEnabled(true);
  Steps(1);
  // The fall resumes with the speed it had when frozen. Gravity changes the velocity first, and
  // the new velocity then moves the body: about -3.92 - 0.196 = -4.12 m/s, times 0.02 s, gives y =
  // 9.918. Any force saved up from the loop above would upset this sum.
  EXPECT_NEAR(falling.Position().y, 10.0f + (speed.y - 9.81f * 0.02f) * 0.02f, 1e-4f);
}

// The game's aeroplane: a root body on wheels and, below it, a collision body with a body of
// its own that follows the root (velocities each step, pose each frame) and sweeps continuously.
// All the aeroplane's colliders ignore each other; the collision body's layer passes through
// the runway; its first collision stops the whole simulation.
TEST_F(Simulation, AeroplaneWithAFollowingCollisionBodyCrashesOnce) {
  // Keeps the collision body on the root's course and counts its crashes. Both references must be
  // set before Start runs, because Start already uses own.
  class CollisionChecker : public Component {
   public:
    Ref<Rigidbody> root, own;
    int crashes = 0;
    void Start() override { own->SetCollisionDetection(CollisionDetection::Continuous); }
    void FixedUpdate() override {
      own->SetVelocity(root->Velocity());
      own->SetAngularVelocity(root->AngularVelocity());
    }
    void Update() override {
      GetTransform().SetPositionAndRotation(root->GetTransform().Position(), root->GetTransform().Rotation());
    }
    // Switching the simulation off here keeps the count at 1: without further steps no other
    // contact is reported.
    void OnCollisionEnter(const Collision&) override {
      ++crashes;
      GetWorld().Get<PhysicsWorld>()->SetSimulationEnabled(false);
    }
  };
  constexpr int kPlaneLayer = 8, kRunwayLayer = 9;
  // The Body box has its bottom just 0.1 above the aeroplane's origin (0.6 less half of 1), so a
  // contact with the runway would count as the crash and stop the simulation before the tower is
  // reached.
  physics->SetLayersCollide(kPlaneLayer, kRunwayLayer, false);
  StaticBox("Runway", {0, -1, 0}, {40, 2, 400}, false, kRunwayLayer);
  StaticBox("Tower", {0, 5, 100}, {20, 10, 2});
  // The ring is a trigger, so flying through it at z = 50 reaches the spy but not
  // OnCollisionEnter, and the simulation runs on to the tower.
  GameObject& ring = StaticBox("Ring", {0, 1.5f, 50}, {6, 6, 1}, true);
  auto& ringSpy = ring.AddComponent<EventSpy>();

  GameObject& plane = world.CreateObject("Plane");
  for (const Vec3 mount : {Vec3(0, 0.8f, 4), Vec3(-1.5f, 0.8f, -1), Vec3(1.5f, 0.8f, -1)}) {
    GameObject& w = world.CreateObject("Wheel", &plane.GetTransform());
    w.GetTransform().SetLocalPosition(mount);
    w.AddComponent<WheelCollider>().SetRadius(0.4f);
  }
  GameObject& fuselage = world.CreateObject("Fuselage", &plane.GetTransform());
  fuselage.SetLayer(kPlaneLayer);
  fuselage.GetTransform().SetLocalPosition({0, 1.2f, 0});
  fuselage.AddComponent<BoxCollider>().SetSize({1, 1, 4});
  auto& root = plane.AddComponent<Rigidbody>();
  root.SetMass(1000);
  root.SetSleepingAllowed(false);
  GameObject& collisionBody = world.CreateObject("CollisionBody", &plane.GetTransform());
  auto& own = collisionBody.AddComponent<Rigidbody>();
  own.SetUseGravity(false);
  GameObject& body = world.CreateObject("Body", &collisionBody.GetTransform());
  body.SetTag("Body");
  body.SetLayer(kPlaneLayer);
  body.GetTransform().SetLocalPosition({0, 0.6f, 0});  // its bottom dips below the runway's top
  body.AddComponent<BoxCollider>().SetSize({2, 1, 6});
  auto& checker = collisionBody.AddComponent<CollisionChecker>();
  checker.root = root;
  checker.own = own;
  const auto colliders = plane.GetComponentsInChildren<Collider>();
  ASSERT_EQ(colliders.size(), 5u);
  // Body spans y 0.1 to 1.1 and the fuselage 0.7 to 1.7, so they overlap from the start while
  // belonging to different bodies; without these pairs the aeroplane could crash into itself. The
  // colliders must all exist by now, since one added later would have no pairs.
  for (Collider* a : colliders)
    for (Collider* b : colliders) physics->IgnoreCollision(*a, *b);
  EXPECT_EQ(body.GetComponent<Collider>()->AttachedRigidbody(), &own) << "the nearest body above";

  Seconds(1.0);  // settles on its wheels; the collision body passes through the runway
  EXPECT_EQ(checker.crashes, 0);
  root.SetVelocity({0, 0, 40});
  // The tower's near face is at z = 99 and Body reaches 3 m ahead of its centre, so contact comes
  // near z = 96. At 40 m/s that is about 2.4 s away, inside the 3 s.
  Seconds(3.0);
  EXPECT_EQ(ringSpy.Count("enter Body"), 1u) << "through the ring, once";
  EXPECT_EQ(checker.crashes, 1) << "into the tower";
  EXPECT_FALSE(physics->SimulationEnabled());
  EXPECT_LT(collisionBody.GetTransform().Position().z, 100.0f) << "stopped at the tower, not through it";
  const Vec3 wreck = plane.GetTransform().Position();
  Seconds(1.0);
  EXPECT_EQ(plane.GetTransform().Position(), wreck) << "frozen";

  // Continue: back on the respawn pose, simulation on, rolling on without a second crash.
  plane.GetTransform().SetPositionAndRotation({0, 0, 0}, kIdentity);
  // A frozen body keeps its velocity, so it is cleared before the simulation goes back on;
  // otherwise the aeroplane would set off with whatever speed the crash left it.
  root.SetVelocity({0, 0, 0});
  physics->SetSimulationEnabled(true);
  Seconds(1.0);
  EXPECT_EQ(checker.crashes, 1);
  EXPECT_NEAR(plane.GetTransform().Position().z, 0.0f, 0.5f);
}

// Follows one box collider while a body above it appears, is switched off and goes, checking after
// the changes which body it belongs to or how much is in the simulation. Inner has a body of its
// own, so its ball must stay with that one throughout.
TEST_F(Simulation, ComponentsComeAndGoCleanly) {
  GameObject& root = world.CreateObject("Root");
  GameObject& part = world.CreateObject("Part", &root.GetTransform());
  part.GetTransform().SetLocalPosition({0, 0, 2});
  auto& box = part.AddComponent<BoxCollider>();
  GameObject& inner = world.CreateObject("Inner", &part.GetTransform());
  // Five metres to the side, so the rays cast down at x = 0 meet the box and not the ball.
  inner.GetTransform().SetLocalPosition({5, 0, 0});
  auto& innerBody = inner.AddComponent<Rigidbody>();
  auto& innerBall = inner.AddComponent<SphereCollider>();
  EXPECT_EQ(box.AttachedRigidbody(), nullptr) << "static without a body";
  EXPECT_EQ(innerBall.AttachedRigidbody(), &innerBody);

  auto& body = root.AddComponent<Rigidbody>();
  EXPECT_EQ(box.AttachedRigidbody(), &body) << "a new body above takes the collider over";
  EXPECT_EQ(innerBall.AttachedRigidbody(), &innerBody) << "the nearest body wins";
  EXPECT_EQ(physics->BodyCount(), 2u);
  EXPECT_EQ(physics->ColliderCount(), 2u);

  box.SetEnabled(false);
  EXPECT_FALSE(physics->Raycast({0, 10, 2}, {0, -1, 0}, 20.0f));
  EXPECT_EQ(physics->ColliderCount(), 1u);
  box.SetEnabled(true);
  EXPECT_TRUE(physics->Raycast({0, 10, 2}, {0, -1, 0}, 20.0f));

  body.SetEnabled(false);
  EXPECT_EQ(box.AttachedRigidbody(), nullptr) << "static again";
  body.SetEnabled(true);
  Steps(3);
  // The count is read after a few steps here, whereas after DestroyImmediate below it is read at
  // once.
  world.Destroy(inner);
  Steps(3);
  EXPECT_EQ(physics->BodyCount(), 1u);
  root.SetActive(false);
  EXPECT_EQ(physics->BodyCount(), 0u);
  EXPECT_EQ(physics->ColliderCount(), 0u);
  root.SetActive(true);
  EXPECT_EQ(physics->ColliderCount(), 1u);

  // A copy of a live object brings its own bodies and colliders.
  GameObject* copy = world.Instantiate(root, {100, 0, 0}, kIdentity);
  ASSERT_TRUE(copy);
  // Inner is gone by now, so the root and its copy have one body each.
  EXPECT_EQ(physics->BodyCount(), 2u);
  EXPECT_TRUE(physics->Raycast({100, 10, 2}, {0, -1, 0}, 20.0f));
  Steps(5);
  world.DestroyImmediate(*copy);
  world.DestroyImmediate(root);
  EXPECT_EQ(physics->BodyCount(), 0u);
  EXPECT_EQ(physics->ColliderCount(), 0u);
  Steps(2);

  // Left for the world to tear down with the service.
  Ball("Leftover", {0, 0, 0});
  StaticBox("Ground", {0, -2, 0}, {4, 1, 4});
  Steps(2);
}

// Scenes and templates set everything through content; bad values are refused with a message
// naming the file or the object and what is wrong.
struct SceneFiles {
  SceneFiles() { Write(files); }
  // Registers the physics types along with writing the files, because the scenes name their
  // components by type. Runway mixes sound objects (Strip, Pad, Marker, Plane) with four that each
  // hold a bad value (Glider, Ramp, Hill, Kite), so one load shows both outcomes.
  static void Write(TempContent& files) {
    RegisterPhysicsTypes();
    files.Write("project.json", R"({"scenes": ["Runway", "Empty"], "layers": {"Plane": 8, "Runway": 9}})");
    files.Write("scenes/Runway.json", R"({
      "settings": {"physics": {"gravity": [0, -20, 0], "queriesHitTriggers": false,
                               "ignoreLayerCollisions": [["Plane", "Runway"], [8, "Nowhere"]],
                               "wind": 3}},
      "objects": [
        {"name": "Strip", "layer": "Runway", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]},
        {"name": "Pad", "position": [30, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
        {"name": "Marker", "position": [0, 5, 0],
         "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 1}]},
        {"name": "Plane", "layer": "Plane", "position": [0, 2, 0],
         "components": [{"type": "Rigidbody", "mass": 1200, "drag": 0.1, "angularDrag": 0.5,
                         "constraints": ["FreezeRotationX", "FreezeRotationZ"], "centerOfMass": [0, 0, 0.5],
                         "inertiaTensor": [100, 200, 300], "collisionDetection": "Continuous"},
                        {"type": "CapsuleCollider", "radius": 0.5, "height": 4, "direction": "Z"}]},
        {"name": "Glider", "layer": "Plane", "position": [30, 2, 0],
         "components": [{"type": "Rigidbody", "mass": -5, "drag": -1}, {"type": "BoxCollider", "size": [1, 0, 1]}]},
        {"name": "Ramp", "components": [{"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0]],
                                          "triangles": [0, 1, 2]}]},
        {"name": "Hill", "components": [{"type": "TerrainCollider", "columns": 3, "rows": 3, "heights": [0, 1]}]},
        {"name": "Kite", "components": [{"type": "Rigidbody", "constraints": ["FreezeUp"]}]}
      ]})");
    files.Write("scenes/Empty.json", R"({"objects": []})");
  }
  TempContent files;
};

// SceneFiles must stay first among the bases: they are built in that order, so the files are on
// disk before PhysicsTest receives their folder. Swapped, files.Root() would be called on a member
// not yet constructed.
class SceneContent : public SceneFiles, public PhysicsTest {
 protected:
  SceneContent() : PhysicsTest(files.Root()) {}
};

TEST_F(SceneContent, SettingsAndFieldsComeFromContentAndBadValuesAreRefused) {
  ASSERT_TRUE(world.Scenes().LoadImmediately("Runway"));
  EXPECT_EQ(physics->Gravity(), Vec3(0, -20, 0));
  EXPECT_FALSE(physics->QueriesHitTriggers());
  // Plane is layer 8 and Runway layer 9 in project.json. This pair takes effect although the next
  // one in the same list, which names an unknown layer, is refused.
  EXPECT_FALSE(physics->LayersCollide(8, 9));
  EXPECT_TRUE(physics->LayersCollide(8, 0));

  auto* plane = world.Find("Plane")->GetComponent<Rigidbody>();
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->Mass(), 1200.0f);
  EXPECT_EQ(plane->Constraints(),
            RigidbodyConstraints(RigidbodyConstraints::kFreezeRotationX | RigidbodyConstraints::kFreezeRotationZ));
  EXPECT_EQ(plane->CenterOfMass(), Vec3(0, 0, 0.5f));
  EXPECT_EQ(plane->InertiaTensor(), Vec3(100, 200, 300));
  EXPECT_EQ(plane->GetCollisionDetection(), CollisionDetection::Continuous);
  // One second under a gravity of 20 takes the body about 10 m down from y = 2, a little less with
  // its drag.
  Steps(50);
  EXPECT_LT(plane->Position().y, -5.0f) << "Plane and Runway do not collide: it falls through";

  const Log& log = world.GetLog();
  const std::string settings = "content/scenes/Runway.json: /settings/physics";
  EXPECT_TRUE(log.Contains(settings + "/ignoreLayerCollisions/1: expects layers 0 … 31 or layer names"));
  EXPECT_TRUE(log.Contains(settings + "/wind: unknown physics setting"));
  EXPECT_TRUE(log.Contains("content/scenes/Runway.json: /objects/7/components/0/constraints: Rigidbody.constraints "
                           "item 0 expects one of None, FreezePositionX"));
  EXPECT_TRUE(log.Contains("Rigidbody on \"Glider\": mass must be above 0, got -5; using 1"));
  EXPECT_TRUE(log.Contains("Rigidbody on \"Glider\": drag must be at least 0, got -1; using 0"));
  EXPECT_TRUE(log.Contains("BoxCollider on \"Glider\": size must be above 0 on every axis"));
  EXPECT_TRUE(log.Contains("MeshCollider on \"Ramp\": triangles[2] = 2 names no vertex (there are 2)"));
  EXPECT_TRUE(log.Contains("TerrainCollider on \"Hill\": \"heights\" holds 2 values, the grid 3 × 3 needs 9"));
  auto* glider = world.Find("Glider");
  // A refused size leaves the component on its object but out of the simulation, while a refused
  // mass is replaced by a usable one: 1 instead of -5.
  EXPECT_FALSE(glider->GetComponent<BoxCollider>()->IsInSimulation());
  EXPECT_EQ(glider->GetComponent<Rigidbody>()->Mass(), 1.0f);

  // The next scene starts from the defaults and the old bodies are gone.
  ASSERT_TRUE(world.Scenes().LoadImmediately("Empty"));
  EXPECT_EQ(physics->Gravity(), Vec3(0, -9.81f, 0));
  EXPECT_TRUE(physics->LayersCollide(8, 9));
  EXPECT_TRUE(physics->QueriesHitTriggers());
  // Read before any step, so loading a scene has to clear out the old bodies by itself.
  EXPECT_EQ(physics->BodyCount(), 0u);
  EXPECT_EQ(physics->ColliderCount(), 0u);
  Steps(2);
}

}  // namespace
