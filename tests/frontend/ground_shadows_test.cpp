// Blob shadows: where the patch lies under its object, how it fades with height, and what the ray
// down ignores (the object's own colliders, triggers).
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../platform/physics/physics_fixture.h"
#include "frontend/ground_shadows.h"
#include "platform/math/rotation.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/register.h"
#include "platform/render/render_scene.h"

using namespace platform;
using namespace frontend;
using namespace testing_support;

namespace {

class Shadows : public PhysicsTest {
 protected:
  Shadows() {
    RegisterRenderTypes();
    AddRenderServices(world);
    StaticBox("Ground", {0, -0.5f, 0}, {400, 1, 400});  // its top at y = 0
  }
  // A 10 m × 8 m shadow (maxHeight 40, opacity 0.5) on an object with a body collider of its own.
  GameObject& Plane(Vec3 at, Vec3 euler = {0, 0, 0}) {
    GameObject& o = world.CreateObject("Plane");
    o.GetTransform().SetPositionAndRotation(at, Euler(euler));
    o.AddComponent<BoxCollider>().SetSize({10, 2, 8});
    auto& shadow = o.AddComponent<BlobShadow>();
    shadow.size = {10, 8};
    shadow.maxHeight = 40;
    shadow.opacity = 0.5f;
    return o;
  }
  const std::vector<ShadowPatch>& Find() {
    Steps(1);
    shadows.Find(world);
    return shadows.Patches();
  }
  GroundShadows shadows;
};

TEST_F(Shadows, ThePatchLiesOnTheGroundBelowTurnedWithTheHeadingAndFadesAndSpreadsWithHeight) {
  GameObject& plane = Plane({30, 2, -20}, {0, 90, 0});  // heading east (+x)
  const auto& low = Find();
  ASSERT_EQ(low.size(), 1u) << "the ray passes the aeroplane's own body and meets the ground";
  const ShadowPatch near = low[0];
  const Vec3 middle = (near.corners[0] + near.corners[2]) * 0.5f;
  EXPECT_NEAR(middle.x, 30, 1e-3f);
  EXPECT_NEAR(middle.z, -20, 1e-3f);
  EXPECT_GT(middle.y, 0.0f) << "lifted clear of the ground's depth";
  EXPECT_LT(middle.y, 0.3f);
  // Along the heading (x) the patch is the shadow's length, across it (z) its width.
  const float spread = 1 + 0.5f * 2.0f / 40;
  EXPECT_NEAR(std::fabs(near.corners[1].x - near.corners[0].x), 8 * spread, 0.05f);
  EXPECT_NEAR(std::fabs(near.corners[3].z - near.corners[0].z), 10 * spread, 0.05f);
  EXPECT_NEAR(near.alpha, 0.5f * (1 - 2.0f / 40) * (1 - 2.0f / 40), 1e-3f);

  plane.GetTransform().SetPosition({30, 30, -20});
  const auto& high = Find();
  ASSERT_EQ(high.size(), 1u);
  EXPECT_LT(high[0].alpha, near.alpha / 5) << "fainter higher up";
  EXPECT_GT(glm::distance(high[0].corners[0], high[0].corners[2]), glm::distance(near.corners[0], near.corners[2]))
      << "and softer, wider";

  plane.GetTransform().SetPosition({30, 45, -20});
  EXPECT_TRUE(Find().empty()) << "none above maxHeight";
}

TEST_F(Shadows, TriggersOverTheGroundDoNotCatchTheShadowAndNoGroundMeansNoPatch) {
  StaticBox("Ring", {0, 5, 0}, {20, 2, 20}, /*trigger=*/true);
  Plane({0, 10, 0});
  const auto& patches = Find();
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_LT((patches[0].corners[0] + patches[0].corners[2]).y * 0.5f, 0.3f) << "on the ground, through the ring";

  world.Find("Ground")->SetActive(false);
  EXPECT_TRUE(Find().empty()) << "over nothing (the open sea beyond the world) no patch";
}

}  // namespace
