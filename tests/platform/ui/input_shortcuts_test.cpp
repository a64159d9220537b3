/*
 * Checks that named input can work widgets as a finger does. The fixture defines a throttle axis
 * on two keys and a button on the space key, then each test sets keys, steps frames and looks at
 * what the widget's bindings reported to the receiver. Key changes need at least one frame before
 * they can show.
 */
#include <gtest/gtest.h>

#include "platform/input/input_config.h"
#include "platform/ui/input_shortcuts.h"
#include "platform/ui/scrollbar.h"
#include "ui_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

class Shortcuts : public UiTest {
 protected:
  Shortcuts() {
    InputConfig config;
    AxisConfig throttle;
    throttle.name = "Throttle";
    throttle.positiveKeys = {"LeftShift"};
    throttle.negativeKeys = {"LeftCtrl"};
    throttle.sensitivity = throttle.gravity = 0;
    config.axes.push_back(throttle);
    config.buttons.push_back({"Brakes", {"Space"}});
    input.Configure(config);
  }
};

TEST_F(Shortcuts, AnInputButtonClicksItsButtonOncePerPress) {
  Button& brake = MakeButton("Brake", {0, 0}, {100, 100});
  brake.onClick.push_back(Bind("Pick", 1));
  brake.GetGameObject().AddComponent<ButtonShortcut>().button = "Brakes";
  input.SetKey("Space", true);
  Frames(5);  // held down: one click
  // The release needs a frame of its own, or the second press would look like one long hold.
  input.SetKey("Space", false);
  Frames(1);
  input.SetKey("Space", true);
  Frames(1);
  EXPECT_EQ(receiver.log, (std::vector<std::string>{"Pick 1", "Pick 1"}));
  brake.interactable = false;  // a disabled button ignores its key as it ignores taps
  input.SetKey("Space", false);
  Frames(1);
  input.SetKey("Space", true);
  Frames(1);
  // Still the two clicks from before the button was disabled.
  EXPECT_EQ(receiver.log.size(), 2u);
}

TEST_F(Shortcuts, AnInputAxisMovesAScrollbarThroughItsValueChangedBindings) {
  GameObject& lever = Widget("Lever", {0, 0}, {60, 300});
  Scrollbar& bar = lever.AddComponent<Scrollbar>();
  bar.onValueChanged.push_back(Bind("Value"));
  auto& keys = lever.AddComponent<ScrollbarAxis>();
  keys.unitsPerSecond = 0.5f;
  Frames(1);
  input.SetKey("LeftShift", true);
  Frames(60);  // one second
  EXPECT_NEAR(bar.Value(), 0.5f, 0.02f);
  ASSERT_FALSE(receiver.values.empty());
  EXPECT_FLOAT_EQ(receiver.values.back(), bar.Value()) << "the lever's rule hears every change";
  Frames(120);
  // Two more seconds at 0.5 per second would reach 1.5, so the value stops at 1.
  EXPECT_EQ(bar.Value(), 1.0f) << "clamped at the top";
  input.SetKey("LeftShift", false);
  input.SetKey("LeftCtrl", true);
  Frames(30);
  // Half a second down from 1 takes off 0.25.
  EXPECT_NEAR(bar.Value(), 0.75f, 0.02f);
  input.SetKey("LeftCtrl", false);
  const size_t heard = receiver.values.size();
  Frames(30);
  EXPECT_EQ(receiver.values.size(), heard) << "at rest the lever is left alone";
}

}  // namespace
