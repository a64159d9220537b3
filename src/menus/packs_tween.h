#pragma once
// Packs_Tween: the packs page, which can be opened over any page. Coming in, it records in
// `OutCount` where the player came from and sends that page away; going out, it brings that
// page back. While it is up the back key closes it.
#include <vector>

#include "menus/overlay_back.h"
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class Packs_Tween : public Component {
 public:
  static inline Ref<Packs_Tween> myScript;

  Ref<GameObject> Btn_Back;
  Ref<GameObject> Ttl_Packs;            // faded through its AlphaScript
  Ref<GameObject> Btn_Mg;
  std::vector<Ref<GameObject>> Panels;  // 5
  /// The page to return to: 1 main menu, 2 store, 3 options, 4 … 6 level pages, 7 plane page.
  int OutCount = 0;

  void Awake() override { myScript = this; }
  void Packs_In();
  void Packs_Out();
  /// Records the page on screen in OutCount and sends it away.
  void CheckPage();

  static void describe(TypeInfo<Packs_Tween>& t);

 private:
  void Slide(bool in);
  OverlayBack back_;
};

}  // namespace game
