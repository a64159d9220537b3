#pragma once
// Menu_Tween: the main menu page. Its title, fly button, bottom bar and coin box slide in and out;
// the first main menu of a process waits 0.1 s before it slides in. It also holds the menu's
// cameras: `cam3D` shows the 3D background, `UpgradeCam` the hangar.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class Menu_Tween : public Component {
 public:
  static inline Ref<Menu_Tween> myScript;
  /// True until the first main menu of the process has come in.
  static inline bool ComingFromStart = true;

  Ref<GameObject> Ttl_Flight;  // title
  Ref<GameObject> Mcam, cam3D, UpgradeCam;
  Ref<GameObject> Btn_Fly;
  Ref<GameObject> bottom;      // bottom button bar
  Ref<GameObject> coin_sloat;  // coin counter box
  Ref<GameObject> ac;          // the title art, faded through its AlphaScript

  void Awake() override { myScript = this; }

  /// The main menu comes in; the first country is kept open every time.
  void Menu_In();
  void Menu_Out();
  /// The slide in itself.
  void AfterDelay();
  /// The watch-and-earn button: a rewarded video worth 1000 coins.
  void watch_Earn();

  static void describe(TypeInfo<Menu_Tween>& t);
};

}  // namespace game
