// Widgets that feed named input: a button held by a finger holds its named button (and lets go
// when released or switched off); a lever's value is its named axis.
#include <gtest/gtest.h>

#include "platform/input/input_config.h"
#include "platform/ui/input_feeds.h"
#include "platform/ui/scrollbar.h"
#include "ui_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

class Feeds : public UiTest {
 protected:
  Feeds() {
    InputConfig config;
    AxisConfig lever;
    lever.name = "LeverPosition";
    lever.min = 0;
    config.axes.push_back(lever);
    config.buttons.push_back({"EngineStart", {"I"}});
    input.Configure(config);
  }
};

TEST_F(Feeds, AHeldButtonHoldsItsNamedButtonUntilLetGoOrSwitchedOff) {
  Button& start = MakeButton("Start", {0, 0}, {200, 100});
  auto& feed = start.GetGameObject().AddComponent<HeldButtonInput>();
  feed.button = "EngineStart";
  Frames(1);
  Press({0, 0});
  Frames(3);
  EXPECT_TRUE(input.Button("EngineStart")) << "held while the finger is on it";
  EXPECT_FALSE(input.ButtonDown("EngineStart")) << "pressed once, not every frame";
  Release();
  Frames(2);
  EXPECT_FALSE(input.Button("EngineStart"));

  Press({0, 0});
  Frames(2);
  ASSERT_TRUE(input.Button("EngineStart"));
  feed.SetEnabled(false);  // the panel goes while the finger stays
  Frames(2);
  EXPECT_FALSE(input.Button("EngineStart"));
  Release();

  input.SetKey("I", true);  // the key still works on its own
  Frames(1);
  EXPECT_TRUE(input.Button("EngineStart"));
}

TEST_F(Feeds, ALeversValueIsItsNamedAxis) {
  GameObject& lever = Widget("Lever", {0, 0}, {60, 300});
  Scrollbar& bar = lever.AddComponent<Scrollbar>();
  lever.AddComponent<WidgetValueAxis>().axis = "LeverPosition";
  Frames(1);
  EXPECT_EQ(input.Axis("LeverPosition"), 0.0f);
  bar.SetValue(0.7f);
  Frames(2);
  EXPECT_FLOAT_EQ(input.Axis("LeverPosition"), 0.7f);
  bar.SetValue(0.25f);
  Frames(2);
  EXPECT_FLOAT_EQ(input.Axis("LeverPosition"), 0.25f);
}

}  // namespace
