#pragma once
// SocialBtnsController: a strip that shows one social-network button at a time. Each opening
// (and each time the strip is enabled) shows the next network, in the order Facebook, YouTube,
// Twitter, Instagram, counting on from the one shown last ("ScocialBtnType", the next position,
// 0 … 4), and skips a network whose used-key ("FacebookUsed", …) holds anything but "false".
// A button opens the game's page on its network (`Links`, scene values in the same order).
#include <array>
#include <string>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class SocialBtnsController : public Component {
 public:
  static inline Ref<SocialBtnsController> instance;

  // The buttons, in rotation order (positions 0 … 3).
  Ref<GameObject> FacebookBtn;
  Ref<GameObject> YoutubeBtn;
  Ref<GameObject> TwitterBtn;
  Ref<GameObject> InstagramBtn;
  int BtnType = 0;                  // the rotation position being examined
  bool IsFoundPossibility = false;  // the current opening showed a button
  std::array<std::string, 4> Links;  // the game's page on each network, in rotation order

  void Awake() override { instance = this; }
  void OnEnable() override;
  /// Shows the strip with the next button.
  void Open();
  void Close();
  /// A button: opens the address of the network at `position` (0 … 3).
  void OpenLink(int position);

  static void describe(TypeInfo<SocialBtnsController>& t);

 private:
  void ShowNextButton();
  void HideButtons();
};

}  // namespace game
