/*
 * Loads the target scene in the background and falls back when that fails. LoadRoutine starts the
 * load and waits for its outcome, while Update watches the same AsyncOp and permits activation
 * once it is nearly complete. Both therefore depend on AsyncOp and Is_ReadyToLoad being reset
 * between attempts.
 */
#include "menus/loading_manager.h"

#include "menus/loading_bar.h"

namespace game {

void LoadingManager::Start() {
  Is_ReadyToLoad = false;
  Invoke("LoadNextScene", 0);
}

void LoadingManager::LoadNextScene() { StartRoutine(LoadRoutine()); }

Routine LoadingManager::LoadRoutine() {
  std::string target = SceneName.empty() ? "Menu" : SceneName;
  // Runs at most twice: once for the target and, if that fails, once for "Menu", whose own failure
  // leaves through Load(0).
  while (true) {
    AsyncOp = GetWorld().Scenes().LoadAsync(target, /*allowActivation=*/false);
    LoadingBar::AsyncOp = AsyncOp;
    if (AsyncOp) {  // else not in the build list (already logged)
      // The local copy keeps the load alive across the waits, whatever happens to the shared
      // members.
      const std::shared_ptr<AsyncLoad> op = AsyncOp;
      while (!op->IsDone() && !op->Failed()) co_await NextFrame{};
      if (op->IsDone()) co_return;
    }
    // With no AsyncOp, Update does nothing while the message shows.
    AsyncOp.reset();
    LoadingBar::AsyncOp.reset();
    // The failed load may already have set this; left true, it would keep Update from ever
    // activating the menu.
    Is_ReadyToLoad = false;
    const bool toMenu = target != "Menu";
    ShowFailure(target, toMenu);
    co_await WaitRealSeconds{messageSeconds};
    if (!toMenu) {
      GetWorld().Scenes().Load(0);  // the menu is broken: back to the start
      co_return;
    }
    target = "Menu";
    if (Message) Message->SetText("");
    if (Bar) Bar->SetActive(true);
  }
}

void LoadingManager::ShowFailure(const std::string& failed, bool toMenu) {
  Log("Loading: \"" + failed + "\" could not be loaded; " +
      (toMenu ? "going to the menu" : "going back to the first scene of the build list"));
  if (Bar) Bar->SetActive(false);
  if (Message)
    Message->SetText(toMenu ? "Sorry, this could not be loaded. Back to the menu…"
                            : "Sorry, the menu could not be loaded. Back to the start…");
}

void LoadingManager::Update() {
  if (Is_ReadyToLoad || !AsyncOp) return;
  // A held load reports 0.9 at most: switch as soon as it is (nearly) there.
  if (AsyncOp->Progress() >= 0.89f) {
    AsyncOp->SetAllowActivation(true);
    // Makes the release happen once per load.
    Is_ReadyToLoad = true;
  }
}

void LoadingManager::describe(TypeInfo<LoadingManager>& t) {
  t.Field("Message", &LoadingManager::Message)
      .Field("Bar", &LoadingManager::Bar)
      .Field("messageSeconds", &LoadingManager::messageSeconds)
      .Method("LoadNextScene", &LoadingManager::LoadNextScene);
}

}  // namespace game
