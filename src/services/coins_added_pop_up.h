#pragma once
// CoinsAddedPopUp: announces coins paid by a reward — a thank-you line by the kind of reward and
// "Your reward <n> Coins". It only announces: it pays nothing. Hidden from its creation until
// opened.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "services/reward_desc_type.h"

namespace game {

using namespace platform;

class CoinsAddedPopUp : public Component {
 public:
  static inline Ref<CoinsAddedPopUp> instance;

  Ref<GameObject> PopUp;
  Ref<GameObject> CloseBtn;
  Ref<Text> Desc;        // the thank-you line
  Ref<Text> RewardDesc;  // the amount line

  void Awake() override;
  /// Shows the pop-up for `Coins` coins of a kind of reward.
  void Open(int Coins, RewardDescType rewardType);
  void Close();

  static void describe(TypeInfo<CoinsAddedPopUp>& t);
};

}  // namespace game
