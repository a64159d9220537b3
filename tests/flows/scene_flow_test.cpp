#include <gtest/gtest.h>

#include "menus/loading_manager.h"
#include "support/menu_scene.h"

using namespace platform;
using namespace testing_support;

namespace {

class SceneFlow : public MenuSceneTest {};

// The game starts at build index 0: a fresh install claims its welcome gift there and goes on to
// the menu; the fly button then starts the training flight through the loading scene.
TEST_F(SceneFlow, LauncherToMenuAndAFreshPlayersFlyButtonToTheTrainingFlight) {
  ASSERT_TRUE(world.Scenes().LoadImmediately(world.Scenes().BuildList().front()));
  std::vector<std::string> arrived;
  world.Scenes().Subscribe([&](const SceneInfo& s) { arrived.push_back(s.name); });
  Seconds(1);
  EXPECT_TRUE(arrived.empty()) << "the welcome gift waits for its claim";
  ASSERT_TRUE(finger.Tap("WelcomeGiftPage/PopUp/ClaimBtn"));
  Seconds(1);
  EXPECT_EQ(arrived, (std::vector<std::string>{"Menu"}));
  ASSERT_TRUE(finger.Tap("MainMenu/FlyButton"));
  Seconds(1);
  EXPECT_EQ(arrived, (std::vector<std::string>{"Menu", "Loading", "GameplayEurope"}));
  std::vector<std::string> loaded;
  for (const std::string& line : world.GetLog().Lines())
    if (line.rfind("Scene loaded", 0) == 0) loaded.push_back(line);
  const std::vector<std::string> expected = {"Scene loaded: Launcher (build index 0)", "Scene loaded: Menu (build index 1)",
                                             "Scene loaded: Loading (build index 2)",
                                             "Scene loaded: GameplayEurope (build index 3)"};
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(game::LoadingManager::SceneName, "GameplayEurope");
  EXPECT_EQ(store().GetInt("Training"), 1) << "a fresh install is in training";
}

}  // namespace
