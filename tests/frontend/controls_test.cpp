// The desktop's controls as a phone's: keys tilting a virtual phone that eases back to level,
// the throttle axis and brake button of content/input.json, the back key, the mouse and touches
// as fingers, and the tilt's stored knobs. No window: DesktopControls takes key names.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/desktop_controls.h"
#include "platform/input/device_input.h"
#include "platform/input/input_config.h"
#include "platform/math/scalar.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace frontend;
using namespace testing_support;

namespace {

// Feeds key, stick, mouse and touch calls to DesktopControls and reads the outcome from the
// world's DeviceInput, the object both work on. The tests follow one order: make the call, Run one
// or more frames, then check the input. Roll and Pitch turn the acceleration vector back into
// degrees, so leans can be compared as angles.
class Controls : public WorldTest {
 protected:
  Controls() : input(world.AddService<DeviceInput>()), controls(world) {
    // The binding names the tests use, such as "Throttle" and "Brakes", come from the game's own
    // input file, so an edit there can fail these tests.
    input.Configure(LoadInputConfig(std::filesystem::path(SKYHOP_CONTENT_DIR) / "input.json", world.GetLog()));
  }
  /// Frames as the window runs them: the controls first, then the world.
  void Run(double seconds, double frame = 1.0 / 60.0) {
    // Rounded, because a quotient landing just under a whole number would otherwise lose a frame:
    // 0.05 s at 1/60 s gives 3 frames.
    for (int i = 0; i < int(std::lround(seconds / frame)); ++i) {
      controls.BeforeFrame(float(frame));
      world.Frame(frame);
    }
  }
  // The angles the game's tilt code measures (degrees).
  float Roll() const { return std::atan2(input.Acceleration().x, -input.Acceleration().y) * kRadToDeg; }
  // A level phone reads (0, -1, 0), and atan2(0, 1) is 0°. Negating y keeps the second argument
  // positive for leans under 90°.
  float Pitch() const { return std::atan2(input.Acceleration().z, -input.Acceleration().y) * kRadToDeg; }

  // Members are built in this order whatever the initialiser list says, so the input service is in
  // the world before the controls are made from that world.
  DeviceInput& input;
  DesktopControls controls;
};

}  // namespace

TEST_F(Controls, KeysLeanTheVirtualPhoneWhileHeldAndItEasesBackToLevel) {
  Run(0.1);
  EXPECT_EQ(input.Acceleration(), Vec3(0, -1, 0)) << "a level phone in landscape";
  struct Case {
    const char* key;
    float roll, pitch;  // degrees the game measures once the lean has settled
  };
  // Taken from the options so the expected angles follow the default; the 0.5° and 1° thresholds
  // below are fixed.
  const float lean = TiltOptions::kDefaultLeanDegrees;
  for (const Case c : {Case{"Right", lean, 0}, Case{"D", lean, 0}, Case{"Left", -lean, 0}, Case{"A", -lean, 0},
                       Case{"Up", 0, -lean}, Case{"W", 0, -lean}, Case{"Down", 0, lean}, Case{"S", 0, lean}}) {
    SCOPED_TRACE(c.key);
    controls.KeyDown(c.key);
    Run(0.05);
    // A case leans about one axis and leaves the other angle near 0, so the sum gives the size of
    // the lean for all eight keys.
    EXPECT_GT(std::fabs(Roll() + Pitch()), 0.5f) << "it starts leaning at once";
    EXPECT_LT(std::fabs(Roll() + Pitch()), lean * 0.6f) << "but eases into it";
    Run(1.5);
    EXPECT_NEAR(Roll(), c.roll, 0.05f);
    EXPECT_NEAR(Pitch(), c.pitch, 0.05f);
    // The lean must turn the vector. Adding a sideways part to (0, -1, 0) would make it longer
    // than 1.
    EXPECT_NEAR(glm::length(input.Acceleration()), 1.0f, 1e-5f) << "gravity keeps its size";
    controls.KeyUp(c.key);
    Run(0.1);
    EXPECT_GT(std::fabs(Roll() + Pitch()), 1.0f) << "it eases back, not at once";
    Run(3);
    // Compared exactly, so the easing has to arrive at level; stopping merely close to it would
    // fail.
    EXPECT_EQ(input.Acceleration(), Vec3(0, -1, 0)) << "and ends level";
  }
  // Rolling and pitching together; opposite keys cancel.
  controls.KeyDown("Right"), controls.KeyDown("Up");
  Run(2);
  EXPECT_NEAR(Roll(), lean, 0.05f);
  // Both angles are read off one vector and share its y, so with two leans at once pitch is held
  // to a bound, not to an exact angle.
  EXPECT_LT(Pitch(), -lean * 0.9f);
  // Right and Up are still down, so Left cancels the roll alone.
  controls.KeyDown("Left");
  Run(3);
  EXPECT_NEAR(Roll(), 0, 0.05f);
}

TEST_F(Controls, TheStickLeansInProportionBeyondItsDeadZone) {
  controls.PadStick("Pad LeftX", 0.1f);  // inside the dead zone
  Run(1);
  // Exactly 0 after a whole second: a stick inside the dead zone must not add up to a slow lean.
  EXPECT_EQ(Roll(), 0);
  controls.PadStick("Pad LeftX", 1.0f);
  controls.PadStick("Pad LeftY", 1.0f);  // pushed away: like Up
  Run(2);
  EXPECT_NEAR(Roll(), TiltOptions::kDefaultLeanDegrees, 0.05f);
  EXPECT_LT(Pitch(), 0);
  // A stick keeps its last value from frame to frame, so both axes have to be set back to 0.
  controls.PadStick("Pad LeftX", 0), controls.PadStick("Pad LeftY", 0);
  Run(3);
  EXPECT_EQ(input.Acceleration(), Vec3(0, -1, 0)) << "let go, it ends level";
}

TEST_F(Controls, ThrottleKeysAndTriggersDriveTheThrottleAxisAndSpaceTheBrakes) {
  struct Case {
    const char* key;
    float throttle;
  };
  for (const Case c : {Case{"LeftShift", 1}, Case{"RightShift", 1}, Case{"PageUp", 1}, Case{"LeftCtrl", -1},
                       Case{"RightCtrl", -1}, Case{"PageDown", -1}}) {
    SCOPED_TRACE(c.key);
    controls.KeyDown(c.key);
    Run(1.0 / 60);
    // Full throttle after a single frame: unlike the tilt, the axis does not ease in.
    EXPECT_EQ(input.Axis("Throttle"), c.throttle);
    controls.KeyUp(c.key);
    Run(1.0 / 60);
    EXPECT_EQ(input.Axis("Throttle"), 0);
  }
  controls.PadStick("Pad TriggerRight", 0.8f);
  Run(1.0 / 60);
  EXPECT_NEAR(input.Axis("Throttle"), 0.8f, 1e-6f);
  controls.PadStick("Pad TriggerLeft", 1.0f);
  Run(1.0 / 60);
  // The right trigger is still at 0.8, so the axis reads 0.8 - 1.0 = -0.2.
  EXPECT_NEAR(input.Axis("Throttle"), -0.2f, 1e-6f) << "right less left";

  controls.KeyDown("Space");
  Run(1.0 / 60);
  EXPECT_TRUE(input.ButtonDown("Brakes"));
  Run(1.0 / 60);
  EXPECT_TRUE(input.Button("Brakes"));
  // ButtonDown marks the frame of the press, while Button stays true as long as Space is held.
  EXPECT_FALSE(input.ButtonDown("Brakes"));

  // The window losing the keyboard lets everything go.
  controls.KeyDown("PageUp");
  Run(1.0 / 60);
  // PageUp, Space and both triggers are held here, so an axis of exactly 0 needs the sticks
  // cleared as well as the keys. The brake still reports ButtonUp, as for an ordinary release.
  controls.ReleaseAll();
  Run(1.0 / 60);
  EXPECT_EQ(input.Axis("Throttle"), 0);
  EXPECT_FALSE(input.Button("Brakes"));
  EXPECT_TRUE(input.ButtonUp("Brakes"));
}

TEST_F(Controls, EscapeBackspaceAndThePadsBackButtonsAreTheBackKeyForOneFrame) {
  // True if the back key shows in the first frame and is gone in the second with the key still
  // held. The last frame lets the release through before the next press.
  const auto press = [&](auto&& down, auto&& up) {
    down();
    Run(1.0 / 60);
    const bool first = input.BackKeyDown();
    Run(1.0 / 60);
    const bool second = input.BackKeyDown();
    up();
    Run(1.0 / 60);
    return first && !second;
  };
  EXPECT_TRUE(press([&] { controls.KeyDown("Escape"); }, [&] { controls.KeyUp("Escape"); }));
  EXPECT_TRUE(press([&] { controls.KeyDown("Backspace"); }, [&] { controls.KeyUp("Backspace"); }));
  EXPECT_TRUE(press([&] { controls.PadButton("Pad B", true); }, [&] { controls.PadButton("Pad B", false); }));
  EXPECT_TRUE(press([&] { controls.PadButton("Pad Back", true); }, [&] { controls.PadButton("Pad Back", false); }));
  EXPECT_FALSE(press([&] { controls.KeyDown("Return"); }, [&] { controls.KeyUp("Return"); }));

  EXPECT_FALSE(controls.HelpShown());
  controls.KeyDown("F1");
  // Read without a Run in between: the help flag changes in KeyDown itself.
  EXPECT_TRUE(controls.HelpShown());
  controls.KeyUp("F1");
  controls.KeyDown("F1");
  EXPECT_FALSE(controls.HelpShown()) << "F1 toggles";
}

TEST_F(Controls, TheMouseIsOneFingerAndThePointerAndTouchesKeepTheirOwnIds) {
  const auto phases = [&] {
    std::string out;
    for (const Touch& t : input.Touches()) {
      // Indexed by the phase's number, so the names must stay in the order of the enum.
      static const char* const kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
      if (!out.empty()) out += ' ';
      out += std::to_string(t.id) + ":" + kNames[int(t.phase)];
    }
    return out;
  };
  controls.MouseMove({100, 50}, {5, 0});
  Run(1.0 / 60);
  // Moving with no button down moves the pointer but makes no touch.
  EXPECT_EQ(phases(), "");
  EXPECT_EQ(input.PointerPosition(), Vec2(100, 50));
  EXPECT_FALSE(input.PointerHeld());

  controls.MouseButton(0, true, {100, 50});
  Run(1.0 / 60);
  EXPECT_EQ(phases(), "0:Began");
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_TRUE(input.PointerPressed());
  controls.MouseMove({140, 70}, {40, 20});
  Run(1.0 / 60);
  EXPECT_EQ(phases(), "0:Moved");
  EXPECT_EQ(input.Touches()[0].position, Vec2(140, 70));
  controls.MouseButton(0, false, {140, 70});
  Run(1.0 / 60);
  EXPECT_EQ(phases(), "0:Ended");
  EXPECT_TRUE(input.PointerReleased());
  // Ended lasts one frame, then the touch leaves the list.
  Run(1.0 / 60);
  EXPECT_EQ(phases(), "");

  // Two fingers of a touch screen; the first one is also the pointer.
  controls.TouchDown(9001, {10, 10});
  controls.TouchDown(42, {300, 200});
  Run(1.0 / 60);
  // The system's ids 9001 and 42 become 1 and 2 in order of arrival; 0 was the mouse's.
  EXPECT_EQ(phases(), "1:Began 2:Began");
  EXPECT_EQ(input.PointerPosition(), Vec2(10, 10));
  controls.TouchMove(42, {310, 200});
  controls.TouchUp(9001, {12, 10});
  Run(1.0 / 60);
  // The second finger keeps id 2 when the first lifts, so a drag is not handed to another finger.
  EXPECT_EQ(phases(), "1:Ended 2:Moved");
  controls.TouchUp(42, {310, 200});
  Run(1.0 / 60);
  EXPECT_EQ(phases(), "2:Ended");
  EXPECT_FALSE(input.PointerHeld());
  controls.TouchMove(42, {0, 0});  // a finger that is gone is ignored
  Run(1.0 / 60);
  EXPECT_EQ(phases(), "");
}

TEST_F(Controls, MouseMovementAndTheWheelFeedTheirSticksForOneFrame) {
  controls.MouseMove({10, 10}, {30, -12});
  // Movements within one frame add up: x 30 + 10 = 40, y -12 + 0 = -12. The wheel's 2 notches
  // arrive unscaled.
  controls.MouseMove({20, 10}, {10, 0});
  controls.MouseWheel(2);
  Run(1.0 / 60);
  EXPECT_NEAR(input.Axis("Mouse X"), 4.0f, 1e-5f) << "40 pixels × 0.1";
  EXPECT_NEAR(input.Axis("Mouse Y"), -1.2f, 1e-5f);
  EXPECT_NEAR(input.Axis("Mouse ScrollWheel"), 2.0f, 1e-5f);
  Run(1.0 / 60);
  EXPECT_EQ(input.Axis("Mouse X"), 0);
  EXPECT_EQ(input.Axis("Mouse ScrollWheel"), 0);
}
