#pragma once
// ClipLibrary: audio clips by name. A clip is made from its recipe, content/sounds/<name>.json
// (the format is described in sound_recipe.h), the first time it is asked for, and kept.
// Problems are logged with the file and the place in it ("content/sounds/wind.json:
// /layers/0/wave: …"); a clip that cannot be made reads as null, and is reported only once.
// Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/service.h"
#include "platform/sound/audio_clip.h"

namespace platform {

class Log;

class ClipLibrary : public Service {
 public:
  /// `soundsFolder` holds the recipes (normally <content>/sounds).
  ClipLibrary(std::filesystem::path soundsFolder, Log& log);

  /// The clip called `name`, made on first use; null when there is no such recipe or it is wrong.
  std::shared_ptr<const AudioClip> Get(std::string_view name);
  /// Adds (or replaces) a clip made elsewhere, under its own name.
  void Add(std::shared_ptr<const AudioClip> clip);
  /// Names of every recipe file in the folder, sorted.
  std::vector<std::string> RecipeNames() const;

  /// Makes a clip from a recipe document without caching it; `label` names it in problems.
  /// Returns null (and logs every problem) when the recipe is wrong.
  static std::shared_ptr<AudioClip> Compile(const Json& recipe, const std::string& name, const std::string& label,
                                            Log& log);

 private:
  std::filesystem::path folder_;
  Log& log_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;  // null: failed
};

}  // namespace platform
