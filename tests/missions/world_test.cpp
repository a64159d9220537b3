// The world of the gameplay scene as the landing and crash rules need it: the named runways,
// airstrips and ship decks with their tags and layers; each level under rays cast down over its
// whole surface, with the ground below it; runway strips and 3° approach cones free of everything
// that stands (placed scenery and the ground's cover); the sea and the cover solid to the
// aeroplane's body but not the runways; each country's look taken from the country index; and
// what the world costs to load.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "missions/country_look.h"
#include "missions/cover_colliders.h"
#include "missions/tags.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/ground_cover.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain.h"
#include "progress/my_game_prefs.h"
#include "progress/select_country_manager.h"
#include "support/level_world.h"

using namespace platform;
using namespace testing_support;

namespace {

struct Place {
  const char* name;
  const char* tag;
  float width, length;  // metres
  float approach = 0;   // metres of the approach cones checked beyond each end of the strip
};

// Every place an aeroplane may land on.
constexpr Place kPlaces[] = {
    {"Runway1", "RunWay", 45, 2000, 3000},        {"Runway2", "RunWay", 45, 2000, 3000},
    {"Ship1", "RunWayShip", 60, 400},             {"Ship2", "RunWayShip", 40, 360},
    // Small airfields have short approaches, as in life.
    {"Airstrip", "Runway", 30, 700, 1200},        {"AirstripWest", "Runway", 30, 700, 1200},
    {"AirstripHarbour", "Runway", 30, 700, 1200}, {"AirstripLake", "Runway", 30, 700, 1200},
};

constexpr float kStripMargin = 17.5f;     // metres beside the runway's edge that belong to its strip
constexpr float kStripEnd = 60;           // metres beyond each end
constexpr float kConeSpread = 0.15f;      // their widening, each side, per metre out
constexpr float kFlatTolerance = 0.5f;    // metres: markings and taxiways may stand this high
const float kConeSlope = std::tan(3.0f * kDegToRad);

class TheWorld : public LevelTest {
 protected:
  void SetUp() override { EnterLevel(); }
  GameObject& Named(const char* name) {
    GameObject* o = world.Find(name);
    EXPECT_TRUE(o) << name;
    return *o;
  }
  const Terrain& Ground() const { return *world.FindObjectOfType<Terrain>(); }
  const PhysicsWorld& Physics() const { return *world.Get<PhysicsWorld>(); }
  int Layer(const char* name) { return world.GetResources().LayerByName(name); }

  // The runway's frame: its middle on the surface, its length along `along`.
  struct Frame {
    Vec3 middle, along, across;
    float halfWidth, halfLength;
    Vec3 At(float side, float ahead) const { return middle + across * side + along * ahead; }
  };
  Frame FrameOf(const Place& p) {
    const Transform& t = Named(p.name).GetTransform();
    const auto* box = t.GetGameObject().GetComponent<BoxCollider>();
    const float top = t.TransformPoint(box->Center() + Vec3{0, box->Size().y * 0.5f, 0}).y;
    Vec3 along = t.Forward();
    along.y = 0;
    along = glm::normalize(along);
    return {{t.Position().x, top, t.Position().z}, along, {along.z, 0, -along.x}, p.width / 2, p.length / 2};
  }

  // Everything placed that stands on the ground: the meshes of the world's scenery, as boxes in
  // the world (the runways' own markings and the ground itself left out).
  std::vector<Bounds> Scenery() {
    std::vector<Bounds> out;
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
      Transform& t = r->GetTransform();
      if (r->shape.kind == PrimitiveKind::Terrain) continue;
      if (t.Root().GetGameObject().Name() != "World") continue;  // the level's own things are not scenery
      bool onLanding = false;
      for (const Transform* up = &t; up; up = up->Parent()) {
        const std::string& tag = up->GetGameObject().Tag();
        onLanding |= tag.find(game::kRunwayTagPart) != std::string::npos || tag == game::kRunWayTag ||
                     tag == game::kRunWayShipTag;
      }
      if (onLanding) continue;
      out.push_back(MeshBuilder::Build(r->shape, r->Paint()).bounds.Transformed(t.LocalToWorld()));
    }
    return out;
  }
  // The ground's cover within `radius` metres of a point: trees, houses, buildings as boxes.
  std::vector<Bounds> Cover(Vec3 centre, float radius) {
    const Terrain& t = Ground();
    const HeightField& f = t.Field();
    const Vec3 local = t.GetTransform().InverseTransformPoint(centre);
    const float half = f.SizeMetres() / 2, spacing = f.Spacing();
    const int x0 = std::max(int((local.x - radius + half) / spacing), 0), z0 = std::max(int((local.z - radius + half) / spacing), 0);
    const int cells = int(2 * radius / spacing) + 1;
    std::vector<CoverObstacle> boxes;
    for (int z = z0; z < z0 + cells && z < f.SamplesPerSide() - 1; z += 16)
      for (int x = x0; x < x0 + cells && x < f.SamplesPerSide() - 1; x += 16)
        GroundCoverBuilder::Obstacles(f, t.palette, t.cover, t.recipe.seaLevel, x, z, 16, boxes);
    std::vector<Bounds> out;
    for (const CoverObstacle& b : boxes) {
      Bounds w;
      const float r = std::hypot(b.halfSize.x, b.halfSize.z);
      w.Add(t.GetTransform().TransformPoint(b.center - Vec3{r, b.halfSize.y, r}));
      w.Add(t.GetTransform().TransformPoint(b.center + Vec3{r, b.halfSize.y, r}));
      out.push_back(w);
    }
    return out;
  }
};

TEST_F(TheWorld, EveryLandingPlaceIsThereWithItsTagLayerAndSize) {
  for (const Place& p : kPlaces) {
    GameObject& o = Named(p.name);
    EXPECT_EQ(o.Tag(), p.tag) << p.name;
    EXPECT_EQ(o.Layer(), Layer("Runway")) << p.name;
    const auto* box = o.GetComponent<BoxCollider>();
    ASSERT_TRUE(box) << p.name;
    EXPECT_FLOAT_EQ(box->Size().x, p.width) << p.name;
    EXPECT_FLOAT_EQ(box->Size().z, p.length) << p.name;
  }
  EXPECT_FALSE(Physics().LayersCollide(Layer("Plane"), Layer("Runway"))) << "the body passes through runways and decks";
  EXPECT_TRUE(Physics().LayersCollide(Layer("Plane"), Layer("Water"))) << "but not through the sea";
  EXPECT_TRUE(Physics().LayersCollide(Layer("Plane"), Layer("Default"))) << "nor through ground, hulls and buildings";
  // Ships stand in open water: the sea floor well below the keel all round.
  for (const char* deck : {"Ship1", "Ship2"}) {
    const Vec3 at = Named(deck).GetTransform().Position();
    for (Vec3 d : {Vec3{0, 0, 0}, Vec3{300, 0, 0}, Vec3{-300, 0, 0}, Vec3{0, 0, 400}, Vec3{0, 0, -400}})
      EXPECT_LT(Ground().GroundHeight(at + d), Named("Sea").GetTransform().Position().y - 25) << deck;
  }
}

TEST_F(TheWorld, RaysDownFindEveryLandingPlaceLevelWithTheGroundBelowIt) {
  const float maxTilt = std::cos(0.5f * kDegToRad);
  for (const Place& p : kPlaces) {
    const Frame f = FrameOf(p);
    // A deck's starboard edge carries the superstructure, beside the landing area.
    const float starboard = p.tag == std::string(game::kRunWayShipTag) ? 0.6f : 0.951f;
    for (float u = -0.95f; u <= starboard; u += 0.19f)
      for (float v = -0.98f; v <= 0.981f; v += 0.07f) {
        const Vec3 above = f.At(u * f.halfWidth, v * f.halfLength) + Vec3{0, 50, 0};
        RaycastHit hit;
        ASSERT_TRUE(Physics().Raycast(above, -axis::Up, hit, 100)) << p.name;
        EXPECT_EQ(hit.Object(), &Named(p.name)) << p.name << " at " << u << ", " << v << ": " << hit.Object()->Name();
        EXPECT_GE(hit.normal.y, maxTilt) << p.name << " level within 0.5°";
        EXPECT_NEAR(hit.point.y, f.middle.y, 0.01f) << p.name;
        if (p.tag != std::string(game::kRunWayShipTag)) {
          EXPECT_LE(Ground().GroundHeight(hit.point), hit.point.y - 0.05f) << p.name << ": the ground lies below";
        }
      }
  }
}

// Nothing stands on a runway's strip (but flat markings) or pierces the 3° surfaces rising from
// the strip's ends: placed scenery and the cover alike.
TEST_F(TheWorld, RunwayStripsAndApproachConesAreFreeOfEverythingThatStands) {
  const std::vector<Bounds> scenery = Scenery();
  ASSERT_GT(scenery.size(), 50u);
  for (const Place& p : kPlaces) {
    if (p.tag == std::string(game::kRunWayShipTag)) continue;
    const Frame f = FrameOf(p);
    std::vector<Bounds> things = Cover(f.middle, f.halfLength + kStripEnd + p.approach);
    const size_t cover = things.size();
    things.insert(things.end(), scenery.begin(), scenery.end());
    for (size_t i = 0; i < things.size(); ++i) {
      const Bounds& b = things[i];
      // The corner of the box nearest the centre line and the runway's middle decides.
      float side = std::numeric_limits<float>::max(), ahead = side;
      for (int k = 0; k < 4; ++k) {
        const Vec3 c{k & 1 ? b.max.x : b.min.x, 0, k & 2 ? b.max.z : b.min.z};
        const Vec3 d = c - Vec3{f.middle.x, 0, f.middle.z};
        side = std::min(side, std::fabs(glm::dot(d, f.across)));
        ahead = std::min(ahead, std::fabs(glm::dot(d, f.along)));
      }
      const Vec3 centre = b.Center() - Vec3{f.middle.x, 0, f.middle.z};
      if (std::fabs(glm::dot(centre, f.across)) < side) side = 0;   // straddles the centre line
      if (std::fabs(glm::dot(centre, f.along)) < ahead) ahead = 0;  // straddles the middle
      const float out = ahead - f.halfLength - kStripEnd;            // beyond the strip's end
      const float height = b.max.y - f.middle.y;
      const char* what = i < cover ? "cover" : "scenery";
      if (out <= 0) {
        if (side <= f.halfWidth + kStripMargin) {
          EXPECT_LE(height, kFlatTolerance) << p.name << ": " << what << " " << height << " m tall on the strip at "
                                            << b.Center().x << ", " << b.Center().z;
        }
      } else if (out <= p.approach && side <= f.halfWidth + kStripMargin + kConeSpread * out) {
        EXPECT_LE(height, out * kConeSlope) << p.name << ": " << what << " " << height << " m tall in the approach, "
                                            << out << " m out at " << b.Center().x << ", " << b.Center().z;
      }
    }
  }
}

TEST_F(TheWorld, TheCoverIsSolidOnlyNearTheAeroplaneAndFollowsIt) {
  auto& cover = *world.FindObjectOfType<game::CoverColliders>();
  Frames(2);
  EXPECT_LT(cover.SolidCount(), 1500u) << "a few hundred boxes, not the forests";
  // A wood away from the airfield, and one of its trees.
  Vec3 tree{0};
  for (float x = -6000; x < 6000 && tree == Vec3{0}; x += 400)
    for (float z = 2000; z < 8000 && tree == Vec3{0}; z += 400)
      for (const Bounds& b : Cover({x, 0, z}, 150))
        if (b.max.y - b.min.y > 8 && b.max.y - b.min.y < 30 && b.max.x - b.min.x < 12) {
          tree = {b.Center().x, b.max.y, b.Center().z};
          break;
        }
  ASSERT_NE(tree, Vec3{0}) << "a wood somewhere";
  RaycastHit hit;
  ASSERT_TRUE(Physics().Raycast(tree + Vec3{0, 50, 0}, -axis::Up, hit, 200));
  EXPECT_NE(hit.Object()->Name(), "Obstacle") << "far from the aeroplane the tree is open";
  // The aeroplane comes over the wood: its trees are solid, the squares it left are given back.
  game::LevelManager::MyPlayer->GetTransform().SetPosition(tree + Vec3{0, 60, 0});
  Frames(3);
  ASSERT_TRUE(Physics().Raycast(tree + Vec3{0, 50, 0}, -axis::Up, hit, 200));
  EXPECT_EQ(hit.Object()->Name(), "Obstacle");
  EXPECT_NEAR(hit.point.y, tree.y, 0.5f) << "at the tree's top";
  EXPECT_LT(cover.SolidCount(), 1500u);
  const Vec3 runwayEnd{0, 5, -1000};
  ASSERT_TRUE(Physics().Raycast(runwayEnd + Vec3{0, 50, 0}, -axis::Up, hit, 200));
  EXPECT_NE(hit.Object()->Name(), "Obstacle");
}

TEST_F(TheWorld, EachCountryHasItsLookNamedAfterItAndTheIndexChoosesIt) {
  auto& look = *world.FindObjectOfType<game::CountryLook>();
  ASSERT_EQ(look.Looks.size(), game::MyGamePrefs::CountryData.size());
  for (size_t i = 0; i < look.Looks.size(); ++i) {
    EXPECT_EQ(look.Looks[i].name, game::MyGamePrefs::CountryData[i]);
    EXPECT_TRUE(std::filesystem::exists(GameContent() / "sprites/flags" / ("flag_" + look.Looks[i].name + ".json")))
        << "a flag for " << look.Looks[i].name;
  }
  EXPECT_EQ(look.Applied(), 0) << "country 0 chosen by the level test";
  // Far enough to see the coast and the ridge from 3,000 m (the island is 24 km across).
  for (const auto& l : look.Looks) EXPECT_GE(l.fogEnd, 18000) << l.name;
  // Three countries, three different worlds: sky, haze and ground (each load makes a new scene).
  for (int country : {3, 6, 9}) {
    EnterLevel({.country = country});
    const auto& chosen = world.FindObjectOfType<game::CountryLook>()->Looks[size_t(country)];
    const RenderLook& r = world.Get<RenderSettings>()->look;
    EXPECT_EQ(r.skyTop, chosen.skyTop) << chosen.name;
    EXPECT_EQ(r.fogColor, chosen.fogColor);
    EXPECT_EQ(Ground().palette.grass, chosen.grass);
    EXPECT_EQ(Ground().cover.crown, chosen.crown);
  }
}

TEST_F(TheWorld, ABadCountryIndexKeepsTheSceneLookAndSaysWhy) {
  EnterLevel({.country = 12});
  EXPECT_EQ(world.FindObjectOfType<game::CountryLook>()->Applied(), -1);
  bool said = false;
  for (const std::string& line : world.GetLog().Lines()) said |= line.find("country 12 has no look") != std::string::npos;
  EXPECT_TRUE(said);
}

// The world is made from its recipe each time a level or the sandbox loads.
TEST_F(TheWorld, TheWorldIsMadeFromItsRecipeTheSameEveryTime) {
  const std::vector<float> first = Ground().Field().Heights();
  EnterLevel();
  EXPECT_EQ(Ground().Field().Heights(), first);
  EXPECT_GT(Ground().Field().MaxHeight() - Ground().recipe.seaLevel, 1600) << "the ridge to the north";
}

}  // namespace
