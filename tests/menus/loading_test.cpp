#include <gtest/gtest.h>

#include "menus/loading_bar.h"
#include "menus/loading_manager.h"
#include "support/game_world.h"

using namespace platform;
using namespace game;
using namespace testing_support;

namespace {

class Loading : public GameWorldTest {
 protected:
  void Visit() { ASSERT_TRUE(world.Scenes().LoadImmediately("Loading")); }
  std::string Active() { return world.Scenes().Active().name; }
  float BarFill() { return world.FindObjectOfType<LoadingBar>()->Img->FillAmount(); }
};

TEST_F(Loading, ReachesTheTargetThroughAHeldBackgroundLoad) {
  LoadingManager::SceneName = "GameplayEurope";
  Visit();
  Frames(1);  // first frame: the load is asked for on a later frame
  EXPECT_FALSE(LoadingManager::myScript->AsyncOp);
  EXPECT_FLOAT_EQ(BarFill(), 1.0f) << "full until the load is registered";
  Frames(1);  // the delayed call starts the load, held; its file compiles off the main thread
  const auto op = LoadingManager::myScript->AsyncOp;
  ASSERT_TRUE(op);
  EXPECT_EQ(LoadingBar::AsyncOp, op);
  EXPECT_FALSE(op->AllowActivation());
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_EQ(Active(), "Loading");
  Frames(1);  // progress ≥ 0.89: the switch is allowed and happens at the end of the frame
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(Active(), "GameplayEurope");
  EXPECT_EQ(LoadingManager::SceneName, "GameplayEurope") << "kept for the next visit";
}

TEST_F(Loading, AnEmptyTargetLoadsTheMenuAndTheLastTargetIsLoadedAgain) {
  Visit();
  Frames(3);
  EXPECT_EQ(Active(), "Menu");
  LoadingManager::SceneName = "PushController";
  Visit();
  Frames(3);
  EXPECT_EQ(Active(), "PushController");
  Visit();  // SceneName was not reset
  Frames(3);
  EXPECT_EQ(Active(), "PushController");
}

TEST_F(Loading, TheBarShowsProgressOverNinetyPercentAndIsFullFromThere) {
  Visit();
  Frames(1);
  LoadingBar& bar = *world.FindObjectOfType<LoadingBar>();
  auto op = std::make_shared<AsyncLoad>();
  LoadingBar::AsyncOp = op;
  const std::pair<float, float> table[] = {{0.0f, 0.0f}, {0.5f, 0.45f}, {0.9f, 0.81f}, {0.999f, 0.8991f}};
  for (const auto& [compiled, fill] : table) {
    op->ReportCompileProgress(compiled);  // progress = compiled × 0.9
    bar.Update();
    EXPECT_NEAR(bar.Img->FillAmount(), fill * 1.1111112f, 1e-4f) << "compiled " << compiled;
  }
  op->ReportCompileProgress(1.0f);  // progress 0.9: full, and the bar lets go of the load
  bar.Update();
  EXPECT_FLOAT_EQ(bar.Img->FillAmount(), 1.0f);
  EXPECT_FALSE(LoadingBar::AsyncOp);
  EXPECT_EQ(bar.Img->imageType, ImageType::Filled);
  EXPECT_EQ(bar.Img->fillMethod, FillMethod::Horizontal);
}

TEST_F(Loading, ATargetOutsideTheBuildListIsReportedAndTheLoadingSceneStays) {
  LoadingManager::SceneName = "Nowhere";
  Visit();
  Frames(3);
  EXPECT_EQ(Active(), "Loading");
  EXPECT_TRUE(world.GetLog().Contains("\"Nowhere\" is not in the build list"));
}

}  // namespace
