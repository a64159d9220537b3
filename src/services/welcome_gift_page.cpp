/*
 * Open slides the panel in; claimBtnClick pays the coins, disables the button and ends in Close.
 * Close hides the page and then has the orchestrator load the first scene, so it is the step that
 * continues the launch, with or without a claim.
 */
#include "services/welcome_gift_page.h"

#include "platform/ui/button.h"
#include "progress/coin_manager.h"
#include "services/addemo.h"
#include "services/pop_up_tween.h"

namespace game {

void WelcomeGiftPage::Awake() {
  instance = this;
  GetGameObject().SetActive(false);
}

void WelcomeGiftPage::Open() { SlideInPopUp(GetGameObject(), PopUp, "x", -1000); }

void WelcomeGiftPage::claimBtnClick() {
  World& world = GetWorld();
  // One overload reads the balance and the other stores it: 250 becomes 1250.
  CoinManager::coins(world, CoinManager::coins(world) + kGiftCoins);
  if (ClaimBtn)
    if (Button* button = ClaimBtn->GetComponent<Button>()) button->SetInteractable(false);
  Close();
}

void WelcomeGiftPage::Close() {
  GetGameObject().SetActive(false);
  if (addemo* orchestrator = addemo::instance.Get()) orchestrator->LoadFirstScene();
}

void WelcomeGiftPage::describe(TypeInfo<WelcomeGiftPage>& t) {
  t.Field("PopUp", &WelcomeGiftPage::PopUp)
      .Field("ClaimBtn", &WelcomeGiftPage::ClaimBtn)
      .Field("Desc", &WelcomeGiftPage::Desc)
      .Method("Open", &WelcomeGiftPage::Open)
      .Method("claimBtnClick", &WelcomeGiftPage::claimBtnClick)
      .Method("Close", &WelcomeGiftPage::Close);
}

}  // namespace game
