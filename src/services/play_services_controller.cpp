/*
 * Connects the stored level progress to the platform's games client. Start copies the achievement
 * and leaderboard identifiers out of the app information, and ReportProgress compares the total of
 * completed levels with the thresholds and submits that total as the score. A successful
 * CheckAutoSignIn leads straight into a report; while the client is signed out, reports and views
 * do nothing. The two handler components bind their own button's click and forward it to the
 * shared instance.
 */
#include "services/play_services_controller.h"

#include <algorithm>

#include "platform/games/games_service.h"
#include "platform/os/os.h"
#include "platform/ui/button.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"

namespace game {
namespace {

constexpr int kCountrySlots = 10;

/// Adds a click binding that calls `method` of the component `type` on the button's own object.
void BindOwnClick(Component& self, const char* type, const char* method) {
  Button* button = self.GetGameObject().GetComponent<Button>();
  if (!button) {
    self.Log(std::string(type) + " on \"" + self.GetGameObject().Name() + "\" needs a Button on its object");
    return;
  }
  // The click is bound by text, so the type name must match its registration and the method name
  // its entry in describe.
  button->AddClickBinding(self.GetGameObject(), type, method);
}

}  // namespace

void PlayServicesController::Awake() {
  instance = this;
  IsCheckedSignIn = false;
}

void PlayServicesController::Start() {
  const Os* os = GetWorld().Get<Os>();
  if (!os) return;
  const AppInfo& app = os->Info();
  if (app.achievementIds.size() != kAchievements)
    Log("PlayServicesController: content/app.json lists " + std::to_string(app.achievementIds.size()) +
        " achievementIds; the game has " + std::to_string(kAchievements));
  // Copies as many identifiers as both sides hold, and a wrong count is only logged. With 7
  // listed, entries 7 to 9 stay empty and ReportProgress passes over them; with 12 listed, the
  // last two are dropped.
  for (size_t i = 0; i < kAchievements && i < app.achievementIds.size(); ++i) AchievementIds[i] = app.achievementIds[i];
  leaderboardId_ = app.leaderboardId;
}

GamesClient* PlayServicesController::Client() const {
  GamesService* games = GetWorld().Get<GamesService>();
  return games ? &games->Client() : nullptr;
}

void PlayServicesController::CheckAutoSignIn() {
  if (IsCheckedSignIn) return;
  // Set before the client is looked up, so a call that finds no games service also uses up the
  // attempt until Awake clears the flag.
  IsCheckedSignIn = true;
  GamesClient* client = Client();
  if (!client) return;
  // The callback holds a Ref instead of a bare this, so it can check that the controller is still
  // there when the answer comes.
  const Ref<PlayServicesController> self(this);
  client->SignIn([self](bool signedIn) {
    if (!signedIn) return;
    if (PlayServicesController* controller = self.Get()) controller->ReportProgress();
  });
}

// A slot's counter stands one above its completed levels. Counters of 4, 1 and 0 give 3 + 0 + 0 =
// 3; without the floor at 0, the last would take one off the total.
int PlayServicesController::LevelsCompleted(World& world) {
  const Prefs prefs(world);
  int completed = 0;
  for (int slot = 0; slot < kCountrySlots; ++slot)
    completed += std::max(prefs.Int(MyGamePrefs::LevelCounterKey(slot)) - 1, 0);
  return completed;
}

void PlayServicesController::ReportProgress() {
  GamesClient* client = Client();
  if (!client || !client->IsSignedIn()) return;
  const int completed = LevelsCompleted(GetWorld());
  // Stops at the shorter of the identifiers and the scene's thresholds. Nothing here remembers
  // earlier unlocks, so earned achievements are requested again on each report. With thresholds 5,
  // 20 and 50 and 22 levels completed, the first two are requested.
  for (size_t i = 0; i < kAchievements && i < UnlockAchievementsInLvls.size(); ++i)
    if (completed >= UnlockAchievementsInLvls[i] && !AchievementIds[i].empty()) client->UnlockAchievement(AchievementIds[i]);
  client->SubmitScore(leaderboardId_, completed);
}

void PlayServicesController::ShowAchievements() {
  if (GamesClient* client = Client(); client && client->IsSignedIn()) client->ShowAchievements();
}

void PlayServicesController::ShowLeaderboard() {
  if (GamesClient* client = Client(); client && client->IsSignedIn()) client->ShowLeaderboard(leaderboardId_);
}

void PlayServicesController::describe(TypeInfo<PlayServicesController>& t) {
  t.Field("UnlockAchievementsInLvls", &PlayServicesController::UnlockAchievementsInLvls)
      .Method("CheckAutoSignIn", &PlayServicesController::CheckAutoSignIn)
      .Method("ReportProgress", &PlayServicesController::ReportProgress)
      .Method("ShowAchievements", &PlayServicesController::ShowAchievements)
      .Method("ShowLeaderboard", &PlayServicesController::ShowLeaderboard);
}

void ShowAchHandler::Start() { BindOwnClick(*this, "ShowAchHandler", "Show"); }

void ShowAchHandler::Show() {
  if (PlayServicesController* games = PlayServicesController::instance.Get()) games->ShowAchievements();
}

void ShowAchHandler::describe(TypeInfo<ShowAchHandler>& t) { t.Method("Show", &ShowAchHandler::Show); }

void ShowLBHandler::Start() { BindOwnClick(*this, "ShowLBHandler", "Show"); }

void ShowLBHandler::Show() {
  if (PlayServicesController* games = PlayServicesController::instance.Get()) games->ShowLeaderboard();
}

void ShowLBHandler::describe(TypeInfo<ShowLBHandler>& t) { t.Method("Show", &ShowLBHandler::Show); }

}  // namespace game
