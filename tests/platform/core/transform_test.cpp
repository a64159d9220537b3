/*
 * Checks how poses combine through a parent chain, how reparenting treats them, and how objects
 * are found by name, path, tag or type. The tests build small hierarchies, change one transform
 * and compare the derived values of another within a tolerance. Angles are in degrees and forward
 * is +z, with a positive turn about y taking it to +x.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/math/rotation.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public WorldTest {};

TEST_F(Transforms, ChildPoseFollowsParent) {
  Transform& parent = world.CreateObject("P").GetTransform();
  Transform& child = world.CreateObject("C", &parent).GetTransform();
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({0, 0, 1});
  // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (10, 0, 0), which
  // gives (12, 0, 0).
  ExpectNear(child.Position(), {12, 0, 0});  // forward of a parent turned right is +x
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});
  ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
  // TransformVector applies the parent's scale and TransformDirection does not, hence length 2
  // here and 1 above.
  ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(child.LossyScale(), {2, 2, 2});
}

TEST_F(Transforms, ReparentingKeepsWorldPoseOrLocalPoseAsAsked) {
  Transform& a = world.CreateObject("A").GetTransform();
  Transform& b = world.CreateObject("B").GetTransform();
  Transform& c = world.CreateObject("C").GetTransform();
  a.SetPosition({5, 0, 0});
  c.SetPosition({1, 2, 3});
  c.SetParent(&a, true);
  ExpectNear(c.Position(), {1, 2, 3});
  // The world position is kept, so the local one becomes the difference to the new parent: 1 - 5 =
  // -4 on x.
  ExpectNear(c.LocalPosition(), {-4, 2, 3});
  c.SetParent(&b, false);
  // With false the local numbers are kept, so the world position is what may change.
  ExpectNear(c.LocalPosition(), {-4, 2, 3});
  // No cycles.
  b.SetParent(&c);
  // c is a child of b by now, so this request would close a loop; it is refused and logged, and b
  // stays at the top level.
  EXPECT_EQ(b.Parent(), nullptr);
  EXPECT_TRUE(world.GetLog().Contains("own descendant"));
}

TEST_F(Transforms, FindsChildrenByNameAndPath) {
  GameObject& root = world.CreateObject("Plane");
  GameObject& wing = world.CreateObject("Wing", &root.GetTransform());
  GameObject& aileron = world.CreateObject("Aileron", &wing.GetTransform());
  EXPECT_EQ(root.GetTransform().Find("Wing"), &wing.GetTransform());
  EXPECT_EQ(root.GetTransform().Find("Wing/Aileron"), &aileron.GetTransform());
  EXPECT_EQ(root.GetTransform().Find("Aileron"), nullptr);  // direct children by name
  EXPECT_EQ(world.Find("Plane/Wing/Aileron"), &aileron);
  // Unlike Transform::Find, the world's search matches a bare name at any depth.
  EXPECT_EQ(world.Find("Aileron"), &aileron);
  EXPECT_EQ(aileron.GetTransform().Path(), "Plane/Wing/Aileron");
  aileron.GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(wing.GetTransform().Child(0), &aileron.GetTransform());
}

TEST_F(Transforms, RotateAndLookAt) {
  Transform& t = world.CreateObject("T").GetTransform();
  t.Rotate({0, 90, 0});
  ExpectNear(t.Forward(), {1, 0, 0});
  // After the first turn the object's right axis points along world -z, and turning about that
  // takes forward from +x to -y. About the world's own x axis, a forward of +x would not move at
  // all.
  t.Rotate(axis::Right, 90, Space::Self);  // nose down about its own right axis
  ExpectNear(t.Forward(), {0, -1, 0});
  t.SetPosition({0, 0, 0});
  t.LookAt({0, 0, 10});
  ExpectNear(t.Forward(), {0, 0, 1});
  ExpectNear(t.EulerAngles(), {0, 0, 0});
}

TEST_F(Transforms, FindQueriesSkipInactiveObjectsUnlessAsked) {
  GameObject& a = world.CreateObject("A");
  a.SetTag("Player");
  GameObject& b = world.CreateObject("B");
  b.SetTag("Player");
  b.SetActive(false);
  EXPECT_EQ(world.FindWithTag("Player"), &a);
  EXPECT_EQ(world.FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(world.Find("B"), nullptr);
  EXPECT_EQ(b.GetComponentInChildren<Transform>(), nullptr);
  // The search starts at the object itself: b has no children, so the Transform found is its own,
  // and only the flag lets an inactive object count.
  EXPECT_EQ(b.GetComponentInChildren<Transform>(true), &b.GetTransform());
}

}  // namespace
