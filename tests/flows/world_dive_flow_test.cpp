// Flying into the world ends in a crash, as a player would find: the trainer taken off by lever
// and tilt, past the control point, then dived into the sea off the east coast, and into a wood
// north of the airfield. What the aeroplane's body strikes first is the water (with a splash) or a
// tree, never a floor under them, and the crash's continue offer follows; over the sea its
// altitude is measured to the water.
#include <gtest/gtest.h>

#include <cmath>

#include "flight/arcade/aeroplane_controller.h"
#include "missions/ground_check.h"
#include "missions/water_splash.h"
#include "platform/physics/collider.h"
#include "platform/presentation/particle_system.h"
#include "platform/render/ground_cover.h"
#include "platform/render/terrain.h"
#include "support/level_world.h"
#include "support/pilot.h"

using namespace platform;
using namespace testing_support;

namespace {

/// Hears what the aeroplane's body strikes (the collisions the crash rule hears, recorded; it sits
/// beside CollisionChecker on the aeroplane's CollisionBody).
class BodyHits : public Component {
 public:
  std::vector<std::string> struck;
  void OnCollisionEnter(const Collision& c) override {
    const Collider* own = c.thisCollider.Get();
    if (own && own->GetGameObject().CompareTag("Body") && c.Object()) struck.push_back(c.Object()->Name());
  }
};

class Dive : public LevelTest {
 protected:
  void SetUp() override {
    RegisterType<BodyHits>("BodyHits");
    EnterLevel();
    PressStart();
    plane = game::AeroplaneController::myScript.Get();
    Transform* body = plane->GetTransform().Find("CollisionBody");
    ASSERT_TRUE(body) << "the aeroplane's collision body";
    hits = &body->GetGameObject().AddComponent<BodyHits>();
  }
  /// Takes off and passes the control point, then flies level at `cruise` metres toward `target`
  /// and dives at `aim` from `diveFrom` metres out; returns when the body strikes something.
  void FlyInto(Vec3 target, float cruise, float diveFrom, Vec3 aim) {
    Pilot pilot(finger, *input);
    pilot.Tilt(0, 0);
    Seconds(0.6);
    pilot.SetLever(1);
    const Vec3 controlPoint = run->pos->GetTransform().Find("ControlPoint")->Position();
    for (double t = 0; t < 60 && glm::dot(plane->GetTransform().Position() - controlPoint, Vec3{0, 0, 1}) < 0; t += 0.1) {
      pilot.SteerThrough(*plane, controlPoint, {0, 0, 1});
      Frames(6);
    }
    for (double t = 0; t < 240 && hits->struck.empty(); t += 0.1) {
      const Vec3 p = plane->GetTransform().Position();
      const bool diving = std::hypot(target.x - p.x, target.z - p.z) < diveFrom;
      pilot.SteerTo(*plane, diving ? aim : Vec3{target.x, cruise, target.z});
      Frames(6);
      if (!diving) altitudes.emplace_back(p, plane->Altitude());
    }
    if (!hits->struck.empty()) {
      EXPECT_TRUE(game::GroundCheck::crashLife) << "a crash";
      Seconds(0.5);
      EXPECT_TRUE(finger.Shown("CrashOffer")) << "and its continue offer";
    }
  }

  game::AeroplaneController* plane = nullptr;
  BodyHits* hits = nullptr;
  std::vector<std::pair<Vec3, float>> altitudes;  // where, and the altitude read there
};

TEST_F(Dive, IntoTheSeaEndsAgainstTheWaterWithASplash) {
  const float sea = world.Find("Sea")->GetTransform().Position().y;
  // Nose down as far as the pilot goes, at a point deep under the surface beyond.
  FlyInto({10200, sea, 3500}, 260, 1500, {11500, sea - 400, 3500});
  ASSERT_FALSE(hits->struck.empty()) << "the aeroplane struck something";
  EXPECT_EQ(hits->struck.front(), "Sea");
  EXPECT_GT(plane->GetTransform().Position().y, sea - 6) << "stopped at the surface, not on the sea floor";
  auto& splash = *world.Find("Sea")->GetComponent<game::WaterSplash>();
  EXPECT_GE(splash.Splashes(), 1);
  EXPECT_TRUE(splash.Splash->IsAlive()) << "spray where it struck";
  EXPECT_LT(std::hypot(splash.Splash->GetTransform().Position().x - plane->GetTransform().Position().x,
                       splash.Splash->GetTransform().Position().z - plane->GetTransform().Position().z),
            30);
  // Cruising out over the sea, the altitude reads the height above the water (less the 10 m of
  // the ray's start below the pivot), not above the sea floor 40 m down.
  const Terrain& ground = *world.FindObjectOfType<Terrain>();
  int overSea = 0;
  for (const auto& [where, altitude] : altitudes) {
    if (ground.GroundHeight(where) > sea - 20) continue;
    ++overSea;
    EXPECT_NEAR(altitude, where.y - game::AeroplaneController::kAltitudeRayOffset - sea, 1.5f) << where.x;
  }
  EXPECT_GT(overSea, 3) << "some of the cruise was over open water";
}

TEST_F(Dive, IntoAWoodEndsAgainstATree) {
  // The tallest tree of a wood north of the airfield, beside the way out.
  const Terrain& t = *world.FindObjectOfType<Terrain>();
  const HeightField& f = t.Field();
  std::vector<CoverObstacle> boxes;
  for (int z = 256 + 48; z < 256 + 96; z += 16)
    for (int x = 256 - 48; x < 256 + 48; x += 16)
      GroundCoverBuilder::Obstacles(f, t.palette, t.cover, t.recipe.seaLevel, x, z, 16, boxes);
  const CoverObstacle* tree = nullptr;
  for (const CoverObstacle& b : boxes) {
    const bool isTree = b.halfSize.x < 4 && b.halfSize.y > 5 && b.halfSize.y < 12;
    const Vec3 at = t.GetTransform().TransformPoint(b.center);
    if (isTree && at.z > 3000 && (!tree || b.halfSize.y > tree->halfSize.y)) tree = &b;
  }
  ASSERT_TRUE(tree) << "woods north of the airfield";
  const Vec3 target = t.GetTransform().TransformPoint(tree->center);
  FlyInto(target, target.y + 45, 450, target);
  ASSERT_FALSE(hits->struck.empty()) << "the aeroplane struck something";
  EXPECT_EQ(hits->struck.front(), "Obstacle") << "a tree, before the ground";
  EXPECT_LT(glm::length(plane->GetTransform().Position() - target), 40) << "the tree it was aimed at";
}

}  // namespace
