#pragma once
// RewardVideoSample: the diagnostic page of the rewarded video (scene "RewardVideoSample"). It asks
// for videos the way the game's callers do — "Watch" straight away, as the continue offer does, or
// "Ask" through the yes/no question first — and counts the rewards the adapter pays, so the
// adapter, its dialogs and the ad network can be played with and tested on their own.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class RewardVideoSample : public Component {
 public:
  std::string question = "Watch a short video to continue?";
  Ref<Text> RewardsLabel;  // "Rewards earned: <n>"
  int rewards = 0;

  void Start() override { ShowRewards(); }
  /// Asks the question; yes asks for a video.
  void Ask();
  /// Asks the adapter for a video at once.
  void Watch();
  /// The adapter's callback: one more reward.
  void Rewarded();

  static void describe(TypeInfo<RewardVideoSample>& t);

 private:
  void ShowRewards();
};

}  // namespace game
