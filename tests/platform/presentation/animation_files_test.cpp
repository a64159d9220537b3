// Bad animation clips and animator controllers: each is refused with the file, the place and the
// reason, and what cannot be read is null (and reported once).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/presentation/animation_library.h"
#include "support/temp_content.h"

using namespace platform;

namespace {

// Each case writes one bad file, loads it through a library of its own and expects both a null
// result and a given log line. A message that names the wrong place therefore fails the test even
// when the file was refused.
TEST(AnimationFiles, BadFilesAreRefusedWithFilePlaceAndReason) {
  struct Case {
    std::string file;  // "animations/X" or "animators/X"
    std::string text;
    std::string line;
  };
  // Seventy nested lists go past the limit of 64 levels. The brackets balance, so it is the depth
  // that gets refused and not the syntax.
  const std::string deep = std::string(70, '[') + std::string(70, ']');
  // The places are exact: in the first case column 13 is the comma, right after the bracket that
  // opens the list in column 12.
  const Case cases[] = {
      {"animations/Syntax", R"({"curves": [,]})", "content/animations/Syntax.json: line 1, column 13: syntax error"},
      {"animations/Types", R"({"length": "long", "curves": [{"path": 3, "property": "position", "keys": [[0, [0, 0, 0]]]}]})",
       "content/animations/Types.json: /curves/0/path: expects a path of names, got number 3"},
      {"animations/Key", R"({"curves": [{"property": "rotation", "keys": [[0, [0, 0]]]}]})",
       "content/animations/Key.json: /curves/0/keys/0: expects [seconds, [x, y, z]], got [0,[0,0]]"},
      {"animations/Deep", R"({"curves": )" + deep + "}",
       "content/animations/Deep.json: /curves/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"
       "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: objects and lists are nested deeper than the limit of 64"},
      {"animations/Long", R"({"curves": [{"path": ")" + std::string(66'000, 'p') + R"("}]})",
       "content/animations/Long.json: /curves/0/path: a string of 66000 bytes is longer than the limit of 65536"},
      {"animations/Forever", R"({"length": 5.8e120, "curves": [{"path": "", "property": "scale", "keys": [[1, 0]]}]})",
       "content/animations/Forever.json: /length: expects seconds above 0, at most 86400, got number 5.8e+120"},
      {"animators/Types", R"({"parameters": [{"name": "n", "type": 5}], "states": [{"name": "A"}]})",
       "content/animators/Types.json: /parameters/0/type: expects one of int, float, bool, trigger, got number 5"},
      {"animators/Mode", R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}],
          "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "n", "mode": 3, "value": 1}]}]})",
       "content/animators/Mode.json: /transitions/0/conditions/0/mode: \"number 3\" does not fit a number"},
      {"animators/Loop", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
       "content/animators/Loop.json: /transitions/0: a transition needs conditions or an exitTime"},
  };
  for (const Case& c : cases) {
    testing_support::TempContent content;
    content.Write(c.file + ".json", c.text);
    Log log(false);
    AnimationLibrary library(content.Root(), log);
    const std::string name = std::filesystem::path(c.file).filename().string();
    // The folder in the case's name picks the loader, and the bare name goes to it:
    // "animations/Key" asks for Clip("Key").
    const bool made = c.file.starts_with("animations/") ? bool(library.Clip(name)) : bool(library.Controller(name));
    EXPECT_FALSE(made) << c.file;
    EXPECT_TRUE(log.Contains(c.line)) << c.file << "\nlogged: "
                                      << (log.Lines().empty() ? "nothing" : log.Lines().front().substr(0, 300));
  }
  // A time that is not a number holds the first key (it never searches the keys with it).
  AnimationCurve curve;
  // The two keys hold different values, so the result shows which one was taken. Ordered
  // comparisons with NaN are all false, so a search by time could not place it between keys.
  curve.keys = {{1, Vec3(2)}, {2, Vec3(3)}};
  EXPECT_EQ(curve.Evaluate(std::nanf("")), Vec3(2));

  Log log(false);
  AnimationLibrary library("/nonexistent", log);
  // The expected line says that the name was refused, not that a file was missing, so a name that
  // climbs out of the content folder is told apart from a clip that is simply absent.
  EXPECT_FALSE(library.Clip("../../etc/passwd"));
  EXPECT_TRUE(log.Contains("animations: refused name \"../../etc/passwd\""));
}

}  // namespace
