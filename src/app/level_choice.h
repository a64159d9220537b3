#pragma once
// The command line's way into a level, as the menus' level page will go: the choice is stored
// under the settings keys the level run reads ("Selected_LevelB", "Selected_ThemeA",
// "Selected_FlightC"), the country index becomes the level set − 1, and the game starts in the
// loading scene with "GameplayEurope" as its target.
//
//   flightgame --level SET/LEVEL [--theme T] [--plane N] [--training | --no-training]
#include <string>

namespace platform {
class World;
}

namespace app {

struct LevelChoice {
  static constexpr int kSets = 5, kLevels = 10, kThemes = 3, kPlanes = 15;

  std::string level;  // "SET/LEVEL"
  int theme = 1;      // 1 … 3
  int plane = 1;      // 1 … 15, a plane whose template exists
  int training = 0;   // 1: fly the training layout ("Training" = 1); −1: the normal one ("Training" = 5);
                      // 0: as the stored "Training" says (a fresh install is in training)
};

/// Why "SET/LEVEL" is not a level of the game ("" when it is one), for the --level check.
std::string CheckLevelArgument(const std::string& value);

/// Checks the choice against the content (the aeroplane's template, the start pose and the
/// layout it will fly), stores it and names the scene to start in ("Loading"). Returns "" or a
/// one-line reason naming the option.
std::string StoreLevelChoice(platform::World& world, const LevelChoice& choice, std::string& startScene);

}  // namespace app
