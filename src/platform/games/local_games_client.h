#pragma once
// LocalGamesClient: the desktop's games service. Signing in always succeeds; unlocked
// achievements and best scores are kept in a JSON file of the data folder (or only in memory
// when it has no file), so they last from run to run. Its views are lines in the game's log.
//
// The file: {"achievements": ["id", …], "scores": {"leaderboard id": best, …}}. It is written
// whole to "<file>.tmp" and renamed over the file, so a run that ends mid-write keeps the last
// complete one; a file that cannot be read is renamed to "<file>.damaged" (kept) and the client
// starts empty.
#include <filesystem>
#include <map>
#include <set>

#include "platform/games/games_client.h"

namespace platform {

class Log;

class LocalGamesClient final : public GamesClient {
 public:
  /// `file` empty: nothing is kept beyond the run.
  LocalGamesClient(std::filesystem::path file, Log& log);

  void SignIn(std::function<void(bool signedIn)> done) override;
  bool IsSignedIn() const override { return signedIn_; }
  void UnlockAchievement(const std::string& id) override;
  void SubmitScore(const std::string& leaderboardId, int64_t score) override;
  void ShowAchievements() override;
  void ShowLeaderboard(const std::string& leaderboardId) override;

  bool IsUnlocked(const std::string& id) const { return unlocked_.count(id) != 0; }
  /// The best score of a leaderboard; 0 when none was submitted.
  int64_t BestScore(const std::string& leaderboardId) const;

 private:
  void Read();
  void Write() const;

  std::filesystem::path file_;
  Log& log_;
  bool signedIn_ = false;
  std::set<std::string> unlocked_;
  std::map<std::string, int64_t> best_;
};

}  // namespace platform
