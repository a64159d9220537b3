// The level props: AddOns builds every kind from its lists (rings on upright towers facing the
// ring's heading, heights capped at 3800 m, mid stations left out, rebuilt when asked again), the
// layout capture sorts hand-placed props by their names, and POSMAKER places the control point.
#include <gtest/gtest.h>

#include "missions/add_ons.h"
#include "missions/destination_point_check.h"
#include "missions/level_full_data.h"
#include "missions/posmaker.h"
#include "platform/render/mesh_renderer.h"
#include "support/game_world.h"

using namespace platform;
using namespace testing_support;

namespace {

class Props : public GameWorldTest {
 protected:
  /// A level layout made from `components` (JSON), created at once.
  GameObject& Layout(const std::string& addOns) {
    // The text given by the test is spliced in after LevelFullData, so each layout has both
    // components on one object, and AddOns can store its ring count there.
    const auto t = world.GetResources().CompileTemplate(
        Json::parse(R"({"object": {"name": "Layout", "components": [{"type": "LevelFullData"}, )" + addOns + "]}}"),
        "test layout");
    GameObject* o = world.Instantiate(*t);
    EXPECT_TRUE(o);
    return *o;
  }
  // Looks at direct children only, in child order, and compares the start of the name with case.
  // "Tower(" thus takes the copies named "Tower(Clone)" but not "Tower2", and "help" does not take
  // "checkpointHelp".
  static std::vector<const GameObject*> Named(const GameObject& layout, const std::string& name) {
    std::vector<const GameObject*> out;
    for (const Transform* c : layout.GetTransform().Children())
      if (c->GetGameObject().Name().rfind(name, 0) == 0) out.push_back(&c->GetGameObject());
    return out;
  }
};

TEST_F(Props, GenerateBuildsEveryKindAndCountsOnlyTheCountedRings) {
  // The lists are chosen for their edges: the second ring lies above the height limit and the time
  // ring exactly on it, the second ring is tilted on all axes, and the middle one of three
  // destinations is marked in mid_points. Each list has its own angle list of the same length.
  GameObject& layout = Layout(R"({"type": "AddOns", "make": true,
      "ring": [[0, 120, 2000], [300, 5000, 2600]], "ring_angle": [[0, 30, 0], [10, -40, 5]],
      "check_point": [[0, 150, 3000]], "check_point_angle": [[0, 0, 0]],
      "ring2": [[0, 3800, 2300]], "ring2_angle": [[0, 90, 0]],
      "destination": [[0, 0, 5000], [0, 0, 6000], [0, 0, 7000]], "destination_angle": [[0, 0, 0], [0, 0, 0], [0, 0, 0]],
      "mid_points": [1],
      "takeoff": [[0, 0, -500]], "takeoff_angle": [[0, 0, 0]],
      "help": [[0, 90, 1500]], "help_angle": [[0, 0, 0]],
      "checkpointhelp": [[0, 140, 2800]], "checkpointhelp_angle": [[0, 0, 0]],
      "arrow": [[0, 130, 2200]], "arrow_angle": [[0, 0, 0]]})");
  const auto& addOns = *layout.GetComponent<game::AddOns>();
  EXPECT_FALSE(addOns.make) << "built at creation, the flag cleared";
  // Expected children for each list: both kinds of ring bring a tower of their own, and three
  // destinations give two objects because one is a mid station.
  const std::pair<const char*, size_t> counts[] = {{"Collectable", 2}, {"Tower(", 2}, {"Timer", 1}, {"Tower2", 1},
                                                   {"AirBallon", 1}, {"DestinationPoint", 2}, {"TakeOff", 1},
                                                   {"help", 1}, {"checkpointHelp", 1}, {"glowingarrowgreen", 1}};
  for (const auto& [name, count] : counts) EXPECT_EQ(Named(layout, name).size(), count) << name;
  EXPECT_EQ(layout.GetComponent<game::LevelFullData>()->Level_Rings, 2) << "the time ring does not count";

  // Rings face their heading; their towers stand upright under them, turned to the same heading.
  const auto rings = Named(layout, "Collectable"), towers = Named(layout, "Tower(");
  EXPECT_NEAR(rings[1]->GetTransform().EulerAngles().x, 10, 1e-3f);
  // DeltaAngle compares headings around the circle, so -40 and 320 count as the same.
  EXPECT_NEAR(DeltaAngle(rings[1]->GetTransform().EulerAngles().y, -40), 0, 1e-3f);
  EXPECT_EQ(towers[1]->GetTransform().Position(), rings[1]->GetTransform().Position());
  // The ring above is pitched by 10 degrees. A tower that copied this would have an up vector of
  // at most cos 10 = 0.985 in y and fail, so only the heading may be passed on.
  EXPECT_GT(towers[1]->GetTransform().Up().y, 0.9999f) << "upright";
  EXPECT_NEAR(DeltaAngle(towers[1]->GetTransform().EulerAngles().y, -40), 0, 1e-3f);

  // Heights above 3800 m are placed at 3800 m and written back; lower ones stay.
  EXPECT_EQ(rings[1]->GetTransform().Position().y, 3800);
  EXPECT_EQ(addOns.ring[1].y, 3800);
  EXPECT_EQ(addOns.ring[0].y, 120);
  EXPECT_EQ(addOns.ring2[0].y, 3800);

  // The mid station (index 1) is not built: the destinations at 5 and 7 km are.
  const auto destinations = Named(layout, "DestinationPoint");
  // The built destinations are numbered without the gap, so index 1 here is the third entry of the
  // list.
  EXPECT_EQ(destinations[0]->GetTransform().Position().z, 5000);
  EXPECT_EQ(destinations[1]->GetTransform().Position().z, 7000);
}

TEST_F(Props, SettingMakeAgainRebuildsEveryPropOnTheNextFrame) {
  GameObject& layout = Layout(R"({"type": "AddOns", "make": true, "ring": [[0, 120, 2000]], "ring_angle": [[0, 0, 0]]})");
  const GameObject* first = Named(layout, "Collectable")[0];
  // A Ref turns empty when its object is destroyed, which a plain pointer could not show. The cast
  // is needed because Named hands out const objects.
  const Ref<GameObject> firstRef(const_cast<GameObject*>(first));
  // A switched-off prop must be cleared by the rebuild as well; if it were passed over, the counts
  // below would be too high.
  layout.GetTransform().Child(0)->GetGameObject().SetActive(false);  // as a collected ring
  auto& addOns = *layout.GetComponent<game::AddOns>();
  // Position and angle are added together, since entries of the two lists belong to each other by
  // index. Setting make afterwards asks for the rebuild, which the next frame carries out.
  addOns.ring.push_back({0, 130, 2600});
  addOns.ring_angle.push_back({0, 0, 0});
  addOns.make = true;
  Frames(1);
  EXPECT_FALSE(firstRef) << "the old props are destroyed at once";
  EXPECT_EQ(Named(layout, "Collectable").size(), 2u);
  EXPECT_EQ(layout.GetTransform().ChildCount(), 4u) << "two rings, two towers";
  // The ring count is set anew and not added to, so it is 2 and not the earlier 1 plus 2.
  EXPECT_EQ(layout.GetComponent<game::LevelFullData>()->Level_Rings, 2);
}

TEST_F(Props, AnglesMissingFromAListFaceNorthAndAreReported) {
  GameObject& layout = Layout(R"({"type": "AddOns", "make": true, "arrow": [[0, 100, 0], [0, 100, 500]],
                                  "arrow_angle": [[0, 90, 0]]})");
  // The first arrow uses the one angle given; the second has none and gets no rotation. The prop
  // is still built, so a short angle list costs the heading and not the object.
  EXPECT_EQ(Named(layout, "glowingarrowgreen")[1]->GetTransform().Rotation(), kIdentity);
  const std::string line = world.GetLog().Lines().back();
  EXPECT_NE(line.find("\"Layout(Clone)\": arrow has 2 positions but arrow_angle only 1"), std::string::npos) << line;
}

// The capture: names decide the list (case-sensitive, first match wins), inactive objects and
// everything under them are skipped, a matched prop's children are not looked into.
TEST_F(Props, TheCaptureSortsHandPlacedPropsByTheirNames) {
  GameObject& layout = Layout(R"({"type": "AddOns"})");
  GameObject& placed = world.CreateObject("Placed");
  // Creates an object under "Placed" unless another parent is given. The order of the calls is the
  // order of the children, and so decides the index at which each prop lands in its list.
  const auto add = [&](const char* name, Vec3 at, Transform* parent = nullptr) -> GameObject& {
    GameObject& o = world.CreateObject(name, parent ? parent : &placed.GetTransform());
    o.GetTransform().SetPosition(at);
    return o;
  };
  add("Collectable (2)", {1, 2, 3});
  GameObject& timer = add("Timer ring", {4, 5, 6});
  add("Collectable inside", {0, 0, 0}, &timer.GetTransform());  // part of the time ring
  add("AirBallon", {7, 8, 9});
  add("DestinationPoint A", {0, 0, 100});
  GameObject& mid = add("DestinationPoint B", {0, 0, 200});
  // The mid station is told by a flag on a child's component, not by the name, though a matched
  // prop's children are otherwise not sorted into lists. Its index, 1, is its place among the
  // destinations.
  world.CreateObject("Trigger", &mid.GetTransform()).AddComponent<game::DestinationPointCheck>().ISMidDestination = true;
  add("TakeOff", {0, 0, -500});
  add("checkpointHelp", {0, 1, 0});
  add("help me", {0, 2, 0});
  GameObject& group = add("Group", {0, 0, 0});
  add("glowingarrowgreen", {0, 3, 0}, &group.GetTransform());
  add("Help", {0, 4, 0});  // no list has a capital "Help"
  GameObject& off = add("Off", {0, 0, 0});
  add("Collectable hidden", {9, 9, 9}, &off.GetTransform());
  off.SetActive(false);

  auto& addOns = *layout.GetComponent<game::AddOns>();
  // The capture writes to the lists ending in _temp and leaves the lists used for building alone;
  // the mid station indices go straight into mid_points.
  addOns.CheckTransform(placed.GetTransform());
  EXPECT_EQ(addOns.ring_temp, (std::vector<Vec3>{{1, 2, 3}}));
  EXPECT_EQ(addOns.ring2_temp, (std::vector<Vec3>{{4, 5, 6}}));
  EXPECT_EQ(addOns.check_point_temp, (std::vector<Vec3>{{7, 8, 9}}));
  EXPECT_EQ(addOns.destination_temp.size(), 2u);
  EXPECT_EQ(addOns.mid_points, (std::vector<int>{1})) << "the second destination is a mid station";
  EXPECT_EQ(addOns.takeoff_temp.size(), 1u);
  EXPECT_EQ(addOns.checkpointhelp_temp, (std::vector<Vec3>{{0, 1, 0}})) << "not taken for \"help\"";
  EXPECT_EQ(addOns.help_temp, (std::vector<Vec3>{{0, 2, 0}}));
  EXPECT_EQ(addOns.arrow_temp, (std::vector<Vec3>{{0, 3, 0}})) << "found below an unmatched object";
  // An angle is recorded along with each captured position, which keeps the paired lists equally
  // long.
  EXPECT_EQ(addOns.ring_angle_temp.size(), 1u);
}

TEST_F(Props, POSMAKERPlacesTheControlPointOnceAndTakesAwayThePoseMarker) {
  GameObject& pose = world.CreateObject("Pose");
  // A heading of 90 degrees looks along positive x, so the distance ahead goes into x: the point
  // is expected at (2250, 49, -900), and z stays as it was.
  pose.GetTransform().SetPositionAndRotation({100, 2, -900}, Euler(0, 90, 0));
  pose.AddComponent<MeshRenderer>();
  world.CreateObject("Old", &pose.GetTransform());
  auto& maker = pose.AddComponent<game::POSMAKER>();
  // The work is done when the component starts, on its first frame, after the mesh and the old
  // child are already in place.
  Frames(1);
  ASSERT_EQ(pose.GetTransform().ChildCount(), 1u) << "the old children go";
  const Transform& point = *pose.GetTransform().Child(0);
  EXPECT_EQ(point.GetGameObject().Name(), "ControlPoint");
  EXPECT_LT(glm::length(point.Position() - Vec3(100 + 2150, 2 + 47, -900)), 1e-2f) << "2150 m ahead, 47 m up";
  EXPECT_FALSE(pose.GetComponent<MeshRenderer>());
  EXPECT_TRUE(maker.init);
  // Start is called again by hand. With init already set it must not add a second control point.
  maker.Start();
  EXPECT_EQ(pose.GetTransform().ChildCount(), 1u) << "once only";
}

}  // namespace
