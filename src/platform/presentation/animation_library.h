#pragma once
// AnimationLibrary: animation clips (content/animations/<name>.json, see animation_clip.h) and
// animator controllers (content/animators/<name>.json, see animator_controller.h) by name, read
// on first use and kept. Problems are logged with the file and the place in it; what cannot be
// read is null and reported once. Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/service.h"
#include "platform/presentation/animation_clip.h"
#include "platform/presentation/animator_controller.h"

namespace platform {

class ContentFiles;
class Log;

class AnimationLibrary : public Service {
 public:
  /// Reads animations/<name>.json and animators/<name>.json of `files`.
  AnimationLibrary(std::shared_ptr<const ContentFiles> files, Log& log);
  /// Reads them from the content folder `contentRoot`.
  AnimationLibrary(const std::filesystem::path& contentRoot, Log& log);

  std::shared_ptr<const AnimationClip> Clip(std::string_view name);
  std::shared_ptr<const AnimatorController> Controller(std::string_view name);
  /// Adds (or replaces) a clip or controller made in code, under its own name.
  void Add(std::shared_ptr<const AnimationClip> clip);
  void Add(std::shared_ptr<const AnimatorController> controller);

 private:
  template <class T, class Parse>
  std::shared_ptr<const T> Load(std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache,
                                std::string_view folder, std::string_view name, Parse parse);

  std::shared_ptr<const ContentFiles> files_;
  Log& log_;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace platform
