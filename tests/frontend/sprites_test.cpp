// The UI's sprites drawn from their recipes: the shipped recipes draw the pictures the game had
// before its art became content, placed in the atlas; a missing or broken recipe is the missing-sprite mark
// that is reported once, never a crash. No window: the atlas and the painter are pure CPU.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "atlas_picture.h"
#include "frontend/sprites.h"
#include "frontend/ui_pass.h"
#include "platform/core/json_file.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/ui_fixture.h"
#include "sprite_signatures.h"
#include "support/temp_content.h"

using namespace platform;
using namespace frontend;
using namespace testing_support;

namespace {

// The pixels of a rectangle of the atlas, rows from the bottom up.
frontend::Image Cut(const frontend::Image& atlas, const UvRect& uv, int width, int height) {
  // The copy is zeroed first, four bytes a pixel, and belongs to the caller, so it outlives the
  // atlas picture it was cut from.
  frontend::Image out{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
  // Texture coordinates are fractions of the atlas held as floats, so a product can land a hair
  // under the whole pixel; rounding finds the right one where truncation would shift the cut by a
  // pixel.
  const int x0 = int(std::lround(uv.u0 * float(UiAtlas::kWidth))), y0 = int(std::lround(uv.v0 * float(UiAtlas::kHeight)));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      std::copy_n(atlas.Pixel(x0 + x, y0 + y), 4, &out.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]);
  return out;
}

// Each of 4 × 4 cells against its reference: mean premultiplied red, green, blue and alpha.
void ExpectCells(const frontend::Image& image, const char* reference) {
  // Cells run along a row first, then to the next row of the image: cell 6 is i = 2, j = 1.
  for (int cell = 0; cell < 16; ++cell) {
    const int i = cell % 4, j = cell / 4;
    double sum[4] = {0, 0, 0, 0};
    int n = 0;
    // Multiplying before dividing lets the cells cover every row and column exactly once even when
    // the side is no multiple of 4: a height of 10 splits at 0, 2, 5, 7 and 10. Sides under 4
    // pixels would leave a cell empty and n at zero.
    for (int y = j * image.height / 4; y < (j + 1) * image.height / 4; ++y)
      for (int x = i * image.width / 4; x < (i + 1) * image.width / 4; ++x, ++n) {
        const uint8_t* p = image.Pixel(x, y);
        // Colour is weighted by alpha, so whatever colour a transparent pixel holds does not
        // count: red 200 at alpha 51 adds 40.
        for (int k = 0; k < 3; ++k) sum[k] += p[k] * p[3] / 255.0;
        sum[3] += p[3];
      }
    for (int k = 0; k < 4; ++k) {
      // The reference is one run of hex digits, two a value and four values a cell, 128 in all;
      // cell 2, channel 1 starts at digit (2 * 4 + 1) * 2 = 18.
      const int want = std::stoi(std::string(reference + (cell * 4 + k) * 2, 2), nullptr, 16);
      EXPECT_NEAR(sum[k] / n, want, 3.0) << "cell " << i << ", " << j << " channel " << k;
    }
  }
}

// A UI screen for pages naming sprites.
class SpritePage : public UiTest {};

}  // namespace

TEST(Sprites, TheShippedRecipesDrawTheArtTheGameHadInTheAtlas) {
  Log log(false);
  const SpriteLibrary library(std::filesystem::path(SKYHOP_CONTENT_DIR) / "sprites", log);
  UiAtlas atlas(library, log);
  AtlasPicture picture;
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  for (const SpriteSignature& want : kSpriteSignatures) {
    SCOPED_TRACE(want.name);
    const UiAtlas::Sprite* s = atlas.FindSprite(want.name);
    ASSERT_TRUE(s);
    // A sprite that could not be drawn comes back with the mark's place in the atlas, not as null,
    // so the null check above is not enough.
    ASSERT_NE(s->uv.u0, atlas.MissingMark().uv.u0) << "drawn from its recipe";
    // The sizes are asserted, not just expected, because they decide which pixels Cut reads below.
    ASSERT_EQ(s->width, want.width);
    ASSERT_EQ(s->height, want.height);
    EXPECT_EQ(s->border, want.border);
    ExpectCells(Cut(picture.Of(atlas), s->uv, s->width, s->height), want.cells);
    // Checked both ways: a shadow the reference does not have fails as well as one that is lost.
    ASSERT_EQ(s->hasShadow, want.shadowCells != nullptr);
    if (!want.shadowCells) continue;
    EXPECT_EQ(s->shadowSpread, want.shadowSpread);
    EXPECT_EQ(s->shadowDrop, want.shadowDrop);
    // The shadow's picture is wider than the sprite by its spread on each side: 64 pixels with a
    // spread of 10 make 84. The drop does not change its size.
    ExpectCells(Cut(picture.Of(atlas), s->shadowUv, s->width + 2 * s->shadowSpread, s->height + 2 * s->shadowSpread),
                want.shadowCells);
  }
}

TEST(Sprites, ShapesWithoutLengthOrAreaDrawAsDots) {
  // A segment from a point to itself and a polygon of one corner three times: round dots.
  Json doc;
  std::string error;
  ASSERT_TRUE(ParseJsonText(R"({"size": 16, "shape": [{"segment": [[-0.5, 0], [-0.5, 0]], "width": 0.5},
                                                       {"polygon": [[0.5, 0], [0.5, 0], [0.5, 0]], "grow": 0.25}]})",
                            doc, error));
  std::vector<std::string> problems;
  const SpriteArt art = DrawSprite(ParseSpriteRecipe(doc, problems));
  ASSERT_TRUE(problems.empty());
  // With −1 to 1 across 16 pixels, −0.5 falls at 4 and 0.5 at 12, so columns 3 and 12 of row 7
  // touch the centres. Both dots have a radius of 0.25, which is 2 pixels and far short of row 15.
  for (const int x : {3, 12}) {
    EXPECT_EQ(art.image.Pixel(x, 7)[3], 255) << "inside the dot at " << x;
    EXPECT_EQ(art.image.Pixel(x, 15)[3], 0) << "outside it";
  }
}

TEST_F(SpritePage, AMissingOrBrokenRecipeIsDrawnAsTheMissingSpriteMarkAndReportedOnce) {
  TempContent files;
  files.Write("sprites/icons/dot.json", R"({"size": 8, "shape": [{"circle": [0, 0], "radius": 1}]})")
      .Write("sprites/icons/coin.json", R"({"size": 64, "shape": [{"circle": [0, 0]}]})");
  const SpriteLibrary library(files.Root() / "sprites", world.GetLog());
  UiCanvasPainter painter(world.GetLog(), library);
  const char* const names[] = {"dot", "coin", "nothing"};
  // Centres 100 units apart keep the 50-unit images from overlapping, and the checks below rely on
  // quad i belonging to names[i].
  for (int i = 0; i < 3; ++i) Widget(names[i], {float(i) * 100 - 100, 0}, {50, 50}).GetComponent<platform::Image>()->sprite = names[i];
  painter.Paint(world, {}, 1280, 720);
  // The second frame shows that the reports are not repeated; the counts below cover both.
  painter.Paint(world, {}, 1280, 720);

  const std::vector<UiVertex>& v = painter.Vertices();
  // Asserted because the lambda indexes up to vertex 17.
  ASSERT_EQ(v.size(), 3u * 6);
  const UvRect& checker = painter.Atlas().MissingMark().uv;
  // True when all six corners of a quad lie on the rectangle's edges in both directions. Vertices
  // store coordinates in 65535 steps of about 0.000015, so the tolerance of 0.0001 absorbs that
  // rounding.
  const auto samples = [&](size_t quad, const UvRect& uv) {
    for (size_t i = quad * 6; i < quad * 6 + 6; ++i) {
      const float u = float(v[i].u) / 65535, t = float(v[i].v) / 65535;
      if (std::fabs(u - uv.u0) > 1e-4f && std::fabs(u - uv.u1) > 1e-4f) return false;
      if (std::fabs(t - uv.v0) > 1e-4f && std::fabs(t - uv.v1) > 1e-4f) return false;
    }
    return true;
  };
  EXPECT_FALSE(samples(0, checker)) << "a good recipe is drawn";
  EXPECT_TRUE(samples(1, checker)) << "a broken recipe is the missing-sprite mark";
  EXPECT_TRUE(samples(2, checker)) << "so is a missing one";
  const frontend::Image squares = Cut(AtlasPicture().Of(painter.Atlas()), checker, 16, 16);
  EXPECT_EQ(std::vector<uint8_t>(squares.Pixel(0, 0), squares.Pixel(0, 0) + 4), (std::vector<uint8_t>{255, 0, 255, 255}));
  EXPECT_EQ(std::vector<uint8_t>(squares.Pixel(4, 0), squares.Pixel(4, 0) + 4), (std::vector<uint8_t>{0, 0, 0, 255}));

  Log& log = world.GetLog();
  EXPECT_EQ(log.Count("content/sprites/icons/coin.json: /shape/0: needs \"radius\"; drawn as the missing-sprite mark"), 1u);
  EXPECT_EQ(log.Count("sprite \"coin\""), 0u) << "a broken recipe is reported by its file alone";
  EXPECT_EQ(log.Count("UI: the image on \"Canvas/nothing\" names the sprite \"nothing\", which has no recipe "
                      "(content/sprites/<family>/nothing.json); drawn as the missing-sprite mark"),
            1u);
}

TEST(Sprites, ASpriteThatFindsNoRoomInTheAtlasIsTheMissingSpriteMarkAndTheGlyphsKeepTheirShare) {
  // Three of the largest sprites fill a row of the sprites' half of the atlas; a fourth would
  // reach into the glyphs' half.
  TempContent files;
  for (const char* name : {"a", "b", "c", "d"}) files.Write(std::string("sprites/big/") + name + ".json", R"({"size": 256})");
  Log log(false);
  const SpriteLibrary library(files.Root() / "sprites", log);
  UiAtlas atlas(library, log);
  for (const char* name : {"a", "b", "c"}) EXPECT_NE(atlas.FindSprite(name)->uv.u0, atlas.MissingMark().uv.u0) << name;
  // The lookup still gives a sprite that can be drawn, with the mark's place and size instead of
  // its own 256 pixels.
  EXPECT_EQ(atlas.FindSprite("d")->uv.u0, atlas.MissingMark().uv.u0);
  EXPECT_EQ(atlas.FindSprite("d")->width, atlas.MissingMark().width);
  // One report although "d" was looked up twice above.
  EXPECT_EQ(log.Count("content/sprites/big/d.json: no room left for its 256 × 256 pixels among the sprites of the UI atlas"), 1u);
  const std::vector<uint8_t> glyph(size_t(400) * 400, 255);
  UvRect uv;
  EXPECT_TRUE(atlas.PlaceAlpha(400, 400, glyph.data(), 400, uv)) << "the glyphs' half is still theirs";
}
