/*
 * Turns a level picked on the command line into the stored state that a level run starts from.
 * StoreLevelChoice first checks the level, theme, aeroplane and content files, and only then
 * writes settings and static fields, so a refused choice changes nothing. CheckLevelArgument
 * serves both as the option's own check and as the first step of storing.
 */
#include "app/level_choice.h"

#include <cstdio>

#include "menus/loading_manager.h"
#include "missions/training.h"
#include "platform/core/world.h"
#include "platform/settings/settings.h"
#include "progress/my_game_prefs.h"
#include "progress/select_country_manager.h"
#include "progress/start_country_manger.h"

namespace app {
namespace {

constexpr int kTrainingFinished = 5;  // "Training" once the training course is over

bool ParseLevel(const std::string& value, int& set, int& level) {
  char rest = 0;
  // The extra %c catches trailing text: "1/3" fills two values and passes, "1/3x" fills three and
  // "1" only one, so both are refused.
  return std::sscanf(value.c_str(), "%d/%d%c", &set, &level, &rest) == 2;
}

}  // namespace

std::string CheckLevelArgument(const std::string& value) {
  int set = 0, level = 0;
  if (!ParseLevel(value, set, level) || set < 1 || set > LevelChoice::kSets || level < 1 || level > LevelChoice::kLevels)
    return "expects SET/LEVEL with a set of 1-" + std::to_string(LevelChoice::kSets) + " and a level of 1-" +
           std::to_string(LevelChoice::kLevels) + " (e.g. 1/3), got \"" + value + "\"";
  return {};
}

std::string StoreLevelChoice(platform::World& world, const LevelChoice& choice, std::string& startScene) {
  // Repeated here for callers that did not come through the option's check; once it passes, the
  // parse below is sure to fill both numbers.
  if (std::string why = CheckLevelArgument(choice.level); !why.empty()) return "--level: " + why;
  int set = 0, level = 0;
  ParseLevel(choice.level, set, level);
  if (choice.theme < 1 || choice.theme > LevelChoice::kThemes)
    return "--theme " + std::to_string(choice.theme) + ": expects a theme of 1-" + std::to_string(LevelChoice::kThemes);
  platform::Resources& content = world.GetResources();
  const std::string plane = "Planes/" + std::to_string(choice.plane);
  if (choice.plane < 1 || choice.plane > LevelChoice::kPlanes || !content.Exists(plane)) {
    // Counts templates from 1 up to the first gap, for the message only. With planes 1 to 4 and 6
    // present it reports 4, though plane 6 itself would be accepted.
    int planes = 0;
    while (planes < LevelChoice::kPlanes && content.Exists("Planes/" + std::to_string(planes + 1))) ++planes;
    return "--plane " + std::to_string(choice.plane) + ": expects an aeroplane of 1-" + std::to_string(planes) +
           " (the planes this content has)";
  }
  platform::Settings* settings = world.Get<platform::Settings>();
  if (!settings) return "--level: the game has no settings store to keep the choice in";
  // A positive or negative choice decides by itself; only zero asks the stored progress.
  const bool training = choice.training > 0 || (choice.training == 0 && game::InTraining(world));
  const std::string where = std::to_string(set) + "/" + std::to_string(level);
  // Training layouts depend on the level alone: 2/3 needs "Levels/Help/3" in training and
  // "Levels/2/3" otherwise. The start pose is "Pos/2/3" in both cases.
  const std::string layout = training ? "Levels/Help/" + std::to_string(level) : "Levels/" + where;
  for (const std::string& path : {"Pos/" + where, layout})
    if (!content.Exists(path))
      return "--level " + choice.level + ": the content has no \"" + path + "\"" +
             (training ? " (a training flight; --no-training flies the level itself)" : "");

  // From here on nothing can be refused, so the writes below happen together.
  settings->SetInt(game::MyGamePrefs::Selected_Level, level);
  settings->SetInt(game::MyGamePrefs::Selected_Theme, choice.theme);
  settings->SetInt(game::MyGamePrefs::Selected_Flight, choice.plane);
  if (choice.training > 0) settings->SetInt(game::kTrainingKey, 1);
  if (choice.training < 0) settings->SetInt(game::kTrainingKey, kTrainingFinished);
  // Country indices count from 0 while sets count from 1, so set 1 is stored as 0. Both fields get
  // the same value.
  game::SelectCountryManager::CountryIndex = set - 1;
  game::StartCountryManger::StoredIndex = set - 1;
  game::LoadingManager::SceneName = "GameplayEurope";
  startScene = "Loading";
  return {};
}

}  // namespace app
