#pragma once
// PlayServicesController: the game's link to the games service (achievements and a leaderboard,
// platform GamesService). It holds the identifiers of the ten achievements (from content/app.json)
// and signs the player in once per process, the first time the main menu comes in. Each time the
// menu comes in it reports the player's progress: achievement i unlocks once the levels completed
// in all countries reach UnlockAchievementsInLvls[i], and that count is the leaderboard's score.
// The button components ShowAchHandler and ShowLBHandler open the service's views.
#include <array>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace platform {
class GamesClient;
}

namespace game {

using namespace platform;

class PlayServicesController : public Component {
 public:
  static constexpr size_t kAchievements = 10;
  static inline Ref<PlayServicesController> instance;

  /// The games service's identifiers of achievements 1 … 10, filled on the first frame.
  std::array<std::string, kAchievements> AchievementIds;
  bool IsCheckedSignIn = false;  // the sign-in check has run in this process
  /// Per achievement, the number of levels completed (all countries together) that unlocks it.
  std::vector<int> UnlockAchievementsInLvls;

  void Awake() override;
  void Start() override;

  /// Signs the player in, the first time it runs.
  void CheckAutoSignIn();
  /// Unlocks the achievements the stored progress has earned and submits it as the score.
  void ReportProgress();
  void ShowAchievements();
  void ShowLeaderboard();

  /// Levels completed in all countries: each country's level counter less its first open level.
  static int LevelsCompleted(World& world);

  static void describe(TypeInfo<PlayServicesController>& t);

 private:
  GamesClient* Client() const;
  std::string leaderboardId_;
};

/// A button that opens the games service's achievements: it adds its own click handler.
class ShowAchHandler : public Component {
 public:
  void Start() override;
  void Show();
  static void describe(TypeInfo<ShowAchHandler>& t);
};

/// A button that opens the games service's leaderboard: it adds its own click handler.
class ShowLBHandler : public Component {
 public:
  void Start() override;
  void Show();
  static void describe(TypeInfo<ShowLBHandler>& t);
};

}  // namespace game
