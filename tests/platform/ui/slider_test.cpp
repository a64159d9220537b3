// Sliders and scroll bars: values from the pointer and from code, and where the handle goes.
#include <gtest/gtest.h>

#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

class Sliders : public UiTest {
 protected:
  /// The throttle lever: a 40 × 400 track with a handle covering 20 % of it, value 0 at the bottom.
  Scrollbar& MakeLever() {
    GameObject& track = Widget("ThrottleObj", {0, 0}, {40, 400});
    GameObject& handle = Widget("Handle", {0, 0}, {0, 0}, &track);
    Scrollbar& lever = track.AddComponent<Scrollbar>();
    lever.handleRect = handle.GetComponent<RectTransform>();
    lever.SetSize(0.2f);
    lever.onValueChanged.push_back(Bind("Value"));
    return lever;
  }
};

TEST_F(Sliders, TheLeverFollowsTheFingerAndReportsItsValue) {
  Scrollbar& lever = MakeLever();
  const RectTransform& handle = *lever.handleRect;
  EXPECT_FLOAT_EQ(handle.anchorMin.y, 0.0f);
  EXPECT_FLOAT_EQ(handle.anchorMax.y, 0.2f);

  // Pressing the track above the handle puts the handle's centre under the finger.
  Press({0, 100});  // three quarters of the way up
  EXPECT_FLOAT_EQ(lever.Value(), (0.75f - 0.1f) / 0.8f);
  EXPECT_NEAR(handle.CanvasBounds().Center().y, 100.0f, 1e-3f);
  MoveTo({0, -500});  // below the track
  EXPECT_FLOAT_EQ(lever.Value(), 0.0f);
  MoveTo({0, 500});
  EXPECT_FLOAT_EQ(lever.Value(), 1.0f);
  Release();
  ASSERT_EQ(receiver.values.size(), 3u);
  EXPECT_FLOAT_EQ(receiver.values[0], 0.8125f);
  EXPECT_EQ(receiver.values[1], 0.0f);
  EXPECT_EQ(receiver.values[2], 1.0f);

  // Grabbing the handle off its centre does not make it jump.
  lever.SetValueWithoutNotify(0.5f);  // handle centre at y = 0
  receiver.values.clear();
  Press({0, 30});
  EXPECT_FLOAT_EQ(lever.Value(), 0.5f);
  MoveTo({0, 62});  // 32 units up: a tenth of the 320 units the handle can travel
  EXPECT_NEAR(lever.Value(), 0.6f, 1e-5f);
  Release();
  EXPECT_EQ(receiver.values.size(), 1u);
}

TEST_F(Sliders, ValuesFromCodeNotifyOnlyWhenAskedAndWhenTheyChange) {
  Scrollbar& lever = MakeLever();
  lever.SetValue(0.1f);
  lever.SetValue(0.1f);
  lever.SetValueWithoutNotify(0.0f);  // the brake holds the lever down
  lever.SetValue(7.0f);               // clamped
  EXPECT_EQ(receiver.values, (std::vector<float>{0.1f, 1.0f}));
  EXPECT_FLOAT_EQ(lever.handleRect->anchorMin.y, 0.8f);

  // The rudder: a slider of 0 … 2 resting at 1.
  GameObject& rudderObject = Widget("RudderSlider", {0, -250}, {400, 40});
  GameObject& fillArea = Widget("FillArea", {0, 0}, {0, 0}, &rudderObject, false);
  fillArea.GetComponent<RectTransform>()->anchorMin = {0, 0};
  fillArea.GetComponent<RectTransform>()->anchorMax = {1, 1};
  GameObject& fill = Widget("Fill", {0, 0}, {0, 0}, &fillArea);
  Slider& rudder = rudderObject.AddComponent<Slider>();
  rudder.minValue = 0;
  rudder.maxValue = 2;
  rudder.fillRect = fill.GetComponent<RectTransform>();
  rudder.onValueChanged.push_back(Bind("Value"));
  receiver.values.clear();
  rudder.SetValue(1);
  EXPECT_FLOAT_EQ(rudder.NormalizedValue(), 0.5f);
  EXPECT_FLOAT_EQ(rudder.fillRect->anchorMax.x, 0.5f);
  EXPECT_NEAR(rudder.fillRect->CanvasBounds().max.x, 0.0f, 1e-3f);
  rudder.wholeNumbers = true;
  rudder.SetValue(1.6f);
  EXPECT_FLOAT_EQ(rudder.Value(), 2.0f);
  EXPECT_EQ(receiver.values, (std::vector<float>{1.0f, 2.0f}));
}

TEST_F(Sliders, ASliderJumpsToThePressAndRunsItsPointerBindings) {
  Slider& slider = Widget("Rudder", {0, 0}, {400, 40}).AddComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 2;
  slider.SetValueWithoutNotify(1);
  slider.onPointerDown.push_back(Bind("Down"));
  slider.onPointerUp.push_back(Bind("Up"));
  slider.onValueChanged.push_back(Bind("Value"));
  Press({160, 0});  // 90 % of the way
  EXPECT_FLOAT_EQ(slider.Value(), 1.8f);
  MoveTo({-400, 30});  // past the left end, off the slider
  EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
  Release();
  EXPECT_EQ(receiver.log, (std::vector<std::string>{"Down", "Value", "Value", "Up"}));

  slider.direction = SlideDirection::RightToLeft;
  Press({160, 0});
  EXPECT_NEAR(slider.Value(), 0.2f, 1e-5f);
  Release();
  slider.interactable = false;
  Press({-160, 0});
  Release();
  EXPECT_NEAR(slider.Value(), 0.2f, 1e-5f);
}

}  // namespace
