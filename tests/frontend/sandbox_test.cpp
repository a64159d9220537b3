// The flight sandbox as the desktop shows it: on the runway and in the air, in a window under
// Xvfb (skipped with the reason when there is none), and the ground it stands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flight/arcade/aeroplane_controller.h"
#include "frontend/desktop_controls.h"
#include "frontend/run_windowed.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/camera.h"
#include "platform/render/terrain.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "support/game_world.h"
#include "support/temp_content.h"
#include "windowed_support.h"

using namespace platform;
using namespace testing_support;

namespace {

class Sandbox : public GameWorldTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Scenes().LoadImmediately("FlightSandbox"));
    Frames(1);
    plane = game::AeroplaneController::myScript.Get();
    ASSERT_NE(plane, nullptr);
  }
  /// Shows the world for a few frames in a window and loads the last one.
  std::unique_ptr<Picture> Shoot(const std::string& name, int width = 1280, int height = 720) {
    return ShootWindow(world, files.Root() / (name + ".png"), width, height);
  }
  /// Pixels of a rectangle (from the top left) for which `test` holds.
  static int Count(const Picture& p, int x0, int y0, int x1, int y1, bool (*test)(Rgb)) {
    return p.Count(x0, y0, x1, y1, test);
  }
  static bool Yellow(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; }
  static bool White(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }

  game::AeroplaneController* plane = nullptr;
  TempContent files;
};

}  // namespace

TEST_F(Sandbox, TheGroundTheAeroplaneMeetsIsTheTerrainThatIsDrawn) {
  const Terrain* terrain = world.Find("Ground")->GetComponent<Terrain>();
  ASSERT_NE(terrain, nullptr);
  PhysicsWorld* physics = world.Get<PhysicsWorld>();
  float highest = 0;
  for (const Vec3 at : {Vec3{-1000, 0, 5000}, Vec3{-6000, 0, 2000}, Vec3{-4500, 0, 7000}, Vec3{6000, 0, -3000}, Vec3{900, 0, 4000}}) {
    const float ground = terrain->GroundHeight(at);
    highest = std::max(highest, ground);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({at.x, 3000, at.z}, {0, -1, 0}, hit)) << at.x << ", " << at.z;
    EXPECT_NEAR(hit.point.y, ground, 1.5f) << "at " << at.x << ", " << at.z;
  }
  EXPECT_NEAR(terrain->GroundHeight({0, 0, -940}), 20, 1e-3f) << "the airfield is level at 20 m above the sea";
  EXPECT_GT(highest, 300) << "hills rise beyond it";
  EXPECT_LT(terrain->GroundHeight({0, 0, -9500}), -5) << "the sea lies to the south";
}

TEST_F(Sandbox, OnTheRunwayTheWindowShowsSkyGroundTheAeroplaneAndItsControls) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  const auto picture = Shoot("runway");
  ASSERT_TRUE(picture) << world.GetLog().Lines().back();
  const Picture& p = *picture;
  for (const std::string& line : world.GetLog().Lines()) EXPECT_EQ(line.find("does not exist"), std::string::npos) << line;

  EXPECT_TRUE(Dominant(p.At(640, 5), 'b')) << "sky above";
  EXPECT_TRUE(Dominant(p.At(100, 380), 'g')) << "grass beside the runway";
  EXPECT_TRUE(Dominant(p.At(1100, 330), 'g'));
  const Rgb runway = p.At(400, 650);
  EXPECT_LT(std::max({runway.r, runway.g, runway.b}) - std::min({runway.r, runway.g, runway.b}), 20) << "grey runway below";
  EXPECT_GT(Count(p, 380, 380, 900, 620, Yellow), 4000) << "the trainer's yellow wing and tail in the middle";

  // The HUD: white labels on a dark panel at the top left, the brake button, the lever's handle.
  EXPECT_GT(Count(p, 30, 25, 330, 110, White), 400) << "speed and altitude labels";
  const Rgb panel = p.At(300, 100);
  EXPECT_LT(panel.r + panel.g + panel.b, 200) << "on a dark panel";
  const Rgb brake = p.At(40, 640);
  EXPECT_TRUE(brake.g > brake.r + 60 && brake.b > brake.r + 60) << "a teal brake button";
  const Rgb handle = p.At(1200, 625);
  EXPECT_TRUE(handle.r > 200 && handle.g > 90 && handle.g < 180 && handle.b < 90) << "the orange lever handle";
}

TEST_F(Sandbox, ParkedAndSettledTheWindowLeavesItsPictureAlone) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  Seconds(15);  // settled on its springs, the camera glided in behind
  frontend::WindowOptions options;
  options.frames = 120;
  options.fpsCap = 0;
  options.controlsHint = false;
  options.fixedFrameSeconds = 1.0 / 60.0;
  ASSERT_EQ(frontend::RunWindowed(world, options), 0);
  int drawn = -1;
  for (const std::string& line : world.GetLog().Lines())
    if (const auto at = line.find("120 frames ("); at != std::string::npos) drawn = std::stoi(line.substr(at + 12));
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, 6) << "an idle sandbox is not drawn again and again";
}

TEST_F(Sandbox, InTheAirTheAeroplaneStaysInTheMiddleOverTheLandWithItsSpeedShown) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  world.Find("Canvas/ThrottleLever")->GetComponent<Scrollbar>()->SetValue(1);
  Seconds(35);
  ASSERT_GT(plane->Altitude(), 40) << "airborne";
  const auto picture = Shoot("air");
  ASSERT_TRUE(picture);
  const Picture& p = *picture;
  EXPECT_TRUE(Dominant(p.At(640, 5), 'b')) << "sky above";
  int ground = 0;
  for (int x = 0; x < p.width; x += 64) ground += !Dominant(p.At(x, p.height - 5), 'b');
  EXPECT_GE(ground, 18) << "land below, not sky";
  EXPECT_GT(Count(p, 380, 240, 900, 480, Yellow), 400) << "the chase camera keeps the aeroplane in the middle";
  const std::string speed = world.Find("Canvas/Hud/Speed")->GetComponent<Text>()->text;
  EXPECT_EQ(speed, "Speed " + std::to_string(int(plane->ForwardSpeed())) + " m/s");
  EXPECT_GT(plane->ForwardSpeed(), 50);
}

TEST_F(Sandbox, TheKeyboardFliesIt) {
  frontend::DesktopControls keys(world);
  const auto hold = [&](const char* key, double seconds) {
    keys.KeyDown(key);
    for (int i = 0; i < int(seconds * 60); ++i) {
      keys.BeforeFrame(1.0f / 60);
      Frames(1);
    }
    keys.KeyUp(key);
  };
  const auto fly = [&](double seconds) { hold("F9", seconds); };  // a key that does nothing
  const auto heading = [&] {
    const Vec3 f = plane->GetTransform().Forward();
    return std::atan2(f.x, f.z) * kRadToDeg;
  };

  hold("LeftShift", 3);  // the lever all the way up
  EXPECT_GT(plane->Throttle(), 0.4f);
  fly(30);
  ASSERT_GT(plane->Altitude(), 30) << "it took off";

  hold("Up", 3);  // the phone's top tipped away: the nose comes up
  EXPECT_LT(plane->PitchAngle(), -5 * kDegToRad);
  const float climbing = plane->Altitude();
  fly(3);
  EXPECT_GT(plane->Altitude(), climbing);

  const float before = heading();
  hold("Right", 4);  // rolled right: a bank to the right, turning right
  EXPECT_GT(plane->RollAngle(), 15 * kDegToRad);
  EXPECT_GT(DeltaAngle(before, heading()), 10);
  fly(6);
  EXPECT_LT(std::fabs(plane->RollAngle()), 5 * kDegToRad) << "let go, the wings level again";

  hold("Down", 2);  // and the nose goes down
  EXPECT_GT(plane->PitchAngle(), 0);
  EXPECT_GT(plane->Altitude(), 30);
}

TEST_F(Sandbox, TheControlsKeepToTheCornersOfAnyWindowAndLeaveTheRunwayAheadInView) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  struct Shape {
    const char* name;
    int width, height;
  };
  for (const Shape shape : {Shape{"4to3", 960, 720}, Shape{"16to9", 1280, 720}, Shape{"21to9", 1680, 720},
                            Shape{"tall", 720, 1280}}) {
    SCOPED_TRACE(shape.name);
    const auto picture = Shoot(std::string("shape-") + shape.name, shape.width, shape.height);
    ASSERT_TRUE(picture) << world.GetLog().Lines().back();
    const Picture& p = *picture;
    ASSERT_EQ(p.width, shape.width);
    ASSERT_EQ(p.height, shape.height);
    const float W = float(p.width), H = float(p.height);
    const float s = std::min(W / 1280, H / 720);  // pixels per canvas unit
    const auto at = [&](float fromLeft, float fromTop) { return p.At(int(fromLeft), int(fromTop)); };

    // The brake button bottom left, the lever's handle bottom right, the readout top left: each
    // the same distance from its corner in canvas units, whatever the shape.
    const Rgb brake = at(40 * s, H - 90 * s);
    EXPECT_TRUE(brake.g > brake.r + 60 && brake.b > brake.r + 60) << "teal brake button";
    const Rgb handle = at(W - 80 * s, H - 95 * s);
    EXPECT_TRUE(handle.r > 200 && handle.g > 90 && handle.g < 180 && handle.b < 90) << "orange lever handle";
    const Rgb panel = at(300 * s, 100 * s);
    EXPECT_LT(panel.r + panel.g + panel.b, 200) << "dark readout panel";
    EXPECT_GT(Count(p, int(30 * s), int(25 * s), int(330 * s), int(110 * s), White), int(300 * s * s)) << "its labels";
    EXPECT_TRUE(Dominant(at(W / 2, 5), 'b')) << "sky at the top middle, nothing over it";

    // No control covers the runway's centre line from 60 m ahead of the aeroplane to 1 km.
    const Camera& camera = *Camera::Main(world);
    const Vec3 nose = plane->GetTransform().Position();
    for (const char* control : {"Canvas/BrakeButton", "Canvas/ThrottleLever", "Canvas/Hud"}) {
      const UiRect box = world.Find(control)->GetComponent<RectTransform>()->ScreenBounds();
      for (float ahead = 60; ahead <= 1000; ahead += 20) {
        const Vec3 v = camera.WorldToViewportPoint({0, 0, nose.z + ahead}, W / H);
        ASSERT_GT(v.z, 0) << "in front of the camera";
        const Vec2 pixel{v.x * W, v.y * H};
        EXPECT_FALSE(box.Contains(pixel)) << control << " hides the runway " << ahead << " m ahead";
      }
    }
  }
}
