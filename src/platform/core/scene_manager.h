#pragma once
// Scenes: the build list, loading now or in the background, and the scene-loaded notification.
//
// Loading now replaces the scene at the end of the frame. A background load compiles the scene
// file on a worker thread; its progress climbs to 0.9 and, while activation is held, waits there.
// Once allowed (and compiled), the old scene's objects are destroyed and the new ones made on the
// main thread at the end of that frame. Objects marked to survive scene loads stay.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

class World;
class Template;

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
};

/// A background scene load, shared by whoever watches it.
class AsyncLoad {
 public:
  /// 0 … 0.9 while the file compiles and activation is held; 1 once the scene has replaced the old one.
  float Progress() const;
  bool IsDone() const { return done_; }
  /// The scene file could not be read (missing, unreadable, not a scene): the load ends here and
  /// the current scene stays, so whoever waits on it must move on by itself.
  bool Failed() const { return compiled_.load(std::memory_order_acquire) && !result_; }
  bool AllowActivation() const { return allow_; }
  void SetAllowActivation(bool allow) { allow_ = allow; }
  const SceneInfo& Scene() const { return scene_; }
  /// The loader's report of how far the file has compiled, 0 … 1 (tests may play the loader).
  void ReportCompileProgress(float fraction) { compileProgress_ = fraction; }

 private:
  friend class SceneManager;
  SceneInfo scene_;
  std::atomic<float> compileProgress_{0};
  std::atomic<bool> compiled_{false};
  std::shared_ptr<const Template> result_;  // written by the worker before compiled_ is set
  bool allow_ = true;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  const std::vector<std::string>& BuildList() const;
  /// Build index of a scene name, -1 when it is not in the build list.
  int BuildIndexOf(std::string_view name) const;
  const SceneInfo& Active() const { return active_; }

  /// Replaces the current scene at the end of this frame. Unknown scenes log and do nothing.
  void Load(std::string_view name);
  void Load(int buildIndex);
  /// Starts a background load; null (and a log line) for scenes not in the build list.
  std::shared_ptr<AsyncLoad> LoadAsync(std::string_view name, bool allowActivation = true);
  std::shared_ptr<AsyncLoad> LoadAsync(int buildIndex, bool allowActivation = true);
  /// Builds a scene right away (start-up, tests). Returns false when it cannot be read.
  bool LoadImmediately(std::string_view name);

  /// Called with each scene that has been built. Returns a token for Unsubscribe.
  int Subscribe(std::function<void(const SceneInfo&)> onLoaded);
  void Unsubscribe(int token);

  /// Frame loop: swaps scenes whose time has come (end of frame).
  void ApplyPending();
  /// Waits until every background load has compiled its file. Runs with a fixed frame time call
  /// this between frames, so that a load takes the same number of frames on any machine.
  void FinishCompiling();

 private:
  struct Pending {
    SceneInfo scene;
    std::shared_ptr<AsyncLoad> async;  // null for a load now
  };
  bool Resolve(std::string_view name, SceneInfo& info) const;
  /// The index names a usable entry of the build list (else one line says why).
  bool HasBuildIndex(int buildIndex) const;
  void Swap(const SceneInfo& scene, const Template& compiled);

  World& world_;
  SceneInfo active_;
  std::vector<Pending> pending_;
  struct Worker {
    std::shared_ptr<AsyncLoad> op;
    std::jthread thread;
  };
  std::vector<Worker> workers_;
  std::vector<std::pair<int, std::function<void(const SceneInfo&)>>> listeners_;
  int nextToken_ = 1;
};

}  // namespace platform
