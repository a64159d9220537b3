#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/type_info.h"
#include "platform/presentation/path_mover.h"
#include "presentation_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

// Counts arrivals reported through the path mover's binding.
class ArrivalCounter : public Component {
 public:
  int arrivals = 0;
  void Arrived() { ++arrivals; }
  static void describe(TypeInfo<ArrivalCounter>& t) { t.Method("Arrived", &ArrivalCounter::Arrived); }
};

class Path : public PresentationTest {
 protected:
  Path() {
    RegisterType<ArrivalCounter>("ArrivalCounter");
    GameObject& plane = world.CreateObject("MenuPlane");
    mover = &plane.AddComponent<PathMover>();
    mover->SetEnabled(false);  // the scene holds it until the menu starts the flight
    mover->waypoints = {{0, 0, 10}, {10, 0, 10}};
    mover->speed = 10;
    counter = &world.CreateObject("Menu").AddComponent<ArrivalCounter>();
    mover->onArrive.target = &counter->GetGameObject();
    mover->onArrive.method = "Arrived";
  }
  Vec3 Position() const { return mover->GetTransform().Position(); }
  PathMover* mover;
  ArrivalCounter* counter;
};

TEST_F(Path, StartsWhenEnabledAndArrivesAtTheLastWaypointOnTime) {
  Seconds(1);
  EXPECT_EQ(Position(), Vec3(0, 0, 0)) << "nothing moves before it is enabled";
  mover->SetEnabled(true);
  Seconds(0.5);
  EXPECT_NEAR(glm::distance(Position(), Vec3(0, 0, 5)), 0, 1e-3);
  EXPECT_NEAR(glm::dot(mover->GetTransform().Forward(), axis::Forward), 1, 1e-4) << "looking along the first leg";
  Seconds(1.0);
  EXPECT_NEAR(glm::distance(Position(), Vec3(5, 0, 10)), 0, 1e-3) << "speed kept round the corner";
  EXPECT_NEAR(glm::dot(mover->GetTransform().Forward(), axis::Right), 1, 1e-4);
  EXPECT_FALSE(mover->Arrived());
  Seconds(0.6);
  EXPECT_TRUE(mover->Arrived());
  EXPECT_EQ(Position(), Vec3(10, 0, 10));
  Seconds(1);
  EXPECT_EQ(counter->arrivals, 1);
  EXPECT_EQ(Position(), Vec3(10, 0, 10));
}

TEST_F(Path, SmoothLoopingAndObjectWaypoints) {
  // A curve still passes its waypoints and ends on the last one.
  mover->smooth = true;
  mover->waypoints = {{0, 0, 20}, {20, 0, 20}, {20, 0, 0}};
  mover->SetEnabled(true);
  float nearest = 1e9f;
  for (int i = 0; i < 600 && !mover->Arrived(); ++i) {
    Frames(1);
    nearest = std::min(nearest, glm::distance(Position(), Vec3(20, 0, 20)));
  }
  EXPECT_TRUE(mover->Arrived());
  EXPECT_LT(nearest, 0.2f);
  EXPECT_NEAR(glm::distance(Position(), Vec3(20, 0, 0)), 0, 1e-3);

  // Waypoint objects are followed where they are now; a looping path goes round again.
  GameObject& beacon = world.CreateObject("Beacon");
  beacon.GetTransform().SetPosition({20, 0, 10});
  mover->waypointObjects = {&beacon.GetTransform()};
  mover->smooth = false;
  mover->loop = true;
  mover->SetEnabled(false);
  mover->SetEnabled(true);  // arrived before: runs again
  Seconds(0.5);
  EXPECT_NEAR(glm::distance(Position(), Vec3(20, 0, 5)), 0, 1e-3);
  beacon.GetTransform().SetPosition({20, 0, 100});
  Seconds(1);
  EXPECT_NEAR(glm::distance(Position(), Vec3(20, 0, 15)), 0, 1e-3);
  EXPECT_FALSE(mover->Arrived());
}

}  // namespace

namespace {

// A looping path that follows one moving object: it chases it at its speed, and once it has
// caught up it waits where the object is for the next frame instead of going round for ever.
TEST_F(Path, ALoopAfterOneMovingObjectChasesItAndWaitsOnceCaughtUp) {
  GameObject& leader = world.CreateObject("Leader");
  leader.GetTransform().SetPosition({0, 0, 5});
  mover->waypoints.clear();
  mover->waypointObjects = {&leader.GetTransform()};
  mover->loop = true;
  mover->lookAlongPath = false;
  mover->SetEnabled(true);
  Seconds(1);
  EXPECT_NEAR(glm::distance(Position(), Vec3(0, 0, 5)), 0, 1e-4f) << "caught up within a second";
  leader.GetTransform().SetPosition({0, 0, 8});
  Frames(1);
  EXPECT_NEAR(Position().z, 5 + 10.0f / 60, 1e-3f) << "at its speed, 10 m/s";
  Seconds(1);
  EXPECT_NEAR(Position().z, 8, 1e-4f);
  EXPECT_EQ(counter->arrivals, 0) << "a loop never reports arrival";
}

}  // namespace
