#pragma once
// GameObject: a named node of the scene with a Transform and components. Objects are owned by
// the World; everyone else holds Ref<GameObject> or a Ref to one of its components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/core/type_of.h"

namespace platform {

class World;

/// Number of layers an object may be on (0 … 31); physics and cameras filter by them.
inline constexpr int kLayerCount = 32;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Layer 0 … 31 (see the physics layer matrix).
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and every parent above it.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates the object; components below run OnEnable / OnDisable at once.
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform_; }
  World& GetWorld() const { return *world_; }
  /// Marked for destruction (by Destroy) or being destroyed.
  bool IsDestroyed() const { return destroyed_; }
  /// Survives scene loads (see World::DontDestroyOnLoad).
  bool IsPersistent() const { return transform_->Root().GetGameObject().persistent_; }

  /// Adds a component; Awake and OnEnable run at once when the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), TypeOf<T>());
    return ref;
  }
  /// Adds a registered component type by name; logs and returns null for unknown names.
  Component* AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// First component of type T on this object or below it (depth first, this object first);
  /// inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const GameObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](const GameObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  /// First component of type T on this object or above it.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->Parent()) {
      const GameObject& o = t->GetGameObject();
      if (!includeInactive && !o.ActiveInHierarchy()) continue;
      if (T* found = o.GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const Transform* t = transform_; t; t = t->Parent()) {
      const GameObject& o = t->GetGameObject();
      if (!includeInactive && !o.ActiveInHierarchy()) continue;
      for (T* found : o.GetComponents<T>()) out.push_back(found);
    }
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// Calls a method by name on every component of this object that has it. With
  /// `requireReceiver`, a method that no component has logs a line.
  void SendMessage(std::string_view method, const CallArg& arg = {}, bool requireReceiver = false);

  /// Visits this object and its descendants depth first while `visit` returns true.
  template <class F>
  bool VisitSubtree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform_->Children())
      if (!child->GetGameObject().VisitSubtree(includeInactive, visit)) return false;
    return true;
  }

 private:
  friend class World;
  friend class Transform;
  friend class Instantiator;
  explicit GameObject(World& world);
  void Attach(std::unique_ptr<Component> component, const TypeDesc& type);

  World* world_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;  // survives scene loads (roots only)
  bool destroyed_ = false;     // marked by Destroy, or being destroyed
  bool tearingDown_ = false;  // DestroyImmediate has begun
  size_t worldIndex_ = 0;    // position in the World's object list
};

}  // namespace platform
