#include "menus/loading_manager.h"

#include "menus/loading_bar.h"

namespace game {

void LoadingManager::Start() {
  Is_ReadyToLoad = false;
  Invoke("LoadNextScene", 0);
}

void LoadingManager::LoadNextScene() { StartRoutine(LoadRoutine()); }

Routine LoadingManager::LoadRoutine() {
  const std::string target = SceneName.empty() ? "Menu" : SceneName;
  AsyncOp = GetWorld().Scenes().LoadAsync(target, /*allowActivation=*/false);
  LoadingBar::AsyncOp = AsyncOp;
  if (!AsyncOp) co_return;  // not in the build list (already logged)
  const std::shared_ptr<AsyncLoad> op = AsyncOp;
  while (!op->IsDone()) co_await NextFrame{};
}

void LoadingManager::Update() {
  if (Is_ReadyToLoad || !AsyncOp) return;
  // A held load reports 0.9 at most: switch as soon as it is (nearly) there.
  if (AsyncOp->Progress() >= 0.89f) {
    AsyncOp->SetAllowActivation(true);
    Is_ReadyToLoad = true;
  }
}

void LoadingManager::describe(TypeInfo<LoadingManager>& t) {
  t.Method("LoadNextScene", &LoadingManager::LoadNextScene);
}

}  // namespace game
