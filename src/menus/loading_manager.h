#pragma once
// LoadingManager: the loading scene's controller. Callers name the target in `SceneName` and load
// "Loading"; this loads the target in the background with activation held and lets it replace the
// loading scene once its progress reaches 0.89.
//
// A target that cannot be loaded (not in the build list, a missing or unreadable file) never
// leaves the player on a full bar: the bar makes way for a message for `messageSeconds` of real
// time, then the menu loads in its place; when the menu itself cannot be loaded, the first scene
// of the build list (the launcher) does.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class LoadingManager : public Component {
 public:
  static inline Ref<LoadingManager> myScript;
  /// The scene to load next; never cleared here, so it keeps the last target.
  static inline std::string SceneName;

  std::shared_ptr<AsyncLoad> AsyncOp;
  bool Is_ReadyToLoad = false;

  Ref<Text> Message;           // says what could not be loaded and where the player goes instead
  Ref<GameObject> Bar;         // hidden while the message shows
  float messageSeconds = 2.5f; // real time the message shows before the next scene loads

  void Awake() override { myScript = this; }
  void Start() override;
  void Update() override;
  /// Starts the background load (once per visit).
  void LoadNextScene();

  static void describe(TypeInfo<LoadingManager>& t);

 private:
  Routine LoadRoutine();
  /// Shows that `failed` could not be loaded and where the player goes next.
  void ShowFailure(const std::string& failed, bool toMenu);
};

}  // namespace game
