#include <gtest/gtest.h>

#include "menus/loading_manager.h"
#include "platform/settings/settings.h"
#include "progress/my_game_prefs.h"
#include "support/game_world.h"

using namespace platform;
using namespace testing_support;

namespace {

class SceneFlow : public GameWorldTest {};

// The game starts at build index 0 and reaches the menu and a level through the loading scene.
TEST_F(SceneFlow, LauncherToMenuToGameplayThroughTheLoadingScene) {
  // The level the menus store before they start one.
  for (const std::string* key : {&game::MyGamePrefs::Selected_Level, &game::MyGamePrefs::Selected_Theme,
                                 &game::MyGamePrefs::Selected_Flight})
    world.Get<Settings>()->SetInt(*key, 1);
  ASSERT_TRUE(world.Scenes().LoadImmediately(world.Scenes().BuildList().front()));
  std::vector<std::string> arrived;
  world.Scenes().Subscribe([&](const SceneInfo& s) { arrived.push_back(s.name); });
  Seconds(8);
  EXPECT_EQ(arrived, (std::vector<std::string>{"Loading", "Menu", "Loading", "GameplayEurope"}));
  const auto lines = world.GetLog().Lines();
  const std::vector<std::string> expected = {"Scene loaded: Launcher (build index 0)",
                                             "Scene loaded: Loading (build index 2)",
                                             "Scene loaded: Menu (build index 1)",
                                             "Scene loaded: Loading (build index 2)",
                                             "test ad network: initialised for \"skyhop-test-app\"",
                                             "Scene loaded: GameplayEurope (build index 3)"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(game::LoadingManager::SceneName, "GameplayEurope");
}

}  // namespace
