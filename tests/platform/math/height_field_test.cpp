/*
 * Generates height fields from recipes and fills a small one by hand, then compares heights,
 * normals and limits with values worked out beforehand. Most recipes are copies of one island with
 * a single thing changed, so a difference in the result comes from that change. This relies on
 * equal recipes giving equal heights, which is checked first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/height_field.h"

using namespace platform;

namespace {

// 129 samples over 24000 m lie 24000 / 128 = 187.5 m apart, much wider than the 60 m runways added
// to this island below.
HeightFieldRecipe Island() {
  HeightFieldRecipe r;
  r.seed = 11;
  r.sizeMetres = 24000;
  r.samplesPerSide = 129;
  r.ridges.push_back(Ridge{{-6000, 6500}, {5000, 7500}, 1500, 2500});
  return r;
}

}  // namespace

TEST(HeightField, GenerationIsRepeatableAndFollowsTheSeed) {
  const HeightField a = HeightField::Generate(Island());
  const HeightField b = HeightField::Generate(Island());
  EXPECT_EQ(a.Heights(), b.Heights());
  HeightFieldRecipe other = Island();
  other.seed = 12;
  EXPECT_NE(HeightField::Generate(other).Heights(), a.Heights());
}

TEST(HeightField, IslandHasSeaAtTheEdgesLandInsideAndTheRidgeOnTop) {
  const HeightFieldRecipe r = Island();
  const HeightField f = HeightField::Generate(r);
  const float half = r.sizeMetres / 2;
  for (Vec2 edge : {Vec2{-half, 0}, Vec2{half, 0}, Vec2{0, -half}, Vec2{0, half}, Vec2{-half, -half}})
    EXPECT_LT(f.HeightAt(edge.x, edge.y), r.seaLevel) << edge.x << ", " << edge.y;
  EXPECT_GT(f.HeightAt(0, -2000), r.seaLevel);
  EXPECT_GT(f.MaxHeight(), 1200);           // the ridge stands well above the hills
  // The bound is 1500 + 25 + 672 + 1 = 2198 m, starting from the ridge's 1500.
  EXPECT_LT(f.MaxHeight(), 1500 + 25 + 420 * 1.6f + 1);
  EXPECT_NEAR(f.MinHeight(), r.seaLevel - r.seaDepth, 1.0f);
}

TEST(HeightField, FlatAreasReadTheirHeightEverywhereInsideWhateverTheGrid) {
  HeightFieldRecipe r = Island();
  // Two runways: one along z, one turned 37° so the grid cuts across it at an angle.
  r.flats.push_back(FlatArea{{1500, -3000}, {60, 2100}, 0, 14, 200});
  r.flats.push_back(FlatArea{{-2500, 1000}, {60, 2100}, 37, 40, 300});
  const HeightField f = HeightField::Generate(r);
  // The same recipe without runways is the reference for ground that must stay as it was.
  HeightFieldRecipe bare = r;
  bare.flats.clear();
  const HeightField natural = HeightField::Generate(bare);

  for (const FlatArea& flat : r.flats) {
    const float c = std::cos(flat.headingDegrees * 0.0174533f), s = std::sin(flat.headingDegrees * 0.0174533f);
    // Heading 0 gives along = (0, 1), which is +z; heading 37 gives about (0.60, 0.80), with
    // across at a right angle to it.
    const Vec2 across{c, -s}, along{s, c};
    for (float u = -0.5f; u <= 0.5f; u += 0.125f)
      for (float v = -0.5f; v <= 0.5f; v += 0.05f) {
        const Vec2 p = flat.center + across * (u * flat.size.x) + along * (v * flat.size.y);
        EXPECT_NEAR(f.HeightAt(p.x, p.y), flat.height, 1e-3f) << "inside at " << p.x << ", " << p.y;
        EXPECT_NEAR(f.NormalAt(p.x, p.y).y, 1.0f, 1e-5f);
      }
    // Well beyond the margin the ground is untouched.
    const Vec2 far = flat.center + across * (flat.size.x / 2 + f.Spacing() * 2 + flat.blendMargin + 50);
    EXPECT_FLOAT_EQ(f.HeightAt(far.x, far.y), natural.HeightAt(far.x, far.y));
  }
}

TEST(HeightField, SamplesBilinearlyAndContinuesTheEdges) {
  HeightField f(10, 2);  // samples at x, z = −5 and +5
  f.SetSample(0, 0, 0);
  f.SetSample(1, 0, 10);
  f.SetSample(0, 1, 0);
  f.SetSample(1, 1, 10);  // a slope rising 1 m per metre along +x
  EXPECT_FLOAT_EQ(f.HeightAt(0, 0), 5);
  // x = 2.5 is 7.5 m from the left sample, three quarters of the way from 0 to 10; z has no effect
  // because both rows are equal.
  EXPECT_FLOAT_EQ(f.HeightAt(2.5f, -4), 7.5f);
  EXPECT_FLOAT_EQ(f.HeightAt(40, 0), 10);  // beyond the edge: the edge's height
  EXPECT_FLOAT_EQ(f.HeightAt(-40, 90), 0);
  const Vec3 n = f.NormalAt(0, 0);
  // A slope of 1 gives the direction (-1, 1, 0), which has length √2 before it is normalised.
  EXPECT_NEAR(n.x, -std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(n.z, 0, 1e-6f);
  EXPECT_TRUE(f.Contains(5, -5));
  EXPECT_FALSE(f.Contains(5.1f, 0));
  f.SetSample(7, 7, 99);  // outside the grid: ignored
  // The 99 would show up here had the sample been stored.
  EXPECT_FLOAT_EQ(f.MaxHeight(), 10);
  EXPECT_FLOAT_EQ(HeightField().HeightAt(1, 1), 0);
}

TEST(HeightField, BadRecipesAreReportedAndClampedRatherThanRefused) {
  HeightFieldRecipe r;
  r.sizeMetres = -5;
  r.samplesPerSide = 1;
  r.hillOctaves = 0;
  r.flats.push_back(FlatArea{{0, 0}, {0, 100}, 0, 5, -1});
  r.ridges.push_back(Ridge{{0, 0}, {1, 1}, 100, 0});
  const auto problems = RecipeProblems(r);
  // Six values above are bad: the size, the sample count, the octaves, the flat's zero width and
  // negative margin, and the ridge's final 0. The ASSERT ends the test on another count, before
  // problems is indexed.
  ASSERT_EQ(problems.size(), 6u);
  EXPECT_NE(problems[0].find("sizeMetres"), std::string::npos);
  EXPECT_NE(problems[1].find("samplesPerSide"), std::string::npos);
  EXPECT_TRUE(RecipeProblems(Island()).empty());
  const HeightField f = HeightField::Generate(r);
  EXPECT_EQ(f.SamplesPerSide(), 2);
  EXPECT_GT(f.SizeMetres(), 0);
  for (float h : f.Heights()) EXPECT_TRUE(std::isfinite(h));
}

TEST(HeightField, AnEqualRecipeSharesTheFieldMadeBeforeAndAnotherMakesItsOwn) {
  const HeightFieldRecipe recipe = Island();
  const auto first = HeightField::Shared(recipe);
  EXPECT_EQ(first->Heights(), HeightField::Generate(recipe).Heights()) << "the same heights Generate makes";
  // Compares addresses, since equal heights alone would not show that the field was reused.
  EXPECT_EQ(HeightField::Shared(Island()).get(), first.get()) << "made once for the menu and every level";
  HeightFieldRecipe other = recipe;
  other.lakes.push_back(Lake{});
  const auto second = HeightField::Shared(other);
  EXPECT_NE(second.get(), first.get()) << "a lake more is another world";
  EXPECT_NE(second->Heights(), first->Heights());
  EXPECT_EQ(first->Heights(), HeightField::Generate(recipe).Heights()) << "the first stays whole for its holders";
}
