// Sprite recipes: a recipe reads into its shapes and layers; a bad one is refused with the place
// in the file and what is wrong; the library reads every family folder, and reports a broken
// file once, by its path, keeping it as broken.
#include <gtest/gtest.h>

#include "platform/core/json_file.h"
#include "platform/core/log.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/sprite_recipe.h"
#include "support/temp_content.h"

using namespace platform;
using namespace testing_support;

namespace {

// Faults in these tests are meant to be faults of the recipe, so the text must at least be
// well-formed JSON; a syntax slip fails here with the parser's own message. EXPECT is used because
// ASSERT needs a function returning void, so parsing goes on after such a failure.
SpriteRecipe Parse(const std::string& text, std::vector<std::string>& problems) {
  Json doc;
  std::string error;
  EXPECT_TRUE(ParseJsonText(text, doc, error)) << error;
  return ParseSpriteRecipe(doc, problems);
}

// Serves both as the message of a failed check and as the text searched for an expected problem.
// Each line gets its own newline, so a searched phrase without one can match only inside a single
// line.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

}  // namespace

// One recipe mixes four shape kinds, a gradient, two layers and a shadow. Not every key is
// compared afterwards: "turn", "blur" and "samples" need only be accepted without a problem.
TEST(SpriteRecipes, ARecipeReadsIntoItsOutlineLayersAndShadow) {
  std::vector<std::string> problems;
  const SpriteRecipe r = Parse(R"({
    // comments are allowed
    "size": [96, 64], "border": 10, "turn": 90, "blur": 0.5, "samples": 4,
    "shape": [
      {"box": [0, -0.3], "size": [1.2, 0.9], "round": 0.1},
      {"arc": [0, 0.2], "radius": 0.4, "width": 0.2, "from": 80, "to": 380},
      {"star": [0, 0], "outer": 0.5, "inner": 0.2, "grow": -0.03, "op": "cut"},
      {"segment": [[0, 0], [1, 1]], "width": 0.3}],
    "fill": {"from": [0, -1], "to": [0, 1], "grey": [0.5, 1]},
    "layers": [{"rows": ["#ff0000", [0, 0, 1]]}, {"gear": [0, 0], "radius": 0.7, "depth": 0.2, "teeth": 8, "add": -0.1}],
    "shadow": {"spread": 9, "blur": 6, "alpha": 0.4, "drop": 3}})",
                               problems);
  // Fatal on purpose: a refused recipe may leave the lists short, and the checks below index into
  // them.
  ASSERT_TRUE(problems.empty()) << Joined(problems);
  EXPECT_EQ(r.width, 96);
  EXPECT_EQ(r.height, 64);
  EXPECT_EQ(r.border, 10);
  // The picture is 96 by 64, a ratio of 1.5, so with a height of −1 … 1 the width runs from −1.5
  // to 1.5.
  EXPECT_EQ(r.frameMin, Vec2(-1.5f, -1)) << "the height spans −1 … 1, the width in proportion";
  EXPECT_EQ(r.frameMax, Vec2(1.5f, 1));
  ASSERT_EQ(r.outline.size(), 4u);
  EXPECT_EQ(r.outline[0].kind, SpriteShapeKind::Box);
  EXPECT_EQ(r.outline[0].size, Vec2(1.2f, 0.9f));
  // The end angle stays 380 and is not wrapped to 20. The arc covers 380 − 80 = 300 degrees
  // anticlockwise, and a wrapped end would lie before its start, which is refused (see the case
  // from 90 to 10).
  EXPECT_EQ(r.outline[1].toDegrees, 380);
  EXPECT_EQ(r.outline[2].op, SpriteShapeOp::Cut);
  EXPECT_FLOAT_EQ(r.outline[2].grow, -0.03f);
  EXPECT_EQ(r.outline[2].count, 5) << "five tips unless told";
  ASSERT_EQ(r.outline[3].points.size(), 2u);
  EXPECT_TRUE(r.fill.gradient);
  // In the struct, fill.from is the colour at the start of the gradient, whereas the recipe's
  // "from" is a point. The grey level 0.5 is spread over red, green and blue, and alpha becomes 1.
  EXPECT_EQ(r.fill.from, (Color{0.5f, 0.5f, 0.5f, 1}));
  ASSERT_EQ(r.layers.size(), 2u);
  EXPECT_EQ(r.layers[0].kind, SpriteLayer::Kind::Rows);
  // The two stripes are written in both colour notations; the one given as three numbers gets an
  // alpha of 1.
  EXPECT_EQ(r.layers[0].stripes[1], (Color{0, 0, 1, 1}));
  // Naming the paint "add" instead of "fill" sets this flag. The level −0.1 is legal here because
  // an added grey may run from −1 to 1, while a fill starts at 0.
  EXPECT_TRUE(r.layers[1].add);
  // The gear's teeth are kept in the same count field that holds the tips of the star above.
  EXPECT_EQ(r.layers[1].shape.count, 8);
  EXPECT_TRUE(r.hasShadow);
  EXPECT_EQ(r.shadow.spreadPixels, 9);
  EXPECT_FLOAT_EQ(r.shadow.dropUnits, 3);
}

// Each path leads from the recipe's root through keys and zero-based list positions, so
// /shape/0/polygon/2 is the third point of the first shape. A missing key is reported at the
// object that lacks it, as in "/shape/0: needs", and a bad value at the key itself. The expected
// text may be a mere fragment, such as "/size: expects", so a row fixes only as much of the
// wording as it spells out.
TEST(SpriteRecipes, BadRecipesAreRefusedWithThePlaceAndTheFault) {
  struct Case {
    const char* recipe;
    const char* problem;  // part of one reported problem
  } const cases[] = {
      {R"([64])", "/: expects a sprite recipe (an object), got a list of 1"},
      {R"({"shape": []})", "/: a recipe needs a \"size\""},
      {R"({"size": 5000})", "/size: expects a \"size\" of 1 … 256 pixels or [width, height], got number 5000"},
      {R"({"size": [64, 0]})", "/size: expects a \"size\" of 1 … 256"},
      {R"({"size": 10.5})", "/size: expects"},
      {R"({"size": "big"})", "/size: expects a \"size\" of 1 … 256 pixels or [width, height], got string \"big\""},
      {R"({"size": 64, "border": 40})", "/border: the border is at most half the picture's smaller side"},
      {R"({"size": 64, "colour": "#ffffff"})", "/colour: unknown key"},
      {R"({"size": 64, "samples": 20})", "/samples: expects 1 … 8, got 20"},
      {R"({"size": 64, "frame": [1, 1, -1, -1]})", "/frame: expects [left, bottom, right, top]"},
      {R"({"size": 64, "shape": {"circle": [0, 0]}})", "/shape: expects a list of up to 64 shapes, got an object"},
      {R"({"size": 64, "shape": [3]})", "/shape/0: expects a shape (an object), got number 3"},
      {R"({"size": 64, "shape": [{"triangle": [0, 0], "radius": 1}]})",
       "/shape/0: a shape names its kind (one of circle, ring, arc, box, segment, polygon, star, gear)"},
      {R"({"size": 64, "shape": [{"circle": [0, 0], "box": [0, 0], "radius": 1}]})",
       "/shape/0: a shape is one kind, got both \"circle\" and \"box\""},
      {R"({"size": 64, "shape": [{"circle": [0, 0]}]})", "/shape/0: needs \"radius\""},
      {R"({"size": 64, "shape": [{"circle": [0, 0], "radius": "big"}]})", "/shape/0/radius: expects a number, got string \"big\""},
      {R"({"size": 64, "shape": [{"circle": [0, 0], "radius": -1}]})", "/shape/0/radius: expects 0 … 10000, got -1"},
      {R"({"size": 64, "shape": [{"circle": [0], "radius": 1}]})", "/shape/0/circle: expects a point [x, y] within ±10000"},
      {R"({"size": 64, "shape": [{"ring": [0, 0], "radius": 1}]})", "/shape/0: needs \"width\""},
      {R"({"size": 64, "shape": [{"box": [0, 0]}]})", "/shape/0: a box needs \"size\": [width, height]"},
      {R"({"size": 64, "shape": [{"box": [0, 0], "size": [1, 1], "round": 0.8}]})", "/shape/0/round: the rounding is at most half"},
      {R"({"size": 64, "shape": [{"polygon": [[0, 0], [1, 1]]}]})", "/shape/0/polygon: expects a list of 3 … 64 points [x, y], got a list of 2"},
      {R"({"size": 64, "shape": [{"polygon": [[0, 0], [1, 1], [1, "a"]]}]})", "/shape/0/polygon/2: expects a point [x, y]"},
      {R"({"size": 64, "shape": [{"segment": [[0, 0]], "width": 1}]})", "/shape/0/segment: expects a list of 2 points"},
      {R"({"size": 64, "shape": [{"arc": [0, 0], "radius": 1, "width": 0.1, "from": 90, "to": 10}]})",
       "/shape/0/to: an arc runs anticlockwise"},
      {R"({"size": 64, "shape": [{"star": [0, 0], "outer": 1, "inner": 0.5, "points": 2.5}]})",
       "/shape/0/points: expects a whole number, got number 2.5"},
      {R"({"size": 64, "shape": [{"gear": [0, 0], "radius": 1, "depth": 0.1}]})", "/shape/0: needs \"teeth\""},
      {R"({"size": 64, "shape": [{"circle": [0, 0], "radius": 1, "op": "xor"}]})",
       "/shape/0/op: expects one of union, cut, got string \"xor\""},
      {R"({"size": 64, "shape": [{"circle": [0, 0], "radius": 1, "fill": 1}]})", "/shape/0/fill: unknown key"},
      {R"({"size": 64, "fill": 2})", "/fill: expects a grey level 0 … 1, a colour"},
      {R"({"size": 64, "fill": "#12345"})", "/fill: expects a grey level 0 … 1, a colour \"#rrggbb\" or [r, g, b] of 0 … 1, got string \"#12345\""},
      {R"({"size": 64, "fill": {"from": [0, 0], "grey": [0, 1]}})", "/fill: needs \"to\": [x, y]"},
      {R"({"size": 64, "fill": {"from": [0, 0], "to": [0, 0], "grey": [0, 1]}})", "/fill/to: a gradient runs between two different points"},
      {R"({"size": 64, "fill": {"from": [0, 0], "to": [0, 1]}})", "/fill: a gradient has \"grey\": [a, b] or \"colour\": [c0, c1]"},
      {R"({"size": 64, "layers": [{"circle": [0, 0], "radius": 1}]})", "/layers/0: a layer has a \"fill\" or an \"add\" paint"},
      {R"({"size": 64, "layers": [{"circle": [0, 0], "radius": 1, "add": [2, 0, 0]}]})", "/layers/0/add: expects a grey level -1 … 1"},
      {R"({"size": 64, "layers": [{"circle": [0, 0], "radius": 1, "fill": 1, "op": "cut"}]})", "/layers/0/op: unknown key"},
      {R"({"size": 64, "layers": [{"rows": []}]})", "/layers/0/rows: expects a list of 1 … 32 colours, got a list of 0"},
      {R"({"size": 64, "layers": [{"columns": ["#ff0000", "red"]}]})", "/layers/0/columns/1: expects a colour"},
      {R"({"size": 64, "shadow": 3})", "/shadow: expects a shadow {\"spread\", \"blur\", \"alpha\", \"drop\"} (an object), got number 3"},
      {R"({"size": 64, "shadow": {"spread": 500}})", "/shadow/spread: expects 0 … 64, got 500"},
  };
  for (const Case& c : cases) {
    // Names the recipe in every failure of this round, which the line number alone could not do
    // for a table.
    SCOPED_TRACE(c.recipe);
    // A new list for each case, so that a problem left from the row before cannot satisfy this
    // one.
    std::vector<std::string> problems;
    Parse(c.recipe, problems);
    // This leaves the whole test, so the first recipe wrongly accepted hides the rows after it.
    // The wording check below is an EXPECT, and a mismatch there lets the loop continue.
    ASSERT_FALSE(problems.empty());
    // Searches the joined problems, so a recipe may report further faults besides the expected one
    // and still pass.
    EXPECT_NE(Joined(problems).find(c.problem), std::string::npos) << Joined(problems);
  }
  std::vector<std::string> problems;
  Parse(R"({"size": 8})", problems);
  EXPECT_TRUE(problems.empty()) << "the least recipe: an opaque white square";
}

TEST(SpriteLibrary, ReadsEveryFamilyAndReportsABrokenFileOnceByItsPath) {
  TempContent files;
  files.Write("sprites/icons/dot.json", R"({"size": 8, "shape": [{"circle": [0, 0], "radius": 1}]})")
      .Write("sprites/flags/striped.json", R"({"size": [12, 8], "layers": [{"rows": ["#ffffff", "#ff0000"]}]})")
      .Write("sprites/flags/torn.json", "{\"size\": 8,\n  \"layers\": [}")
      .Write("sprites/ui/wrong.json", R"({"size": 999, "shape": [{"circle": [0, 0]}]})")
      .Write("sprites/ui/dot.json", R"({"size": 4})")
      .Write("sprites/ui/notes.txt", "not a recipe");
  Log log(false);
  const SpriteLibrary library(files.Root() / "sprites", log);
  std::vector<std::string> names;
  for (const SpriteLibrary::Entry& e : library.Entries()) names.push_back(e.name);
  // Entries come in order of name across the folders, without folder or extension. The broken
  // files have their entries, the second "dot" adds none, and notes.txt leaves no trace.
  EXPECT_EQ(names, (std::vector<std::string>{"dot", "striped", "torn", "wrong"}));
  ASSERT_TRUE(library.Recipe("dot"));
  // The two files called dot.json differ in their shapes: the one in icons has a circle and the
  // one in ui lists none, so a count of 1 shows which was kept.
  EXPECT_EQ(library.Recipe("dot")->outline.size(), 1u) << "the first file of a name is the one kept";
  EXPECT_TRUE(library.Recipe("striped"));
  EXPECT_FALSE(library.Recipe("nothing"));
  // Recipe gives nothing for a broken file, just as for an unknown name. Find still returns the
  // entry, and its usable flag tells that the file was there but could not be read.
  for (const char* broken : {"torn", "wrong"}) {
    ASSERT_TRUE(library.Find(broken));
    EXPECT_FALSE(library.Find(broken)->usable);
    EXPECT_FALSE(library.Recipe(broken));
  }

  const std::vector<std::string> lines = log.Lines();
  // One line each for torn.json, wrong.json and the second dot.json. The two faults of wrong.json
  // share a line, and the good files and the text file add nothing.
  ASSERT_EQ(lines.size(), 3u) << Joined(lines);
  EXPECT_EQ(log.Count("content/sprites/flags/torn.json: line 2"), 1u) << Joined(lines);
  EXPECT_EQ(log.Count("content/sprites/ui/wrong.json: /size: expects a \"size\" of 1 … 256 pixels or [width, height], got "
                      "number 999; /shape/0: needs \"radius\"; drawn as the missing-sprite mark"),
            1u)
      << "one line for all of a file's problems";
  EXPECT_EQ(log.Count("content/sprites/ui/dot.json: a sprite called \"dot\" is already drawn by content/sprites/icons/dot.json"), 1u);

  // A log of its own keeps the three lines above out of this count. A missing folder is no
  // failure: the library is built empty and says so once.
  Log none(false);
  const SpriteLibrary empty(files.Root() / "no_such_folder", none);
  EXPECT_TRUE(empty.Entries().empty());
  EXPECT_EQ(none.Count("every named sprite is drawn as the missing-sprite mark (a checker)"), 1u);
}
