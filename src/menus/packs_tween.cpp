/*
 * Swaps the packs page with the page it was opened over. On the way in, GameState picks the page
 * to send away and is turned into OutCount; on the way out, OutCount alone picks the page whose
 * entry method runs. The back key follows the same path: it is taken after the old page has left
 * and given back before that page returns.
 */
#include "menus/packs_tween.h"

#include "menus/menu_manager.h"
#include "menus/menu_tween.h"
#include "menus/opt_tween.h"
#include "menus/page_motion.h"
#include "menus/phase_tween.h"
#include "menus/sounds_manager.h"
#include "menus/store_tween.h"
#include "progress/upgrade_tween.h"

namespace game {
namespace {

// Where each element slides: local x and delay, coming in and going out.
struct PackSlide {
  int panel;  // index into Panels; -1 the back button, -2 the other corner button
  float inX, inDelay, outX, outDelay;
};
// For example, {2, 0, 0.1f, 1500, 0.1f} slides Panels[2] to local x 0 after 0.1 s coming in, and
// to 1500 after the same delay going out.
constexpr PackSlide kSlides[] = {
    {-1, -393.9f, 0, -1500, 0},  {1, 200, 0.1f, -1500, 0.1f}, {2, 0, 0.1f, 1500, 0.1f}, {0, -200, 0.2f, -1500, 0.2f},
    {3, 400, 0.2f, 1500, 0.2f}, {4, -400, 0.2f, -1500, 0.2f}, {-2, 359, 0, 1500, 0},
};

}  // namespace

void Packs_Tween::Slide(bool in) {
  for (const PackSlide& s : kSlides) {
    Ref<GameObject> element = s.panel == -1 ? Btn_Back : s.panel == -2 ? Btn_Mg : Ref<GameObject>();
    // When Panels is shorter than the table expects, element stays empty and that row moves
    // nothing.
    if (s.panel >= 0 && size_t(s.panel) < Panels.size()) element = Panels[size_t(s.panel)];
    SlideX(element, in ? s.inX : s.outX, in ? s.inDelay : s.outDelay);
  }
}

void Packs_Tween::CheckPage() {
  // OutCount then keeps its earlier value; the initial 0 leads Packs_Out to the main menu.
  if (!MenuManager::myScript) return;
  using State = MenuManager::MenuState;
  switch (MenuManager::myScript->GameState) {
    case State::Menu:
      OutCount = 1;
      if (Menu_Tween::myScript) Menu_Tween::myScript->Menu_Out();
      break;
    case State::Store:
      OutCount = 2;
      if (Store_Tween::myScript) Store_Tween::myScript->Store_Out();
      break;
    case State::Options:
      OutCount = 3;
      // Opt_Out sets GameState to Menu and releases the back key. Packs_In writes both after
      // CheckPage, so they end up belonging to the packs page.
      if (Opt_Tween::myScript) Opt_Tween::myScript->Opt_Out();
      break;
    case State::Phase1:
    case State::Phase2:
    case State::Phase3:
      // Relies on Phase1, Phase2 and Phase3 being consecutive in MenuState: Phase2 gives 4 + 1 =
      // 5. Packs_Out takes 3 off again, so 5 is passed to Phase_In as 2.
      OutCount = 4 + (int(MenuManager::myScript->GameState) - int(State::Phase1));
      if (Phase_Tween::myScript) Phase_Tween::myScript->Phase_Out();
      break;
    case State::Flights:
    case State::StorePopUp:
      OutCount = 7;
      if (Upgrade_Tween::myScript) Upgrade_Tween::myScript->Upgrade_Out();
      break;
    default:  // the daily bonus, the exit state, the packs page itself: nothing is recorded
      break;
  }
}

void Packs_Tween::Packs_In() {
  // Has to come before the state changes: CheckPage reads the page being left from GameState, and
  // with Packs already stored there it would record nothing and send nothing away.
  CheckPage();
  if (MenuManager::myScript) MenuManager::myScript->GameState = MenuManager::MenuState::Packs;
  SoundsManager::PlayButtonSound();
  Fade(Ttl_Packs, 1, 0.5f, 0);
  Slide(true);
  back_.Take(Conf::OnFinish(*this, [this] { Packs_Out(); }));
}

void Packs_Tween::Packs_Out() {
  Fade(Ttl_Packs, 0, 0.2f, 0);
  Slide(false);
  back_.GiveBack();  // before the page comes back, so that it finds its own back action
  switch (OutCount) {
    case 2:
      if (Store_Tween::myScript) Store_Tween::myScript->Store_In();
      break;
    case 3:
      if (Opt_Tween::myScript) Opt_Tween::myScript->Opt_In();
      break;
    case 4:
    case 5:
    case 6:
      if (Phase_Tween::myScript) Phase_Tween::myScript->Phase_In(OutCount - 3);
      break;
    case 7:
      if (Upgrade_Tween::myScript) Upgrade_Tween::myScript->Upgrade_In();
      break;
    case 0:
    case 1:
      if (Menu_Tween::myScript) Menu_Tween::myScript->Menu_In();
      break;
    default:
      return;
  }
  Log("this is");
}

void Packs_Tween::describe(TypeInfo<Packs_Tween>& t) {
  t.Field("Btn_Back", &Packs_Tween::Btn_Back)
      .Field("Ttl_Packs", &Packs_Tween::Ttl_Packs)
      .Field("Btn_Mg", &Packs_Tween::Btn_Mg)
      .Field("Panels", &Packs_Tween::Panels)
      .Method("Packs_In", &Packs_Tween::Packs_In)
      .Method("Packs_Out", &Packs_Tween::Packs_Out)
      .Method("CheckPage", &Packs_Tween::CheckPage);
}

}  // namespace game
