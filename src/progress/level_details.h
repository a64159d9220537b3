#pragma once
// LevelDetails: one level button of the level page. A level is open when the level counter of
// the country being played (StartCountryManger.StoredIndex) has reached its number; a locked
// button shows its lock, no number and takes no taps. AllLevelButtons checks them all at once.
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class LevelDetails : public Component {
 public:
  int No_Level = 1;      // the level number, 1 … 9
  Ref<Text> Text_LName;  // the number label; its parent carries the button
  Ref<GameObject> Lock;  // the lock icon

  /// Each time the button is shown.
  void OnEnable() override { CheckLockTheme1(); }
  /// Shows the button open or locked by the stored level counter.
  void CheckLockTheme1();
  /// The level button's tap: starts level `No_Level` of `button` (an object with LevelDetails).
  void Selectnow(GameObject* button);

  static void describe(TypeInfo<LevelDetails>& t);
};

class AllLevelButtons : public Component {
 public:
  static inline Ref<AllLevelButtons> mee;
  std::vector<Ref<LevelDetails>> Lbutton;

  void Awake() override { mee = this; }
  void CheckAllButtons();

  static void describe(TypeInfo<AllLevelButtons>& t);
};

}  // namespace game
