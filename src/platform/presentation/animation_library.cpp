/*
 * Loads clips and controllers from JSON on the first request for a name and answers later requests
 * from a map. Both kinds run through one template and differ only in map, folder and parse
 * function. Add writes straight into the same maps, so an entry made in code is found before any
 * file is looked at.
 */
#include "platform/presentation/animation_library.h"

#include "platform/core/content_files.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace platform {

AnimationLibrary::AnimationLibrary(std::shared_ptr<const ContentFiles> files, Log& log) : files_(std::move(files)), log_(log) {}

AnimationLibrary::AnimationLibrary(const std::filesystem::path& contentRoot, Log& log)
    : AnimationLibrary(std::make_shared<ContentFolder>(contentRoot), log) {}

// A failure is cached as null too, so a bad name is read and logged on its first request only.
// Callers must expect null.
template <class T, class Parse>
std::shared_ptr<const T> AnimationLibrary::Load(std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache,
                                                std::string_view folder, std::string_view name, Parse parse) {
  if (const auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<const T> made;
  const std::string label = "content/" + std::string(folder) + "/" + std::string(name) + ".json";
  if (!Resources::IsSafePath(name)) {
    log_.Write(std::string(folder) + ": refused name \"" + std::string(name) + "\"");
  } else {
    Json doc;
    std::string error;
    if (!ReadJsonContent(*files_, std::string(folder) + "/" + std::string(name) + ".json", doc, error)) {
      log_.Write(label + ": " + (error == "not found" ? "no such file" : error));
    } else {
      std::vector<std::string> problems;
      auto parsed = std::make_shared<T>(parse(doc, std::string(name), problems));
      for (const auto& p : problems) log_.Write(label + ": " + p);
      // A single problem drops the whole result, so callers never get a half-read clip or
      // controller.
      if (problems.empty()) made = std::move(parsed);
    }
  }
  cache.emplace(std::string(name), made);
  return made;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view name) {
  return Load(clips_, "animations", name, ParseAnimationClip);
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(std::string_view name) {
  return Load(controllers_, "animators", name, ParseAnimatorController);
}

// Overwrites whatever the name holds, including a null left by a failed load. Holders of the
// earlier pointer keep their object.
void AnimationLibrary::Add(std::shared_ptr<const AnimationClip> clip) {
  if (clip) clips_[clip->name] = std::move(clip);
}

void AnimationLibrary::Add(std::shared_ptr<const AnimatorController> controller) {
  if (controller) controllers_[controller->name] = std::move(controller);
}

}  // namespace platform
