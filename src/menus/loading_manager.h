#pragma once
// LoadingManager: the loading scene's controller. Callers name the target in `SceneName` and load
// "Loading"; this loads the target in the background with activation held and lets it replace the
// loading scene once its progress reaches 0.89.
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class LoadingManager : public Component {
 public:
  static inline Ref<LoadingManager> myScript;
  /// The scene to load next; never cleared here, so it keeps the last target.
  static inline std::string SceneName;

  std::shared_ptr<AsyncLoad> AsyncOp;
  bool Is_ReadyToLoad = false;

  void Awake() override { myScript = this; }
  void Start() override;
  void Update() override;
  /// Starts the background load (once per visit).
  void LoadNextScene();

  static void describe(TypeInfo<LoadingManager>& t);

 private:
  Routine LoadRoutine();
};

}  // namespace game
