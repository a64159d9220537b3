// The game in a real window: under Xvfb when there is no display, skipped when neither is there.
// Each test renders a scene, writes a screenshot and looks at its pixels.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stb/stb_image.h>

#include "frontend/run_windowed.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "platform/render/camera.h"
#include "platform/render/register.h"
#include "platform/render/render_scene.h"
#include "support/temp_content.h"

using namespace platform;
using namespace testing_support;

// The system's GL driver and desktop bus keep a few allocations until the process ends; the leak
// checker of sanitizer builds is told to ignore those (and only those) libraries.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libX11.so\n";
}

namespace {

// Starts a private Xvfb for this test program when no display is set; it learns its display
// number through -displayfd, so parallel test programs never collide.
class VirtualDisplay {
 public:
  static VirtualDisplay& Get() {
    static VirtualDisplay display;
    return display;
  }
  bool Ready() const { return ready_; }
  const std::string& Why() const { return why_; }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  VirtualDisplay() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
      // A local display ":N" must have its socket; a stale setting falls through to Xvfb.
      const std::string display = d;
      const auto dot = display.find('.');
      const bool local = display[0] == ':';
      if (!local || std::filesystem::exists("/tmp/.X11-unix/X" + display.substr(1, dot == std::string::npos ? std::string::npos : dot - 1))) {
        ready_ = true;
        return;
      }
    }
    std::string xvfb;
    for (const char* candidate : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
      if (access(candidate, X_OK) == 0) xvfb = candidate;
    if (xvfb.empty()) {
      why_ = "no X display (DISPLAY is not set) and no Xvfb to make one; install xvfb to run windowed tests";
      return;
    }
    // Keep the driver loaded until exit, so leak reports can name it (see the suppressions above).
    for (const char* library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    int fds[2];
    if (pipe(fds) != 0) {
      why_ = "cannot make a pipe for Xvfb";
      return;
    }
    const std::string fd = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ == 0) {
      // The display goes when this test program goes, however it ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, 2);
      execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      why_ = "cannot start " + xvfb;
      return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      why_ = "Xvfb did not start within 10 s";
      return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    ready_ = true;
  }
  pid_t pid_ = -1;
  bool ready_ = false;
  std::string why_;
};

struct Rgb {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::filesystem::path& file) {
    int n = 0;
    data_ = stbi_load(file.string().c_str(), &width, &height, &n, 3);
  }
  ~Picture() { stbi_image_free(data_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool Loaded() const { return data_ != nullptr; }
  /// Pixel at x, y from the top-left, as a player sees the picture.
  Rgb At(int x, int y) const {
    const unsigned char* p = data_ + (size_t(y) * size_t(width) + size_t(x)) * 3;
    return {p[0], p[1], p[2]};
  }
  int width = 0, height = 0;

 private:
  unsigned char* data_ = nullptr;
};

/// Asks the game to quit after a number of frames.
class QuitAfter : public Component {
 public:
  int frames = 3;
  int seen = 0;
  bool heardQuit = false;
  void Update() override {
    if (++seen >= frames) GetWorld().App().quitRequested = true;
  }
  void OnApplicationQuit() override { heardQuit = true; }
  static void describe(TypeInfo<QuitAfter>& t) { t.Field("frames", &QuitAfter::frames); }
};

/// Moves its object a little every frame.
class Drifter : public Component {
 public:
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

class Windowed : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
    RegisterRenderTypes();
    RegisterType<QuitAfter>("QuitAfter");
    RegisterType<Drifter>("Drifter");
    files.Write("project.json", R"({"scenes": ["Test"]})").Write("scenes/Test.json", kTestScene);
  }
  /// Runs a scene in a window; the world is made here so tests can look at it afterwards.
  int Run(World& world, const std::string& scene, frontend::WindowOptions options) {
    AddRenderServices(world);
    world.AddService<DeviceInput>();
    if (!world.Scenes().LoadImmediately(scene)) return -1;
    options.fixedFrameSeconds = 1.0 / 60.0;
    return frontend::RunWindowed(world, options);
  }
  TempContent files;
};

bool Dominant(Rgb c, char channel) {
  const int v = channel == 'r' ? c.r : channel == 'g' ? c.g : c.b;
  const int others = channel == 'r' ? std::max(c.g, c.b) : channel == 'g' ? std::max(c.r, c.b) : std::max(c.r, c.g);
  return v > others + 40;
}

}  // namespace

TEST_F(Windowed, ScreenshotShowsSkyAboveGroundBelowAndObjectsWhereTheyStand) {
  World world(WorldOptions{files.Root(), false});
  const auto shot = files.Root() / "shot.png";
  frontend::WindowOptions options;
  options.frames = 4;
  options.screenshot = shot;
  options.fpsCap = 0;
  ASSERT_EQ(Run(world, "Test", options), 0) << world.GetLog().Lines().back();
  EXPECT_TRUE(world.GetLog().Contains("Screenshot saved: " + shot.string()));
  Picture picture(shot);
  ASSERT_TRUE(picture.Loaded());
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);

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
  EXPECT_TRUE(yellow.r > 150 && yellow.g > 150 && yellow.b < 100) << yellow.r << " " << yellow.g << " " << yellow.b;
  // Toward the horizon the sky is paler than overhead.
  const Rgb horizon = picture.At(100, 340);
  EXPECT_GT(horizon.r + horizon.g, top.r + top.g);

  EXPECT_EQ(world.Get<DeviceInput>()->ScreenWidth(), 1280);
  EXPECT_EQ(world.Get<DeviceInput>()->ScreenHeight(), 720);
}

TEST_F(Windowed, TheGamesQuitRequestEndsTheLoopAndAFailedScreenshotIsAnError) {
  World world(WorldOptions{files.Root(), false});
  frontend::WindowOptions options;
  options.frames = 500;
  ASSERT_TRUE(world.Scenes().LoadImmediately("Test"));
  world.Find("Quitter")->GetComponent<QuitAfter>()->frames = 3;
  AddRenderServices(world);
  options.fixedFrameSeconds = 1.0 / 60.0;
  EXPECT_EQ(frontend::RunWindowed(world, options), 0);
  const QuitAfter& quitter = *world.Find("Quitter")->GetComponent<QuitAfter>();
  EXPECT_EQ(quitter.seen, 3);
  EXPECT_TRUE(quitter.heardQuit);

  World second(WorldOptions{files.Root(), false});
  options.frames = 2;
  options.screenshot = files.Root() / "missing" / "shot.png";
  EXPECT_EQ(Run(second, "Test", options), 1);
  EXPECT_TRUE(second.GetLog().Contains("Screenshot not saved: the folder"));
}

TEST_F(Windowed, AnUnchangedPictureIsDrawnOnceAndAMovingOneEveryFrame) {
  World still(WorldOptions{files.Root(), false});
  frontend::WindowOptions options;
  options.frames = 6;
  ASSERT_EQ(Run(still, "Test", options), 0);
  EXPECT_TRUE(still.GetLog().Contains("6 frames (1 drawn)")) << still.GetLog().Lines().back();

  World moving(WorldOptions{files.Root(), false});
  AddRenderServices(moving);
  ASSERT_TRUE(moving.Scenes().LoadImmediately("Test"));
  moving.Find("Blue")->AddComponent<Drifter>();
  options.fixedFrameSeconds = 1.0 / 60.0;
  ASSERT_EQ(frontend::RunWindowed(moving, options), 0);
  EXPECT_TRUE(moving.GetLog().Contains("6 frames (6 drawn)"));
}

TEST_F(Windowed, ShowcaseSceneDrawsSkyOverTheIsland) {
  World world(WorldOptions{SKYHOP_CONTENT_DIR, false});
  const auto shot = files.Root() / "showcase.png";
  frontend::WindowOptions options;
  options.frames = 3;
  options.screenshot = shot;
  ASSERT_EQ(Run(world, "RenderShowcase", options), 0);
  for (const std::string& line : world.GetLog().Lines()) {
    EXPECT_EQ(line.find("unknown"), std::string::npos) << line;
    EXPECT_EQ(line.find("expects"), std::string::npos) << line;
  }
  Picture picture(shot);
  ASSERT_TRUE(picture.Loaded());
  int skyTop = 0, groundBottom = 0;
  for (int x = 0; x < picture.width; x += 64) {
    skyTop += Dominant(picture.At(x, 10), 'b');
    const Rgb low = picture.At(x, picture.height - 10);
    groundBottom += low.g > low.b;
  }
  EXPECT_EQ(skyTop, 20) << "the top row is sky";
  EXPECT_EQ(groundBottom, 20) << "the bottom row is land, not sky or sea";
}
