// The level carousel on a row of nine buttons made in code: the newest open level in the middle,
// sizes by the distance from the middle, the snap to the largest button once the finger is up.
#include <gtest/gtest.h>

#include "menus/level_slider.h"
#include "platform/settings/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "progress/start_country_manger.h"
#include "support/game_world.h"

using namespace platform;
using namespace game;
using namespace testing_support;

namespace {

class Carousel : public GameWorldTest {
 protected:
  /// A row under a canvas at the screen's middle, its buttons 224 wide, the first in the middle.
  LevelSlider& MakeRow(int counter, int buttonCount = LevelSlider::kButtons) {
    if (canvas) world.DestroyImmediate(*canvas);
    buttons.clear();
    world.Get<Settings>()->SetInt("w1", counter);
    StartCountryManger::StoredIndex = 0;
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    row = &world.CreateObject("Row", &canvas->GetTransform());
    row->AddComponent<RectTransform>().size = {224, 224};
    for (int k = 0; k < buttonCount; ++k) {
      GameObject& button = world.CreateObject(std::to_string(k + 1), &row->GetTransform());
      button.AddComponent<RectTransform>().size = {224, 224};
      buttons.push_back(&button.GetTransform());
    }
    return row->AddComponent<LevelSlider>();
  }
  float X(int k) const { return buttons[size_t(k)]->Position().x; }
  float S(int k) const { return buttons[size_t(k)]->LocalScale().x; }
  float RowX() const { return row->GetTransform().Position().x; }
  void MoveRow(float dx) {
    Transform& t = row->GetTransform();
    t.SetPosition(t.Position() + Vec3{dx, 0, 0});
  }
  void FingerDown() { input->PressTouch(7, {100, 100}); }
  void FingerUp() { input->ReleaseTouch(7, {100, 100}); }

  GameObject* canvas = nullptr;
  GameObject* row = nullptr;
  std::vector<Transform*> buttons;
};

TEST_F(Carousel, TheNewestOpenLevelStartsInTheMiddle) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {4, 3}, {9, 8}, {10, 8}};  // counter → button in the middle
  for (const auto& [counter, centred] : cases) {
    SCOPED_TRACE(counter);
    const LevelSlider& slider = MakeRow(counter);
    Seconds(0.5);  // the jump, and the short glide that the packing of the shrunk neighbours needs
    EXPECT_NEAR(slider.center, 0, 1e-4f) << "the first button's place: the middle of the screen";
    EXPECT_NEAR(slider.interval, 1710 * 0.125f, 1e-3f) << "an eighth of the first layout's span";
    EXPECT_NEAR(X(centred), 0, 0.01f);
    EXPECT_EQ(S(centred), 1);
    for (int k = 0; k < LevelSlider::kButtons; ++k) {
      if (k != centred) {
        EXPECT_LE(S(k), 1) << k;  // smaller once the row has moved (not for level 1: no move)
      }
    }
  }
}

TEST_F(Carousel, AButtonsSizeFallsFromOneInTheMiddleToThreeQuartersAtTheInterval) {
  const float interval = 1710 * 0.125f;
  const std::pair<float, float> cases[] = {  // distance from the middle → scale
      {0, 1},    {0.009f * interval, 1},   {0.25f * interval, 0.9375f},         {0.5f * interval, 0.875f},
      {0.98f * interval, 1 - 0.25f * 0.98f}, {0.991f * interval, 0.75f}, {3 * interval, 0.75f}};
  for (const auto& [distance, scale] : cases) {
    SCOPED_TRACE(distance);
    MakeRow(1);
    FingerDown();  // nothing glides while it is down
    Frames(1);
    MoveRow(distance);
    Frames(1);
    EXPECT_NEAR(S(0), scale, 1e-4f);
    FingerUp();
    Frames(2);
  }
}

TEST_F(Carousel, AfterEachChangeOfSizeTheButtonsArePackedEdgeToEdge) {
  MakeRow(1);
  FingerDown();
  Frames(1);
  MoveRow(-300);
  Frames(1);
  const float halfWidth = 224 * 0.5f;
  EXPECT_NEAR(buttons[0]->LocalPosition().x - halfWidth * S(0), -112, 1e-3f) << "the first left edge";
  for (int k = 1; k < LevelSlider::kButtons; ++k) {
    const float previousRight = buttons[size_t(k - 1)]->LocalPosition().x + halfWidth * S(k - 1);
    const float left = buttons[size_t(k)]->LocalPosition().x - halfWidth * S(k);
    EXPECT_NEAR(left - previousRight, 44, 1e-3f) << k;
    EXPECT_EQ(buttons[size_t(k)]->LocalPosition().y, 0);
  }
  FingerUp();
}

TEST_F(Carousel, NothingGlidesWhileTheFingerIsDownThenTheLargestButtonComesToTheMiddle) {
  MakeRow(1);
  Frames(1);
  FingerDown();
  for (int i = 0; i < 30; ++i) {  // a slow drag: 2 units a frame
    MoveRow(-2);
    Frames(1);
  }
  const float held = RowX();
  Seconds(1);
  EXPECT_EQ(RowX(), held) << "however slow the drag, the finger keeps the row";
  FingerUp();
  Seconds(1.5);
  int largest = 0;
  for (int k = 1; k < LevelSlider::kButtons; ++k)
    if (S(k) > S(largest)) largest = k;
  EXPECT_NEAR(X(largest), 0, 0.01f);
  EXPECT_EQ(S(largest), 1);
}

TEST_F(Carousel, AFastMoveIsLeftToTheScrollViewAndTheGlideTakesOverAfter) {
  MakeRow(1);
  Frames(1);
  MoveRow(-900);  // 900 units in a 1/60 s frame: move = 15 > 10
  Frames(1);
  EXPECT_EQ(RowX(), -900) << "no glide on this frame";
  Frames(1);
  EXPECT_GT(RowX(), -900) << "the next one glides (300 units a second)";
  EXPECT_NEAR(RowX(), -900 + 300.0f / 60, 0.5f);
}

TEST_F(Carousel, OfEqualButtonsTheLowerIndexIsSnappedToTheMiddle) {
  MakeRow(1);
  Frames(1);
  MoveRow(600);  // every button beyond the interval: all at 0.75
  Frames(1);
  for (int k = 0; k < LevelSlider::kButtons; ++k) ASSERT_EQ(S(k), 0.75f) << k;
  Seconds(3);
  EXPECT_NEAR(X(0), 0, 0.01f) << "the first of the equals";
}

TEST_F(Carousel, OpeningThePageAgainCentresTheNewestLevelOfThatTime) {
  MakeRow(1);
  Frames(2);
  row->SetActive(false);
  world.Get<Settings>()->SetInt("w1", 6);
  row->SetActive(true);
  Seconds(0.5);
  EXPECT_NEAR(X(5), 0, 0.01f);
}

TEST_F(Carousel, ARowWithoutItsNineButtonsSaysSoAndStaysPut) {
  MakeRow(1, 5);
  Frames(3);
  EXPECT_TRUE(world.GetLog().Contains("LevelSlider on \"Canvas/Row\": the row needs its nine level buttons as its first "
                                      "children, has 5"));
  EXPECT_EQ(buttons[1]->LocalPosition().x, 0);
}

}  // namespace
