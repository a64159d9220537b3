#pragma once
// HomeScreen: the small services of the home screen (the menu scene): the rate prompt and its
// pacing, sharing the game, the about page, a sound button that pauses all audio, and an
// interstitial advert at every start of the home screen but the first of the process.
//
// Rate pacing: once the player has opened level 2 of the first country ("w1" > 1) and while
// fewer than five prompts were shown ("rate_count"), the 4th qualifying home screen of a process
// prompts and then every 3rd; accepting opens the store page and ends the prompts for good.
#include <string>

#include "menus/overlay_back.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace game {

using namespace platform;

class HomeScreen : public Component {
 public:
  static constexpr int kMostPrompts = 5;
  /// A home screen has started in this process.
  static inline bool init = false;
  /// Qualifying home screens left before the next rate prompt.
  static inline int tolarence = 3;

  std::string paused, playing;  // pictures of the sound button
  Ref<Image> img;               // the sound button's image
  Ref<GameObject> rate_us;      // the rate prompt, a dialog with a Conf
  Ref<GameObject> about;        // the about page

  void Start() override;

  /// Pauses or resumes all audio (not stored).
  void SwitchSound();
  void ShowRateUs();
  /// The rate prompt's yes: the game's page in the app store; no more prompts.
  void AcceptRateUs();
  void ShowAbout();
  /// The about page's close button (and the back key while it is up).
  void CloseAbout();
  /// Shares the game: the share text and the store page.
  void Share();
  /// The about page's buttons, through the orchestrator: the share page, the diagnostic scene.
  void ShowSharePopUp();
  void GoToPush();

  static void describe(TypeInfo<HomeScreen>& t);

 private:
  void ShowSoundPicture(bool soundPaused);
  OverlayBack aboutBack_;
};

}  // namespace game
