// The menu's pages as the desktop draws them, in a window under Xvfb (skipped with the reason
// when there is none): the main menu, the hangar, the country page and the level carousel,
// reached by taps as a player reaches them. The pictures are kept in the build folder
// (menu-screens/*.png) for looking at.
#include <gtest/gtest.h>

#include <filesystem>


#include "frontend/run_windowed.h"
#define STB_IMAGE_IMPLEMENTATION  // the pictures are read back with stb: this program's one copy
#include "frontend/windowed_support.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "support/menu_scene.h"

using namespace platform;
using namespace testing_support;

namespace {

// Each test brings the menu to a page by taps, has Shoot draw it, and compares single pixels with
// broad colour ranges. Widget places come from At, so the checks follow the layout and not fixed
// coordinates.
class MenuScreens : public MenuSceneTest {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so nothing below tries
    // to open a window without a display.
    if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
    std::filesystem::create_directories(kFolder);
  }
  /// Draws a few frames in a window and loads the last one.
  std::unique_ptr<Picture> Shoot(const std::string& name) {
    // Four frames with a fixed step of 1/60 s move the world on by the same time on a slow machine
    // as on a fast one; no frame cap is set, so the drawing is not held back. The controls hint is
    // switched off to keep it out of the pixels being sampled.
    frontend::WindowOptions options;
    options.frames = 4;
    options.fpsCap = 0;
    options.controlsHint = false;
    options.fixedFrameSeconds = 1.0 / 60.0;
    options.screenshot = std::filesystem::path(kFolder) / (name + ".png");
    // A failed run and a picture that cannot be loaded both end as a null pointer, so each test
    // asserts the result before reading pixels.
    if (frontend::RunWindowed(world, options) != 0) return nullptr;
    auto picture = std::make_unique<Picture>(options.screenshot);
    return picture->Loaded() ? std::move(picture) : nullptr;
  }
  /// The middle of a widget, in the picture's pixels (from the top left).
  static std::pair<int, int> At(const GameObject& widget, Vec2 fraction = {0.5f, 0.5f}) {
    // Screen bounds count y upwards while the picture's rows count downwards, hence the flip for a
    // picture 720 rows high: y = 0 becomes row 719 and y = 719 becomes row 0. A fraction's y is
    // therefore measured from the widget's bottom edge.
    const UiRect r = widget.GetComponent<RectTransform>()->ScreenBounds();
    const Vec2 p = r.min + (r.max - r.min) * fraction;
    return {int(p.x), 720 - 1 - int(p.y)};
  }
  // The range is wide enough for shading. White fails on its blue, and pure red fails on its
  // green.
  static bool Orange(Rgb c) { return c.r > 200 && c.g > 100 && c.g < 190 && c.b < 90; }

  static constexpr const char* kFolder = "menu-screens";
};

TEST_F(MenuScreens, TheMainMenu) {
  ReturningPlayer(1250);
  OpenMenu(1.5);
  auto picture = Shoot("main-menu");
  ASSERT_TRUE(picture);
  const auto [fx, fy] = At(*world.Find("MainMenu/FlyButton"), {0.3f, 0.5f});
  EXPECT_TRUE(Orange(picture->At(fx, fy))) << "the fly button";
  const Rgb sky = picture->At(640, 20);
  EXPECT_TRUE(Dominant(sky, 'b')) << "the sky above the menu";
}

TEST_F(MenuScreens, TheHangar) {
  ReturningPlayer(5000);
  store().SetInt("Selected_FlightC", 3);
  OpenMenu();
  TapAndWait("MainMenu/FlyButton", 1.0);
  auto picture = Shoot("hangar");
  ASSERT_TRUE(picture);
  const Camera& eye = *Camera::Main(world);
  // The viewport point runs from 0 to 1 in x and y, with z as the depth ahead of the camera. The
  // depth is asserted first, because a point behind the camera can also project to the middle.
  const Vec3 v = eye.WorldToViewportPoint(world.Find("Hangar/Spots/3/Plane")->GetTransform().Position(), 1280.0f / 720.0f);
  ASSERT_GT(v.z, 0) << "the aeroplane is in front of the hangar camera";
  EXPECT_NEAR(v.x, 0.5f, 0.1f) << "in the middle of the picture";
  int green = 0;  // aeroplane 3's green stripe, cowling and fin, near where it stands
  // Samples every fourth pixel in a box of 320 by 160 around the aeroplane, 81 * 41 = 3321 points.
  // Each clearly green one adds 1, and more than 20 must be found, so the exact outline does not
  // matter.
  for (int y = -80; y <= 80; y += 4)
    for (int x = -160; x <= 160; x += 4) {
      // The viewport's y points up, so 1 - v.y turns it into a row counted from the top.
      const Rgb c = picture->At(int(v.x * 1280) + x, int((1 - v.y) * 720) + y);
      green += c.g > c.r + 25 && c.g > c.b + 15;
    }
  EXPECT_GT(green, 20);
  const auto [bx, by] = At(*world.Find("Hangar/Page/UpgradePage/Details/3/Buy/BuyButton"), {0.1f, 0.5f});
  EXPECT_TRUE(Orange(picture->At(bx, by))) << "its buy button";
}

TEST_F(MenuScreens, TheCountryPage) {
  ReturningPlayer(5000);
  OpenMenu();
  TapAndWait("MainMenu/FlyButton");
  TapAndWait("Hangar/Page/UpgradePage/Details/1/Owned/Use", 1.0);
  auto picture = Shoot("countries");
  ASSERT_TRUE(picture);
  const GameObject& germany = *world.Find("Phases/Pages/Countries/Grid/0/0");
  // Fractions count from the bottom, so 0.85 falls in the top band, 0.5 in the middle one and 0.15
  // in the lowest.
  const auto [tx, ty] = At(germany, {0.5f, 0.85f});
  const auto [mx, my] = At(germany, {0.5f, 0.5f});
  const auto [lx, ly] = At(germany, {0.5f, 0.15f});
  const Rgb black = picture->At(tx, ty), red = picture->At(mx, my), gold = picture->At(lx, ly);
  EXPECT_LT(black.r + black.g + black.b, 120) << "Germany's black band";
  EXPECT_TRUE(Dominant(red, 'r')) << "its red band";
  EXPECT_TRUE(gold.r > 200 && gold.g > 160 && gold.b < 80) << "its gold band";
  const auto [ix, iy] = At(*world.Find("Phases/Pages/Countries/Grid/3/3"), {0.5f, 0.5f});
  const Rgb veiled = picture->At(ix - 40, iy);
  // The three channels together must stay below 450, an average of 150 each, so a bright unveiled
  // colour fails.
  EXPECT_LT(veiled.r + veiled.g + veiled.b, 3 * 150) << "Italy is veiled by its lock";
}

TEST_F(MenuScreens, TheLevelCarousel) {
  ReturningPlayer(0);
  // Three in the first country's counter makes level 3 the newest open one, which the carousel
  // should bring to the middle when the page opens.
  store().SetInt("w1", 3);
  OpenMenu();
  TapAndWait("MainMenu/FlyButton");
  TapAndWait("Hangar/Page/UpgradePage/Details/1/Owned/Use");
  TapAndWait("Phases/Pages/Countries/Grid/0/0", 1.0);
  auto picture = Shoot("levels");
  ASSERT_TRUE(picture);
  const auto [cx, cy] = At(*world.Find("Phases/Pages/Levels/Viewport/Row/3"), {0.1f, 0.5f});
  EXPECT_TRUE(Orange(picture->At(cx, cy))) << "level 3, the newest, in the middle";
  // The sample lies a tenth of the way across the button, 0.4 of its width left of its centre.
  // With the button 224 pixels wide and centred at 640 that is 640 - 89.6 = 550.4, so this also
  // checks that the row came to rest on level 3.
  EXPECT_NEAR(cx, 640 - 0.4f * 224, 4);
  const auto [nx, ny] = At(*world.Find("Phases/Pages/Levels/Viewport/Row/4"), {0.5f, 0.5f});
  const Rgb locked = picture->At(nx, ny);
  EXPECT_FALSE(Orange(locked)) << "level 4 is locked and greyed";
}

TEST_F(MenuScreens, TheRatePromptAndTheDailyBonus) {
  ReturningPlayer(0);
  OpenMenu();
  TapAndWait("MainMenu/Bottom/Services/Rate", 0.3);
  auto rate = Shoot("rate-prompt");
  ASSERT_TRUE(rate);
  const auto [yx, yy] = At(*world.Find("HomeScreen/RateUs/Panel/Yes"), {0.05f, 0.5f});
  EXPECT_TRUE(Orange(rate->At(yx, yy))) << "RATE NOW";
  const auto [sx, sy] = At(*world.Find("HomeScreen/RateUs/Panel/Stars/3"));
  const Rgb star = rate->At(sx, sy);
  EXPECT_TRUE(star.r > 200 && star.g > 170 && star.b < 140) << "the gold stars";
  TapAndWait("HomeScreen/RateUs/Panel/No", 0.3);

  // Both keys are written before the menu is opened again, as the bonus page is decided during
  // that opening. The four seconds give the page time to come up before the picture is taken.
  store().SetString("BonusTakenA", "false");  // today's day offered and not collected yet
  store().SetInt("PreviousBonusC", 3);
  OpenMenu(4);
  auto bonus = Shoot("daily-bonus");
  ASSERT_TRUE(bonus);
  // Four per cent up from the bottom edge lies on the frame itself and not on what it surrounds.
  const auto [dx, dy] = At(*world.Find("DailyBonus/Page/Days/3/Today"), {0.5f, 0.04f});
  const Rgb frame = bonus->At(dx, dy);
  EXPECT_TRUE(frame.g > frame.r + 30 && frame.g > frame.b + 20) << "day 3 in its green frame";
  const auto [cx, cy] = At(*world.Find("DailyBonus/Page/TodayCash/Collect"), {0.1f, 0.5f});
  EXPECT_TRUE(Orange(bonus->At(cx, cy))) << "COLLECT";
}

}  // namespace
