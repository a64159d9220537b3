#pragma once
// Phase_Tween: the country and level pages, between the plane page and a level, and the training
// hand-over after the first training flight. Back key chain while they are up: level page →
// country page → plane page → main menu.
#include <vector>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class Phase_Tween : public Component {
 public:
  static inline Ref<Phase_Tween> myScript;
  /// Set by the level end when a level of the gameplay scene was completed: the next country
  /// step opens the level page of the same country directly.
  static inline bool ComingFromPlayArea = false;

  Ref<GameObject> RefObj;               // root of the country and level pages
  Ref<GameObject> Btn_Back, Btn_Mg;     // back button and the other corner button
  Ref<GameObject> Ttl_Phase;            // page title, faded through its AlphaScript
  Ref<GameObject> Btn_BackA, Btn_NextA;  // arrows
  std::vector<Ref<GameObject>> Phases, Stages;  // decorative side parts (3 each)
  std::vector<Ref<GameObject>> Text_Unlck;      // unlock texts (2)
  Ref<GameObject> LevelSelection;                // the level page
  std::vector<Ref<GameObject>> TrainingPop;      // [0] the message, [1] the sliding panel
  std::vector<Ref<GameObject>> CountrySelection;  // [0] the country page
  int PhaseCount = 0;

  void Awake() override;

  /// From the plane page: the country page (or the training pop-ups, or the training flight).
  void showCountries();
  /// Closes the training message; with `SetIndex` opens the country of the current slot; then
  /// the level page after a completed level, else the country page.
  void OnDoneCountrySelection(bool SetIndex);
  /// The level page comes in.
  void OpenLevels();
  /// Back from the level page to the country page.
  void openCountrySelection();
  /// Back from the country page to the plane page.
  void OnBack();
  /// Back from the packs page (1, 2 or 3; −1 straight to the level page).
  void Phase_In(int value);
  void Phase_Out();
  /// Closes the training pop-ups (1: and makes the first country the one played); training ends.
  void ContinueTrain(int Num);
  void SetFalse();
  /// The pages' watch-and-earn button: a rewarded video worth 1000 coins.
  void watchEarnn();

  static void describe(TypeInfo<Phase_Tween>& t);

 private:
  struct Home {
    Ref<GameObject> element;
    float x = 0;  // local x where the page was made
  };
  /// Brings the parts that Phase_Out slid away back to where the page was made.
  void SlideHome();
  void ShowPagesRoot();
  std::vector<Home> homes_;
};

}  // namespace game
