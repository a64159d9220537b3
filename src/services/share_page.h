#pragma once
// SharePage: the prompt that invites the player to share the game. The orchestrator opens it; its
// text is the orchestrator's `ShareDesc` when that is set (else the scene's), the panel springs
// in from above and the close button grows in after 2.5 s. Its share button hands the app's share
// text and store page to the phone's share sheet. Hidden from its creation until opened.
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class SharePage : public Component {
 public:
  static inline Ref<SharePage> instance;

  Ref<GameObject> PopUp;
  Ref<GameObject> CloseBtn;
  Ref<Text> Desc;

  void Awake() override;
  void Open();
  void Close();
  /// The share button: shares the app's share text followed by its store page, then closes.
  void Share();

  static void describe(TypeInfo<SharePage>& t);
};

/// Shares the game: the app's share text followed by its store page, to the share sheet (the
/// clipboard and a notice on the desktop). The share page and the home screen share alike.
void ShareGame(World& world);

}  // namespace game
