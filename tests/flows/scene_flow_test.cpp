#include <gtest/gtest.h>

#include "menus/loading_manager.h"
#include "support/menu_scene.h"

using namespace platform;
using namespace testing_support;

namespace {

class SceneFlow : public MenuSceneTest {};

// The game starts at build index 0 and reaches the menu directly; on a fresh install the fly
// button starts the training flight through the loading scene.
TEST_F(SceneFlow, LauncherToMenuAndAFreshPlayersFlyButtonToTheTrainingFlight) {
  ASSERT_TRUE(world.Scenes().LoadImmediately(world.Scenes().BuildList().front()));
  std::vector<std::string> arrived;
  world.Scenes().Subscribe([&](const SceneInfo& s) { arrived.push_back(s.name); });
  Seconds(2.5);
  EXPECT_EQ(arrived, (std::vector<std::string>{"Menu"}));
  ASSERT_TRUE(finger.Tap("MainMenu/FlyButton"));
  Seconds(1);
  EXPECT_EQ(arrived, (std::vector<std::string>{"Menu", "Loading", "GameplayEurope"}));
  const auto lines = world.GetLog().Lines();
  const std::vector<std::string> expected = {"Scene loaded: Launcher (build index 0)",
                                             "Scene loaded: Menu (build index 1)",
                                             "Scene loaded: Loading (build index 2)",
                                             "test ad network: initialised for \"skyhop-test-app\"",
                                             "Scene loaded: GameplayEurope (build index 3)"};
  EXPECT_EQ(lines, expected) << "and nothing else in the log";
  EXPECT_EQ(game::LoadingManager::SceneName, "GameplayEurope");
  EXPECT_EQ(store().GetInt("Training"), 1) << "a fresh install is in training";
}

}  // namespace
