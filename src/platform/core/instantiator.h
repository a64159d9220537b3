#pragma once
// Builds objects from a Template (and Templates from live objects, for copies).
#include <vector>

#include "platform/core/template.h"
#include "platform/core/type_desc.h"

namespace platform {

class World;
class GameObject;

class Instantiator final : public ValueContext {
 public:
  Instantiator(World& world, const Template& tmpl) : world_(world), template_(tmpl) {}

  /// Creates every object and component and writes the field values, without any callback;
  /// returns the roots (not yet active in the hierarchy, no parent).
  std::vector<GameObject*> Build();
  /// Activates the built roots where they now stand (Awake, OnEnable); returns the first root.
  GameObject* Activate();

  /// A template that copies a live object and everything below it.
  static Template Snapshot(const GameObject& original);

  GameObject* ResolveObject(const Json& ref) const override;
  std::shared_ptr<const Template> LoadTemplate(const std::string& path) const override;
  std::shared_ptr<const Curve> LoadCurve(const std::string& path) const override;
  void Warn(const std::string& message) const override;

 private:
  World& world_;
  const Template& template_;
  std::vector<GameObject*> objects_;
  std::vector<GameObject*> roots_;
  int currentNode_ = -1;
};

}  // namespace platform
