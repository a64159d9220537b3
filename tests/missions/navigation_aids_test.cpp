// The navigation aids and scenery helpers on small scenes of their own: the route line through the
// destinations and the four-point guide line (with lines that have too few points), the level
// number label, the reload button and the regrouping of scenery into two layers.
#include <gtest/gtest.h>

#include <algorithm>

#include "missions/destination_draw.h"
#include "missions/draw_line.h"
#include "missions/lod_manger.h"
#include "missions/navigator_cs.h"
#include "platform/presentation/line_renderer.h"
#include "platform/settings/settings.h"
#include "platform/ui/text.h"
#include "progress/my_game_prefs.h"
#include "support/finger.h"
#include "support/game_world.h"
#include "support/temp_content.h"

using namespace platform;
using namespace testing_support;

namespace {

// The function-local statics write the scene files on the first call and hand the same folder to
// later callers. The folder object is declared before the flag whose initialiser writes into it,
// and that order must stay.
TempContent& Content() {
  static TempContent t;
  static const bool written = [] {
    // Scenes are loaded by name, so the two names here must match the files under scenes/ and the
    // strings the tests pass to Load.
    t.Write("project.json", R"({"scenes": ["Aids", "Lod"]})");
    // Three destinations and a route line; a guide line through four nodes; the same with lines
    // that have too few points; the level label and a reload button.
    t.Write("scenes/Aids.json", R"({"objects": [
      {"name": "D1", "position": [0, 10, 100]}, {"name": "D2", "position": [50, 20, 300]},
      {"name": "D3", "position": [-80, 5, 700]},
      {"name": "Route", "components": [
        {"type": "LineRenderer", "positionCount": 3},
        {"type": "DestinationDraw", "DestinationPoints": [{"ref": "D1"}, {"ref": "D2"}, {"ref": "D3"}], "LineObj": {"ref": "Route"}}]},
      {"name": "ShortRoute", "components": [
        {"type": "LineRenderer", "positionCount": 2},
        {"type": "DestinationDraw", "DestinationPoints": [{"ref": "D1"}, {"ref": "D2"}, {"ref": "D3"}], "LineObj": {"ref": "ShortRoute"}}]},
      {"name": "Bottom", "position": [1, 0, 0]}, {"name": "Middle", "position": [2, 5, 0]},
      {"name": "Top", "position": [3, 9, 0]}, {"name": "Top2", "position": [4, 12, 1]},
      {"name": "Guide", "components": [
        {"type": "LineRenderer", "positionCount": 4},
        {"type": "DrawLine", "cubeBottom": {"ref": "Bottom"}, "MiddleBottom": {"ref": "Middle"}, "TopBottom": {"ref": "Top"},
         "Top2Bottom": {"ref": "Top2"}, "line": {"ref": "Guide"}}]},
      {"name": "ShortGuide", "components": [
        {"type": "LineRenderer", "positionCount": 3},
        {"type": "DrawLine", "cubeBottom": {"ref": "Bottom"}, "MiddleBottom": {"ref": "Middle"}, "TopBottom": {"ref": "Top"},
         "Top2Bottom": {"ref": "Top2"}, "line": {"ref": "ShortGuide"}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Level", "components": [{"type": "RectTransform", "size": [300, 60]}, {"type": "Text", "text": ""},
                                         {"type": "LevelNo"}]},
        {"name": "ReloadButton", "position": [0, -200, 0], "components": [
          {"type": "RectTransform", "size": [200, 80]}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": {"ref": "Canvas/ReloadButton"}, "method": "Call_Reload", "component": "Reload"}]},
          {"type": "Reload"}]},
        {"name": "Bare", "components": [{"type": "LevelNo"}]}]},
      {"name": "Arrow", "components": [{"type": "NavigatorCS"}]}]})");
    // Scenery to regroup: three childless children and one with two children.
    t.Write("scenes/Lod.json", R"({"objects": [
      {"name": "Scenery", "children": [
        {"name": "A"}, {"name": "B", "children": [{"name": "B1"}, {"name": "B2"}]}, {"name": "C"}, {"name": "D"}]},
      {"name": "Top"}, {"name": "Second"}, {"name": "Cam"},
      {"name": "Lod", "components": [{"type": "LodManger", "MainObj": {"ref": "Scenery"}, "TopOBJ": {"ref": "Top"},
                                      "SecondObj": {"ref": "Second"}, "MainObjCam": {"ref": "Cam"}}]},
      {"name": "Empty", "children": [{"name": "E1"}, {"name": "E2"}, {"name": "E3"}]},
      {"name": "LodEmpty", "components": [{"type": "LodManger", "MainObj": {"ref": "Empty"}, "TopOBJ": {"ref": "Top"},
                                           "SecondObj": {"ref": "Second"}}]},
      {"name": "LodBroken", "components": [{"type": "LodManger", "MainObj": {"ref": "Empty"}}]}]})");
    // The value is of no interest; returning something lets a static be initialised from the
    // lambda, which is what makes the writing happen once.
    return true;
  }();
  (void)written;
  return t;
}

// The files are shared, but googletest builds a new fixture for each test, so a test may move or
// regroup objects without disturbing the next one.
class Aids : public GameWorldTest {
 protected:
  // Calling Content() in the base initialiser ensures that the files exist before the world is
  // given their folder.
  Aids() : GameWorldTest(Content().Root()) {}
  // Runs two frames after loading, so that the components have had updates before a test reads
  // their results. ASSERT_TRUE needs a void function and, on failure, leaves Load alone.
  void Load(const char* scene) {
    ASSERT_TRUE(world.Scenes().LoadImmediately(scene));
    Frames(2);
  }
  // Precondition: the loaded scene has an object of this name with a LineRenderer, as both
  // pointers are followed unchecked.
  LineRenderer& Line(const char* name) const { return *world.Find(name)->GetComponent<LineRenderer>(); }
  // Reads the position at the moment of the call, so an expectation written with it follows an
  // object that the test has moved.
  Vec3 At(const char* name) const { return world.Find(name)->GetTransform().Position(); }
  // Counts log lines that contain the text anywhere; a line holding it twice still counts once.
  int Logged(const std::string& part) {
    const auto& lines = world.GetLog().Lines();
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  // The finger advances the game through the fixture's own Frames. The captured pointer stays
  // valid because the finger is a member of that same fixture.
  Finger finger{world, *input, [this](int n) { Frames(n); }};
};

TEST_F(Aids, TheRouteRunsThroughTheDestinationsInListOrderAndFollowsThemEachFrame) {
  Load("Aids");
  EXPECT_EQ(Line("Route").GetPosition(0), At("D1"));
  EXPECT_EQ(Line("Route").GetPosition(1), At("D2"));
  EXPECT_EQ(Line("Route").GetPosition(2), At("D3"));
  // Moving one destination after loading tells a line that is rewritten every frame from one that
  // was filled once at the start.
  world.Find("D2")->GetTransform().SetPosition({7, 8, 9});
  Frames(1);
  EXPECT_EQ(Line("Route").GetPosition(1), Vec3(7, 8, 9));
}

TEST_F(Aids, TheGuideLineTakesItsFourNodesInOrder) {
  Load("Aids");
  // The place in this array is the expected point index: Bottom at 0, up to Top2 at 3.
  const char* nodes[] = {"Bottom", "Middle", "Top", "Top2"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Line("Guide").GetPosition(i), At(nodes[i])) << nodes[i];
  world.Find("Top2")->GetTransform().SetPosition({0, 30, 0});
  Frames(1);
  EXPECT_EQ(Line("Guide").GetPosition(3), Vec3(0, 30, 0));
}

// A line that has fewer points than it is given keeps the first ones and says so once, not every
// frame; its point count is the scene's to set.
TEST_F(Aids, LinesWithTooFewPointsTakeTheFirstOnesAndSaySoOnce) {
  Load("Aids");
  // With the two frames from Load this makes twelve, so a message repeated every frame would be
  // counted far more than once.
  Frames(10);
  // The scene gives this line two points for three destinations: D1 and D2 fit, D3 is left out,
  // and the count is not raised to 3.
  EXPECT_EQ(Line("ShortRoute").positionCount, 2);
  EXPECT_EQ(Line("ShortRoute").GetPosition(1), At("D2"));
  // Three points for four nodes: index 2 is the last and holds Top, so Top2 is the one dropped.
  EXPECT_EQ(Line("ShortGuide").positionCount, 3);
  EXPECT_EQ(Line("ShortGuide").GetPosition(2), At("Top"));
  EXPECT_EQ(Logged("LineRenderer on \"ShortRoute\""), 1);
  EXPECT_EQ(Logged("LineRenderer on \"ShortGuide\""), 1);
}

TEST_F(Aids, TheLevelLabelShowsTheStoredLevelNumber) {
  // Stored before the scene loads, so that the number is there whenever the label first reads it.
  // The label's text is empty in the scene, so "LEVEL : 4" has to come from the component.
  world.Get<Settings>()->SetInt(game::MyGamePrefs::Selected_Level, 4);
  Load("Aids");
  EXPECT_EQ(world.Find("Canvas/Level")->GetComponent<Text>()->text, "LEVEL : 4");
  // Bare carries a LevelNo without a Text; the missing label is reported once and the other label
  // still works.
  EXPECT_EQ(Logged("LevelNo on \"Canvas/Bare\": the object has no Text"), 1);
}

TEST_F(Aids, TheReloadButtonLoadsTheSceneAgain) {
  Load("Aids");
  GameObject* before = world.Find("Arrow");
  ASSERT_EQ(game::NavigatorCS::myScript.Get(), before->GetComponent<game::NavigatorCS>());
  // Moves D1 away from its written place; without this the position check after the tap would pass
  // even if nothing had been reloaded.
  world.Find("D1")->GetTransform().SetPosition({0, 0, 0});
  // The tap reaches Call_Reload through the button's onClick entry in the scene, so that wiring is
  // tested too.
  ASSERT_TRUE(finger.Tap("Canvas/ReloadButton"));
  Frames(2);
  EXPECT_EQ(world.Scenes().Active().name, "Aids");
  EXPECT_EQ(At("D1"), Vec3(0, 10, 100)) << "the scene as it was written";
  // Arrow is looked up afresh because the reload builds new objects; the static reference must
  // have moved on to the new component.
  EXPECT_EQ(game::NavigatorCS::myScript.Get(), world.Find("Arrow")->GetComponent<game::NavigatorCS>()) << "the new one";
}

TEST_F(Aids, StartARegroupsTheSceneryIntoTwoLayers) {
  Load("Lod");
  auto& lod = *world.Find("Lod")->GetComponent<game::LodManger>();
  lod.StartA();
  const Transform& top = world.Find("Top")->GetTransform();
  const Transform& second = world.Find("Second")->GetTransform();
  EXPECT_EQ(world.Find("Scenery")->GetTransform().ChildCount(), 0u);
  ASSERT_EQ(top.ChildCount(), 4u);
  // A, C and D have no children and give NoChild; B has two and gives HadChild.
  const char* names[] = {"NoChild", "HadChild", "NoChild", "NoChild"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(top.Child(i)->GetGameObject().Name(), names[i]) << i;
  ASSERT_EQ(lod.TopLayerObjects.size(), 4u);
  EXPECT_EQ(lod.TopLayerObjects[1].Get(), &top.Child(1)->GetGameObject()) << "in the children's order";
  // Just B's children are parented here. The empty slots are in the list below but not under
  // Second, hence two children against five entries.
  ASSERT_EQ(second.ChildCount(), 2u);
  EXPECT_EQ(second.Child(0)->GetGameObject().Name(), "B1");
  EXPECT_EQ(second.Child(1)->GetGameObject().Name(), "B2");
  // A: an empty slot, B1, B2 (B had children), C and D: empty slots.
  ASSERT_EQ(lod.SecondLayerObjects.size(), 5u);
  // Entries run in the order of the scenery: A takes index 0, B's two children 1 and 2, C 3 and D
  // 4.
  EXPECT_EQ(lod.SecondLayerObjects[1]->Name(), "B1");
  EXPECT_EQ(lod.SecondLayerObjects[2]->Name(), "B2");
  for (size_t i : {0u, 3u, 4u}) {
    EXPECT_EQ(lod.SecondLayerObjects[i]->GetTransform().ChildCount(), 0u) << "an empty slot";
    EXPECT_EQ(lod.SecondLayerObjects[i]->GetComponents<Component>().size(), 1u) << "its transform alone";
  }
}

TEST_F(Aids, StartAOnThreeChildlessChildrenMakesThreeNoChildAndThreeEmptySlots) {
  Load("Lod");
  auto& lod = *world.Find("LodEmpty")->GetComponent<game::LodManger>();
  // Top and Second are also named by the Lod object, but its StartA is not called here, so what
  // they hold comes from this call.
  lod.StartA();
  const Transform& top = world.Find("Top")->GetTransform();
  ASSERT_EQ(top.ChildCount(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(top.Child(i)->GetGameObject().Name(), "NoChild");
  // A childless child still adds an entry to the second list, so the list has three while Second
  // stays without children.
  EXPECT_EQ(lod.SecondLayerObjects.size(), 3u);
  EXPECT_EQ(world.Find("Second")->GetTransform().ChildCount(), 0u);
}

TEST_F(Aids, StartAWithoutItsParentsSaysWhatIsMissingAndMovesNothing) {
  Load("Lod");
  // LodBroken has its MainObj but neither of the two target parents.
  world.Find("LodBroken")->GetComponent<game::LodManger>()->StartA();
  // All three children are still in place, so the check comes before the first move.
  EXPECT_EQ(world.Find("Empty")->GetTransform().ChildCount(), 3u);
  EXPECT_EQ(Logged("MainObj, TopOBJ and SecondObj must all be set"), 1);
}

}  // namespace
