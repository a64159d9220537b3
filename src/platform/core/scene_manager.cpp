/*
 * Keeps a queue of requested scene changes and carries out at most one per ApplyPending call, from
 * the front. A load now reads its scene during that call; a background load has a worker thread
 * compile it beforehand and passes the result through the shared AsyncLoad. Both end in Swap,
 * which clears the old objects, starts the services, builds the new tree and tells the listeners.
 * The queue and the listener list have no lock, so they must stay on one thread.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/instantiator.h"
#include "platform/core/world.h"

namespace platform {

// Compiling at 0.5 shows as 0.45, and a compiled scene waits at 0.9. A failed load stays there
// too, since done_ is set only after a swap.
float AsyncLoad::Progress() const {
  if (done_) return 1.0f;
  return std::min(0.9f, compileProgress_.load() * 0.9f);
}

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() = default;  // jthreads join

const std::vector<std::string>& SceneManager::BuildList() const { return world_.GetResources().Project().scenes; }

// The first match wins: with the list A, B, A the name A gives 0.
int SceneManager::BuildIndexOf(std::string_view name) const {
  if (name.empty()) return -1;  // an unusable entry of the list is empty
  const auto& list = BuildList();
  const auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : int(it - list.begin());
}

bool SceneManager::Resolve(std::string_view name, SceneInfo& info) const {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    world_.GetLog().Write("Scene \"" + std::string(name) +
                          "\" is not in the build list (content/project.json, \"scenes\")");
    return false;
  }
  info = {index, std::string(name)};
  return true;
}

void SceneManager::Load(std::string_view name) {
  SceneInfo info;
  if (!Resolve(name, info)) return;
  pending_.clear();  // a load now replaces any background load still waiting
  pending_.push_back({info, nullptr});
}

bool SceneManager::HasBuildIndex(int buildIndex) const {
  if (buildIndex < 0 || size_t(buildIndex) >= BuildList().size()) {
    world_.GetLog().Write("Scene build index " + std::to_string(buildIndex) + " is not in the build list");
    return false;
  }
  if (BuildList()[size_t(buildIndex)].empty()) {
    world_.GetLog().Write("Scene build index " + std::to_string(buildIndex) +
                          " has no usable scene (content/project.json, /scenes/" + std::to_string(buildIndex) + ")");
    return false;
  }
  return true;
}

void SceneManager::Load(int buildIndex) {
  if (HasBuildIndex(buildIndex)) Load(BuildList()[size_t(buildIndex)]);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(std::string_view name, bool allowActivation) {
  SceneInfo info;
  if (!Resolve(name, info)) return nullptr;
  auto op = std::make_shared<AsyncLoad>();
  op->scene_ = info;
  op->allow_ = allowActivation;
  Resources& resources = world_.GetResources();
  // The scene name is filled in before the thread starts, so the worker reads it without a lock.
  // The lambda's own copy of op keeps the load alive even if the caller drops it.
  workers_.push_back({op, std::jthread([op, &resources] {
    op->result_ = resources.LoadScene(op->scene_.name, [&op](float p) { op->compileProgress_ = p; });
    op->compileProgress_ = 1.0f;
    // Must be the last write: the release pairs with the acquire loads in Failed and ApplyPending,
    // so whoever sees true also sees result_.
    op->compiled_.store(true, std::memory_order_release);
  })});
  pending_.push_back({info, op});
  return op;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(int buildIndex, bool allowActivation) {
  if (!HasBuildIndex(buildIndex)) return nullptr;
  return LoadAsync(BuildList()[size_t(buildIndex)], allowActivation);
}

bool SceneManager::LoadImmediately(std::string_view name) {
  SceneInfo info;
  if (!Resolve(name, info)) return false;
  const auto compiled = world_.GetResources().LoadScene(name);
  if (!compiled) return false;
  Swap(info, *compiled);
  return true;
}

// Only the front is looked at, so a held or still compiling load also keeps back those queued
// after it.
void SceneManager::ApplyPending() {
  if (pending_.empty()) return;
  Pending& next = pending_.front();
  std::shared_ptr<const Template> compiled;
  if (!next.async) {
    compiled = world_.GetResources().LoadScene(next.scene.name);
  } else {
    // A load whose file could not be read goes at once, held or not, so it never blocks the loads
    // after it.
    if (!next.async->compiled_.load(std::memory_order_acquire)) return;
    if (!next.async->allow_ && next.async->result_) return;
    compiled = next.async->result_;
  }
  // Copied and removed before Swap, because a service or listener called there may request another
  // load, which changes pending_ and would leave next dangling.
  const Pending taken = next;
  pending_.erase(pending_.begin());
  if (!compiled) {
    world_.GetLog().Write("Scene \"" + taken.scene.name + "\" could not be read; the current scene stays");
    return;
  }
  Swap(taken.scene, *compiled);
  if (taken.async) taken.async->done_ = true;
  // Join the workers that are done.
  std::erase_if(workers_, [](const Worker& w) { return w.op->compiled_.load(std::memory_order_acquire); });
}

void SceneManager::Swap(const SceneInfo& scene, const Template& compiled) {
  world_.DestroySceneObjects();
  // Services get the new scene's settings before its objects exist, and activation waits until the
  // whole tree is built.
  active_ = scene;
  for (const auto& service : world_.Services()) service->OnSceneStart(scene, compiled.Settings(), world_);
  Instantiator builder(world_, compiled);
  builder.Build();
  builder.Activate();
  world_.GetLog().Write("Scene loaded: " + scene.name + " (build index " + std::to_string(scene.buildIndex) + ")");
  const auto listeners = listeners_;  // a listener may subscribe or unsubscribe
  for (const auto& [token, listener] : listeners) listener(scene);
}

// Joined threads are no longer joinable, so a repeated call skips them. The swap itself is still
// left to ApplyPending.
void SceneManager::FinishCompiling() {
  for (Worker& w : workers_)
    if (w.thread.joinable()) w.thread.join();
}

int SceneManager::Subscribe(std::function<void(const SceneInfo&)> onLoaded) {
  listeners_.emplace_back(nextToken_, std::move(onLoaded));
  return nextToken_++;
}

void SceneManager::Unsubscribe(int token) {
  std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
}

}  // namespace platform
