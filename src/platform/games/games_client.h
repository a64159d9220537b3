#pragma once
// GamesClient: what the game needs of an online games service: signing the player in, unlocking
// achievements, submitting scores to a leaderboard that keeps the player's best, and opening the
// service's own achievement and leaderboard views. A phone's service implements it over its
// client library (delivering its answers on the main thread); LocalGamesClient is the desktop's.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class GamesClient {
 public:
  virtual ~GamesClient() = default;
  /// Signs the player in; `done` hears whether it worked.
  virtual void SignIn(std::function<void(bool signedIn)> done) = 0;
  virtual bool IsSignedIn() const = 0;
  /// Unlocks the achievement with the service's identifier `id` (nothing when already unlocked).
  virtual void UnlockAchievement(const std::string& id) = 0;
  /// Submits `score` to the leaderboard `leaderboardId`; a lower one than the best is kept out.
  virtual void SubmitScore(const std::string& leaderboardId, int64_t score) = 0;
  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
};

}  // namespace platform
