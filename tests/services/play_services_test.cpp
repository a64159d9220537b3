// The games-service holder: it signs in once per process, the first time the menu comes in, and
// reports the stored progress: achievements by the levels completed in all countries, and that
// count as the leaderboard's score.
#include <gtest/gtest.h>

#include "platform/games/games_service.h"
#include "platform/games/local_games_client.h"
#include "services/play_services_controller.h"
#include "services_fixture.h"

using namespace platform;
using namespace services_testing;
using game::PlayServicesController;

namespace {

class PlayServices : public ServicesTest {
 protected:
  LocalGamesClient& Games() { return static_cast<LocalGamesClient&>(world.Get<GamesService>()->Client()); }
};

TEST_F(PlayServices, SignsInOnceAndUnlocksWhatTheLevelsCompletedHaveEarned) {
  auto& controller = world.CreateObject("Games").AddComponent<PlayServicesController>();
  controller.UnlockAchievementsInLvls = {1, 3, 5, 9, 18, 27, 36, 54, 72, 90};
  Step(1);
  EXPECT_EQ(controller.AchievementIds[0], "skyhop.first_flight") << "from content/app.json";
  EXPECT_EQ(controller.AchievementIds[9], "skyhop.all_countries");
  controller.ReportProgress();
  EXPECT_FALSE(Games().IsSignedIn()) << "nothing is reported before the sign-in";

  // Four levels done in the first country (counter 5), one in the fifth (counter 2), none in the tenth.
  Seed("w1", 5);
  Seed("w5", 2);
  Seed("w10", 1);
  controller.CheckAutoSignIn();
  EXPECT_TRUE(controller.IsCheckedSignIn);
  EXPECT_TRUE(Games().IsSignedIn());
  EXPECT_EQ(PlayServicesController::LevelsCompleted(world), 5);
  EXPECT_TRUE(Games().IsUnlocked("skyhop.first_flight"));
  EXPECT_TRUE(Games().IsUnlocked("skyhop.three_levels"));
  EXPECT_TRUE(Games().IsUnlocked("skyhop.five_levels"));
  EXPECT_FALSE(Games().IsUnlocked("skyhop.one_country"));
  EXPECT_EQ(Games().BestScore("skyhop.levels_completed"), 5);

  Seed("w1", 10);  // the first country finished
  controller.CheckAutoSignIn();  // once per process: nothing more
  EXPECT_FALSE(Games().IsUnlocked("skyhop.one_country"));
  controller.ReportProgress();  // the next time the menu comes in
  EXPECT_TRUE(Games().IsUnlocked("skyhop.one_country"));
  EXPECT_EQ(Games().BestScore("skyhop.levels_completed"), 10);
}

}  // namespace
