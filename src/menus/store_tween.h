#pragma once
// Store_Tween: the store page, opened over another page (MenuManager.OpenStore), with one of its
// five panels pulsing. Closing it shows the page it covered again after 0.2 s. While it is up the
// back key closes it.
#include <vector>

#include "menus/menu_manager.h"
#include "menus/overlay_back.h"
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class ScaleEffect;

class Store_Tween : public Component {
 public:
  static inline Ref<Store_Tween> myScript;

  Ref<GameObject> StoreContent;
  Ref<GameObject> Btn_Back, Ttl_Store, Btn_Mg;  // scene parts the page itself does not move
  std::vector<Ref<ScaleEffect>> Panels;        // the panels' pulse effects (switched off in the scene)
  int RandomANum = 0;                          // the pulsing panel

  void Awake() override { myScript = this; }
  void Store_In();
  void Store_Out();
  /// Shows the covered page again and hides the store.
  void afterdelay();
  /// The store's watch-and-earn button: a rewarded video worth 1000 coins.
  void WatchANdEarnn();

  static void describe(TypeInfo<Store_Tween>& t);

 private:
  friend class MenuManager;
  MenuManager::MenuState stateUnder_ = MenuManager::MenuState::Menu;  // the page the store covers
  OverlayBack back_;
};

}  // namespace game
