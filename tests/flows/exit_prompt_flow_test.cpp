// The exit prompt (UI/ExitPrompt) as a player meets it in the menu: the back key opens and closes
// it, a tap on NO closes it, a tap on YES quits the game. (In the gameplay scene every phase has a
// back action of its own — start, skip, pause, resume, decline, home — so the prompt never
// answers there; the level flows go through those.)
#include <gtest/gtest.h>

#include "menus/exit_pop_up.h"
#include "platform/ui/canvas.h"
#include "support/game_world.h"

using namespace platform;
using namespace testing_support;

namespace {

class ExitPrompt : public GameWorldTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    game::ExitPopUp::on_back = nullptr;
    input->SetScreenSize(1280, 720);
    ASSERT_TRUE(world.Scenes().LoadImmediately(GetParam()));
    Frames(1);
    const auto dispatchers = world.FindObjectsOfType<game::ExitPopUp>();
    ASSERT_EQ(dispatchers.size(), 1u);
    Transform* canvas = dispatchers[0]->GetTransform().Find("ExitPrompt");
    ASSERT_TRUE(canvas);
    prompt = &canvas->GetGameObject();
  }
  void TearDown() override { game::ExitPopUp::on_back = nullptr; }

  bool Shown() const { return prompt->ActiveInHierarchy(); }
  /// Taps the middle of a button of the prompt once its opening animation is over.
  void Tap(const char* button) {
    Seconds(1.2);
    const Transform* b = prompt->GetTransform().Find(std::string("PopUp/") + button);
    ASSERT_TRUE(b) << button;
    const Transform& t = *b;
    const Vec3 units = t.LocalPosition() + t.Parent()->LocalPosition();  // canvas units from the middle
    const Vec2 pixels = prompt->GetComponent<Canvas>()->CanvasToScreen({units.x, units.y});
    input->SetPointer(pixels, true);
    Frames(1);
    input->SetPointer(pixels, false);
    Frames(1);
  }

  GameObject* prompt = nullptr;
};

TEST_P(ExitPrompt, BackOpensItNoOrASecondBackClosesItYesQuits) {
  EXPECT_FALSE(Shown()) << "hidden at the start";
  PressBack();
  EXPECT_TRUE(Shown());
  Tap("NoBtn");
  EXPECT_FALSE(Shown());
  PressBack();
  EXPECT_TRUE(Shown());
  PressBack();
  EXPECT_FALSE(Shown()) << "a second back key closes it";
  PressBack();
  Tap("YesBtn");
  EXPECT_TRUE(world.App().quitRequested);
  EXPECT_EQ(world.Scenes().Active().name, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scenes, ExitPrompt, ::testing::Values("Menu"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
