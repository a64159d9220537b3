#include "services/coins_added_pop_up.h"

#include "services/pop_up_tween.h"

namespace game {

namespace {

/// The thank-you line of a kind of reward; null where the line keeps its text.
const char* ThankYouLine(RewardDescType rewardType) {
  switch (rewardType) {
    case RewardDescType::WatchVideo: return "Thank you for Watching!";
    case RewardDescType::Sharing: return "Thank you for Sharing!";
    case RewardDescType::Rating: return "Thank you for Rating!";
    case RewardDescType::Notification:
    case RewardDescType::Other: return "";
    default: return nullptr;  // the welcome gift (and anything else) keeps the line
  }
}

}  // namespace

void CoinsAddedPopUp::Awake() {
  instance = this;
  GetGameObject().SetActive(false);
}

void CoinsAddedPopUp::Open(int Coins, RewardDescType rewardType) {
  GetGameObject().SetActive(true);
  if (const char* line = ThankYouLine(rewardType); line && Desc) Desc->SetText(line);
  if (RewardDesc) RewardDesc->SetText("Your reward " + std::to_string(Coins) + " Coins");
  SlideInPopUp(GetGameObject(), PopUp, "x", -1000);
  GrowCloseButton(CloseBtn, 0.5f, 2.5f);
}

void CoinsAddedPopUp::Close() { GetGameObject().SetActive(false); }

void CoinsAddedPopUp::describe(TypeInfo<CoinsAddedPopUp>& t) {
  t.Field("PopUp", &CoinsAddedPopUp::PopUp)
      .Field("CloseBtn", &CoinsAddedPopUp::CloseBtn)
      .Field("Desc", &CoinsAddedPopUp::Desc)
      .Field("RewardDesc", &CoinsAddedPopUp::RewardDesc)
      .Method("Close", &CoinsAddedPopUp::Close);
}

}  // namespace game
