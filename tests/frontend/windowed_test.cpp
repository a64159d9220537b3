// The game in a real window: under Xvfb when there is no display, skipped when neither is there.
// Each test renders a scene, writes a screenshot and looks at its pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>

#include "frontend/clipboard_share.h"
#include "frontend/desktop_overlays.h"
#include "frontend/run_windowed.h"
#include "frontend/screenshot.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "platform/os/os.h"
#include "platform/render/camera.h"
#include "platform/render/register.h"
#include "platform/render/render_scene.h"
#include "platform/ui/register.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/ui_system.h"
#include "support/temp_content.h"
#include "windowed_support.h"

using namespace platform;
using namespace testing_support;

// LeakSanitizer looks this function up by its C name, so it needs C linkage and has to stay
// outside the unnamed namespace below.
extern "C" const char* __lsan_default_suppressions() { return testing_support::kDriverLeakSuppressions; }

namespace {

/// Asks the game to quit after a number of frames.
class QuitAfter : public Component {
 public:
  // The one field a scene can set. The test scene sets 100000, so the frame limit in the window
  // options ends those runs first.
  int frames = 3;
  int seen = 0;
  // Read by a test after the run, to prove that the quit reached the components and did not just
  // stop the loop.
  bool heardQuit = false;
  void Update() override {
    // Counts before comparing, so with frames = 3 the request is made in the third update and seen
    // is then 3.
    if (++seen >= frames) GetWorld().App().quitRequested = true;
  }
  void OnApplicationQuit() override { heardQuit = true; }
  static void describe(TypeInfo<QuitAfter>& t) { t.Field("frames", &QuitAfter::frames); }
};

/// Shows its object's children ten more a frame, the first ten at the start.
class RowRevealer : public Component {
 public:
  // Counts the ten children the page already has active, so the first update goes on to 20 and
  // shows the second row.
  size_t shown = 10;
  void Update() override {
    shown += 10;
    const auto& children = GetTransform().Children();
    // Needs both bounds, because shown keeps growing after the last child is out. Children that
    // are already active are simply set active again.
    for (size_t i = 0; i < children.size() && i < shown; ++i) children[i]->GetGameObject().SetActive(true);
  }
};

/// Moves its object a little every frame.
class Drifter : public Component {
 public:
  // The step is per update and not per second, so the object's place changes in each frame
  // whatever the frame time is.
  void Update() override { GetTransform().Translate({0.1f, 0, 0}); }
};

// A camera at the origin looking along +z over a green plain: a red box straight ahead, a blue
// one to its right, and a yellow one above the horizon on the left.
constexpr const char* kTestScene = R"({
  "settings": {"render": {"fogMode": "Off", "skyTop": "#1e50c8", "skyHorizon": "#a0c8f0", "ambient": [0.6, 0.6, 0.6]}},
  "objects": [
    {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60, "nearClip": 0.5, "farClip": 3000}]},
    {"name": "Sun", "rotation": [50, 20, 0], "components": [{"type": "Light", "intensity": 0.5}]},
    {"name": "Plain", "position": [0, -20, 0], "components": [
      {"type": "MeshRenderer", "static": true, "color": "#3c9a3c", "shape": {"kind": "Plane", "size": [4000, 0, 4000]}}]},
    {"name": "Red", "position": [0, 0, 60], "components": [
      {"type": "MeshRenderer", "static": true, "color": "#e01010", "shape": {"kind": "Box", "size": [12, 12, 12]}}]},
    {"name": "Blue", "position": [30, 0, 60], "components": [
      {"type": "MeshRenderer", "color": "#1010e0", "shape": {"kind": "Sphere", "radius": 6}}]},
    {"name": "Yellow", "position": [-30, 25, 60], "components": [
      {"type": "MeshRenderer", "color": "#f0e010", "texture": "checker", "shape": {"kind": "Box", "size": [10, 10, 10]}}]},
    {"name": "Quitter", "components": [{"type": "QuitAfter", "frames": 100000}]}
  ]})";

// Gives each test a fresh temporary folder holding a small project, and the helpers that run it in
// a window. Tests that must change the scene between loading and running call RunWindowed
// themselves instead of Run.
class Windowed : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests themselves need no check
    // for a display.
    if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
    RegisterRenderTypes();
    // The scene files name these components by text, so they have to be registered before a scene
    // that uses them is loaded.
    RegisterType<QuitAfter>("QuitAfter");
    RegisterType<Drifter>("Drifter");
    RegisterType<RowRevealer>("RowRevealer");
    // Tests with further scenes write project.json again with a longer list; the Test scene stays
    // in the folder.
    files.Write("project.json", R"({"scenes": ["Test"]})").Write("scenes/Test.json", kTestScene);
  }
  /// Runs a scene in a window; the world is made here so tests can look at it afterwards. The
  /// scene loads first, or with `whileOpening` on the second thread while the window opens.
  int Run(World& world, const std::string& scene, frontend::WindowOptions options, bool whileOpening = false) {
    AddRenderServices(world);
    world.AddService<DeviceInput>();
    // The callback hands the loader's result to RunWindowed, so a scene that fails to load there
    // shows in the exit code. It refers to the world, which has to outlive the run.
    if (whileOpening) options.load = [&world, scene] { return world.Scenes().LoadImmediately(scene); };
    else if (!world.Scenes().LoadImmediately(scene)) return -1;
    // Replaces whatever the caller set, so each run through this helper advances by the same step
    // of 1/60 s.
    options.fixedFrameSeconds = 1.0 / 60.0;
    return frontend::RunWindowed(world, options);
  }
  /// Shows a page of UI for some frames (two by default) and loads the screenshot.
  void ShowPage(World& world, const std::string& scene, std::unique_ptr<Picture>& picture, int frames = 2) {
    // The calling test must have registered the UI types already, since the page's scene is loaded
    // further down in Run.
    world.AddService<UiSystem>();
    const auto shot = files.Root() / (scene + ".png");
    frontend::WindowOptions options;
    options.frames = frames;
    options.screenshot = shot;
    options.controlsHint = false;
    // A fatal gtest assertion can only stand in a function returning void, so the picture comes
    // back through a parameter. It also leaves just this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE before they use the pointer.
    ASSERT_EQ(Run(world, scene, options), 0);
    picture = std::make_unique<Picture>(shot);
    ASSERT_TRUE(picture->Loaded());
  }
  // Holds the scenes and takes the screenshots. gtest builds a new fixture for each test, so no
  // picture is left over from an earlier one.
  TempContent files;
};


}  // namespace

TEST_F(Windowed, ScreenshotShowsSkyAboveGroundBelowAndObjectsWhereTheyStand) {
  World world(WorldOptions{files.Root(), false});
  const auto shot = files.Root() / "shot.png";
  frontend::WindowOptions options;
  options.frames = 4;
  options.screenshot = shot;
  options.fpsCap = 0;
  // Loads while the window opens, so the pixels below also show that a scene from the second
  // thread is drawn. On failure the last log line is printed.
  ASSERT_EQ(Run(world, "Test", options, true), 0) << world.GetLog().Lines().back();
  EXPECT_TRUE(world.GetLog().Contains("Screenshot saved: " + shot.string()));
  Picture picture(shot);
  ASSERT_TRUE(picture.Loaded());
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);

  // Finds the pixel at the centre of a named object by projecting it through the scene's own
  // camera. Viewport coordinates run from 0 to 1 with y up, while picture rows count down, hence 1
  // - v.y. Red stands straight ahead at (0.5, 0.5), which gives pixel (640, 360).
  const auto at = [&](const char* name) {
    const Camera& eye = *Camera::Main(world);
    const Vec3 v = eye.WorldToViewportPoint(world.Find(name)->GetTransform().Position(), 1280.0f / 720.0f);
    return picture.At(int(v.x * 1280), int((1 - v.y) * 720));
  };
  const Rgb top = picture.At(640, 5), bottom = picture.At(640, 710);
  EXPECT_TRUE(Dominant(top, 'b')) << "sky at the top: " << top.r << " " << top.g << " " << top.b;
  EXPECT_TRUE(Dominant(bottom, 'g')) << "ground below: " << bottom.r << " " << bottom.g << " " << bottom.b;
  const Rgb red = at("Red"), blue = at("Blue"), yellow = at("Yellow");
  EXPECT_TRUE(Dominant(red, 'r')) << red.r << " " << red.g << " " << red.b;
  EXPECT_TRUE(Dominant(blue, 'b')) << "a +x object stands right of the middle: " << blue.r << " " << blue.g << " " << blue.b;
  // Yellow has two strong channels, so it gets limits of its own in place of a dominant one. They
  // are loose because the box is lit and carries a checker texture.
  EXPECT_TRUE(yellow.r > 150 && yellow.g > 150 && yellow.b < 100) << yellow.r << " " << yellow.g << " " << yellow.b;
  // Toward the horizon the sky is paler than overhead.
  const Rgb horizon = picture.At(100, 340);
  // The sample lies 20 rows above the middle of the picture. In the scene's colours red plus green
  // is 160 + 200 = 360 at the horizon against 30 + 80 = 110 at the top.
  EXPECT_GT(horizon.r + horizon.g, top.r + top.g);

  // The input service must agree with the picture on the size of the window.
  EXPECT_EQ(world.Get<DeviceInput>()->ScreenWidth(), 1280);
  EXPECT_EQ(world.Get<DeviceInput>()->ScreenHeight(), 720);
}

TEST_F(Windowed, TheGamesQuitRequestEndsTheLoopAndAFailedScreenshotIsAnError) {
  World world(WorldOptions{files.Root(), false});
  frontend::WindowOptions options;
  // Far above the three frames asked for below, so a count of 3 can only come from the quit
  // request.
  options.frames = 500;
  // Loaded here and not through Run, because the component has to be changed before the loop
  // starts.
  ASSERT_TRUE(world.Scenes().LoadImmediately("Test"));
  world.Find("Quitter")->GetComponent<QuitAfter>()->frames = 3;
  AddRenderServices(world);
  options.fixedFrameSeconds = 1.0 / 60.0;
  EXPECT_EQ(frontend::RunWindowed(world, options), 0);
  // The world outlives the window, so its components can still be read after the run.
  const QuitAfter& quitter = *world.Find("Quitter")->GetComponent<QuitAfter>();
  EXPECT_EQ(quitter.seen, 3);
  EXPECT_TRUE(quitter.heardQuit);

  World second(WorldOptions{files.Root(), false});
  options.frames = 2;
  // Nothing creates the folder \"missing\", so the frames run but the picture cannot be written,
  // and the exit code must say so.
  options.screenshot = files.Root() / "missing" / "shot.png";
  EXPECT_EQ(Run(second, "Test", options), 1);
  EXPECT_TRUE(second.GetLog().Contains("Screenshot not saved: the folder"));

  // A scene that does not load while the window opens ends the run before its first frame.
  World third(WorldOptions{files.Root(), false});
  // Without this the screenshot path of the run before could cause the failure as well, and the 1
  // below would prove nothing about the scene.
  options.screenshot.clear();
  // The load happens inside RunWindowed, so its own code 1 comes back, not the -1 that Run gives
  // for a scene that fails beforehand.
  EXPECT_EQ(Run(third, "NoSuchScene", options, true), 1);
  EXPECT_FALSE(third.GetLog().Contains("first frame"));
}

TEST_F(Windowed, AnUnchangedPictureIsDrawnOnceAndAMovingOneEveryFrame) {
  World still(WorldOptions{files.Root(), false});
  frontend::WindowOptions options;
  options.frames = 6;
  ASSERT_EQ(Run(still, "Test", options), 0);
  // Nothing visible changes in this scene, since the quitter only counts. One drawing therefore
  // has to serve all six frames.
  EXPECT_TRUE(still.GetLog().Contains("6 frames (1 drawn)")) << still.GetLog().Lines().back();

  World moving(WorldOptions{files.Root(), false});
  AddRenderServices(moving);
  ASSERT_TRUE(moving.Scenes().LoadImmediately("Test"));
  // Blue's renderer is not marked static in the scene, unlike Red's and Plain's, so it is a fair
  // object to move.
  moving.Find("Blue")->AddComponent<Drifter>();
  options.fixedFrameSeconds = 1.0 / 60.0;
  ASSERT_EQ(frontend::RunWindowed(moving, options), 0);
  EXPECT_TRUE(moving.GetLog().Contains("6 frames (6 drawn)"));
}

TEST_F(Windowed, ShowcaseSceneDrawsSkyOverTheIsland) {
  // The world reads the game's real content, while the screenshot still goes to the temporary
  // folder.
  World world(WorldOptions{SKYHOP_CONTENT_DIR, false});
  const auto shot = files.Root() / "showcase.png";
  frontend::WindowOptions options;
  options.frames = 3;
  options.screenshot = shot;
  ASSERT_EQ(Run(world, "RenderShowcase", options), 0);
  // A scene can load and run to exit code 0 and still log complaints, so the log is searched for
  // their wording too.
  for (const std::string& line : world.GetLog().Lines()) {
    EXPECT_EQ(line.find("unknown"), std::string::npos) << line;
    EXPECT_EQ(line.find("expects"), std::string::npos) << line;
  }
  Picture picture(shot);
  ASSERT_TRUE(picture.Loaded());
  int skyTop = 0, groundBottom = 0;
  // Steps of 64 over 1280 pixels give 20 columns, 0 to 1216. The expected 20 below therefore means
  // that each sample passes.
  for (int x = 0; x < picture.width; x += 64) {
    skyTop += Dominant(picture.At(x, 10), 'b');
    const Rgb low = picture.At(x, picture.height - 10);
    // Only asks for more green than blue, which lets land of other colours than green count too.
    groundBottom += low.g > low.b;
  }
  EXPECT_EQ(skyTop, 20) << "the top row is sky";
  EXPECT_EQ(groundBottom, 20) << "the bottom row is land, not sky or sea";
}

TEST_F(Windowed, TheUiDrawsFillsWhereTheyReachAndTextInItsColourInsideItsRectangle) {
  RegisterUiTypes();
  // Widget positions count from the middle of the page with y up: the bar at (-300, 200) has its
  // centre at pixel (340, 160). The black image stretched over the page hides the grey camera
  // background, so a black pixel also proves that this image was drawn.
  files.Write("project.json", R"({"scenes": ["Test", "Page"]})").Write("scenes/Page.json", R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "clearMode": "SolidColor", "background": "#808080"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                                      {"type": "Image", "color": "#000000"}]},
      {"name": "Bar", "position": [-300, 200, 0], "components": [{"type": "RectTransform", "size": [400, 60]},
        {"type": "Image", "color": "#ff0000", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5}]},
      {"name": "Dial", "position": [250, 150, 0], "components": [{"type": "RectTransform", "size": [200, 200]},
        {"type": "Image", "color": "#00ff00", "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25}]},
      {"name": "Label", "position": [0, -200, 0], "components": [{"type": "RectTransform", "size": [600, 100]},
        {"type": "Text", "text": "HHHHHH", "font": "DejaVuSans-Bold", "fontSize": 60, "color": "#0000ff"}]}]}]})");
  World world(WorldOptions{files.Root(), false});
  std::unique_ptr<Picture> shot;
  ASSERT_NO_FATAL_FAILURE(ShowPage(world, "Page", shot));
  const Picture& p = *shot;
  // Allows a difference of 8, so small rounding in the drawing does not fail the test.
  const auto is = [&](int x, int y, Rgb want) { return Near(p.At(x, y), want, 8); };
  const Rgb black{0, 0, 0}, red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
  // The bar (140 … 540 across, 130 … 190 down) is red over its left half only.
  EXPECT_TRUE(is(150, 160, red) && is(330, 160, red)) << "filled from the left";
  // The edge of the fill is at 140 + 400 * 0.5 = 340. The samples keep 10 pixels away from it on
  // both sides, at 330 and 350.
  EXPECT_TRUE(is(350, 160, black) && is(530, 160, black)) << "empty beyond half way";
  EXPECT_TRUE(is(340, 120, black) && is(340, 200, black)) << "nothing outside the widget";
  // The dial (790 … 990, 110 … 310) is filled a quarter turn clockwise from the top: its top right.
  EXPECT_TRUE(is(940, 160, green) && is(895, 120, green) && is(985, 205, green));
  // One sample in each of the other three quarters around the centre at (890, 210), so a fill that
  // turns the wrong way or starts elsewhere is caught.
  EXPECT_TRUE(is(840, 160, black) && is(840, 260, black) && is(940, 260, black));
  // The label (340 … 940, 510 … 610): blue glyphs, their cores exactly the text's colour.
  int inside = 0, pure = 0, outside = 0;
  // Searches 30 rows and 40 columns beyond the label on each side, so glyphs that spill over its
  // edge are found. The bar and the dial end above this area.
  for (int y = 480; y < 640; ++y)
    for (int x = 300; x < 980; ++x) {
      const Rgb c = p.At(x, y);
      // Soft glyph edges blend blue into black, so a weak blue already counts as ink. Such edge
      // pixels are not counted as pure.
      const bool ink = c.b > 60 && c.r < 30 && c.g < 30;
      const bool within = x >= 340 && x < 940 && y >= 510 && y < 610;
      (within ? inside : outside) += ink;
      // Counts only full blue, which would stay low if the text were tinted or blurred throughout.
      pure += within && is(x, y, blue);
    }
  EXPECT_GT(inside, 3000) << "six bold letters";
  EXPECT_GT(pure, 1500);
  EXPECT_EQ(outside, 0);
}

TEST_F(Windowed, EverySpriteIsDrawnFromItsRecipeAndAMissingOneAsTheMissingSpriteMark) {
  // A page of every sprite of the game's content, 72 units high (wide ones 108 units wide at
  // most), ten to a row, and one name without a recipe last. The rows show one a frame, so the
  // atlas's texture grows while it holds the sprites of the first rows (the flags among them).
  RegisterUiTypes();
  const std::filesystem::path folder = std::filesystem::path(SKYHOP_CONTENT_DIR) / "sprites";
  // A log of its own keeps the messages of this listing out of the world's log, where one \"no
  // recipe\" line is expected at the end.
  Log listing(false);
  const SpriteLibrary sprites(folder, listing);
  std::vector<std::pair<std::string, float>> cells = {{"white", 1.0f}};  // name, width per height
  for (const SpriteLibrary::Entry& e : sprites.Entries()) cells.emplace_back(e.name, float(e.recipe.width) / float(e.recipe.height));
  cells.emplace_back("no_such_sprite", 1.0f);
  // Row seven is centred at 300 - 6 * 96 = -276 and fits above the lower edge at -360. An eighth
  // would be centred at -372, off the page.
  ASSERT_LE(cells.size(), 70u) << "seven rows fit on the page";
  // The division i / 10 is on whole numbers and gives the row. Cell 12 is in column 2 of row 1, at
  // (-300, 204).
  const auto centre = [](size_t i) { return Vec2(-540 + float(i % 10) * 120, 300 - float(i / 10) * 96); };
  const auto size = [](float widthPerHeight) {
    // Keeps the proportions when the width is capped: a ratio of 1.5 gives 108 by 72, a ratio of 2
    // gives 108 by 54.
    const float width = std::min(72 * widthPerHeight, 108.0f);
    return std::to_string(width) + ", " + std::to_string(width / widthPerHeight);
  };
  std::string images;
  // Writes one image object for each cell. Those from the eleventh on start inactive, for
  // RowRevealer to switch on.
  for (size_t i = 0; i < cells.size(); ++i)
    images += std::string(i ? ", " : "") + "{\"name\": \"" + cells[i].first + "\", \"position\": [" + std::to_string(centre(i).x) +
              ", " + std::to_string(centre(i).y) + ", 0], \"components\": [{\"type\": \"RectTransform\", \"size\": [" +
              size(cells[i].second) + "]}, {\"type\": \"Image\", \"sprite\": \"" + cells[i].first + "\"}]" +
              (i >= 10 ? ", \"active\": false}" : "}");
  const std::string page = R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "clearMode": "SolidColor", "background": "#26364f"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RowRevealer"}], "children": [)" + images + "]}]}";
  files.Write("project.json", R"({"scenes": ["Test", "Sprites"]})").Write("scenes/Sprites.json", page);
  World world(WorldOptions{files.Root(), false});
  // The world's own root is the temporary folder, which has no sprites, so the library is pointed
  // at the game's content.
  world.AddService<SpriteLibrary>(folder, world.GetLog());
  std::unique_ptr<Picture> shot;
  // One frame for each full row of ten and three to spare. With 47 cells that is 7 frames, and
  // four updates already show 50.
  ASSERT_NO_FATAL_FAILURE(ShowPage(world, "Sprites", shot, int(cells.size() / 10) + 3));
  const Picture& p = *shot;
  const auto cellOf = [&](const std::string& name) {
    // The name has to be one of the cells; the search result is turned into a place without a
    // check.
    const auto it = std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c.first == name; });
    const Vec2 c = centre(size_t(it - cells.begin()));
    // Moves the origin from the page's centre to the top left corner and turns y round: cell 0 at
    // (-540, 300) becomes pixel (100, 60).
    return std::pair<int, int>{640 + int(c.x), 360 - int(c.y)};  // screen pixels, y down
  };
  const auto near = [](Rgb c, Rgb want) { return Near(c, want, 10); };
  const auto [gx, gy] = cellOf("flag_Germany");
  // The flag is at most 72 pixels high with three equal bands, so steps of 24 from the centre land
  // inside each band.
  EXPECT_TRUE(near(p.At(gx, gy - 24), {0, 0, 0}) && near(p.At(gx, gy), {221, 0, 0}) && near(p.At(gx, gy + 24), {255, 206, 0}))
      << "black, red and gold from the top";
  const auto [cx, cy] = cellOf("circle");
  EXPECT_TRUE(near(p.At(cx, cy), {255, 255, 255}));
  // 35 pixels each way is about 49 from the centre, beyond the 36 a disc in a 72 pixel square
  // reaches. The camera's background has to show there.
  EXPECT_TRUE(near(p.At(cx + 35, cy + 35), {0x26, 0x36, 0x4f})) << "outside the disc";
  const auto [mx, my] = cellOf("no_such_sprite");
  int magenta = 0, black = 0;
  // Keeps 3 pixels inside the 72 pixel cell, which leaves 66 * 66 = 4356 pixels. An even checker
  // has about 2178 of each colour, so 1100 asks for half of that.
  for (int y = my - 33; y < my + 33; ++y)
    for (int x = mx - 33; x < mx + 33; ++x) magenta += near(p.At(x, y), {255, 0, 255}), black += near(p.At(x, y), {0, 0, 0});
  EXPECT_GT(magenta, 1100) << "a magenta and black checker";
  EXPECT_GT(black, 1100);
  // The sprite is on show for several frames, yet the log must name it once and not once a frame.
  EXPECT_EQ(world.GetLog().Count("no recipe"), 1u);
}

namespace {

/// Shares a text through the Os service on its second frame, and reads the clipboard back.
class Sharer : public Component {
 public:
  // Filled in the third update, one after the share, and read by the test once the run is over.
  std::string clipboard;
  int frames = 0;
  void Update() override {
    if (++frames == 2) GetWorld().Get<Os>()->ShareText("Skyhop", "Fly with me: https://example.org/skyhop");
    if (frames == 3) {
      char* text = SDL_GetClipboardText();
      // The text may be null on failure, and a std::string cannot be assigned from null. SDL
      // allocates the text, so it is released with SDL_free after the copy.
      clipboard = text ? text : "";
      SDL_free(text);
    }
  }
};

}  // namespace

TEST_F(Windowed, ASharedTextGoesToTheClipboardWithANotice) {
  RegisterType<Sharer>("Sharer");
  World world(WorldOptions{files.Root(), false});
  // One board shared by the clipboard service, the window and this test, so the notice can still
  // be read after the run.
  auto notices = std::make_shared<frontend::NoticeBoard>();
  OsOptions os;
  os.share = std::make_unique<frontend::ClipboardShare>(notices, world.GetLog());
  // The options own the share object through a unique_ptr, so they can only be moved in.
  world.AddService<Os>(world, std::move(os));
  AddRenderServices(world);
  world.AddService<DeviceInput>();
  ASSERT_TRUE(world.Scenes().LoadImmediately("Test"));
  Sharer& sharer = world.Find("Quitter")->AddComponent<Sharer>();
  frontend::WindowOptions options;
  // The share is in the second update and the reading in the third, so fewer than three frames
  // would leave the text empty.
  options.frames = 4;
  options.fixedFrameSeconds = 1.0 / 60.0;
  options.controlsHint = false;
  options.notices = notices;
  ASSERT_EQ(frontend::RunWindowed(world, options), 0);
  EXPECT_EQ(sharer.clipboard, "Fly with me: https://example.org/skyhop");
  // Stops the test here when the board is empty, because the next line takes its first element.
  ASSERT_EQ(notices->Showing().size(), 1u);
  EXPECT_EQ(notices->Showing()[0].text, "Copied to the clipboard: Skyhop");
}

TEST_F(Windowed, TreesGrowOnTheTerrainButNotInItsClearingAndShowInTheFirstPicture) {
  // Level forest seen from 270 m straight above; a clearing takes the half east of the middle.
  // The crowns are magenta, which nothing else in the scene is.
  files.Write("scenes/Forest.json", R"({
    "settings": {"render": {"fogMode": "Off"}},
    "objects": [
      {"name": "Eye", "tag": "MainCamera", "position": [0, 300, 0], "rotation": [90, 0, 0],
       "components": [{"type": "Camera", "fieldOfView": 60, "farClip": 3000}]},
      {"name": "Sun", "rotation": [60, 20, 0], "components": [{"type": "Light"}]},
      {"name": "Ground", "components": [
        {"type": "Terrain", "water": false,
         "recipe": {"sizeMetres": 1600, "samplesPerSide": 33, "landRadius": 9000, "hillHeight": 0, "baseHeight": 30},
         "palette": {"forestCover": 1, "forest": "#3c8c3c", "grass": "#3c8c3c"},
         "cover": {"crown": "#d018d0", "crownTop": "#f030f0", "loneTrees": 0,
                   "clearings": [{"center": [400, 0], "size": [800, 1600]}]}},
        {"type": "MeshRenderer", "static": true, "shape": {"kind": "Terrain"}}]}
    ]})");
  files.Write("project.json", R"({"scenes": ["Test", "Forest"]})");
  World world(WorldOptions{files.Root(), false});
  const auto shot = files.Root() / "forest.png";
  frontend::WindowOptions options;
  // A single frame, so trees that only appeared later would be missed and fail the test.
  options.frames = 1;
  options.screenshot = shot;
  options.fpsCap = 0;
  ASSERT_EQ(Run(world, "Forest", options), 0) << world.GetLog().Lines().back();
  Picture picture(shot);
  ASSERT_TRUE(picture.Loaded());
  // Counts crown pixels between two columns on every second row and column. The western strip has
  // 300 * 360 = 108000 such samples, of which 5000 must be crowns.
  const auto crowns = [&](int x0, int x1) {
    int n = 0;
    for (int y = 0; y < picture.height; y += 2)
      for (int x = x0; x < x1; x += 2) {
        const Rgb c = picture.At(x, y);
        // Red and blue must both exceed green by more than 60. The crown colour has 208 against
        // 24, while the green ground has more green than red or blue.
        n += c.r > c.g + 60 && c.b > c.g + 60;
      }
    return n;
  };
  // On screen +x is to the right when looking straight down with the camera's up along +z.
  const int west = crowns(0, 600), east = crowns(680, picture.width);
  EXPECT_GT(west, 5000) << "a wood of crowns west of the clearing";
  EXPECT_EQ(east, 0) << "nothing in the clearing";
}

namespace {

/// Presses F12 as a player would, on the second frame.
class PressesF12 : public Component {
 public:
  int seen = 0;
  void Update() override {
    // Acts in one update only, so one press leads to one picture.
    if (++seen != 2) return;
    // Cleared first, so fields not set here, such as the repeat flag, are zero. SDL copies the
    // event into its queue, so a local variable is enough.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F12;
    e.key.keysym.scancode = SDL_SCANCODE_F12;
    SDL_PushEvent(&e);
  }
};

}  // namespace

TEST_F(Windowed, F12SavesIntoThePicturesFolderElseTheDataFolderAndSaysWhere) {
  RegisterType<PressesF12>("PressesF12");
  const std::filesystem::path pictures = files.Root() / "Bilder", data = files.Root() / "data";
  // Only the pictures folder is made here. The data folder has to appear during the run, or
  // listing it below throws.
  std::filesystem::create_directories(pictures);
  struct Case {
    const char* picturesDir;  // XDG_PICTURES_DIR
    std::filesystem::path expected;
  };
  // Each case gets a new world and notice board, so nothing from the first can satisfy the second.
  // The char pointer stays valid because the path outlives the loop.
  for (const Case& c : {Case{pictures.c_str(), pictures}, Case{"", data}}) {
    SCOPED_TRACE(c.expected.string());
    // Set before the run, since the folder is chosen while the game is running.
    setenv("XDG_PICTURES_DIR", c.picturesDir, 1);
    setenv("XDG_CONFIG_HOME", files.Root().c_str(), 1);  // no user-dirs.dirs there
    World world(WorldOptions{files.Root(), false});
    AddRenderServices(world);
    world.AddService<DeviceInput>();
    ASSERT_TRUE(world.Scenes().LoadImmediately("Test"));
    world.Find("Quitter")->AddComponent<PressesF12>();
    auto notices = std::make_shared<frontend::NoticeBoard>();
    frontend::WindowOptions options;
    // The key is pressed in the second update, which leaves frames for the event to be read and
    // the picture to be saved.
    options.frames = 5;
    options.fpsCap = 0;
    options.fixedFrameSeconds = 1.0 / 60.0;
    options.controlsHint = false;
    options.notices = notices;
    options.dataDir = data;
    ASSERT_EQ(frontend::RunWindowed(world, options), 0);
    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(c.expected)) saved.push_back(entry.path());
    // One press must leave exactly one file, and the lines below rely on there being a first
    // element.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".png");
    Picture picture(saved[0]);
    EXPECT_TRUE(picture.Loaded() && Dominant(picture.At(640, 5), 'b')) << "the game's picture, sky at the top";
    ASSERT_EQ(notices->Showing().size(), 1u);
    const std::string& notice = notices->Showing()[0].text;
    EXPECT_NE(notice.find(saved[0].filename().string()), std::string::npos) << notice;
    // Uses the same shortening as the front end, because the notice shows the folder in that form
    // and not as the full path.
    EXPECT_NE(notice.find(frontend::ShortPath(c.expected)), std::string::npos) << notice;
    std::filesystem::remove(saved[0]);
  }
  unsetenv("XDG_PICTURES_DIR");
}
