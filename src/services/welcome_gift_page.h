#pragma once
// WelcomeGiftPage: the gift offered once, on the very first launch, before the menu scene loads.
// The orchestrator opens it; its claim button pays 1000 coins once and closes it, and closing it
// lets the orchestrator go on to the menu. Hidden from its creation until opened.
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class WelcomeGiftPage : public Component {
 public:
  static constexpr int kGiftCoins = 1000;  // a fixed gift, whatever the orchestrator's tunables say

  static inline Ref<WelcomeGiftPage> instance;

  Ref<GameObject> PopUp;     // the panel
  Ref<GameObject> ClaimBtn;  // the claim button
  Ref<Text> Desc;            // the page's text, from the scene

  void Awake() override;
  /// Shows the page: the panel springs in from the left.
  void Open();
  /// The claim button: pays the gift, makes the button unusable so it cannot pay twice, closes.
  void claimBtnClick();
  /// Hides the page and lets the orchestrator load the first scene.
  void Close();

  static void describe(TypeInfo<WelcomeGiftPage>& t);
};

}  // namespace game
