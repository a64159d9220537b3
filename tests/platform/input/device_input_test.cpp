/*
 * Checks an input service that gathers device events between frames and presents them as state per
 * frame. The tests feed touches, keys, sticks and pointer states, run frames, and read back
 * phases, axes and buttons. Presses and releases become visible when the next frame runs and last
 * for that frame, whereas stick and direct axis values can be read at once. Axis and button names
 * come from a JSON configuration, whose mistakes are expected in the world's log.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/json_file.h"
#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

class Input : public WorldTest {
 protected:
  Input() : input(world.AddService<DeviceInput>()) {}

  // Writes the current touches as "id:Phase" joined by spaces, such as "1:Moved 2:Began", so one
  // comparison covers ids, phases and order. The name table is indexed by the enum's integer value
  // and has to keep the enum's order.
  std::string Phases() const {
    std::string out;
    for (const Touch& t : input.Touches()) {
      static const char* const kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
      out += (out.empty() ? "" : " ") + std::to_string(t.id) + ":" + kNames[int(t.phase)];
    }
    return out;
  }
  // ASSERT_TRUE returns from this helper only, so after a parse error the test body goes on with
  // the earlier configuration. Faults in the configuration itself go to the log instead.
  void Configure(const char* json) {
    Json doc;
    std::string error;
    ASSERT_TRUE(ParseJsonText(json, doc, error)) << error;
    input.Configure(ParseInputConfig(doc, "content/input.json", world.GetLog()));
  }
  DeviceInput& input;
};

TEST_F(Input, TouchPhasesFollowTheFedEventsAndATapBetweenFramesIsNotLost) {
  input.PressTouch(1, {10, 10});
  Frames(1);
  EXPECT_EQ(Phases(), "1:Began");
  Frames(1);
  EXPECT_EQ(Phases(), "1:Stationary");
  input.MoveTouch(1, {20, 10});
  input.PressTouch(2, {300, 40});
  input.ReleaseTouch(2, {300, 40});  // a quick tap of a second finger between two frames
  Frames(1);
  EXPECT_EQ(Phases(), "1:Moved 2:Began");
  EXPECT_EQ(input.Touches()[0].position, Vec2(20, 10));
  input.CancelTouch(1);
  Frames(1);
  // Finger 2 was lifted before the previous frame, but its Ended was held back until now, so a
  // reader that polls once per frame sees both phases.
  EXPECT_EQ(Phases(), "1:Canceled 2:Ended");
  Frames(1);
  EXPECT_EQ(Phases(), "");
  input.PressTouch(1, {5, 5});  // the id can be used again
  Frames(1);
  EXPECT_EQ(Phases(), "1:Began");
}

TEST_F(Input, BackKeyAndPointerClicksLastOneFrame) {
  input.PressBackKey();
  EXPECT_FALSE(input.BackKeyDown()) << "seen from the next frame";
  Frames(1);
  EXPECT_TRUE(input.BackKeyDown());
  Frames(1);
  EXPECT_FALSE(input.BackKeyDown());

  input.SetPointer({100, 100}, true);
  input.SetPointer({100, 100}, false);  // pressed and released between two frames
  Frames(1);
  // A pointer click differs from a quick touch: press and release both show in the same frame, and
  // held already reads false.
  EXPECT_TRUE(input.PointerPressed());
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_FALSE(input.PointerHeld());
  Frames(1);
  EXPECT_FALSE(input.PointerPressed() || input.PointerReleased());
}

TEST_F(Input, NamedAxesFollowKeysSticksAndDirectValues) {
  Configure(R"({"axes": [
      {"name": "Horizontal", "range": [-1, 1], "keys": {"negative": ["Left"], "positive": ["Right"]},
       "sticks": ["Pad LeftX"], "deadZone": 0.2, "sensitivity": 3, "gravity": 6},
      {"name": "CameraZoom", "range": [0, 10], "default": 5}]})");
  EXPECT_EQ(input.Axis("Horizontal"), 0.0f);
  EXPECT_EQ(input.Axis("CameraZoom"), 5.0f);

  input.SetKey("Right", true);
  Frames(10);  // 1/6 s at 3 per second
  EXPECT_NEAR(input.Axis("Horizontal"), 0.5f, 1e-4);
  Frames(20);
  // 30 frames at 3 per second would make 1.5, so the value stops at the top of the range.
  EXPECT_EQ(input.Axis("Horizontal"), 1.0f);
  input.SetKey("Right", false);
  Frames(5);  // back toward rest at 6 per second
  // 5 / 60 s at 6 per second takes 0.5 off the full 1.0.
  EXPECT_NEAR(input.Axis("Horizontal"), 0.5f, 1e-4);
  Frames(10);
  // Ten more frames could take off another 1.0, but the axis stops at rest and does not swing to
  // the negative side.
  EXPECT_EQ(input.Axis("Horizontal"), 0.0f);

  input.SetStick("Pad LeftX", -0.1f);
  EXPECT_EQ(input.Axis("Horizontal"), 0.0f) << "inside the dead zone";
  input.SetStick("Pad LeftX", -0.7f);
  // Outside the dead zone the raw value is passed on. It is not rescaled from the zone's edge,
  // which would give (0.7 - 0.2) / 0.8 = 0.625, and no frame is needed for it to show.
  EXPECT_FLOAT_EQ(input.Axis("Horizontal"), -0.7f);

  input.SetAxis("CameraZoom", 42);
  EXPECT_EQ(input.Axis("CameraZoom"), 10.0f) << "clamped to the range";
  const int zoom = input.FindAxis("CameraZoom");
  // Reading by the index from FindAxis gives the same value as reading by name.
  EXPECT_EQ(input.Axis(zoom), 10.0f);
}

TEST_F(Input, NamedButtonsReportPressAndReleaseForOneFrame) {
  Configure(R"({"buttons": [{"name": "Fire1", "keys": ["B", "Mouse0"]}]})");
  input.SetKey("B", true);
  Frames(1);
  EXPECT_TRUE(input.Button("Fire1") && input.ButtonDown("Fire1"));
  input.SetKey("Mouse0", true);  // a second key of the same button changes nothing
  Frames(1);
  EXPECT_TRUE(input.Button("Fire1"));
  EXPECT_FALSE(input.ButtonDown("Fire1") || input.ButtonUp("Fire1"));
  input.SetKey("B", false);
  input.SetKey("Mouse0", false);
  Frames(1);
  EXPECT_TRUE(input.ButtonUp("Fire1"));
  EXPECT_FALSE(input.Button("Fire1"));

  input.SetButton("Fire1", true);  // an on-screen button tapped between frames
  input.SetButton("Fire1", false);
  Frames(1);
  // Both edges fall in one frame, so code that looks for the release only when there is no press
  // would miss such a tap.
  EXPECT_TRUE(input.ButtonDown("Fire1") && input.ButtonUp("Fire1"));
  Frames(1);
  EXPECT_FALSE(input.ButtonDown("Fire1") || input.ButtonUp("Fire1"));
}

TEST_F(Input, UnknownNamesLogOnceAndReadZero) {
  Configure(R"({"axes": [{"name": "Horizontal"}]})");
  EXPECT_EQ(input.Axis("Horizonal"), 0.0f);  // read before the first frame: logged at that frame
  Frames(1);
  EXPECT_EQ(input.Axis("Horizonal"), 0.0f);
  EXPECT_FALSE(input.Button("Jump"));
  input.SetAxis("Horizonal", 1);
  // The misspelt axis was read twice and written once, yet it is logged a single time.
  EXPECT_EQ(world.GetLog().Count("DeviceInput: no axis \"Horizonal\" in the input configuration"), 1u);
  EXPECT_EQ(world.GetLog().Count("DeviceInput: no button \"Jump\""), 1u);
}

TEST_F(Input, ConfigurationProblemsNameThePlaceAndTheShippedFileHasTheGamesNames) {
  // A has its range reversed, B gives no range for its default to fit, C misspells a key and the
  // fourth axis has no name. Button D repeats the name of an axis, and that counts as a duplicate:
  // axes and buttons share one set of names.
  Configure(R"({"axes": [{"name": "A", "range": [1, -1]}, {"name": "B", "default": 3},
                          {"name": "C", "sensitivty": 2}, {"range": [0, 1]}, {"name": "D"}],
                "buttons": [{"name": "D", "keys": ["Space"]}, {"name": "E", "keys": "Space"}], "mice": []})");
  const char* const problems[] = {
      "content/input.json: /axes/0/range: expects [min, max] with min < max, got [1,-1]",
      "content/input.json: /axes/1/default: lies outside the axis range",
      "content/input.json: /axes/2/sensitivty: unknown key",
      "content/input.json: /axes/3: an axis is {\"name\": …",
      "content/input.json: /buttons/0/name: \"D\" is named twice (the first stays)",
      "content/input.json: /buttons/1/keys: expects a list of names, got string \"Space\"",
      "content/input.json: /mice: unknown key",
  };
  for (const char* p : problems) EXPECT_TRUE(world.GetLog().Contains(p)) << p;
  // One bad key drops the whole axis, as with C; it is not kept with that setting left out.
  ASSERT_EQ(input.Config().axes.size(), 1u);  // only "D" was right
  EXPECT_EQ(input.Config().axes[0].name, "D");

  world.GetLog().Clear();
  // The log was cleared just before, so a line found now can only concern the shipped file.
  input.Configure(LoadInputConfig(std::filesystem::path(SKYHOP_CONTENT_DIR) / "input.json", world.GetLog()));
  EXPECT_TRUE(world.GetLog().Lines().empty()) << world.GetLog().Lines().front();
  // Found names give an index from 0 up, so a negative result means the name is absent.
  for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "CameraZoom"})
    EXPECT_GE(input.FindAxis(axis), 0) << axis;
  EXPECT_GE(input.FindButton("Fire1"), 0);
}

}  // namespace
