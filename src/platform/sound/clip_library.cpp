#include "platform/sound/clip_library.h"

#include <algorithm>

#include "platform/core/json_file.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/sound/sound_recipe.h"
#include "platform/sound/synthesizer.h"

namespace platform {

ClipLibrary::ClipLibrary(std::filesystem::path soundsFolder, Log& log) : folder_(std::move(soundsFolder)), log_(log) {}

std::shared_ptr<AudioClip> ClipLibrary::Compile(const Json& recipe, const std::string& name, const std::string& label,
                                                Log& log) {
  std::vector<std::string> problems;
  const SoundRecipe parsed = ParseSoundRecipe(recipe, problems);
  std::shared_ptr<AudioClip> clip;
  if (problems.empty()) clip = std::make_shared<AudioClip>(Synthesize(parsed, name, problems));
  for (const auto& p : problems) log.Write(label + ": " + p);
  return problems.empty() ? clip : nullptr;
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) {
  if (const auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  const std::string label = "content/sounds/" + std::string(name) + ".json";
  if (!Resources::IsSafePath(name)) {
    log_.Write("sounds: refused clip name \"" + std::string(name) +
               "\" (names of letters, digits, ' ', '_', '-', '.' joined by '/')");
  } else {
    Json doc;
    std::string error;
    if (ReadJsonFile(folder_ / (std::string(name) + ".json"), doc, error))
      clip = Compile(doc, std::string(name), label, log_);
    else
      log_.Write(label + ": " + (error == "not found" ? "no such sound recipe" : error));
  }
  clips_.emplace(std::string(name), clip);
  return clip;
}

void ClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  clips_[clip->name] = std::move(clip);
}

std::vector<std::string> ClipLibrary::RecipeNames() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
