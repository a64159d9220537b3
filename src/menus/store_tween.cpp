#include "menus/store_tween.h"

#include "menus/menu_manager.h"
#include "menus/motion_effects.h"
#include "menus/page_motion.h"
#include "platform/os/random.h"
#include "services/addemo.h"

namespace game {

void Store_Tween::Store_In() {
  Show(StoreContent, true);
  if (MenuManager::myScript) MenuManager::myScript->GameState = MenuManager::MenuState::Store;
  Random* random = GetWorld().Get<Random>();
  RandomANum = random ? random->Range(0, 5) : 0;
  if (size_t(RandomANum) < Panels.size() && Panels[size_t(RandomANum)]) Panels[size_t(RandomANum)]->SetEnabled(true);
  back_.Take(Conf::OnFinish(*this, [this] { Store_Out(); }));
}

void Store_Tween::Store_Out() {
  if (size_t(RandomANum) < Panels.size() && Panels[size_t(RandomANum)]) Panels[size_t(RandomANum)]->SetEnabled(false);
  Invoke("afterdelay", 0.2f);
  // The page under the store is the page on screen again (the packs page reads the state).
  if (MenuManager* menu = MenuManager::myScript.Get(); menu && menu->GameState == MenuManager::MenuState::Store)
    menu->GameState = stateUnder_;
  back_.GiveBack();
}

void Store_Tween::afterdelay() {
  if (MenuManager::myScript) Show(MenuManager::myScript->_PrevPage, true);
  Show(StoreContent, false);
}

void Store_Tween::WatchANdEarnn() { addemo::WatchAndEarn(); }

void Store_Tween::describe(TypeInfo<Store_Tween>& t) {
  t.Field("StoreContent", &Store_Tween::StoreContent)
      .Field("Btn_Back", &Store_Tween::Btn_Back)
      .Field("Ttl_Store", &Store_Tween::Ttl_Store)
      .Field("Btn_Mg", &Store_Tween::Btn_Mg)
      .Field("Panels", &Store_Tween::Panels)
      .Method("Store_In", &Store_Tween::Store_In)
      .Method("Store_Out", &Store_Tween::Store_Out)
      .Method("afterdelay", &Store_Tween::afterdelay)
      .Method("WatchANdEarnn", &Store_Tween::WatchANdEarnn);
}

}  // namespace game
