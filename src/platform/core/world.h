#pragma once
// World: the running game. It owns the objects of the scene, the services, time, delayed calls
// and routines, and runs the frame loop.
//
// One frame (Frame), in this order:
//   1. time advances (scaled time is the real frame time × time scale, cut to 1/3 s)
//   2. services: Input stage (device input, pointer events)
//   3. pending Start calls
//   4. fixed steps, one per 0.02 s of accumulated scaled time: FixedUpdate of all, then the
//      services' PhysicsStep stage (simulation, trigger and collision callbacks)
//   5. Update of all
//   6. due delayed calls, then routine steps
//   7. services: Tweens stage
//   8. LateUpdate of all
//   9. services: Render stage
//  10. deferred destroys
//  11. a requested scene change
//  12. services: EndOfFrame stage
// A time scale of 0 therefore means no fixed steps, no scaled time and no delayed calls.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/invoke_scheduler.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_manager.h"
#include "platform/core/service.h"
#include "platform/core/time.h"

namespace platform {

struct WorldOptions {
  std::filesystem::path contentRoot;  // the content/ folder or a content pack
  bool echoLog = true;                // also write log lines to standard error
};

/// Process-wide switches the game sets (quality level, screen sleep) and the quit request.
struct AppState {
  int qualityLevel = 2;
  bool screenNeverSleeps = false;
  bool quitRequested = false;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  /// A world that reads its content from `content` (opened already) rather than options.contentRoot.
  World(WorldOptions options, std::shared_ptr<const ContentFiles> content);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- Objects ----
  /// A new, active, empty object (at the root, or under `parent` with an identity local pose).
  GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  /// Makes a copy of a template; its root keeps the template's local pose under `parent`.
  /// Returns the root (the first root for a scene template), or null for an empty template.
  GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
  /// Makes a copy of a template at a world position and rotation.
  GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent = nullptr);
  /// Copies a live object and everything below it (registered fields; references inside the
  /// copy point into the copy, references outside stay).
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

  /// Destroys an object (and everything below it) or a component at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  /// Destroys now: OnDisable and OnDestroy run before this returns.
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  /// Keeps an object (its root, with everything below) alive across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  /// First active object with this name, or the object at a path of names from a root ("A/B").
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_)
      if (o && !o->destroyed_ && (includeInactive || o->activeInHierarchy_))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (o && !o->destroyed_ && (includeInactive || o->activeInHierarchy_))
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }
  /// Every live object, roots and children, in creation order (entries may be null mid-frame).
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  size_t ObjectCount() const { return objectCount_; }

  // ---- Frame loop ----
  /// Runs one frame that took `realSeconds` of real time.
  void Frame(double realSeconds);
  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationFocus(bool focused);
  /// Sends OnApplicationQuit to every active component (once).
  void NotifyApplicationQuit();

  // ---- Services ----
  template <class S, class... Args>
  S& AddService(Args&&... args) {
    auto service = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *service;
    const size_t id = ServiceId<S>();
    if (serviceById_.size() <= id) serviceById_.resize(id + 1, nullptr);
    serviceById_[id] = &ref;
    services_.push_back(std::move(service));
    return ref;
  }
  /// The service of type S, or null when the world has none.
  template <class S>
  S* Get() const {
    const size_t id = ServiceId<S>();
    return id < serviceById_.size() ? static_cast<S*>(serviceById_[id]) : nullptr;
  }
  const std::vector<std::unique_ptr<Service>>& Services() const { return services_; }

  Resources& GetResources() { return resources_; }
  SceneManager& Scenes() { return *scenes_; }
  Log& GetLog() { return log_; }
  InvokeScheduler& Invokes() { return invokes_; }
  RoutineScheduler& Routines() { return routines_; }
  AppState& App() { return app_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneManager;
  friend class Instantiator;

  struct PhaseList {
    std::vector<Component*> items;
    size_t holes = 0;
    int iterating = 0;
  };

  static size_t NextServiceId();
  template <class S>
  static size_t ServiceId() {
    static const size_t id = NextServiceId();
    return id;
  }

  GameObject& NewObject();  // not yet active, no parent
  void AddToPhase(Component& c, int phase);
  void RemoveFromPhase(Component& c, int phase);
  void CompactPhase(int phase);
  template <class F>
  void RunPhase(int phase, F&& call);
  void RunPendingStarts();
  void RunStage(FrameStage stage);

  // Activation (see component.h for the callback order).
  void RefreshActivation(GameObject& root);
  void ActivateComponents(GameObject& object);
  void DeactivateComponents(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void AwakeComponent(Component& c);

  void DestroySubtree(GameObject& object);
  void FlushDestroys();
  void CompactObjects();
  void DestroySceneObjects();  // everything not marked to survive scene loads

  Log log_;
  Resources resources_;
  Time time_;
  AppState app_;
  InvokeScheduler invokes_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<Service>> services_;
  std::vector<Service*> serviceById_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  size_t objectCount_ = 0;
  size_t objectHoles_ = 0;
  PhaseList phases_[Component::kPhaseCount];
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  bool quitSent_ = false;
  std::unique_ptr<SceneManager> scenes_;  // last: its workers use resources_
};

}  // namespace platform
