/*
 * Restarts the level by asking the world's scene manager for the active scene's name and loading
 * that name again; an empty name is only logged.
 */
#include "missions/reload.h"

#include "platform/core/scene_manager.h"

namespace game {

void Reload::Call_Reload() {
  SceneManager& scenes = GetWorld().Scenes();
  const std::string name = scenes.Active().name;
  if (name.empty()) {
    Log("Reload on \"" + GetTransform().Path() + "\": no scene of the build list is loaded, so there is none to reload");
    return;
  }
  scenes.Load(name);
}

void Reload::describe(TypeInfo<Reload>& t) { t.Method("Call_Reload", &Reload::Call_Reload); }

}  // namespace game
