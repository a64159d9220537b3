/*
 * Writes a small content folder to disk, opens a World on it and checks what templates turn into
 * when they are loaded and instantiated. The folder is filled before the World exists, and each
 * test then goes from a template path through Resources to live objects. Valid files show how
 * references, overrides and nested templates resolve. Broken ones show that faults go to the
 * World's log while the readable parts are kept. The last tests leave the files aside and cover
 * path checks, copies of live objects and components added by name.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "probe.h"
#include "support/temp_content.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

// Content is written before the World opens it.
struct ContentFolder {
  // The files the tests load. References in them are paths that start at the template's root name,
  // so "Ring/Marker" is the child Marker of Ring. The layer "Runway" gets its number, 8, from
  // project.json.
  ContentFolder() {
    RegisterProbes();
    files.Write("project.json", R"({"scenes": ["Main"], "layers": {"Runway": 8}})");
    files.Write("resources/Props/Ring.json", R"({
      "object": {
        "name": "Ring", "tag": "Ring", "layer": "Runway", "position": [0, 5, 0],
        "components": [{"type": "Probe", "label": "ring", "other": {"ref": "Ring/Marker"},
                        "otherTransform": {"ref": "Ring/Marker"}, "otherProbe": {"ref": "Ring/Marker"},
                        "list": [{"ref": "Ring"}, {"ref": "Ring/Marker"}, null]}],
        "children": [{"name": "Marker", "rotation": [0, 90, 0],
                      "components": [{"type": "Probe", "label": "marker", "offset": [1, 2, 3]}]}]
      }
    })");
    // The nested Ring is renamed to TopRing, while its own references still say "Ring/Marker". The
    // override path "Marker" starts below the nested root.
    files.Write("resources/Props/Tower.json", R"({"object": {"name": "Tower", "children": [
        {"template": "Props/Ring", "name": "TopRing", "position": [0, 100, 0],
         "overrides": [{"path": "Marker", "type": "Probe", "fields": {"label": "top", "flag": true}}],
         "children": [{"name": "Light"}]}]}})");
    files.Write("resources/Broken/Syntax.json", "{\"object\": {\"name\": \"X\",,}}");
    // One file with many faults: an unknown key, an unknown component type, a value of the wrong
    // kind, a misspelt field, a reference to nothing, a component without "type", a child that is
    // a number and a position with two numbers.
    files.Write("resources/Broken/Shapes.json", R"({"object": {"name": "Odd", "colour": 3,
        "components": [{"type": "NoSuchType"}, {"type": "Probe", "offset": "far", "labl": "x",
                        "other": {"ref": "Odd/Missing"}}, {"kind": "Probe"}],
        "children": [7, {"name": "Kid", "position": [1, 2]}]}})");
    // A and B name each other, so expanding either one would never end without a check for loops.
    files.Write("resources/Loop/A.json", R"({"object": {"name": "A", "children": [{"template": "Loop/B"}]}})");
    files.Write("resources/Loop/B.json", R"({"object": {"name": "B", "children": [{"template": "Loop/A"}]}})");
  }
  TempContent files;
};

// The order of the bases matters. ContentFolder is constructed first, so its files are on disk
// when WorldTest opens files.Root(), and it is destroyed last, after the World.
class Content : public ContentFolder, public WorldTest {
 protected:
  Content() : WorldTest(files.Root()) {}
  // Returns a plain reference for short test code. held keeps the shared pointer, so the template
  // lives as long as the fixture.
  const Template& Load(const char* path) {
    auto t = world.GetResources().Load(path);
    EXPECT_TRUE(t) << path;
    held.push_back(t);
    return *t;
  }
  std::vector<std::shared_ptr<const Template>> held;
};

TEST_F(Content, TemplateReferencesResolveInsideEachCopy) {
  const Template& ring = Load("Props/Ring");
  GameObject* first = world.Instantiate(ring);
  // The position given here replaces the template's own [0, 5, 0]; the copy made without one keeps
  // it.
  GameObject* second = world.Instantiate(ring, Vec3{100, 0, 0}, Euler(0, 0, 0));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Name(), "Ring(Clone)");
  EXPECT_EQ(first->Tag(), "Ring");
  EXPECT_EQ(first->Layer(), 8);
  // Both copies are checked because a reference resolved once in the template, and not per copy,
  // would leave them sharing one marker.
  for (GameObject* copy : {first, second}) {
    Probe* p = copy->GetComponent<Probe>();
    GameObject* marker = &copy->GetTransform().Child(0)->GetGameObject();
    EXPECT_EQ(p->other.Get(), marker);
    EXPECT_EQ(p->otherTransform.Get(), &marker->GetTransform());
    EXPECT_EQ(p->otherProbe.Get(), marker->GetComponent<Probe>());
    ASSERT_EQ(p->list.size(), 3u);
    EXPECT_EQ(p->list[0].Get(), copy);
    EXPECT_EQ(p->list[1].Get(), marker);
    // A null in a list keeps its place as an empty reference, so the later indices do not shift.
    EXPECT_FALSE(p->list[2]);
    EXPECT_EQ(marker->GetComponent<Probe>()->offset, Vec3(1, 2, 3));
  }
  EXPECT_EQ(second->GetTransform().Position(), Vec3(100, 0, 0));
  EXPECT_EQ(first->GetTransform().Position(), Vec3(0, 5, 0));
  EXPECT_EQ(Probe::events.front(), "ring.Awake");  // fields were set before Awake
}

TEST_F(Content, NestedTemplatesTakeOverridesAndExtraChildren) {
  GameObject* tower = world.Instantiate(Load("Props/Tower"));
  ASSERT_TRUE(tower);
  Transform* top = tower->GetTransform().Find("TopRing");
  ASSERT_TRUE(top);
  // The instance's position replaces the [0, 5, 0] of the Ring template.
  EXPECT_EQ(top->LocalPosition(), Vec3(0, 100, 0));
  EXPECT_TRUE(top->Find("Light"));
  Probe* marker = top->Find("Marker")->GetGameObject().GetComponent<Probe>();
  EXPECT_EQ(marker->label, "top");
  // The override sets label and flag only, on a marker whose template gives it a label and an
  // offset.
  EXPECT_TRUE(marker->flag);
  EXPECT_EQ(marker->offset, Vec3(1, 2, 3));  // the template's own value stays
  // References inside the nested template point into this copy.
  EXPECT_EQ(top->GetGameObject().GetComponent<Probe>()->other.Get(), &marker->GetGameObject());
}

TEST_F(Content, BrokenFilesAreReportedWithFileAndPlaceAndNeverCrash) {
  // A syntax error leaves nothing to keep, so the result is null. Shapes.json below is valid JSON
  // with wrong content and still yields a template.
  EXPECT_EQ(world.GetResources().Load("Broken/Syntax"), nullptr);
  EXPECT_TRUE(world.GetLog().Contains("content/resources/Broken/Syntax.json: line 1, column"));

  auto odd = world.GetResources().Load("Broken/Shapes");
  ASSERT_TRUE(odd);  // what can be read is kept
  GameObject* o = world.Instantiate(*odd);
  ASSERT_TRUE(o);
  // A reference to the live log, so the messages of the loads further down are seen through it
  // too.
  const Log& log = world.GetLog();
  const std::string file = "content/resources/Broken/Shapes.json: ";
  EXPECT_TRUE(log.Contains(file + "/object/colour: unknown object key"));
  EXPECT_TRUE(log.Contains(file + "/object/components/0: unknown component type \"NoSuchType\""));
  EXPECT_TRUE(log.Contains(file + "/object/components/1/offset: Probe.offset expects [x, y, z], got string \"far\""));
  EXPECT_TRUE(log.Contains(file + "/object/components/1/labl: Probe has no field \"labl\""));
  EXPECT_TRUE(log.Contains(file + "/object/components/1/other: reference to \"Odd/Missing\" names no object"));
  EXPECT_TRUE(log.Contains(file + "/object/components/2: a component is"));
  EXPECT_TRUE(log.Contains(file + "/object/children/0: an object node is a JSON object"));
  EXPECT_TRUE(log.Contains(file + "/object/children/1/position: expects [x, y, z]"));
  // Three components were listed. The unknown type and the one without "type" are dropped, which
  // leaves one Probe, and its unreadable offset stays at the default.
  EXPECT_EQ(o->GetComponents<Probe>().size(), 1u);
  EXPECT_EQ(o->GetComponent<Probe>()->offset, Vec3(0, 0, 0));
  // Kid loses only its bad position, not its place in the tree.
  EXPECT_TRUE(o->GetTransform().Find("Kid"));

  // A template that contains itself loses the looping instance, not the whole file.
  EXPECT_NE(world.GetResources().Load("Loop/A"), nullptr);
  // The message spells out the whole chain, so the link to cut can be found without opening each
  // file.
  EXPECT_TRUE(log.Contains("template \"Loop/A\" contains itself (Loop/A → Loop/B → Loop/A)"));
  EXPECT_EQ(world.GetResources().Load("Nothing/Here"), nullptr);
  EXPECT_TRUE(log.Contains("no template content/resources/Nothing/Here.json"));
}

// Refused are steps upwards, absolute paths, empty segments, backslashes and control characters.
// Spaces, digits, dots and dashes within a name are allowed.
TEST_F(Content, PathsCannotLeaveTheContentFolder) {
  for (const char* bad : {"../secret", "/etc/passwd", "Props/../../x", "Props//Ring", "a\\b", "", ".", "Props/Ring\n"})
    EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
  for (const char* good : {"Props/Ring", "Pos/1/3", "Levels/Help/1", "Props/glowing arrow-2.v1"})
    EXPECT_TRUE(Resources::IsSafePath(good)) << good;
  // From resources/ this path would reach project.json, which exists, so the null comes from the
  // refusal and not from a missing file.
  EXPECT_EQ(world.GetResources().Load("../project"), nullptr);
  EXPECT_TRUE(world.GetLog().Contains("refused template path"));
}

TEST_F(Content, CopiesOfLiveObjectsKeepFieldsAndRemapInnerReferences) {
  GameObject* original = world.Instantiate(Load("Props/Ring"));
  GameObject& outside = world.CreateObject("Outside");
  Probe* p = original->GetComponent<Probe>();
  p->label = "changed";
  // Adds a reference to an object outside the copied tree, to set against the inner ones that have
  // to be remapped.
  p->list.push_back(&outside);
  original->GetTransform().Child(0)->GetGameObject().SetActive(false);

  // This overload copies a live object, so changes made since it was instantiated, such as the
  // label and the inactive marker, come along.
  GameObject* copy = world.Instantiate(*original, Vec3{0, 0, 50}, Euler(0, 0, 0));
  ASSERT_TRUE(copy);
  Probe* q = copy->GetComponent<Probe>();
  GameObject* copiedMarker = &copy->GetTransform().Child(0)->GetGameObject();
  EXPECT_EQ(q->label, "changed");
  EXPECT_EQ(q->other.Get(), copiedMarker);  // inside: the copy's own marker
  EXPECT_EQ(q->list.back().Get(), &outside);  // outside: the same object
  EXPECT_FALSE(copiedMarker->ActiveSelf());
  EXPECT_EQ(copy->GetTransform().Position(), Vec3(0, 0, 50));
}

TEST_F(Content, ComponentsCanBeAddedByName) {
  GameObject& o = world.CreateObject("A");
  // The name is looked up among the registered types. An unknown one gives null and a log entry,
  // and the object stays usable.
  EXPECT_NE(o.AddComponent("Probe"), nullptr);
  EXPECT_EQ(o.AddComponent("Nope"), nullptr);
  EXPECT_TRUE(world.GetLog().Contains("unknown component type \"Nope\""));
}

}  // namespace
