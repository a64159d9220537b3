#pragma once
// DailyBonusTween: the daily bonus page's motion. 0.1 s after the page first shows, the seven day
// panels, the title, the close button and today's reward texts slide in (0.5 s, sine ease-out,
// the panels one after another); going out they slide off, the background fades and the page
// switches off 1 s later. While it is up the back key closes it (without collecting).
#include <array>

#include "menus/overlay_back.h"
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class DailyBonusTween : public Component {
 public:
  static inline Ref<DailyBonusTween> myScript;

  Ref<GameObject> Ttl_DB;    // title
  Ref<GameObject> Btn_Back;  // close button
  Ref<GameObject> Text_TodayR, Text_TodayCash;
  std::array<Ref<GameObject>, 7> Days;
  Ref<GameObject> BG;  // background, faded by its AlphaScript

  void Awake() override { myScript = this; }
  void Start() override { Invoke("DailyBonus_In", 0.1f); }

  void DailyBonus_In();
  void DailyBonus_Out();
  /// Switches the page off.
  void OffCanvas();

  static void describe(TypeInfo<DailyBonusTween>& t);

 private:
  OverlayBack back_;
};

}  // namespace game
