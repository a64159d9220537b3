/*
 * Builds live objects from a Template and makes Templates from live objects. Build creates the
 * whole tree first and applies field values afterwards, running no Awake or OnEnable; Activate
 * then starts the roots, which lets a caller place them in between. Field values reach other
 * objects through ResolveObject, which reads the references that Snapshot writes: "$node" for an
 * object inside the copy, "$ext" for one outside it.
 */
#include "platform/core/instantiator.h"

#include <cstdint>
#include <unordered_map>

#include "platform/core/world.h"

namespace platform {

// Meant to run once per Instantiator: objects_ and roots_ only grow, and node indices count from
// the start of objects_.
std::vector<GameObject*> Instantiator::Build() {
  const auto& nodes = template_.Nodes();
  objects_.reserve(nodes.size());
  for (const TemplateNode& node : nodes) {
    GameObject& o = world_.NewObject();
    o.name_ = node.name;
    o.tag_ = node.tag;
    o.layer_ = node.layer;
    o.activeSelf_ = node.active;
    Transform& t = *o.transform_;
    t.localPosition_ = node.position;
    t.localRotation_ = node.rotation;
    t.localScale_ = node.scale;
    // A parent has to come before its children in the node list, because objects_ holds only the
    // nodes built so far.
    if (node.parent >= 0) t.AttachTo(objects_[size_t(node.parent)]->transform_);
    else roots_.push_back(&o);
    for (const TemplateComponent& c : node.components) {
      std::unique_ptr<Component> component = c.type->create();
      component->owner_ = &o;
      component->type_ = c.type;
      component->enabled_ = c.enabled;
      // Stored directly rather than through GameObject::Attach, which could call Awake before the
      // fields have their values.
      o.components_.push_back(std::move(component));
    }
    objects_.push_back(&o);
  }
  // Values last, so that references may point anywhere in the copy.
  for (size_t n = 0; n < nodes.size(); ++n) {
    // Lets Warn name the object whose fields are being applied; -1 means none.
    currentNode_ = int(n);
    const auto& components = nodes[n].components;
    for (size_t k = 0; k < components.size(); ++k) {
      // Index 0 is the Transform made by the GameObject constructor, so template component k sits
      // at k + 1.
      Component* target = objects_[n]->components_[k + 1].get();
      for (const auto& [field, value] : components[k].values) field->apply(static_cast<Component*>(target), value, *this);
    }
  }
  currentNode_ = -1;
  return roots_;
}

GameObject* Instantiator::Activate() {
  // Activation runs component callbacks, and one of them may destroy another root; a Ref then
  // gives null where a plain pointer would dangle.
  std::vector<Ref<GameObject>> roots(roots_.begin(), roots_.end());
  for (const auto& r : roots)
    if (GameObject* o = r.Get()) world_.RefreshActivation(*o);
  return roots.empty() ? nullptr : roots.front().Get();
}

GameObject* Instantiator::ResolveObject(const Json& ref) const {
  if (!ref.is_object()) return nullptr;
  if (const auto it = ref.find("$node"); it != ref.end() && it->is_number_integer()) {
    const int index = it->get<int>();
    return index >= 0 && size_t(index) < objects_.size() ? objects_[size_t(index)] : nullptr;
  }
  // The bounds are checked before narrowing to 32 bits; otherwise 4294967297 would turn into slot
  // 1 and name an unrelated object.
  if (const auto it = ref.find("$ext");
      it != ref.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number_unsigned() &&
      (*it)[1].is_number_unsigned() && (*it)[0].get<uint64_t>() <= UINT32_MAX && (*it)[1].get<uint64_t>() <= UINT32_MAX) {
    const auto slot = (*it)[0].get<uint32_t>();
    const auto generation = (*it)[1].get<uint32_t>();
    if (slot == 0 || slot >= detail::gObjectSlots.size()) return nullptr;
    const detail::ObjectSlot& s = detail::gObjectSlots[slot];
    // A different generation means the slot no longer stands for the object that was saved. The
    // cast also gives null when the slot holds another kind of object.
    return s.generation == generation ? dynamic_cast<GameObject*>(s.object) : nullptr;
  }
  return nullptr;
}

std::shared_ptr<const Template> Instantiator::LoadTemplate(const std::string& path) const {
  return world_.GetResources().Load(path);
}

std::shared_ptr<const Curve> Instantiator::LoadCurve(const std::string& path) const {
  return world_.GetResources().LoadCurve(path);
}

void Instantiator::Warn(const std::string& message) const {
  std::string where = template_.Source();
  if (currentNode_ >= 0) where += ", object \"" + template_.Nodes()[size_t(currentNode_)].name + "\"";
  world_.GetLog().Write(where + ": " + message);
}

namespace {
class SnapshotWriter final : public SaveContext {
 public:
  std::unordered_map<const GameObject*, int> index;
  Json WriteObject(const GameObject* object) const override {
    // Null is written as JSON null, which ResolveObject turns back into a null pointer.
    if (!object) return nullptr;
    if (const auto it = index.find(object); it != index.end()) return Json{{"$node", it->second}};
    return Json{{"$ext", {object->SlotIndex(), object->SlotGeneration()}}};
  }
};
}  // namespace

Template Instantiator::Snapshot(const GameObject& original) {
  SnapshotWriter writer;
  std::vector<const GameObject*> order;
  // Numbers the whole subtree before any field is saved, so a reference to an object later in the
  // order still becomes "$node". Depth first order also puts parents before children, as Build
  // requires.
  original.VisitSubtree(true, [&](const GameObject& o) {
    writer.index[&o] = int(order.size());
    order.push_back(&o);
    return true;
  });
  std::vector<TemplateNode> nodes;
  nodes.reserve(order.size());
  for (const GameObject* o : order) {
    TemplateNode node;
    node.name = o->Name();
    node.tag = o->Tag();
    node.layer = o->Layer();
    node.active = o->ActiveSelf();
    const Transform& t = o->GetTransform();
    node.position = t.LocalPosition();
    node.rotation = t.LocalRotation();
    node.scale = t.LocalScale();
    // The copied object becomes a root even when the original has a parent, since that parent is
    // not in `index`.
    node.parent = o == &original ? -1 : writer.index.at(&t.Parent()->GetGameObject());
    // Starts at 1 because the Transform is already stored in the node's position, rotation and
    // scale.
    for (size_t k = 1; k < o->Components().size(); ++k) {
      const Component& c = *o->Components()[k];
      const TypeDesc& type = c.Type();
      if (!type.create) {
        o->GetWorld().GetLog().Write("Instantiate: " + std::string(type.DisplayName()) + " on \"" + o->Name() +
                                     "\" is not registered and is left out of the copy");
        continue;
      }
      TemplateComponent component;
      component.type = &type;
      component.enabled = c.Enabled();
      for (const FieldDesc& field : type.fields)
        component.values.emplace_back(&field, field.save(static_cast<const Component*>(&c), writer));
      node.components.push_back(std::move(component));
    }
    nodes.push_back(std::move(node));
  }
  return Template("copy of " + original.Name(), std::move(nodes));
}

}  // namespace platform
