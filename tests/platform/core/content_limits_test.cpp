// Bad content files: each is refused (or the bad part left out) with one line that names the
// file, the place (a JSON pointer or line) and the reason; none crashes, hangs or takes memory
// that grows without bound.
#include <gtest/gtest.h>

#include "platform/core/codec.h"
#include "platform/core/content_compiler.h"
#include "platform/core/json_file.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "probe.h"
#include "support/temp_content.h"

using namespace platform;
using namespace testing_support;

namespace {

// Reserves the final size up front, as some cases repeat a piece millions of times.
std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

/// A scene whose first object has children nested `depth` deep.
std::string DeepScene(size_t depth) {
  // A depth of 2 gives one object holding one child whose own list is empty. The text is built
  // flat, so even 50,000 levels need no recursion here.
  return R"({"objects": [)" + Repeat(R"({"name": "n", "children": [)", depth) + Repeat("]}", depth) + "]}";
}

// One row of the table. The name also becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct BadFile {
  const char* name;
  std::string file;  // below content/
  std::string text;
  std::vector<std::string> lines;  // each must appear in the log, whole or as part of a line
};
// gtest finds this by the argument's type and prints the name; otherwise it would dump the raw
// bytes of the struct.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

// The expected places are exact, so editing a text means working them out again. In Syntax the
// second comma is character 27; in NumberOutOfRange column 35 is the last character of 1e999.
// HugeFile is 22 bytes of opening, 2,200,000 pairs of "0," and 4 bytes of ending: 4,400,026.
// KeyWithSlash relies on JSON pointer escapes, where "/" becomes "~1" and "~" becomes "~0".
std::vector<BadFile> BadScenes() {
  // The root object is level 1, its list level 2 and the first object level 3; each child adds two
  // levels, a list and an object. The 31st child is therefore at 3 + 62 = 65, the first level past
  // the limit of 64.
  const std::string deep = "content/scenes/Deep.json: /objects/0" + Repeat("/children/0", 31);
  return {
      {"Syntax", "scenes/Syntax.json", "{\"objects\": [{\"name\": \"A\",,}]}",
       {"content/scenes/Syntax.json: line 1, column 27: syntax error"}},
      {"NotAScene", "scenes/NotAScene.json", "[1, 2]", {"content/scenes/NotAScene.json: /: a scene is an object"}},
      {"WrongTypes", "scenes/WrongTypes.json",
       R"({"objects": [{"name": 5, "layer": 99, "active": "yes", "children": {}, "components": [{"type": 3}]}]})",
       {"content/scenes/WrongTypes.json: /objects/0/name: expects a string, got number 5",
        "content/scenes/WrongTypes.json: /objects/0/layer: expects a layer 0 … 31",
        "content/scenes/WrongTypes.json: /objects/0/active: expects true or false",
        "content/scenes/WrongTypes.json: /objects/0/children: expects a list of object nodes",
        "content/scenes/WrongTypes.json: /objects/0/components/0: a component is"}},
      {"DeepNesting", "scenes/Deep.json", DeepScene(50'000),
       {deep + ": objects and lists are nested deeper than the limit of 64"}},
      {"HugeString", "scenes/Huge.json", R"({"objects": [{"name": ")" + std::string(100'000, 'x') + R"("}]})",
       {"content/scenes/Huge.json: /objects/0/name: a string of 100000 bytes is longer than the limit of 65536"}},
      {"HugeFile", "scenes/Big.json", R"({"settings": {"pad": [)" + Repeat("0,", 2'200'000) + "0]}}",
       {"content/scenes/Big.json: the file is 4400026 bytes, larger than the limit of 4194304"}},
      {"NumberOutOfRange", "scenes/Far.json", R"({"objects": [{"position": [0, 1e999, 0]}]})",
       {"content/scenes/Far.json: line 1, column 35: number overflow parsing '1e999'"}},
      {"NumberBeyondAFloat", "scenes/Float.json", R"({"objects": [{"position": [0, 1e300, 0]}]})",
       {"content/scenes/Float.json: /objects/0/position: expects [x, y, z], got a list of 3"}},
      {"PathOutOfContent", "scenes/Escape.json", R"({"objects": [{"template": "../../../etc/passwd"}]})",
       {"resources: refused template path \"../../../etc/passwd\"",
        "content/scenes/Escape.json: /objects/0/template: template \"../../../etc/passwd\" could not be used"}},
      {"TemplateLoop", "scenes/Loop.json", R"({"objects": [{"template": "Loop/A"}]})",
       {"template \"Loop/A\" contains itself (Loop/A → Loop/B → Loop/A)"}},
      {"CompiledFormWritten", "scenes/Node.json",
       R"({"objects": [{"components": [{"type": "Probe", "other": {"$node": 0}, "list": [{"$ext": ["a", 1]}]}]}]})",
       {"content/scenes/Node.json: /objects/0/components/0/other: a reference is written {\"ref\"",
        "content/scenes/Node.json: /objects/0/components/0/list/0: a reference is written {\"ref\""}},
      {"KeyWithSlash", "scenes/Slash.json", R"({"objects": [{"a/b~c": 1}]})",
       {"content/scenes/Slash.json: /objects/0/a~1b~0c: unknown object key"}},
  };
}

class BadSceneFile : public ::testing::TestWithParam<BadFile> {
 protected:
  // The probe component types must be known before a scene is compiled, because one case puts a
  // Probe in its scene and expects complaints about its fields, not about its type.
  BadSceneFile() { RegisterProbes(); }
};

// Each case gets its own content directory and log, so lines written for one bad file cannot
// satisfy another.
TEST_P(BadSceneFile, IsRefusedWithFilePlaceAndReason) {
  const BadFile& bad = GetParam();
  TempContent content;
  content.Write("project.json", R"({"scenes": ["Scene"]})");
  // These two templates name each other and are written for every case, though just TemplateLoop
  // refers to them.
  content.Write("resources/Loop/A.json", R"({"object": {"name": "A", "children": [{"template": "Loop/B"}]}})");
  content.Write("resources/Loop/B.json", R"({"object": {"name": "B", "children": [{"template": "Loop/A"}]}})");
  content.Write(bad.file, bad.text);
  Log log(false);
  Resources resources(content.Root(), log);
  // The scene is loaded by its file name without the extension, "scenes/Deep.json" as "Deep", so a
  // row's file has to lie directly in scenes/.
  const std::string scene = std::filesystem::path(bad.file).stem().string();
  resources.LoadScene(scene);
  // Every expected piece must turn up in some line; their order and any further lines are not
  // checked.
  for (const std::string& line : bad.lines) {
    bool found = false;
    for (const std::string& written : log.Lines()) found = found || written.find(line) != std::string::npos;
    // Both texts are cut, since the pointer of the deep case alone is over 300 characters long.
    EXPECT_TRUE(found) << "missing: " << line.substr(0, 300) << "\nlog:\n" << log.Lines().size() << " lines, first: "
                       << (log.Lines().empty() ? "" : log.Lines().front().substr(0, 400));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BadSceneFile, ::testing::ValuesIn(BadScenes()),
                         [](const auto& p) { return std::string(p.param.name); });

class ContentLimits : public ::testing::Test {
 protected:
  ContentLimits() { RegisterProbes(); }
  bool Logged(const std::string& text) const { return log.Contains(text); }
  TempContent content;
  Log log{false};
};

TEST_F(ContentLimits, DeepNestingIsRefusedWithoutCopiesOfThePathOrDeepRecursion) {
  // Nesting within the JSON limit still compiles; an in-memory document past the object limit
  // loses the part below the limit.
  Json node = Json::object();
  // Each turn wraps the node so far in a new parent, so the outermost object is n149 and the chain
  // is 151 objects deep. It is built in memory because a file nested like this would meet the JSON
  // limit of 64 before the object limit.
  for (int i = 0; i < 150; ++i) node = Json{{"name", "n" + std::to_string(i)}, {"children", Json::array({node})}};
  Resources resources(content.Root(), log);
  auto t = resources.CompileTemplate(Json{{"object", node}}, "memory");
  ASSERT_TRUE(t);
  // One node remains for each of the 100 levels allowed. The object reported as left out is the
  // 101st, which is why its pointer has 100 child steps.
  EXPECT_EQ(t->Nodes().size(), size_t(ContentCompiler::kMaxObjectDepth));
  EXPECT_TRUE(Logged("memory: /object" + Repeat("/children/0", ContentCompiler::kMaxObjectDepth) +
                     ": objects are nested deeper than the limit of 100"));
}

TEST_F(ContentLimits, CopiesOfCopiesStopAtTheItemLimit) {
  // Each level holds 100 copies of the one below: 100, 10 000, 1 000 000 objects.
  content.Write("resources/Copies/0.json", R"({"object": {"name": "L0", "children": [)" +
                                               Repeat(R"({"name": "leaf"},)", 99) + R"({"name": "leaf"}]}})");
  // Copies/0 has 101 nodes, its root and 100 leaves; Copies/1 would have 1 + 100 × 101 = 10,101,
  // and Copies/2 1 + 100 × 10,101 = 1,010,101. The last child of each list is written apart from
  // the repeated 99 because JSON allows no trailing comma.
  for (int level = 1; level <= 2; ++level)
    content.Write("resources/Copies/" + std::to_string(level) + ".json",
                  R"({"object": {"name": "L", "children": [)" +
                      Repeat(R"({"template": "Copies/)" + std::to_string(level - 1) + R"("},)", 99) +
                      R"({"template": "Copies/)" + std::to_string(level - 1) + R"("}]}})");
  Resources resources(content.Root(), log);
  auto big = resources.Load("Copies/2");
  ASSERT_TRUE(big);
  EXPECT_LE(big->Nodes().size(), ContentCompiler::kMaxContentItems);
  // The lower bound shows that the content up to the limit is kept, not thrown away with the rest.
  // The limit counts components and values too, so the node count need not reach it.
  EXPECT_GT(big->Nodes().size(), ContentCompiler::kMaxContentItems / 2);
  // One line covers everything left out, not one for each missing copy.
  EXPECT_EQ(log.Count("content/resources/Copies/2.json: /object/children/"), 1u);
  EXPECT_TRUE(Logged("objects, components and values, copies of templates included (the limit); the rest is left out"));
}

TEST_F(ContentLimits, TemplatesUsedInsideEachOtherStopAtTheChainLimit) {
  // Chain/0 to Chain/18 each hold one child made from the next template, and Chain/19 ends the
  // chain.
  for (int i = 0; i < 20; ++i)
    content.Write("resources/Chain/" + std::to_string(i) + ".json",
                  i == 19 ? std::string(R"({"object": {"name": "end"}})")
                          : R"({"object": {"name": "c", "children": [{"template": "Chain/)" + std::to_string(i + 1) +
                                R"("}]}})");
  Resources resources(content.Root(), log);
  auto chain = resources.Load("Chain/0");
  ASSERT_TRUE(chain);
  // Chain/0 to Chain/15 make 16 templates with one node each; the child in Chain/15 that asks for
  // Chain/16 is dropped.
  EXPECT_EQ(chain->Nodes().size(), size_t(ContentCompiler::kMaxTemplateChain));
  EXPECT_TRUE(Logged("content/resources/Chain/15.json: /object/children/0/template: templates are used inside each "
                     "other deeper than the limit of 16; template \"Chain/16\" is left out"));
  // The template refused for its place in the chain is still whole on its own.
  ASSERT_TRUE(resources.Load("Chain/16"));
  // Chain/16 to Chain/19 are four nodes. The earlier refusal must not leave a shortened or missing
  // Chain/16 behind for later loads.
  EXPECT_EQ(resources.Load("Chain/16")->Nodes().size(), 4u);
}

TEST_F(ContentLimits, FieldValuesThatCodeCannotHoldAreRefused) {
  EXPECT_EQ(Codec<int>::Check(Json(7)), "");
  EXPECT_EQ(Codec<int>::Check(Json(7.0)), "");
  // The first three lie outside the 32-bit range of -2,147,483,648 to 2,147,483,647, and 2.5 is
  // not whole, whereas 7.0 above passes as 7.
  for (const Json& j : {Json(1e30), Json(int64_t(5'000'000'000)), Json(-3e9), Json(2.5)})
    EXPECT_NE(Codec<int>::Check(j), "") << j.dump();
  EXPECT_NE(Codec<float>::Check(Json(1e300)), "");
  // A float reaches about 3.4e38 either way, so this fits while 1e300, a valid double, does not.
  EXPECT_EQ(Codec<float>::Check(Json(-3e38)), "");
  EXPECT_NE(Codec<Curve>::Check(Json::parse(R"({"keys": [{"t": 0, "v": 1, "in": "steep"}]})")), "");
}

TEST(LogCapture, KeepsTheLastLinesSoALongSessionDoesNotGrowIt) {
  Log log(false);
  for (size_t i = 0; i <= Log::kKeptLines; ++i) log.Write("line " + std::to_string(i));
  EXPECT_EQ(log.Lines().size(), Log::kKeptLines);
  EXPECT_EQ(log.Lines().front(), "line 1");
  EXPECT_EQ(log.Count("line 0"), 0u);
  // This number is written out, so it has to be lowered too if kKeptLines ever drops below 10,000.
  EXPECT_TRUE(log.Contains("line 10000"));
}

TEST(ProjectFile, ABadEntryKeepsTheBuildIndexOfEverySceneAfterIt) {
  TempContent content;
  // The places count from 0 and bad entries hold theirs: 7 is at 1 and "../x" at 2, so Menu stays
  // at 3 and Loading at 5. Closing the gaps would shift every index that code uses to load a
  // scene.
  content.Write("project.json", R"({"scenes": ["Launcher", 7, "../x", "Menu", "Launcher", "Loading"], "extra": 1})");
  World world(WorldOptions{content.Root(), false});
  SceneManager& scenes = world.Scenes();
  // The name is listed at 0 and again at 4; the first place wins.
  EXPECT_EQ(scenes.BuildIndexOf("Launcher"), 0);
  EXPECT_EQ(scenes.BuildIndexOf("Menu"), 3);
  EXPECT_EQ(scenes.BuildIndexOf("Loading"), 5);
  EXPECT_EQ(scenes.BuildIndexOf(""), -1);
  const Log& log = world.GetLog();
  EXPECT_TRUE(log.Contains("content/project.json: /scenes/1: expects a scene name of letters, digits, ' ', '_', '-' "
                           "and '.', got number 7 (build index 1 stays empty)"));
  EXPECT_TRUE(log.Contains("content/project.json: /scenes/2: expects a scene name"));
  EXPECT_TRUE(log.Contains("content/project.json: /scenes/4: \"Launcher\" is in the list twice"));
  EXPECT_TRUE(log.Contains("content/project.json: /extra: unknown key"));
  scenes.Load(1);
  EXPECT_TRUE(log.Contains("Scene build index 1 has no usable scene (content/project.json, /scenes/1)"));
  // The synchronous load reports an empty place in the log; the asynchronous one returns null,
  // which a caller has to check.
  EXPECT_EQ(scenes.LoadAsync(2), nullptr);
}

TEST(ProjectFile, AListOfScenesOfTheWrongKindIsNamed) {
  // Each row pairs a project file with a piece of the line it must cause: a list of the wrong
  // kind, a missing list, a root that is not an object, and a layer number past 31 beside a good
  // scene list.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"scenes": 5})", "content/project.json: /scenes: expects a list of scene names (content/scenes/<name>.json), "
                           "got number 5 (no scenes in the build list)"},
      {R"({"layers": {}})", "content/project.json: /scenes: expects a list of scene names (content/scenes/<name>.json), "
                            "got nothing"},
      {R"(["Menu"])", "content/project.json: /: expects {\"scenes\": [names], \"layers\": {…}}, got a list of 1"},
      {R"({"scenes": ["Menu"], "layers": {"Plane": 40}})", "content/project.json: /layers/Plane: expects a layer number 0 … 31"},
  };
  for (const auto& [text, line] : cases) {
    TempContent content;
    content.Write("project.json", text);
    Log log(false);
    // Constructing the resources is enough to read project.json and log its faults, so the file
    // has to be written first.
    Resources resources(content.Root(), log);
    EXPECT_TRUE(log.Contains(line)) << text << " → " << (log.Lines().empty() ? "" : log.Lines().front());
  }
}

}  // namespace
