/*
 * Builds one text out of the stored prefs, the advert orchestrator and the games service, and
 * writes it to a label. Start takes over the back key and makes the first Refresh; each Refresh
 * then schedules the next one by name, so a single call keeps the report going. Back sets the
 * destination's name before it loads the scene in between.
 */
#include "services/push_controller.h"

#include <algorithm>
#include <cmath>

#include "menus/exit_pop_up.h"
#include "menus/loading_manager.h"
#include "platform/games/games_service.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"
#include "services/addemo.h"

namespace game {

void PushController::Start() {
  ExitPopUp::on_back = Conf::OnFinish::Of(*this, &PushController::Back);
  Refresh();
}

void PushController::Refresh() {
  const Prefs prefs(GetWorld());
  std::string report = "Launches: " + std::to_string(prefs.Int(MyGamePrefs::SessionCount)) + "\n";
  report += "Daily bonus: day " + std::to_string(prefs.Int(MyGamePrefs::PreviousBonus)) +
            (prefs.String(MyGamePrefs::BonusTaken) == "true" ? ", collected" : ", not collected") + "\n";
  if (const addemo* ads = addemo::instance.Get()) {
    // Seconds until the delay after the last advert has passed. Last shown at 100 with a delay of
    // 60 and a time of 130.5 leaves 29.5, reported as 30; rounding up keeps a short positive wait
    // from reading as 0.
    const double wait = ads->LastAdShownTime + ads->AdDelay - GetWorld().GetTime().Seconds();
    report += "Interstitial slot " + std::to_string(ads->AdIndexAtRAdsList) + ", video slot " +
              std::to_string(ads->AdIndexAtVideoRAdsList) + "\n";
    report += wait > 0 ? "Next interstitial in " + std::to_string(int(std::ceil(wait))) + " s\n" : "Next interstitial: now\n";
  } else {
    report += "No advert orchestrator in this process\n";
  }
  GamesService* games = GetWorld().Get<GamesService>();
  report += games && games->Client().IsSignedIn() ? "Games service: signed in" : "Games service: not signed in";
  if (Report) Report->SetText(report);
  Invoke("Refresh", 1);
}

void PushController::Back() {
  LoadingManager::SceneName = "Menu";
  GetWorld().Scenes().Load("Loading");
}

void PushController::describe(TypeInfo<PushController>& t) {
  t.Field("Report", &PushController::Report).Method("Refresh", &PushController::Refresh).Method("Back", &PushController::Back);
}

}  // namespace game
