#pragma once
// MenuAdPage: the house advertisement picture shown once per process, shortly after the menu scene
// arrives. The orchestrator opens it; the picture fades in over 1 s of real time and its close
// button grows in only after 2.5 s. Tapping the picture opens the advertised address. Hidden from
// its creation until shown.
#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace game {

using namespace platform;

class MenuAdPage : public Component {
 public:
  static inline Ref<MenuAdPage> instance;

  Ref<Image> MenuAdImg;      // the picture (also the button that opens the address)
  Ref<GameObject> CloseBtn;

  void Awake() override;
  /// Shows the page after the orchestrator's `menuAdDelay` seconds of game time.
  void Open();
  /// Shows the page now.
  void showMenuAd();
  /// The picture: opens the orchestrator's `MenuAdLinkTo` address, then hides the page.
  void MenuAdClick();
  /// Puts the orchestrator's `menuAdImg` picture into MenuAdImg.
  void SetMenuAdTexture();
  void Close();

  /// Fade step of the picture (tween callback).
  void SetMenuAdAlpha(float alpha);

  static void describe(TypeInfo<MenuAdPage>& t);
};

}  // namespace game
