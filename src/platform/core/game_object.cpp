/*
 * Keeps an object's components from creation to destruction and passes messages to them by method
 * name. The constructor puts the Transform at index 0; later components come in through Attach,
 * which sets owner and type before any callback can run. Activation itself is left to the World.
 */
#include "platform/core/game_object.h"

#include "platform/core/type_desc.h"
#include "platform/core/world.h"

namespace platform {

GameObject::GameObject(World& world) : world_(&world) {
  auto transform = std::unique_ptr<Transform>(new Transform());
  transform_ = transform.get();
  transform->owner_ = this;
  transform->type_ = &TypeOf<Transform>();
  components_.push_back(std::move(transform));
}

// Popping one by one fixes the order, which std::vector does not promise when it destroys its own
// elements.
GameObject::~GameObject() {
  // Components go in reverse order, the Transform last.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  world_->RefreshActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, const TypeDesc& type) {
  Component& c = *component;
  c.owner_ = this;
  c.type_ = &type;
  components_.push_back(std::move(component));
  if (activeInHierarchy_ && !destroyed_) {
    world_->AwakeComponent(c);
    // Awake is free to change these flags, so they are read again before enabling.
    if (c.enabled_ && !c.live_ && activeInHierarchy_) world_->EnableComponent(c);
  }
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const TypeDesc* type = TypeRegistry::Global().Find(typeName);
  if (!type || !type->create) {
    world_->GetLog().Write("AddComponent: unknown component type \"" + std::string(typeName) + "\" for \"" +
                           name_ + "\"");
    return nullptr;
  }
  auto component = type->create();
  Component* raw = component.get();
  Attach(std::move(component), *type);
  return raw;
}

void GameObject::SendMessage(std::string_view method, const CallArg& arg, bool requireReceiver) {
  bool received = false;
  // Index loop: a receiver may add components, or destroy this object.
  const Ref<GameObject> self(this);
  // `self` is tested before `components_` is touched, and the size is read anew each time, so a
  // component added by a receiver is reached in the same pass.
  for (size_t i = 0; self && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->Type().FindMethod(method)) {
      received = true;
      c->CallMethod(method, arg);
    }
  }
  if (!received && requireReceiver && self)
    world_->GetLog().Write("SendMessage \"" + std::string(method) + "\" to \"" + name_ + "\" has no receiver");
}

}  // namespace platform
