// Curves in content: the forms a curve is written in, the problems that make one unusable, and
// curve files under content/curves/ named by path from a component's field.
#include <gtest/gtest.h>

#include "platform/core/curve_file.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "support/temp_content.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

// A component with a single curve field. describe makes the field known by name, which lets a
// template set it.
class Shaped : public Component {
 public:
  Curve response;
  static void describe(TypeInfo<Shaped>& t) { t.Field("response", &Shaped::response); }
};

TEST(CurveFile, ReadsEachFormWithItsInterpolation) {
  std::vector<std::string> problems;
  // All three forms append to the same problems list, so one check covers them. The points rise
  // from 0 to 1 at key 10 and fall back to 0 at 20.
  const Curve linear = ParseCurve(Json::parse(R"({"interpolation": "linear", "points": [[0, 0], [10, 1], [20, 0]]})"), problems);
  // A bare list is read as smooth. Straight lines would give exactly 0.5 at key 5, so the check
  // below asks for clearly more.
  const Curve smooth = ParseCurve(Json::parse(R"([[0, 0], [10, 1], [20, 0]])"), problems);
  // Each key gives only the slope on the side that is used: "out" for the start of the segment and
  // "in" for its end.
  const Curve keys = ParseCurve(Json::parse(R"({"keys": [{"t": 0, "v": 0, "out": 0}, {"t": 1, "v": 1, "in": 0}]})"), problems);
  ASSERT_TRUE(problems.empty()) << problems.front();
  EXPECT_FLOAT_EQ(linear.Evaluate(5), 0.5f);    // straight between the points
  // A quarter of the way from 10 to 20, so 1 - 2.5 / 10 = 0.75.
  EXPECT_FLOAT_EQ(linear.Evaluate(12.5f), 0.75f);
  EXPECT_GT(smooth.Evaluate(5), 0.55f);          // rounded over the middle point
  EXPECT_FLOAT_EQ(keys.Evaluate(0.5f), 0.5f);    // flat ends: the Hermite midpoint
  EXPECT_FLOAT_EQ(linear.Evaluate(-3), 0.0f);    // held at the ends
  EXPECT_FLOAT_EQ(linear.Evaluate(30), 0.0f);
}

// Each problem starts with the place in the JSON, such as /points/1 for the second point. Keys
// have to rise strictly, so a repeated key is refused like a falling one.
TEST(CurveFile, RefusesWhatIsNoCurveSayingWhere) {
  struct Case {
    const char* json;
    const char* problem;
  };
  const Case cases[] = {
      {R"("steep")", "/: a curve is"},
      {R"([])", ": expects a list of [key, value] points"},
      {R"([[0, 0], [1]])", "/1: expects [key, value]"},
      {R"([[0, 0], [5, 1], [5, 2]])", "/2: keys go forward, but 5 does not follow 5"},
      {R"({"interpolation": "linear", "points": [[3, 0], [1, 1]]})", "/points/1: keys go forward, but 1 does not follow 3"},
      {R"({"interpolation": "cubic", "points": [[0, 0]]})", "/interpolation: expects \"linear\" or \"smooth\""},
      {R"({"points": [[0, 0]], "scale": 2})", "/scale: unknown key"},
      {R"({"interpolation": "linear"})", "/points: a curve needs its \"points\""},
      {R"({"keys": [{"t": 0, "v": 0}], "points": [[0, 0]]})", "\"keys\" stand alone"},
      {R"({"keys": [{"t": 0}]})", "/keys/0: expects {\"t\": key, \"v\": value"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    ParseCurve(Json::parse(c.json), problems);
    // Exactly one problem per case, so a single fault does not set off a string of others. ASSERT
    // also ends the test before problems[0] is read from an empty list.
    ASSERT_EQ(problems.size(), 1u) << c.json;
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.json << " → " << problems[0];
  }
}

// Files are written before the World opens the folder.
struct CurveFolder {
  CurveFolder() {
    // The file opens with a comment line, so loading it also shows that curve files may carry
    // comments, which strict JSON does not allow.
    files.Write("curves/Response/Soft.json",
                "// a softer centre\n{\"interpolation\": \"linear\", \"points\": [[0, 0], [0.5, 0.25], [1, 1]]}");
    files.Write("curves/Response/Backwards.json", "[[1, 0], [0, 1]]");
    files.Write("curves/Response/Unreadable.json", "[[0, 0],,]");
    // The field holds a path below curves/, without the extension, in place of a curve.
    files.Write("resources/Parts/Soft.json",
                R"({"object": {"name": "Soft", "components": [{"type": "Shaped", "response": "Response/Soft"}]}})");
    files.Write("resources/Parts/Lost.json",
                R"({"object": {"name": "Lost", "components": [{"type": "Shaped", "response": "Response/Missing"}]}})");
  }
  TempContent files;
};

// CurveFolder comes first among the bases so that its files exist before WorldTest opens the
// folder.
class CurveFiles : public CurveFolder, public WorldTest {
 protected:
  // Shaped has to be registered before a template that names it is loaded.
  CurveFiles() : WorldTest(files.Root()) { RegisterType<Shaped>("Shaped"); }

  // Loads and instantiates in one step, giving null if the template does not load. The test's own
  // hold on the template ends on return.
  GameObject* Make(const char* path) {
    const auto tmpl = world.GetResources().Load(path);
    return tmpl ? world.Instantiate(*tmpl) : nullptr;
  }
};

TEST_F(CurveFiles, AFieldNamesACurveFileReadOnceAndShared) {
  GameObject* a = Make("Parts/Soft");
  GameObject* b = Make("Parts/Soft");
  ASSERT_TRUE(a && b);
  // Halfway between [0.5, 0.25] and [1, 1], so 0.25 + 0.375 = 0.625. The check on b at 0.25 is
  // halfway up the first segment, 0.125.
  EXPECT_FLOAT_EQ(a->GetComponent<Shaped>()->response.Evaluate(0.75f), 0.625f);
  EXPECT_FLOAT_EQ(b->GetComponent<Shaped>()->response.Evaluate(0.25f), 0.125f);
  // Equal results mean the same curve object, so the second call did not read the file into a new
  // one.
  EXPECT_EQ(world.GetResources().LoadCurve("Response/Soft"), world.GetResources().LoadCurve("Response/Soft"));
}

TEST_F(CurveFiles, BadOrMissingFilesAreReportedWithTheFileAndTheObject) {
  Resources& resources = world.GetResources();
  const Log& log = world.GetLog();
  EXPECT_EQ(resources.LoadCurve("Response/Backwards"), nullptr);
  // The loader puts the file's path in front of the place that the parser reports.
  EXPECT_TRUE(log.Contains("content/curves/Response/Backwards.json: /1: keys go forward, but 0 does not follow 1"));
  EXPECT_EQ(resources.LoadCurve("Response/Unreadable"), nullptr);
  EXPECT_TRUE(log.Contains("content/curves/Response/Unreadable.json: line 1"));
  // From curves/ this path leads to a template that exists, so it is the path check that refuses
  // it.
  EXPECT_EQ(resources.LoadCurve("../resources/Parts/Soft"), nullptr);
  EXPECT_TRUE(log.Contains("refused curve path \"../resources/Parts/Soft\""));

  GameObject* lost = Make("Parts/Lost");
  ASSERT_TRUE(lost);
  // A missing curve costs only the field, which stays empty; the object and its component are
  // still made.
  EXPECT_TRUE(lost->GetComponent<Shaped>()->response.Empty());
  // There are two messages for one fault: this one names the curve file that was looked for, the
  // next one the template and the object that asked for it.
  EXPECT_TRUE(log.Contains("content/curves/Response/Missing.json: no such curve file"));
  EXPECT_TRUE(log.Contains("content/resources/Parts/Lost.json, object \"Lost\": no usable curve \"Response/Missing\""));
}

}  // namespace
