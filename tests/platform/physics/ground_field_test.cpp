// The terrain's own ray test finds what Bullet's ray test through a collision object finds, to
// the bit: the same first face, share of the ray and normal, for rays down (the wheels and the
// altimeter), slanting, along grid lines, from below and past the field's edge. Its walk over the
// triangles under a box hands on Bullet's very triangles in Bullet's order.
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <random>
#include <vector>

#include "platform/physics/ground_field.h"

namespace {

using platform::detail::GroundField;

// Every triangle handed on: its corners and Bullet's part and triangle numbers.
class Triangles final : public btTriangleCallback {
 public:
  void processTriangle(btVector3* v, int part, int index) override {
    for (int i = 0; i < 3; ++i) values.insert(values.end(), {v[i].x(), v[i].y(), v[i].z()});
    values.insert(values.end(), {float(part), float(index)});
  }
  std::vector<float> values;
};

TEST(GroundField, BoxesMeetBulletsTrianglesInBulletsOrder) {
  constexpr int kColumns = 21, kRows = 15;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<float> heights(kColumns * kRows);
  for (float& h : heights) h = 30 * unit(random) - 10;
  GroundField field(kColumns, kRows, heights.data(), -10.0f, 20.0f, 1, false);
  field.setLocalScaling(btVector3(6, 1, 8.5f));
  std::uniform_real_distribution<float> across(-90, 90), high(-20, 30), size(0, 25);
  size_t handed = 0;
  for (int i = 0; i < 2000; ++i) {
    const btVector3 low(across(random), high(random), across(random));
    const btVector3 box = low + btVector3(size(random), size(random) * 0.5f, size(random));
    Triangles ours, bullets;
    field.processAllTriangles(&ours, low, box);
    field.btHeightfieldTerrainShape::processAllTriangles(&bullets, low, box);
    ASSERT_EQ(ours.values, bullets.values) << "box " << i;
    handed += ours.values.size();
  }
  EXPECT_GT(handed, 20000u);  // most boxes meet triangles
}

TEST(GroundField, RaysFindWhatBulletsRayTestFinds) {
  constexpr int kColumns = 17, kRows = 13;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<float> heights(kColumns * kRows);
  for (float& h : heights) h = 40 * unit(random);
  GroundField field(kColumns, kRows, heights.data(), 0.0f, 40.0f, 1, false);
  field.setLocalScaling(btVector3(7.5f, 1, 9));
  btCollisionObject object;
  object.setCollisionShape(&field);
  const btTransform pose(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(130, -5, 20));
  object.setWorldTransform(pose);

  std::uniform_real_distribution<float> across(-80, 80), high(-20, 60);
  int hits = 0;
  for (int i = 0; i < 4000; ++i) {
    btVector3 from(across(random), high(random), across(random));
    btVector3 to;
    switch (i % 4) {
      case 0: to = from - btVector3(0, 100, 0); break;                            // straight down
      case 1: from.setX(std::round(from.x())), to = from - btVector3(0, 90, 0); break;  // on a line
      case 2: to = from + btVector3(across(random), -60, across(random)) * 0.3f; break;
      default: to = btVector3(across(random), high(random), across(random)); break;
    }
    from = pose * from;
    to = pose * to;
    btCollisionWorld::ClosestRayResultCallback bullet(from, to);
    bullet.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &object, &field, pose, bullet);
    const btTransform inverse = pose.inverse();
    btScalar fraction = 1;
    btVector3 normal;
    const bool found = field.Raycast(inverse * from, inverse * to, fraction, normal);
    ASSERT_EQ(found, bullet.hasHit()) << "ray " << i;
    if (!found) continue;
    ++hits;
    EXPECT_EQ(fraction, bullet.m_closestHitFraction) << "ray " << i;
    const btVector3 world = pose.getBasis() * normal;
    EXPECT_EQ(world.x(), bullet.m_hitNormalWorld.x()) << "ray " << i;
    EXPECT_EQ(world.y(), bullet.m_hitNormalWorld.y()) << "ray " << i;
    EXPECT_EQ(world.z(), bullet.m_hitNormalWorld.z()) << "ray " << i;
  }
  EXPECT_GT(hits, 1000);  // most rays meet the field
}

}  // namespace
