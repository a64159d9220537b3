#pragma once
// MenuManager: the menu scene's start-up (quality level from the device's memory, the screen kept
// awake, the first-run settings, which page comes first) and the page on screen (`GameState`),
// with the operations that store the player's choices and start a level.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class MenuManager : public Component {
 public:
  /// The page on screen.
  enum class MenuState { Menu, Options, Store, Phase1, Phase2, Phase3, Flights, Exit, DailyBonus, Packs, StorePopUp };

  static inline Ref<MenuManager> myScript;
  /// Set by the gameplay scene before it leaves: the menu then opens on the plane page.
  static inline bool ComingForUpgrade = false;

  MenuState GameState = MenuState::Menu;
  Ref<GameObject> _PrevPage;  // hidden while the store is open, shown again when it closes

  /// Quality level for a device with `megabytes` of memory: 2 above 2500 MB, 1 above 1900 MB, else 0.
  static int QualityForMemory(int megabytes);

  void Awake() override { myScript = this; }
  void Start() override;

  /// Main menu → plane page.
  void OpenUpgrade();
  /// Opens the store over `PrevPage`, which is hidden until the store closes.
  void OpenStore(GameObject* PrevPage);
  /// First-run choices: control, level, theme, aeroplane and the start count, each 1 when absent.
  void Set_PrefsHash();

  /// The plane page's choice, then on to the country page.
  void CheckClick();
  /// The plane page's choice, then straight to the level page.
  void LoadGame();
  /// Level `LvlCount` of the chosen country, flown now (kind 1) …
  void Load_Theme1Lvl(int LvlCount);
  /// … or stored with kind 2 or 3 for a flight started from the plane page.
  void Load_Theme2Lvl(int LvlCount);
  void Load_Theme3Lvl(int LvlCount);

  static void describe(TypeInfo<MenuManager>& t);

 private:
  void StorePlaneChoice();
  void StoreLevelChoice(int level, int theme);
};

}  // namespace game
