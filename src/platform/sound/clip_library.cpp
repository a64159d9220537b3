/*
 * Turns named JSON sound recipes into clips and caches them twice: in clips_ for this library and
 * in a table shared by the whole process. Get looks in clips_, then among the background thread's
 * results, and otherwise makes the clip itself. MakeAllAhead starts that thread, which works
 * through a queue and leaves clips in aheadDone_ for Get to collect. aheadMutex_ guards what the
 * two threads exchange; clips_ has no lock, so Get, Add and MakeAllAhead belong on one thread.
 */
#include "platform/sound/clip_library.h"

#include <algorithm>

#include "platform/core/content_files.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/sound/sound_recipe.h"
#include "platform/sound/synthesizer.h"

namespace platform {

namespace {

// Clips made in this process, by recipe file, with the recipe they were made from: every world
// of a process (the level validator flies each level in a world of its own, the tests make
// hundreds) synthesises a sound once. Recipes that fail are not kept, so each world reports them.
class MadeClips {
 public:
  std::shared_ptr<const AudioClip> Find(const std::string& file, const Json& recipe) {
    std::lock_guard lock(mutex_);
    const auto it = made_.find(file);
    // The whole recipe is compared, so an edited file misses here and Keep then replaces its old
    // entry.
    return it != made_.end() && it->second.recipe == recipe ? it->second.clip : nullptr;
  }
  void Keep(const std::string& file, const Json& recipe, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    made_[file] = Made{recipe, std::move(clip)};
  }

 private:
  struct Made {
    Json recipe;
    std::shared_ptr<const AudioClip> clip;
  };
  std::mutex mutex_;
  std::map<std::string, Made> made_;
};

MadeClips& MadeInThisProcess() {
  static MadeClips made;
  return made;
}

}  // namespace

// Clips are made once per recipe file: a folder's files by their absolute path, a pack's by the pack's.
ClipLibrary::ClipLibrary(std::shared_ptr<const ContentFiles> files, std::string folder, Log& log)
    : files_(std::move(files)), folder_(std::move(folder)), log_(log) {
  std::error_code ec;
  // The error_code overload reports failure without throwing, and the plain name then serves as
  // the key. Normalising lets different spellings of one folder share clips.
  const std::filesystem::path source = std::filesystem::absolute(files_->Name(), ec);
  madeKey_ = ec ? files_->Name() : source.lexically_normal().string();
}

ClipLibrary::ClipLibrary(const std::filesystem::path& soundsFolder, Log& log)
    : ClipLibrary(std::make_shared<ContentFolder>(soundsFolder.parent_path()), soundsFolder.filename().string(), log) {}

std::shared_ptr<AudioClip> ClipLibrary::Compile(const Json& recipe, const std::string& name, const std::string& label,
                                                Log& log) {
  std::vector<std::string> problems;
  const SoundRecipe parsed = ParseSoundRecipe(recipe, problems);
  std::shared_ptr<AudioClip> clip;
  // Synthesis can add problems of its own, so the list is tested again below and a clip with any
  // problem is dropped.
  if (problems.empty()) clip = std::make_shared<AudioClip>(Synthesize(parsed, name, problems));
  for (const auto& p : problems) log.Write(label + ": " + p);
  return problems.empty() ? clip : nullptr;
}

ClipLibrary::~ClipLibrary() {
  {
    std::lock_guard lock(aheadMutex_);
    aheadStop_ = true;
    aheadQueue_.clear();
  }
  // The worker uses this object's members, so destruction waits for the clip in progress; the
  // cleared queue keeps it from starting another.
  if (ahead_.joinable()) ahead_.join();
}

std::shared_ptr<const AudioClip> ClipLibrary::Make(std::string_view name) const {
  const std::string label = "content/sounds/" + std::string(name) + ".json";
  if (!Resources::IsSafePath(name)) {
    log_.Write("sounds: refused clip name \"" + std::string(name) +
               "\" (names of letters, digits, ' ', '_', '-', '.' joined by '/')");
    return nullptr;
  }
  const std::string file = folder_ + "/" + std::string(name) + ".json";
  Json doc;
  std::string error;
  if (!ReadJsonContent(*files_, file, doc, error)) {
    log_.Write(label + ": " + (error == "not found" ? "no such sound recipe" : error));
    return nullptr;
  }
  const std::string key = madeKey_ + "/" + file;
  // The table is locked only for the lookup and the store, not during synthesis, so two threads
  // may make the same clip and the later one is kept.
  if (auto made = MadeInThisProcess().Find(key, doc)) return made;
  std::shared_ptr<const AudioClip> clip = Compile(doc, std::string(name), label, log_);
  if (clip) MadeInThisProcess().Keep(key, doc, clip);
  return clip;
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) {
  // A null clip is cached as well, so a failing name is read and logged once by this library until
  // Add replaces it.
  if (const auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  // Kept apart from the pointer because a clip the worker failed to make is also finished, and
  // must not be tried again.
  bool made = false;
  if (ahead_.joinable()) {
    std::unique_lock lock(aheadMutex_);
    // Blocks only while the worker is making this very name; its result is then in aheadDone_.
    aheadMade_.wait(lock, [&] { return aheadMaking_ != name; });
    if (const auto done = aheadDone_.find(name); done != aheadDone_.end()) {
      clip = done->second;
      aheadDone_.erase(done);
      made = true;
    } else {
      std::erase(aheadQueue_, name);  // wanted now: made here rather than waited for
    }
  }
  if (!made) clip = Make(name);
  clips_.emplace(std::string(name), clip);
  return clip;
}

void ClipLibrary::MakeAllAhead() {
  // A finished thread stays joinable until joined, so at most one worker is ever started. The
  // queue can be filled without the lock because no worker exists yet.
  if (ahead_.joinable()) return;
  for (const std::string& name : RecipeNames())
    if (!clips_.contains(name)) aheadQueue_.push_back(name);
  if (!aheadQueue_.empty()) ahead_ = std::thread([this] { MakeAheadLoop(); });
}

void ClipLibrary::MakeAheadLoop() {
  std::unique_lock lock(aheadMutex_);
  while (!aheadStop_ && !aheadQueue_.empty()) {
    aheadMaking_ = std::move(aheadQueue_.front());
    aheadQueue_.pop_front();
    // Synthesis runs unlocked so that Get can meanwhile collect other clips or take names off the
    // queue.
    lock.unlock();
    std::shared_ptr<const AudioClip> clip = Make(aheadMaking_);
    lock.lock();
    aheadDone_.emplace(std::move(aheadMaking_), std::move(clip));
    // A moved-from string has no guaranteed content, so it is cleared explicitly before waking
    // Get, which waits for this name to change.
    aheadMaking_.clear();
    aheadMade_.notify_all();
  }
}

void ClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  clips_[clip->name] = std::move(clip);
}

std::vector<std::string> ClipLibrary::RecipeNames() const {
  std::vector<std::string> names;
  // For folder "sounds", "sounds/click.json" has 17 characters: the name starts at 7 and is 17 - 6
  // - 1 - 5 = 5 long, "click".
  for (const std::string& path : files_->List(folder_, ".json", false))
    names.push_back(path.substr(folder_.size() + 1, path.size() - folder_.size() - 1 - 5));  // less "<folder>/", ".json"
  return names;
}

}  // namespace platform
