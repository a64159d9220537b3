/*
 * Runs the home screen's start-up checks and its button handlers. Start applies a stored sound
 * pause, decides on the rate prompt and then on the advert. The pacing uses two kinds of state:
 * init and tolarence are static and last as long as the process, while rate_count is stored in the
 * preferences and outlives it.
 */
#include "menus/home_screen.h"

#include <algorithm>

#include "menus/sounds_manager.h"
#include "platform/os/os.h"
#include "platform/sound/audio_service.h"
#include "progress/conf.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"
#include "services/ad_controller.h"
#include "services/addemo.h"
#include "services/share_page.h"

namespace game {
namespace {
constexpr int kPromptEvery = 3;  // qualifying home screens from one rate prompt to the next
}

void HomeScreen::Start() {
  Prefs prefs(GetWorld());
  if (prefs.Int(MyGamePrefs::AudioPaused) == 1) {
    ShowSoundPicture(true);
    if (AudioService* audio = GetWorld().Get<AudioService>()) audio->SetPaused(true);
  }
  // Passes for a rate_count of 0 to 4, so a count of 5 ends the prompts.
  if (prefs.Int(MyGamePrefs::rate_count) <= kMostPrompts - 1 && prefs.Int(MyGamePrefs::Unlocked_Levels_inCountry[0]) > 1) {
    // From 3, the first three qualifying screens count down to 0 and the 4th prompts, setting 2;
    // the 5th and 6th count down to 0 and the 7th prompts again.
    if (tolarence <= 0) {
      ShowRateUs();
      tolarence = kPromptEvery - 1;
    } else {
      --tolarence;
    }
  }
  // init is still false on the first home screen of the process, which therefore only sets it and
  // shows no advert.
  if (init) {
    if (AdController* ads = AdController::_me.Get()) ads->ShowInterstitial();
  } else {
    init = true;
  }
}

void HomeScreen::ShowSoundPicture(bool soundPaused) {
  if (img) img->sprite = soundPaused ? paused : playing;
}

void HomeScreen::SwitchSound() {
  AudioService* audio = GetWorld().Get<AudioService>();
  if (!audio) return;
  if (!audio->Paused()) {
    audio->SetPaused(true);
    ShowSoundPicture(true);
  } else {
    audio->SetPaused(false);
    ShowSoundPicture(false);
    // The click is played only on resuming, once the audio is running again.
    SoundsManager::PlayButtonSound();
  }
}

void HomeScreen::ShowRateUs() {
  // Set before the dialog is activated, so that its yes already has an action to run.
  Conf::succeed = Conf::OnFinish::Of(*this, &HomeScreen::AcceptRateUs);
  Prefs prefs(GetWorld());
  // Counts prompts shown, whatever the answer; the cap matters when the method is called other
  // than from Start.
  prefs.SetInt(MyGamePrefs::rate_count, std::min(prefs.Int(MyGamePrefs::rate_count) + 1, kMostPrompts));
  if (rate_us) rate_us->SetActive(true);
  SoundsManager::PlayButtonSound();
}

void HomeScreen::AcceptRateUs() {
  if (Os* os = GetWorld().Get<Os>()) os->OpenUrl(os->Info().StorePageUrl());
  // Jumps straight to the limit, so the test in Start fails from now on, even if fewer prompts
  // were shown.
  Prefs(GetWorld()).SetInt(MyGamePrefs::rate_count, kMostPrompts);
}

void HomeScreen::ShowAbout() {
  if (about) about->SetActive(true);
  SoundsManager::PlayButtonSound();
  // Paired with GiveBack in CloseAbout, so the page must be closed through that method for the
  // back action to be returned.
  aboutBack_.Take(Conf::OnFinish::Of(*this, &HomeScreen::CloseAbout));
}

void HomeScreen::CloseAbout() {
  if (about) about->SetActive(false);
  aboutBack_.GiveBack();
}

void HomeScreen::Share() {
  ShareGame(GetWorld());
  SoundsManager::PlayButtonSound();
}

void HomeScreen::ShowSharePopUp() {
  if (addemo* orchestrator = addemo::instance.Get()) orchestrator->ShowSharePopUp();
}

void HomeScreen::GoToPush() {
  if (addemo* orchestrator = addemo::instance.Get()) orchestrator->GoToPush();
}

void HomeScreen::describe(TypeInfo<HomeScreen>& t) {
  t.Field("paused", &HomeScreen::paused)
      .Field("playing", &HomeScreen::playing)
      .Field("img", &HomeScreen::img)
      .Field("rate_us", &HomeScreen::rate_us)
      .Field("about", &HomeScreen::about)
      .Method("SwitchSound", &HomeScreen::SwitchSound)
      .Method("ShowRateUs", &HomeScreen::ShowRateUs)
      .Method("AcceptRateUs", &HomeScreen::AcceptRateUs)
      .Method("ShowAbout", &HomeScreen::ShowAbout)
      .Method("CloseAbout", &HomeScreen::CloseAbout)
      .Method("Share", &HomeScreen::Share)
      .Method("ShowSharePopUp", &HomeScreen::ShowSharePopUp)
      .Method("GoToPush", &HomeScreen::GoToPush);
}

}  // namespace game
