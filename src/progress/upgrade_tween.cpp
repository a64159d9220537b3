/*
 * Opens and closes the hangar page and steps through its aeroplanes. Upgrade_In checks the
 * training progress first, then switches cameras, shows the page and schedules Check, which steps
 * on to the stored aeroplane. PlaneCount is the state that the stepping methods share; it counts
 * from 1, while Planes and PlaneDetails count from 0. The back key's action lives in the shared
 * ExitPopUp::on_back and changes as pop-ups and page close.
 */
#include "progress/upgrade_tween.h"

#include "menus/exit_pop_up.h"
#include "menus/loading_manager.h"
#include "menus/menu_manager.h"
#include "menus/menu_tween.h"
#include "menus/page_motion.h"
#include "menus/phase_tween.h"
#include "menus/sounds_manager.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"
#include "progress/scene_parts.h"
#include "progress/upgrade_control.h"

namespace game {
namespace {

void SetArrowAlpha(const Ref<GameObject>& arrow, float alpha) {
  if (Image* image = arrow ? arrow->GetComponent<Image>() : nullptr) image->color = {1, 1, 1, alpha};
}

}  // namespace

void Upgrade_Tween::Upgrade_In() {
  Prefs prefs(GetWorld());
  const int training = prefs.Int(MyGamePrefs::Training);
  // An absent key reads 0 and so lands here. The return leaves the page, the cameras and the back
  // key untouched, since another scene is loading.
  if (training < 3) {  // a fresh install flies the training course at once
    LoadingManager::SceneName = "GameplayEurope";
    GetWorld().Scenes().Load("Loading");
    return;
  }
  if (training == 3) {
    if (Phase_Tween* phases = Phase_Tween::myScript.Get())
      for (const auto& popup : phases->TrainingPop) Show(popup, true);
    // Set before the test at the end of this method, which then finds the slot taken and leaves
    // the pop-ups' action in place.
    ExitPopUp::on_back = Conf::OnFinish(*this, [this] { OnTrainingPopup(); });
  }
  if (Menu_Tween* menu = Menu_Tween::myScript.Get()) {
    Show(menu->cam3D, false);
    Show(menu->UpgradeCam, true);
  }
  // Showing the page is the page's enabling: it then steps on to the stored aeroplane.
  if (UpgradePage && !UpgradePage->ActiveSelf()) {
    UpgradePage->SetActive(true);
    // Skipped when the page is already showing, so a repeated call does not step the hangar on
    // again.
    Invoke("Check", 0.1f);
  }
  SoundsManager::PlayButtonSound();
  if (MenuManager::myScript) MenuManager::myScript->GameState = MenuManager::MenuState::Flights;
  if (PlaneCount == 1) {
    SetArrowAlpha(Btn_BackA, kDimmed);
    SetArrowAlpha(Btn_NextA, 1);
  }
  // Fills only an empty slot. GoHome empties it on leaving, so the next opening can install the
  // action again.
  if (!ExitPopUp::on_back) ExitPopUp::on_back = Conf::OnFinish(*this, [this] { GoHome(); });
}

void Upgrade_Tween::Upgrade_Out() {
  if (Menu_Tween* menu = Menu_Tween::myScript.Get()) {
    Show(menu->Mcam, false);
    Show(menu->UpgradeCam, false);
    Show(menu->cam3D, true);
  }
  Show(UpgradePage, false);
}

void Upgrade_Tween::GoHome() {
  Upgrade_Out();
  if (Menu_Tween::myScript) Menu_Tween::myScript->Menu_In();
  ExitPopUp::on_back = nullptr;
}

void Upgrade_Tween::OnTrainingPopup() {
  if (Phase_Tween::myScript) Phase_Tween::myScript->ContinueTrain(1);
  // The first back press deals with the pop-ups; from then on the key leaves the page.
  ExitPopUp::on_back = Conf::OnFinish(*this, [this] { GoHome(); });
}

void Upgrade_Tween::Check() {
  // Steps forward only: with PlaneCount 1 and 4 stored, MoveNext runs three times. A stored 0 or a
  // number below PlaneCount changes nothing, and a number above 15 stops at 15.
  const int stored = Prefs(GetWorld()).Int(MyGamePrefs::Selected_Flight);
  while (PlaneCount < stored && PlaneCount < kPlanes) MoveNext();
}

void Upgrade_Tween::MoveNext() {
  if (PlaneCount > kPlanes - 1) return;
  ++PlaneCount;
  ShowPlane();
  SetDetails(PlaneCount - 1, true);
  SoundsManager::PlayButtonSound();
  // PlaneCount has already grown, so minus 2 is the panel just left: going from 4 to 5 shows index
  // 4 and hides index 3.
  SetDetails(PlaneCount - 2, false);
  SetArrows();
}

void Upgrade_Tween::MoveBack() {
  if (PlaneCount < 2) return;
  --PlaneCount;
  SetDetails(PlaneCount - 1, true);
  ShowPlane();
  SoundsManager::PlayButtonSound();
  // After the decrement PlaneCount itself is the index of the panel just left: going from 5 to 4
  // shows index 3 and hides index 4.
  SetDetails(PlaneCount, false);
  SetArrows();
}

void Upgrade_Tween::ShowPlane() {
  const size_t spot = size_t(PlaneCount - 1);
  const GameObject* mark = spot < Planes.size() ? ChildOf(Planes[spot].Get(), 0) : nullptr;
  // Without a camera mark the view stays where it is, while the callers still change the details
  // and arrows.
  if (!mark) return;
  const Transform& at = mark->GetTransform();
  if (UpgradeControl* control = UpgradeControl::myScript.Get())
    Tween::MoveTo(control->CameraUpgrade, {{"position", at.Position()}, {"time", 0.5}, {"delay", 0},
                                           {"easetype", "easeOutSine"}, {"islocal", false}});
  // The position glides for half a second, but the rotation is set at once, and on the menu's
  // UpgradeCam instead of CameraUpgrade.
  if (Menu_Tween* menu = Menu_Tween::myScript.Get(); menu && menu->UpgradeCam)
    menu->UpgradeCam->GetTransform().SetRotation(at.Rotation());
}

void Upgrade_Tween::SetDetails(int planeIndex, bool shown) {
  if (planeIndex >= 0 && size_t(planeIndex) < PlaneDetails.size()) Show(PlaneDetails[size_t(planeIndex)], shown);
}

void Upgrade_Tween::SetArrows() {
  SetArrowAlpha(Btn_NextA, PlaneCount == kPlanes ? kDimmed : 1);
  SetArrowAlpha(Btn_BackA, PlaneCount == 1 ? kDimmed : 1);
}

void Upgrade_Tween::describe(TypeInfo<Upgrade_Tween>& t) {
  t.Field("PlaneCount", &Upgrade_Tween::PlaneCount)
      .Field("Btn_BackA", &Upgrade_Tween::Btn_BackA)
      .Field("Btn_NextA", &Upgrade_Tween::Btn_NextA)
      .Field("Planes", &Upgrade_Tween::Planes)
      .Field("PlaneDetails", &Upgrade_Tween::PlaneDetails)
      .Field("UpgradePage", &Upgrade_Tween::UpgradePage)
      .Method("Upgrade_In", &Upgrade_Tween::Upgrade_In)
      .Method("Upgrade_Out", &Upgrade_Tween::Upgrade_Out)
      .Method("GoHome", &Upgrade_Tween::GoHome)
      .Method("OnTrainingPopup", &Upgrade_Tween::OnTrainingPopup)
      .Method("Check", &Upgrade_Tween::Check)
      .Method("MoveNext", &Upgrade_Tween::MoveNext)
      .Method("MoveBack", &Upgrade_Tween::MoveBack);
}

}  // namespace game
