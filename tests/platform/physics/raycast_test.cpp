/*
 * Casts rays into a small fixed scene and checks which object each one finds, where, and with what
 * normal or body. A table of cases runs through one parameterised test, and the fixture builds the
 * scene anew for each row. The remaining tests cover the order of several hits, the world's
 * trigger setting, unusable input and very long rays. No test here runs a step, so queries must
 * see colliders and bodies as soon as they are created and placed.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

// Both differ from layer 0, where the boxes lie, so a mask can single out the mesh, the height
// field or the boxes.
constexpr int kDeck = 8;
constexpr int kHills = 9;

// A box floor (top at y = 0), a trigger above it, a long runway at x = −1000, a square mesh
// on layer kDeck at x = 20 and a height field on layer kHills at x = 100 … 140.
class Rays : public PhysicsTest {
 protected:
  Rays() {
    // The floor and the cloud share x = 0: a ray down from y = 10 meets the cloud's top (y = 6)
    // after 4 m and the floor after 10 m. The other pieces stand apart along x, so they don't get
    // in its way.
    StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    StaticBox("Cloud", {0, 5, 0}, {2, 2, 2}, /*trigger=*/true);
    StaticBox("Runway", {-1000, -1, 0}, {40, 2, 4000});

    GameObject& deck = world.CreateObject("Deck");
    deck.SetLayer(kDeck);
    deck.GetTransform().SetPosition({20, 2, 0});
    // Two triangles of a 10 × 10 square at local y = 0, facing up.
    deck.AddComponent<MeshCollider>().SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});

    GameObject& hills = world.CreateObject("Hills");
    hills.SetLayer(kHills);
    // The position is the field's corner, not its middle: the ridge stands at x = 120, and z = 20
    // is half way along it.
    hills.GetTransform().SetPosition({100, 0, 0});
    // 3 × 3 samples over 40 m × 40 m: a ridge of height 0.5 × 20 m along the middle column.
    hills.AddComponent<TerrainCollider>().SetHeights({40, 20, 40}, 3, 3, {0, 0.5f, 0, 0, 0.5f, 0, 0, 0.5f, 0});
  }
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The distance is read only when a hit is expected.
struct RayCase {
  const char* name;
  const char* what;
  Vec3 origin, direction;
  float maxDistance;
  uint32_t mask;
  QueryTriggers triggers;
  const char* expected;  // object hit, or nullptr for a miss
  float distance;
};

class RayCases : public Rays, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCases, HitWhatTheMaskAndTriggerSettingAllow) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool found = physics->Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
  if (!c.expected) {
    EXPECT_FALSE(found) << c.what << ": hit " << (hit.Object() ? hit.Object()->Name() : "?");
    return;
  }
  ASSERT_TRUE(found) << c.what;
  ASSERT_TRUE(hit.Object()) << c.what;
  EXPECT_EQ(hit.Object()->Name(), c.expected) << c.what;
  EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << c.what;
  // The direction may have any length but distances are in metres: the case with direction (0, -2,
  // 0) still expects 4, not 2.
  EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 2e-3f) << c.what;
  // Nothing in this scene has a Rigidbody, so a hit must leave the body empty.
  EXPECT_FALSE(hit.rigidbody) << c.what;
}

const uint32_t kAll = kAllLayers;
const uint32_t kDefaultOnly = LayerBit(0);
const QueryTriggers kDefault = QueryTriggers::UseWorldDefault;

// Distances follow from the scene. The ridge is 0.5 × 20 = 10 m high, so a ray from y = 50 travels
// 40 m; at x = 110, half way up, the ground is at 5 m and the ray travels 45 m. Level at y = 5
// from x = 105, it meets that same point after 5 m. The runway's near side is at x = -1020, 80 m
// from -1100. A ray of 3.9 m ends just short of the cloud at 4 m.
INSTANTIATE_TEST_SUITE_P(
    BoxMeshHeightField, RayCases,
    ::testing::Values(
        RayCase{"FloorIgnoringTriggers", "down onto the floor through the cloud, triggers ignored", {0, 10, 0}, {0, -1, 0}, kInfinity, kAll,
                QueryTriggers::Ignore, "Floor", 10},
        RayCase{"CloudWhenTriggersCount", "the cloud when triggers count", {0, 10, 0}, {0, -1, 0}, kInfinity, kAll, QueryTriggers::Collide, "Cloud", 4},
        RayCase{"WorldDefaultCountsTriggers", "the world default counts triggers", {0, 10, 0}, {0, -2, 0}, kInfinity, kAll, kDefault, "Cloud", 4},
        RayCase{"TooShort", "too short", {0, 10, 0}, {0, -1, 0}, 3.9f, kAll, kDefault, nullptr, 0},
        RayCase{"MaskedOut", "masked out", {0, 10, 0}, {0, -1, 0}, kInfinity, LayerBit(5), kDefault, nullptr, 0},
        RayCase{"DeckFromAbove", "the deck mesh from above", {21, 12, 1}, {0, -1, 0}, kInfinity, kAll, kDefault, "Deck", 10},
        RayCase{"DeckBackFace", "the deck mesh from below: its back face", {21, -1, 1}, {0, 1, 0}, kInfinity, kAll, kDefault, nullptr, 0},
        RayCase{"DeckMaskedOut", "the deck masked out", {21, 12, 1}, {0, -1, 0}, kInfinity, kDefaultOnly, kDefault, nullptr, 0},
        RayCase{"HillRidge", "the hills' ridge", {120, 50, 20}, {0, -1, 0}, kInfinity, LayerBit(kHills), kDefault, "Hills", 40},
        RayCase{"HillSide", "half way up the hillside", {110, 50, 20}, {0, -1, 0}, kInfinity, kAll, kDefault, "Hills", 45},
        RayCase{"IntoTheRidge", "sideways into the ridge", {105, 5, 20}, {1, 0, 0}, kInfinity, kAll, kDefault, "Hills", 5},
        RayCase{"HillsMaskedOut", "the hills masked out", {120, 50, 20}, {0, -1, 0}, kInfinity, LayerBit(kDeck), kDefault, nullptr, 0},
        RayCase{"FromInsideTheFloor", "from inside the floor", {0, -0.5f, 0}, {0, -1, 0}, kInfinity, kAll, kDefault, nullptr, 0},
        RayCase{"RunwayFromAWheel", "a long runway seen from a wheel just above it", {-1000, 0.8f, 1203}, {0, -1, 0}, 1.0f,
                kAll, kDefault, "Runway", 0.8f},
        RayCase{"RunwaySideways", "a long runway from its side", {-1100, -0.5f, 900}, {1, 0, 0}, kInfinity, kAll, kDefault,
                "Runway", 80}),
    [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(Rays, FirstHitHasNormalAllHitsComeNearestFirst) {
  RaycastHit hit;
  // At x = 3 the ray passes beside the cloud, which ends at x = 1, and lands on the floor.
  ASSERT_TRUE(physics->Raycast({3, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(hit.Object()->Name(), "Floor");

  std::vector<RaycastHit> all;
  ASSERT_EQ(physics->RaycastAll({0, 10, 0}, {0, -1, 0}, all), 2u);
  EXPECT_EQ(all[0].Object()->Name(), "Cloud");
  EXPECT_EQ(all[1].Object()->Name(), "Floor");
  // The vector still holds the two hits from before; the count must be this call's alone.
  EXPECT_EQ(physics->RaycastAll({0, 10, 0}, {0, -1, 0}, all, kInfinity, kAllLayers, QueryTriggers::Ignore), 1u);

  // Calls that name no trigger setting follow the world's, so the same ray now passes through the
  // cloud.
  physics->SetQueriesHitTriggers(false);
  ASSERT_TRUE(physics->Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object()->Name(), "Floor");

  EXPECT_FALSE(physics->Raycast({0, 10, 0}, {0, 0, 0}, hit)) << "no direction";
  EXPECT_FALSE(physics->Raycast({0, 10, 0}, {0, -1, 0}, hit, -1.0f)) << "negative length";
}

TEST_F(Rays, AltitudeRayWithoutLimitFindsGroundFarBelow) {
  StaticBox("Sea", {0, -5000.5f, 0}, {10000, 1, 10000});
  Rigidbody& plane = Ball("Plane", {300, 2000, 0});
  RaycastHit hit;
  const Vec3 pivot = plane.Position();
  // Starts 10 m under the pivot, clear of the body's own sphere. From y = 1990 down to the sea's
  // top at y = -5000 is 6990 m.
  ASSERT_TRUE(physics->Raycast(pivot + Vec3(0, -10, 0), {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object()->Name(), "Sea");
  EXPECT_NEAR(hit.distance, 6990.0f, 0.05f);

  // Rays see bodies and name them.
  ASSERT_TRUE(physics->Raycast({300, 2100, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody.Get(), &plane);
  // The sphere's top is at 2000.5, since no step has let it fall.
  EXPECT_NEAR(hit.distance, 99.5f, 1e-3f);
}

}  // namespace
