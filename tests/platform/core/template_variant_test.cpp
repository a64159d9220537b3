// Templates used by reference: references relative to the file's root ("./Arm/Tip"), copies that
// are renamed, nested or made the base of a variant, and overrides that go wrong.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "probe.h"
#include "support/temp_content.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

// Writes templates that build on one another: Base, a Variant of it, a Rig holding two Variants
// and a Broken variant, plus a scene that places a Variant directly. A reference can therefore be
// followed through one, two or three levels of reuse.
struct KitFolder {
  KitFolder() {
    RegisterProbes();
    files.Write("project.json", R"({"scenes": ["Main"]})");
    // Base: its root and its arm point at the arm's tip; the arm has two probes.
    files.Write("resources/Kit/Base.json", R"({"object": {"name": "Base",
        "components": [{"type": "Probe", "label": "base", "other": {"ref": "./Arm/Tip"},
                        "list": [{"ref": "."}, {"ref": "./Arm"}]}],
        "children": [{"name": "Arm", "components": [{"type": "Probe", "label": "arm", "other": {"ref": "./Arm/Tip"}},
                                                    {"type": "Probe", "label": "arm2"}],
                      "children": [{"name": "Tip"}]}]}})");
    // Variant: renamed, moved, relabelled, switched off and added to, its references written
    // relative to its own root.
    files.Write("resources/Kit/Variant.json", R"({"object": {"template": "Kit/Base", "name": "Variant",
        "overrides": [
          {"type": "Probe", "enabled": false},
          {"path": "Arm", "position": [0, 2, 0], "type": "Probe", "fields": {"label": "long arm", "other": {"ref": "./Extra"}}},
          {"path": "Arm", "type": "Probe", "index": 1, "fields": {"otherTransform": {"ref": "./Arm/Tip"}}},
          {"path": "Arm/Tip", "active": false},
          {"path": "Arm", "children": [{"name": "Hook", "components": [{"type": "Probe", "label": "hook",
                                                                        "other": {"ref": "./Arm/Tip"}}]}]}],
        "children": [{"name": "Extra"}]}})");
    // Two copies of the variant nested under other names.
    files.Write("resources/Kit/Rig.json", R"({"object": {"name": "Rig", "children": [
        {"template": "Kit/Variant", "name": "Left"}, {"template": "Kit/Variant", "name": "Right"}]}})");
    // In a scene, "./" starts at the top-level object the reference is written under.
    files.Write("scenes/Main.json", R"({"objects": [
        {"name": "Other", "children": [{"name": "Kid"}],
         "components": [{"type": "Probe", "label": "other", "other": {"ref": "./Kid"}}]},
        {"template": "Kit/Variant", "name": "InScene",
         "overrides": [{"path": "Arm/Hook", "type": "Probe", "fields": {"otherProbe": {"ref": "./Arm"}}}]}]})");
    // Overrides 0 to 5 are each wrong in their own way and 6 is right, which shows that a bad
    // entry does not stop the ones after it. Entries 3 and 5 hold two mistakes each, so six bad
    // entries give eight messages.
    files.Write("resources/Kit/Broken.json", R"({"object": {"template": "Kit/Base", "overrides": [
        {"path": "Arm/Nope", "type": "Probe", "fields": {"label": "lost"}},
        {"path": "Arm", "type": "Quiet", "fields": {"value": 1}},
        {"path": "Arm", "type": "Probe", "index": 2, "fields": {"label": "lost"}},
        {"path": "Arm", "type": "Probe", "fields": {"labl": "x", "other": {"ref": "./Arm/Nope"}}},
        {"path": 3},
        {"path": "Arm", "colour": "red", "fields": {"label": "lost"}},
        {"path": "Arm", "type": "Probe", "fields": {"label": "kept"}}]}})");
  }
  TempContent files;
};

// KitFolder must stay the first base: it registers the types and fills the folder before WorldTest
// is given files.Root(), and it is destroyed after the world.
class Variants : public KitFolder, public WorldTest {
 protected:
  Variants() : WorldTest(files.Root()) {}
  // Takes a path below resources without the extension, such as "Kit/Base". A failed load marks
  // the test as failed but does not end it, so callers assert on the pointer before using it.
  GameObject* Make(const char* path) {
    auto t = world.GetResources().Load(path);
    EXPECT_TRUE(t) << path;
    return t ? world.Instantiate(*t) : nullptr;
  }
  // The path leaves out the root's own name, so the same "Arm/Tip" works on any copy whatever that
  // copy is called. Null when nothing is found.
  static GameObject* At(GameObject* root, const char* path) {
    Transform* t = root->GetTransform().Find(path);
    return t ? &t->GetGameObject() : nullptr;
  }
  // An empty path means the root itself. The index counts Probes alone, in component order: on
  // "Arm" of Base, 0 is "arm" and 1 is "arm2". A missing object gives null, while an index past
  // the last Probe makes at() throw.
  static Probe* ProbeAt(GameObject* root, const char* path, size_t which = 0) {
    GameObject* o = *path ? At(root, path) : root;
    return o ? o->GetComponents<Probe>().at(which) : nullptr;
  }
};

TEST_F(Variants, RelativeReferencesPointIntoTheirOwnCopyUnderAnyName) {
  // Two copies of one template live side by side, so a reference that reached into the wrong copy
  // would show up as a different address.
  GameObject* first = Make("Kit/Base");
  GameObject* second = Make("Kit/Base");
  GameObject* rig = Make("Kit/Rig");
  ASSERT_TRUE(first && second && rig);
  for (GameObject* base : {first, second}) {
    Probe* root = ProbeAt(base, "");
    EXPECT_EQ(root->other.Get(), At(base, "Arm/Tip"));
    ASSERT_EQ(root->list.size(), 2u);
    // "." names the root itself, and "./Arm" a child below it.
    EXPECT_EQ(root->list[0].Get(), base);
    EXPECT_EQ(root->list[1].Get(), At(base, "Arm"));
  }
  for (const char* side : {"Left", "Right"}) {  // nested, renamed, base of a variant
    GameObject* copy = At(rig, side);
    ASSERT_TRUE(copy) << side;
    EXPECT_EQ(ProbeAt(copy, "")->other.Get(), At(copy, "Arm/Tip")) << side;
    // Base aimed this field at Arm/Tip and the Variant replaced it with its own Extra, so each
    // copy must point at the Extra inside itself.
    EXPECT_EQ(ProbeAt(copy, "Arm")->other.Get(), At(copy, "Extra")) << side;
    // The reference has the same form as the one for "other", but the field is a Ref<Transform>,
    // so it resolves to Tip's Transform instead of its GameObject.
    EXPECT_EQ(ProbeAt(copy, "Arm", 1)->otherTransform.Get(), &At(copy, "Arm/Tip")->GetTransform()) << side;
    // Hook was added under Arm by an override, yet its "./" still starts at the Variant's root and
    // not at Arm.
    EXPECT_EQ(ProbeAt(copy, "Arm/Hook")->other.Get(), At(copy, "Arm/Tip")) << side;
  }

  ASSERT_TRUE(world.Scenes().LoadImmediately("Main"));
  GameObject* other = world.Find("Other");
  GameObject* inScene = world.Find("InScene");
  ASSERT_TRUE(other && inScene);
  EXPECT_EQ(ProbeAt(other, "")->other.Get(), At(other, "Kid"));
  // Arm carries two Probes; a reference that names only the object resolves to the first.
  EXPECT_EQ(ProbeAt(inScene, "Arm/Hook")->otherProbe.Get(), ProbeAt(inScene, "Arm"));
  EXPECT_EQ(ProbeAt(inScene, "Arm/Hook")->other.Get(), At(inScene, "Arm/Tip"));
  // The message is built only on failure, when the log has at least two lines, so back() is never
  // called on an empty log.
  EXPECT_TRUE(world.GetLog().Lines().size() <= 1u) << world.GetLog().Lines().back();  // "Scene loaded"
}

TEST_F(Variants, AVariantChangesItsBaseByOverridesAlone) {
  GameObject* v = Make("Kit/Variant");
  ASSERT_TRUE(v);
  // Instantiate adds "(Clone)" to the root's name. Objects nested in a template or placed by a
  // scene keep their plain names, which is why "Left" and "InScene" can be found above.
  EXPECT_EQ(v->Name(), "Variant(Clone)");
  // The override that switches this off gives no path, so it applies to the root.
  EXPECT_FALSE(ProbeAt(v, "")->Enabled());
  EXPECT_EQ(At(v, "Arm")->GetTransform().LocalPosition(), Vec3(0, 2, 0));
  EXPECT_EQ(ProbeAt(v, "Arm")->label, "long arm");
  EXPECT_EQ(ProbeAt(v, "Arm", 1)->label, "arm2");  // only the fields named change
  EXPECT_FALSE(At(v, "Arm/Tip")->ActiveSelf());
  // Tip from Base and the added Hook; Tip counts even though the Variant made it inactive.
  ASSERT_EQ(At(v, "Arm")->GetTransform().ChildCount(), 2u);
  EXPECT_EQ(At(v, "Arm")->GetTransform().Child(1)->GetGameObject().Name(), "Hook");  // after the base's own
  EXPECT_TRUE(At(v, "Extra"));
  EXPECT_TRUE(world.GetLog().Lines().empty());
  // The base itself is untouched.
  GameObject* base = Make("Kit/Base");
  // Base is instantiated after the Variant was built from it, so an override written into shared
  // data would show here as "long arm".
  EXPECT_EQ(ProbeAt(base, "Arm")->label, "arm");
  EXPECT_TRUE(At(base, "Arm/Tip")->ActiveSelf());
}

TEST_F(Variants, BadOverridesAreReportedWithTheirPlaceAndTheRestIsKept) {
  GameObject* o = Make("Kit/Broken");
  ASSERT_TRUE(o);
  // A message starts with the file and the JSON path to the fault. The number that follows this
  // prefix is the override's position in the list, counted from 0.
  const std::string at = "content/resources/Kit/Broken.json: /object/overrides/";
  const char* expected[] = {
      R"(0/path: template "Kit/Base" has no object "Arm/Nope": "Arm" has no child "Nope" (skipped))",
      R"(1/type: object "Arm" of template "Kit/Base" has no Quiet (it has components Probe, Probe) (skipped))",
      R"(2/index: object "Arm" of template "Kit/Base" has 2 Probe, numbered from 0; there is no 2 (skipped))",
      R"(3/fields/labl: Probe has no field "labl" (ignored))",
      R"(3/fields/other: reference to "./Arm/Nope" names no object in this file: "Arm" has no child "Nope")",
      "4/path: expects names below the root joined by '/', got number 3 (skipped)",
      R"(5/colour: unknown override key "colour" (ignored))",
      R"(5: "fields", "enabled" and "index" edit a component named by "type" (ignored))",
  };
  for (const char* line : expected) EXPECT_TRUE(world.GetLog().Contains(at + line)) << line;
  EXPECT_EQ(ProbeAt(o, "Arm")->label, "kept");
  // Base pointed this at Arm/Tip. The override's reference could not be resolved, and the field
  // ends up empty; it does not fall back to Base's target.
  EXPECT_FALSE(ProbeAt(o, "Arm")->other);
}

}  // namespace
