/*
 * Runs a reward round as a chain of callbacks: Ask gives Watch to the dialog as its success step,
 * Watch gives Rewarded to the advert adapter, and Rewarded raises the count and redraws the label.
 * Without a dialog or adapter instance the chain ends there silently. The count lives only in this
 * component.
 */
#include "services/reward_video_sample.h"

#include "services/ad_controller.h"
#include "services/confirmation.h"

namespace game {

void RewardVideoSample::Ask() {
  if (Confirmation* dialogs = Confirmation::me.Get())
    dialogs->Request(question, Confirmation::OnSuccess::Of(*this, &RewardVideoSample::Watch));
}

void RewardVideoSample::Watch() {
  if (AdController* ads = AdController::_me.Get())
    ads->ShowRewardVideo(AdController::OnLoad::Of(*this, &RewardVideoSample::Rewarded));
}

void RewardVideoSample::Rewarded() {
  ++rewards;
  ShowRewards();
}

void RewardVideoSample::ShowRewards() {
  if (RewardsLabel) RewardsLabel->SetText("Rewards earned: " + std::to_string(rewards));
}

void RewardVideoSample::describe(TypeInfo<RewardVideoSample>& t) {
  t.Field("question", &RewardVideoSample::question)
      .Field("RewardsLabel", &RewardVideoSample::RewardsLabel)
      .Method("Ask", &RewardVideoSample::Ask)
      .Method("Watch", &RewardVideoSample::Watch)
      .Method("Rewarded", &RewardVideoSample::Rewarded);
}

}  // namespace game
