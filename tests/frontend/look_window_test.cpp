// The look of the game from the chase view, in the sandbox, in four views a player meets: on the
// runway, at 150 m over the farmland, low over the sea off the east coast looking back at it, and
// at 1,000 m over the land. The aeroplane is flown there by the lever and tilt; each
// picture has a cheap guard of what makes it read as finished. With SKYHOP_KEEP_SHOTS=DIR the
// pictures are kept (bench/paired_shots.sh sets it and puts GL-117's beside them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "flight/arcade/aeroplane_controller.h"
#include "support/finger.h"
#include "support/pilot.h"
#include "support/temp_content.h"
#include "sandbox_world.h"
#include "windowed_support.h"

using namespace platform;
using namespace testing_support;

namespace {

class Look : public SandboxWorldTest {
 protected:
  /// The view's picture; with SKYHOP_KEEP_SHOTS the view's frame rate with the frame cap off too
  /// (KeepFrameRate).
  std::unique_ptr<Picture> Shoot(const std::string& name) {
    auto picture = ShootAndKeep(world, files.Root(), "look_" + name);
    KeepFrameRate(name);
    return picture;
  }
  /// With SKYHOP_KEEP_SHOTS naming a folder: the frames per second of the window drawing this
  /// view with the frame cap off for 120 frames, as the window counts them (and the triangles of
  /// its last frame), appended to fps.txt
  /// there for the paired pictures' note (a measurement for bench/paired_shots.sh, not a guard).
  void KeepFrameRate(const std::string& name) {
    const char* keep = std::getenv("SKYHOP_KEEP_SHOTS");
    if (!keep) return;
    frontend::WindowOptions options;
    options.frames = 120;
    options.fpsCap = 0;
    options.redrawAlways = true;
    options.controlsHint = false;
    options.fixedFrameSeconds = 1.0 / 60.0;
    if (frontend::RunWindowed(world, options) != 0) return;
    // The window's closing lines: "… (N fps) …", then "… the last frame drew N triangles …".
    std::string fps = "?", triangles = "?";
    for (const std::string& line : world.GetLog().Lines()) {
      if (const size_t end = line.find(" fps)"); end != std::string::npos)
        fps = line.substr(line.rfind('(', end) + 1, end - line.rfind('(', end) - 1);
      if (const size_t at = line.find("frame drew "); at != std::string::npos)
        triangles = line.substr(at + 11, line.find(' ', at + 11) - at - 11);
    }
    std::ofstream(std::filesystem::path(keep) / "fps.txt", std::ios::app)
        << name << " " << fps << " fps, " << triangles << " triangles\n";
  }
  /// Flies toward `target` (world metres) with the lever at `lever` until `done` holds or
  /// `seconds` of game time have passed; false on the time-out.
  template <class Done>
  bool Fly(Vec3 target, float lever, double seconds, Done done) {
    pilot.SetLever(lever);
    for (double t = 0; t < seconds; t += 0.1) {
      if (done()) return true;
      pilot.SteerTo(*plane, target);
      Frames(6);
    }
    return done();
  }
  Vec3 At() const { return plane->GetTransform().Position(); }

  static float Luma(Rgb c) { return 0.3f * float(c.r) + 0.59f * float(c.g) + 0.11f * float(c.b); }
  /// Standard deviation of the brightness of a rectangle (from the top left), every other pixel.
  static float Spread(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0, squares = 0;
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2, ++n) {
        const double l = Luma(p.At(x, y));
        sum += l, squares += l * l;
      }
    const double mean = sum / n;
    return float(std::sqrt(std::max(0.0, squares / n - mean * mean)));
  }

  /// Share of the `kSide`-pixel squares of a rectangle that are one flat colour (brightness range
  /// under `range`, every other pixel): flat-filled facets show as such squares between their edges.
  static float FlatShare(const Picture& p, int x0, int y0, int x1, int y1, int kSide = 32, float range = 1.5f) {
    int flat = 0, squares = 0;
    for (int sy = y0; sy + kSide <= y1; sy += kSide)
      for (int sx = x0; sx + kSide <= x1; sx += kSide, ++squares) {
        float low = 255, high = 0;
        for (int y = sy; y < sy + kSide; y += 2)
          for (int x = sx; x < sx + kSide; x += 2) {
            const float l = Luma(p.At(x, y));
            low = std::min(low, l), high = std::max(high, l);
          }
        flat += high - low < range;
      }
    return squares ? float(flat) / float(squares) : 1.0f;
  }

  /// The mean over the 16-pixel squares of a rectangle of each one's Spread: what varies from
  /// pixel to pixel (facets, foam), not the slow fade of a flat fill toward the horizon.
  static float LocalSpread(const Picture& p, int x0, int y0, int x1, int y1) {
    constexpr int kSide = 16;
    double sum = 0;
    int squares = 0;
    for (int sy = y0; sy + kSide <= y1; sy += kSide)
      for (int sx = x0; sx + kSide <= x1; sx += kSide, ++squares) sum += Spread(p, sx, sy, sx + kSide, sy + kSide);
    return squares ? float(sum / squares) : 0.0f;
  }

  Finger finger{world, *input, [this](int n) { Frames(n); }};
  Pilot pilot{finger, *input, "Canvas/ThrottleLever"};
  TempContent files;
};

TEST_F(Look, FromTheRunwayToTheSeaAndUpTo1000MetresTheWorldReadsAsFinished) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  pilot.Tilt(0, 0);
  Frames(30);
  {
    const auto picture = Shoot("runway");
    ASSERT_TRUE(picture);
    const Picture& p = *picture;
    // The trainer's yellow and orange, wing tip to wing tip in the middle, and a soft shadow below.
    const auto paint = [](Rgb c) { return c.r > 230 && c.g > 150 && c.g < 215 && c.b < 80; };
    EXPECT_GT(p.Count(340, 360, 940, 620, paint), 12000) << "the aeroplane reads: a large share of the view";
    EXPECT_LT(Luma(p.At(640, 490)), Luma(p.At(640, 680)) - 5) << "under it the runway is shaded by its shadow";
  }

  // Take-off and climb north to 150 m over the farmland.
  ASSERT_TRUE(Fly({0, 170, 6000}, 1, 120, [&] { return plane->Altitude() > 150; })) << "climbed to 150 m";
  {
    const auto picture = Shoot("150m");
    ASSERT_TRUE(picture);
    const Picture& p = *picture;
    EXPECT_TRUE(Dominant(p.At(640, 10), 'b')) << "sky above";
    EXPECT_GT(Spread(p, 0, 560, 1280, 720), 12) << "the ground near the aeroplane varies, no flat fill";
    // Between the HUD's brake and lever: inside the facets too (flat facets left about half the
    // squares flat, shaded corners a fifth; the fine ground near the camera leaves a few).
    EXPECT_LT(FlatShare(p, 200, 560, 1100, 720), 0.08f) << "the near ground varies inside its facets";
    // The far hills and mountains under the sky are shaded inside their large faces too (flat
    // faces left a fifth of these small squares in one brightness; shaded ones about 1 %).
    EXPECT_LT(FlatShare(p, 100, 150, 1100, 280, 16, 2.5f), 0.06f) << "the far hills are shaded inside their faces";
  }

  // East at 150 m out over the sea off the east coast, then round to the west and down to 40 m
  // over the water (sea level 0), looking back at the coast.
  ASSERT_TRUE(Fly({13000, 150, 3000}, 1, 300, [&] { return At().x > 11800; }))
      << "out over the sea: at " << At().x << ", " << At().y << ", " << At().z;
  ASSERT_TRUE(Fly({10000, 0, 3000}, 0.3f, 120, [&] { return At().y < 60 && At().x > 10600 &&
                                                          plane->GetTransform().Forward().x < -0.9f; }))
      << "turned back toward the coast, low over the water: at " << At().x << ", " << At().y << ", " << At().z;
  {
    const auto picture = Shoot("sea");
    ASSERT_TRUE(picture);
    const Picture& p = *picture;
    const int sea = p.Count(0, 460, 1280, 720, [](Rgb c) { return c.b > c.r + 20 && c.b >= c.g; });
    EXPECT_GT(sea, 1280 * 260 / 2) << "the sea below";
    // Between the HUD's brake and lever: the swell's facets (a flat sea's fill varied 0.6 from
    // pixel to pixel, its smooth fade to the horizon and the engine's smoke; the swell 1.2).
    EXPECT_GT(LocalSpread(p, 200, 470, 1100, 720), 0.9f) << "the sea near the aeroplane has waves, not a flat fill";
  }

  // Climb west to 1,000 m over the land.
  ASSERT_TRUE(Fly({-12000, 1200, 3000}, 1, 400, [&] { return plane->Altitude() > 1000; })) << "climbed to 1,000 m";
  {
    const auto picture = Shoot("1000m");
    ASSERT_TRUE(picture);
    const Picture& p = *picture;
    EXPECT_TRUE(Dominant(p.At(640, 10), 'b')) << "sky above";
    // Haze toward the horizon: the sky pales from its top down to the far land.
    const Rgb top = p.At(640, 10), low = p.At(640, 250);
    EXPECT_GT(low.r + low.g, top.r + top.g + 40) << "a paler, hazier sky near the horizon";
    EXPECT_GT(Spread(p, 0, 480, 1280, 720), 12) << "the land below varies";
  }
}

}  // namespace
