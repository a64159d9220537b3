// The desktop's games service: sign-in always succeeds, achievements and best scores are kept in
// its file from run to run, and a damaged file is put aside rather than lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/games/local_games_client.h"

using namespace platform;

namespace {

// Works on a real file in a temporary folder. The process id in its name keeps test processes
// running side by side apart, and the destructor removes the folder.
class LocalGames : public ::testing::Test {
 protected:
  LocalGames() {
    folder = std::filesystem::temp_directory_path() / ("skyhop-games-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    file = folder / "games_service.json";
    std::filesystem::remove(file);
  }
  ~LocalGames() override { std::filesystem::remove_all(folder); }

  Log log{false};
  std::filesystem::path folder, file;
};

TEST_F(LocalGames, SignInSucceedsAndAchievementsAndBestScoresLastFromRunToRun) {
  {
    LocalGamesClient games(file, log);
    EXPECT_FALSE(games.IsSignedIn());
    bool answered = false;
    games.SignIn([&](bool signedIn) { answered = signedIn; });
    EXPECT_TRUE(answered);
    games.UnlockAchievement("skyhop.first_flight");
    games.UnlockAchievement("skyhop.first_flight");
    games.SubmitScore("skyhop.levels_completed", 7);
    games.SubmitScore("skyhop.levels_completed", 5);  // lower: the best stays
  }
  // The first client is gone with the block above, so whatever this one knows must have come from
  // the file.
  LocalGamesClient again(file, log);
  EXPECT_TRUE(again.IsUnlocked("skyhop.first_flight"));
  EXPECT_FALSE(again.IsUnlocked("skyhop.three_levels"));
  EXPECT_EQ(again.BestScore("skyhop.levels_completed"), 7);
  again.ShowAchievements();
  again.ShowLeaderboard("skyhop.levels_completed");
  // Two unlocks of one achievement log a single line. The summary line says "achievements
  // unlocked", which does not match this text.
  EXPECT_EQ(log.Count("achievement unlocked"), 1u);
  EXPECT_TRUE(log.Contains("1 achievements unlocked: skyhop.first_flight"));
  EXPECT_TRUE(log.Contains("best score on skyhop.levels_completed: 7"));
}

TEST_F(LocalGames, ADamagedFileIsKeptAsideAndTheServiceStartsEmpty) {
  // Three kinds of damage: valid JSON with entries of the wrong type, text that is no JSON, and
  // JSON whose top level is not an object.
  for (const char* text : {"{\"achievements\": [1, 2]}", "not json", "[]"}) {
    SCOPED_TRACE(text);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // client reads it.
    std::ofstream(file) << text;
    LocalGamesClient games(file, log);
    EXPECT_EQ(games.BestScore("skyhop.levels_completed"), 0);
    std::filesystem::path damaged = file;
    damaged += ".damaged";
    EXPECT_TRUE(std::filesystem::exists(damaged)) << "kept, never deleted";
    EXPECT_TRUE(log.Contains("games_service.json"));
    games.UnlockAchievement("skyhop.first_flight");  // and it is usable at once
    // A new client reads the file while the first is still alive, so the unlock must be written at
    // once and not on destruction.
    EXPECT_TRUE(LocalGamesClient(file, log).IsUnlocked("skyhop.first_flight"));
    // A copy left behind would satisfy the next round's exists check by itself.
    std::filesystem::remove(damaged);
  }
}

}  // namespace
