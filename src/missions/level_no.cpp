/*
 * Writes the stored level number into a label once, at Start, so a number stored later does not
 * reach a label that has already started.
 */
#include "missions/level_no.h"

#include "platform/settings/settings.h"
#include "platform/ui/text.h"
#include "progress/my_game_prefs.h"

namespace game {

void LevelNo::Start() {
  auto* label = GetGameObject().GetComponent<Text>();
  if (!label) {
    Log("LevelNo on \"" + GetTransform().Path() + "\": the object has no Text to write the level number on");
    return;
  }
  const Settings* settings = GetWorld().Get<Settings>();
  // Without a Settings service the label reads "LEVEL : 0".
  label->SetText("LEVEL : " + std::to_string(settings ? settings->GetInt(MyGamePrefs::Selected_Level) : 0));
}

void LevelNo::describe(TypeInfo<LevelNo>&) {}

}  // namespace game
