// The horizontal scroll view: dragging, gliding, limits, and buttons inside it.
#include <gtest/gtest.h>

#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

class ScrollView : public UiTest {
 protected:
  /// A view across the screen, 300 high, holding a 2400-wide row whose left edge starts at the
  /// view's left edge: the row's x may run from 1280 − 2400 = −1120 to 0.
  ScrollView() {
    GameObject& view = Widget("LevelSelection", {0, 0}, {1280, 300});
    GameObject& row = Widget("Row", {0, 0}, {2400, 300}, &view, false);
    auto& rt = *row.GetComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0.5f};
    rt.pivot = {0, 0.5f};
    scroll = &view.AddComponent<ScrollRect>();
    scroll->content = &rt;
    content = &rt;
  }
  float X() const { return content->AnchoredPosition().x; }
  /// Drags from `from` by `dx` canvas units over `frames` frames and lets go.
  void Fling(Vec2 from, float dx, int frames) {
    Press(from);
    for (int i = 1; i <= frames; ++i) MoveTo(from + Vec2(dx * float(i) / float(frames), 0));
    Release();
  }
  ScrollRect* scroll;
  RectTransform* content;
};

TEST_F(ScrollView, DraggingMovesTheRowWithTheFingerOnAnyScreen) {
  input.SetScreenSize(2560, 1440);  // two pixels per canvas unit
  scroll->inertia = false;
  Press({0, 0});
  MoveTo({-20, 0});  // past the drag threshold: the drag starts here
  MoveTo({-120, 0});
  EXPECT_NEAR(X(), -100.0f, 1e-3f);
  MoveTo({-70, 10});  // back a little; vertical motion is ignored
  EXPECT_NEAR(X(), -50.0f, 1e-3f);
  EXPECT_EQ(content->AnchoredPosition().y, 0.0f);
  Release();
  Frames(30);
  EXPECT_NEAR(X(), -50.0f, 1e-3f) << "without inertia the row stays where it was let go";
  MoveTo({0, 0});  // a hover without a press moves nothing
  EXPECT_NEAR(X(), -50.0f, 1e-3f);
}

TEST_F(ScrollView, LetGoItGlidesSlowsDownAndStopsAtItsLimit) {
  Fling({0, 0}, -400, 4);  // 400 units in 4 frames: a fast swipe
  const float released = X();
  Frames(1);
  const float speedAfter = scroll->Velocity().x;
  EXPECT_LT(speedAfter, -1000.0f);
  EXPECT_LT(X(), released) << "glides on after the finger lifts";
  Frames(10);
  EXPECT_GT(scroll->Velocity().x, speedAfter) << "slows down";

  // Paused game: the view runs on real time and still glides.
  world.GetTime().SetTimeScale(0);
  Frames(300);
  EXPECT_FLOAT_EQ(X(), -1120.0f) << "stops exactly at the limit";
  EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));

  // The other way, gently: comes to rest inside the limits.
  Fling({0, 0}, 150, 30);
  Frames(600);
  EXPECT_GT(X(), -1120.0f);
  EXPECT_LT(X(), 0.0f);
  EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
  const float rest = X();
  Frames(10);
  EXPECT_EQ(X(), rest);
}

TEST_F(ScrollView, AnElasticViewCanBePulledPastItsLimitAndSpringsBack) {
  scroll->movementType = ScrollMovement::Elastic;
  Press({0, 0});
  MoveTo({20, 0});
  MoveTo({320, 0});  // 300 units to the right, past the limit at 0
  EXPECT_GT(X(), 20.0f);
  EXPECT_LT(X(), 150.0f) << "resists being pulled out";
  Release();
  Seconds(1.0);
  EXPECT_NEAR(X(), 0.0f, 0.5f);

  // Clamped, the same pull stops at the limit.
  scroll->movementType = ScrollMovement::Clamped;
  Press({0, 0});
  MoveTo({20, 0});
  MoveTo({320, 0});
  EXPECT_FLOAT_EQ(X(), 0.0f);
  Release();
}

TEST_F(ScrollView, AButtonInTheRowClicksWhenTappedAndScrollsWhenDragged) {
  Button& level = MakeButton("Level1", {300, 0}, {224, 224}, &content->GetGameObject());
  auto& rt = *level.GetGameObject().GetComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = {0, 0.5f};  // 300 units in from the row's left edge
  level.onClick.push_back(Bind("Pick", 1));
  level.onPointerUp.push_back(Bind("Up"));
  const Vec2 onButton{-640 + 300, 0};
  Tap(onButton);
  EXPECT_EQ(receiver.log, (std::vector<std::string>{"Up", "Pick 1"}));

  receiver.log.clear();
  scroll->inertia = false;
  Press(onButton);
  MoveTo(onButton + Vec2(-5, 0));  // under the threshold: still a press
  EXPECT_TRUE(level.IsPressed());
  EXPECT_EQ(X(), 0.0f);
  MoveTo(onButton + Vec2(-60, 0));  // a drag: the view takes the pointer over
  EXPECT_FALSE(level.IsPressed());
  EXPECT_EQ(receiver.log, (std::vector<std::string>{"Up"}));
  MoveTo(onButton + Vec2(-160, 0));
  EXPECT_NEAR(X(), -100.0f, 1e-3f);
  MoveTo(onButton);
  Release();  // released over the button: no click after a drag
  EXPECT_EQ(receiver.log, (std::vector<std::string>{"Up"}));

  // A finger landing on the gliding row stops it.
  scroll->inertia = true;
  Fling({0, 0}, -200, 4);
  Frames(2);
  ASSERT_NE(scroll->Velocity().x, 0.0f);
  Press({0, 0});
  EXPECT_EQ(scroll->Velocity().x, 0.0f);
  Release();
}

}  // namespace
