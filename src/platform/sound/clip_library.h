#pragma once
// ClipLibrary: audio clips by name. A clip is made from its recipe, content/sounds/<name>.json
// (the format is described in sound_recipe.h), the first time it is asked for, and kept.
// Problems are logged with the file and the place in it ("content/sounds/wind.json:
// /layers/0/wave: …"); a clip that cannot be made reads as null, and is reported only once.
// MakeAllAhead makes every recipe's clip on a worker thread instead, so that no sound is
// synthesised on the main thread when it first plays (that holds a frame up for tens of ms).
// Called from the main thread only.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/service.h"
#include "platform/sound/audio_clip.h"

namespace platform {

class ContentFiles;
class Log;

class ClipLibrary : public Service {
 public:
  /// The recipes are the files of `folder` ("sounds") of `files`.
  ClipLibrary(std::shared_ptr<const ContentFiles> files, std::string folder, Log& log);
  /// The recipes are the files of the folder `soundsFolder`.
  ClipLibrary(const std::filesystem::path& soundsFolder, Log& log);
  ~ClipLibrary() override;
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  /// Starts making, on one worker thread, every recipe's clip not made yet. Get takes a clip the
  /// worker has made, waits for the one it is making, and makes one still waiting itself.
  void MakeAllAhead();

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
  std::shared_ptr<const AudioClip> Make(std::string_view name) const;
  void MakeAheadLoop();

  std::shared_ptr<const ContentFiles> files_;
  std::string folder_;  // within files_, without a trailing '/'
  std::string madeKey_;  // what names files_ among the clips made in this process
  Log& log_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;  // null: failed

  // The worker's share, under aheadMutex_.
  std::mutex aheadMutex_;
  std::condition_variable aheadMade_;
  std::deque<std::string> aheadQueue_;
  std::string aheadMaking_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> aheadDone_;
  bool aheadStop_ = false;
  std::thread ahead_;
};

}  // namespace platform
