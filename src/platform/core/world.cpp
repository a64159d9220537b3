/*
 * Creates and destroys objects, switches their components on and off, and drives each frame
 * through its stages. Enabling a component puts it on per-phase lists, first the one for pending
 * starts, later those for the callbacks its type overrides, and the frame loop walks these lists.
 * Callbacks may disable or destroy things in the middle of a walk, so work is held in Ref handles
 * that are tested again before use, and removal leaves a null slot to be closed later. Destroy
 * only queues its target, while DestroyImmediate runs the callbacks before returning.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/class_wide_state.h"
#include "platform/core/instantiator.h"
#include "platform/core/type_desc.h"

namespace platform {

// SceneManager receives *this during construction. That works because scenes_ is the last member
// declared, so log_, resources_ and the rest are already built.
World::World(WorldOptions options)
    : log_(options.echoLog), resources_(options.contentRoot, log_), scenes_(std::make_unique<SceneManager>(*this)) {
  ResetClassWideState();  // nothing an earlier World left behind
}

World::World(WorldOptions options, std::shared_ptr<const ContentFiles> content)
    : log_(options.echoLog), resources_(std::move(content), log_), scenes_(std::make_unique<SceneManager>(*this)) {
  ResetClassWideState();
}

World::~World() {
  // Everything goes, survivors of scene loads included, with OnDisable and OnDestroy.
  std::vector<Ref<GameObject>> roots;
  // Only roots are collected, since destroying one takes its subtree along. They are held as Refs
  // because a callback of one root may destroy another before its turn.
  for (const auto& o : objects_)
    if (o && !o->transform_->parent_) roots.emplace_back(o.get());
  for (const auto& r : roots)
    if (GameObject* o = r.Get()) DestroyImmediate(*o);
  ResetClassWideState();  // before the scene loads go: class-wide state may hold one
  scenes_.reset();  // joins background loads before the resources go
  objects_.clear();
}

size_t World::NextServiceId() {
  // The counter is shared by the whole process, so a service type has the same id in every World.
  // A World's table can therefore have null gaps: if only the type with id 1 is added, slot 0
  // stays null.
  static size_t next = 0;
  return next++;
}

// ---------------------------------------------------------------- objects

GameObject& World::NewObject() {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this));
  GameObject& ref = *object;
  // The index must match the slot the object is about to take, because DestroySubtree finds the
  // owning pointer through it.
  ref.worldIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  ++objectCount_;
  return ref;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  GameObject& object = NewObject();
  object.name_ = std::move(name);
  if (parent) object.transform_->AttachTo(parent);
  // Runs after attaching, so an object made under an inactive parent stays inactive.
  RefreshActivation(object);
  return object;
}

GameObject* World::Instantiate(const Template& tmpl, Transform* parent) {
  Instantiator builder(*this, tmpl);
  // The name and parent are set between Build and Activate, so they are in place before the copy
  // is activated.
  const std::vector<GameObject*> roots = builder.Build();
  for (GameObject* root : roots) {
    root->name_ += "(Clone)";
    if (parent) root->transform_->AttachTo(parent);
  }
  return builder.Activate();
}

GameObject* World::Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent) {
  Instantiator builder(*this, tmpl);
  const std::vector<GameObject*> roots = builder.Build();
  for (GameObject* root : roots) {
    root->name_ += "(Clone)";
    if (parent) root->transform_->AttachTo(parent);
    // The world pose is set after attaching, since the parent determines which local pose produces
    // it. Every root of a template with several gets the same pose.
    root->transform_->SetPosition(position);
    root->transform_->SetRotation(rotation);
  }
  return builder.Activate();
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  const Template copy = Instantiator::Snapshot(original);
  return Instantiate(copy, parent);
}

GameObject* World::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  const Template copy = Instantiator::Snapshot(original);
  return Instantiate(copy, position, rotation, parent);
}

void World::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  // The flag hides the object from the Find functions at once and makes a second Destroy do
  // nothing, although its callbacks run only when the queue is flushed.
  object.destroyed_ = true;
  destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (&component == component.owner_->transform_) {
    log_.Write("Destroy: the Transform of \"" + component.owner_->name_ + "\" cannot be removed; destroy the object");
    return;
  }
  // Components have no queued flag, so one may be listed twice; the second Ref is empty by the
  // time FlushDestroys reaches it.
  destroyComponents_.emplace_back(&component);
}

void World::DestroyImmediate(Component& c) {
  GameObject& owner = *c.owner_;
  if (&c == owner.transform_) {
    log_.Write("DestroyImmediate: the Transform of \"" + owner.name_ + "\" cannot be removed; destroy the object");
    return;
  }
  // Stops re-entry when OnDisable or OnDestroy asks to destroy the same component again.
  if (c.dying_) return;
  c.dying_ = true;
  const Ref<Component> self(&c);
  if (c.live_) DisableComponent(c);
  // OnDisable may already have destroyed the component, so the Ref is tested before c is read
  // again. A component that never had Awake gets no OnDestroy.
  if (self && c.awoken_) c.OnDestroy();
  if (!self) return;
  auto& list = owner.components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      // Ownership is moved out before the erase, so the destructor runs when the list no longer
      // holds the component.
      std::unique_ptr<Component> doomed = std::move(*it);
      list.erase(it);
      break;
    }
}

void World::DestroyImmediate(GameObject& root) {
  if (root.tearingDown_) return;
  DestroySubtree(root);
}

void World::DestroySubtree(GameObject& root) {
  std::vector<GameObject*> subtree;
  root.VisitSubtree(true, [&](const GameObject& o) {
    subtree.push_back(const_cast<GameObject*>(&o));
    return true;
  });
  // Both flags go up on the whole subtree before any callback: destroyed_ hides the objects from
  // searches, and tearingDown_ makes a nested DestroyImmediate return and keeps RefreshActivation
  // from reactivating them.
  for (GameObject* o : subtree) o->destroyed_ = o->tearingDown_ = true;
  root.transform_->AttachTo(nullptr);

  // OnDisable for everything live, then OnDestroy for everything awoken; objects stay in place
  // (and may still be looked at) until all callbacks have run.
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      c.dying_ = true;
      if (c.live_) DisableComponent(c);
    }
    o->activeInHierarchy_ = false;
  }
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->awoken_ && o->components_[i].get() != o->transform_) o->components_[i]->OnDestroy();

  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    o->transform_->children_.clear();
    o->transform_->parent_ = nullptr;
    // The slot stays behind as null so that the worldIndex_ of other objects remains valid;
    // CompactObjects closes it at the end of the frame.
    std::unique_ptr<GameObject> doomed = std::move(objects_[o->worldIndex_]);
    ++objectHoles_;
    --objectCount_;
  }
}

void World::FlushDestroys() {
  // Repeats until both queues are empty, because OnDisable and OnDestroy may queue more. Each
  // queue is swapped into a local first, so those additions don't disturb the loop that is
  // running.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (const auto& r : components)
      if (Component* c = r.Get()) DestroyImmediate(*c);
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyObjects_);
    for (const auto& r : objects)
      if (GameObject* o = r.Get()) DestroyImmediate(*o);
  }
}

void World::CompactObjects() {
  if (objectHoles_ == 0) return;
  size_t j = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i]) continue;
    // Only the owning pointers move, so object addresses and creation order are kept. With slots
    // A, null, C, the object C goes from index 2 to 1.
    if (i != j) objects_[j] = std::move(objects_[i]);
    objects_[j]->worldIndex_ = j;
    ++j;
  }
  objects_.resize(j);
  objectHoles_ = 0;
}

// The mark goes on the root because DestroySceneObjects looks only at roots. A marked root that is
// later attached under an unmarked one is destroyed with it.
void World::DontDestroyOnLoad(GameObject& object) { object.transform_->Root().GetGameObject().persistent_ = true; }

void World::DestroySceneObjects() {
  std::vector<Ref<GameObject>> roots;
  for (const auto& o : objects_)
    if (o && !o->transform_->parent_ && !o->persistent_) roots.emplace_back(o.get());
  for (const auto& r : roots)
    if (GameObject* o = r.Get()) DestroyImmediate(*o);
}

GameObject* World::Find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view head = nameOrPath.substr(0, slash);
    // For "A/B/C" this looks for roots named "A" and asks each for "B/C". Several roots may share
    // the name, so a failed path moves on to the next.
    for (const auto& o : objects_) {
      if (!o || o->destroyed_ || o->transform_->parent_ || o->name_ != head) continue;
      Transform* t = o->transform_->Find(nameOrPath.substr(slash + 1));
      if (t && t->GetGameObject().activeInHierarchy_) return &t->GetGameObject();
    }
    return nullptr;
  }
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->activeInHierarchy_ && o->name_ == nameOrPath) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- activation

void World::RefreshActivation(GameObject& root) {
  std::vector<Ref<GameObject>> changed;
  const Transform* parent = root.transform_->parent_;
  const bool parentActive = parent ? parent->GetGameObject().activeInHierarchy_ : true;
  // First every state below flips, then the callbacks run, each re-checking its object's state
  // (a callback may itself activate or deactivate something).
  auto flip = [&](auto& self, GameObject& o, bool above) -> void {
    const bool now = above && o.activeSelf_ && !o.tearingDown_;
    // Only objects whose state really changes are recorded, so the others get no callbacks.
    if (now != o.activeInHierarchy_) {
      o.activeInHierarchy_ = now;
      changed.emplace_back(&o);
    }
    for (Transform* child : o.transform_->children_) self(self, child->GetGameObject(), now);
  };
  flip(flip, root, parentActive);
  // The state is read now rather than remembered from the flip. An object switched off again
  // before its turn goes to DeactivateComponents, which finds nothing live and does nothing.
  for (const auto& r : changed) {
    GameObject* o = r.Get();
    if (!o) continue;
    if (o->activeInHierarchy_) ActivateComponents(*o);
    else DeactivateComponents(*o);
  }
}

void World::ActivateComponents(GameObject& object) {
  const Ref<GameObject> self(&object);
  // Each component gets Awake and then OnEnable before the next one's Awake. The size is read
  // again every round because callbacks may add or remove components.
  for (size_t i = 1; self && object.activeInHierarchy_ && i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.awoken_) AwakeComponent(c);
    // Awake may have destroyed the object, deactivated it or removed this component, so all of
    // that is checked before c is read. A disabled component still gets Awake, but not OnEnable.
    if (self && object.activeInHierarchy_ && i < object.components_.size() && object.components_[i].get() == &c &&
        c.enabled_ && !c.live_)
      EnableComponent(c);
  }
}

void World::DeactivateComponents(GameObject& object) {
  const Ref<GameObject> self(&object);
  for (size_t i = 1; self && i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.live_) DisableComponent(c);
  }
}

void World::AwakeComponent(Component& c) {
  // Set before the call, so an Awake that triggers activation again does not run twice.
  c.awoken_ = true;
  c.Awake();
}

void World::EnableComponent(Component& c) {
  c.live_ = true;
  const Ref<Component> self(&c);
  c.OnEnable();
  if (!self || !c.live_) return;
  // A component joins the update lists only after its Start has run. One enabled again later skips
  // the start list and rejoins at the end of the others.
  if (!c.started_) {
    AddToPhase(c, Component::kStartPhase);
    return;
  }
  if (c.type_->hasUpdate) AddToPhase(c, Component::kUpdatePhase);
  if (c.type_->hasLateUpdate) AddToPhase(c, Component::kLatePhase);
  if (c.type_->hasFixedUpdate) AddToPhase(c, Component::kFixedPhase);
}

void World::DisableComponent(Component& c) {
  c.live_ = false;
  // This includes the start list, so a component disabled before its Start is not started until it
  // is enabled again.
  for (int phase = 0; phase < Component::kPhaseCount; ++phase) RemoveFromPhase(c, phase);
  c.OnDisable();
}

// ---------------------------------------------------------------- frame loop

void World::AddToPhase(Component& c, int phase) {
  // A slot of -1 means not listed; anything else makes a repeated add harmless.
  if (c.phaseSlot_[phase] >= 0) return;
  PhaseList& list = phases_[phase];
  c.phaseSlot_[phase] = int(list.items.size());
  list.items.push_back(&c);
}

void World::RemoveFromPhase(Component& c, int phase) {
  const int slot = c.phaseSlot_[phase];
  if (slot < 0) return;
  // The entry is nulled rather than erased so that a pass walking the list by index neither skips
  // nor repeats a neighbour.
  phases_[phase].items[size_t(slot)] = nullptr;
  ++phases_[phase].holes;
  c.phaseSlot_[phase] = -1;
}

void World::CompactPhase(int phase) {
  PhaseList& list = phases_[phase];
  if (list.holes == 0 || list.iterating > 0) return;
  size_t j = 0;
  for (Component* c : list.items) {
    if (!c) continue;
    c->phaseSlot_[phase] = int(j);
    list.items[j++] = c;
  }
  list.items.resize(j);
  list.holes = 0;
}

template <class F>
void World::RunPhase(int phase, F&& call) {
  PhaseList& list = phases_[phase];
  ++list.iterating;
  const size_t count = list.items.size();  // components that join during the pass wait a frame
  // Entries are read by index each time because a callback may grow the vector. A component
  // disabled earlier in the pass shows up as null and is skipped.
  for (size_t i = 0; i < count; ++i)
    if (Component* c = list.items[i]) call(*c);
  --list.iterating;
  CompactPhase(phase);
}

void World::RunPendingStarts() {
  PhaseList& list = phases_[Component::kStartPhase];
  ++list.iterating;
  // Drain the list: a Start may enable more components, which start in this same pass.
  for (size_t i = 0; i < list.items.size(); ++i) {
    Component* c = list.items[i];
    if (!c) continue;
    RemoveFromPhase(*c, Component::kStartPhase);
    // Set before Start, so a component that disables and re-enables itself there goes straight to
    // the update lists instead of queueing for a second Start.
    c->started_ = true;
    const Ref<Component> self(c);
    c->Start();
    if (!self || !c->live_) continue;
    if (c->type_->hasUpdate) AddToPhase(*c, Component::kUpdatePhase);
    if (c->type_->hasLateUpdate) AddToPhase(*c, Component::kLatePhase);
    if (c->type_->hasFixedUpdate) AddToPhase(*c, Component::kFixedPhase);
  }
  --list.iterating;
  CompactPhase(Component::kStartPhase);
}

void World::RunStage(FrameStage stage) {
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnStage(stage, *this);
}

void World::Frame(double realSeconds) {
  // Written as a negated test so that NaN becomes zero as well as negative values.
  if (!(realSeconds >= 0)) realSeconds = 0;
  Time& t = time_;
  ++t.frame_;
  t.unscaledDelta_ = realSeconds;
  t.unscaledClock_ += realSeconds;
  // The cap applies before the scale: with a cap of 1/3 s and a scale of 0.5, a 2 s stall advances
  // the clock by 1/6 s. It also limits how many fixed steps can follow.
  t.delta_ = std::min(realSeconds, t.maxDelta_) * t.scale_;
  t.clock_ += t.delta_;

  RunStage(FrameStage::Input);
  RunPendingStarts();

  t.accumulator_ += t.delta_;
  // With a 0.02 step, 0.05 s accumulated runs two steps and carries 0.01 over. The small tolerance
  // lets a sum that rounding left just short of a step still count.
  while (t.accumulator_ + 1e-9 >= t.fixedStep_) {
    t.accumulator_ -= t.fixedStep_;
    t.fixedClock_ += t.fixedStep_;
    t.inFixedStep_ = true;
    RunPhase(Component::kFixedPhase, [](Component& c) { c.FixedUpdate(); });
    RunStage(FrameStage::PhysicsStep);
    t.inFixedStep_ = false;
  }

  RunPhase(Component::kUpdatePhase, [](Component& c) { c.Update(); });
  invokes_.RunDue(t.clock_, t.frame_);
  routines_.Resume(t);
  RunStage(FrameStage::Tweens);
  RunPhase(Component::kLatePhase, [](Component& c) { c.LateUpdate(); });
  RunStage(FrameStage::Render);
  FlushDestroys();
  scenes_->ApplyPending();
  RunStage(FrameStage::EndOfFrame);
  // Comes last so that it also closes the slots emptied by the destroy queue and the scene change.
  CompactObjects();
}

namespace {
template <class F>
void SendToLiveComponents(const std::vector<std::unique_ptr<GameObject>>& objects, F&& send) {
  // Receivers are gathered before anything is sent, so callbacks can create or destroy objects
  // without disturbing the walk. Components created meanwhile don't get this message.
  std::vector<Ref<Component>> receivers;
  for (const auto& o : objects)
    if (o && o->ActiveInHierarchy())
      for (const auto& c : o->Components())
        if (c->IsActiveAndEnabled()) receivers.emplace_back(c.get());
  for (const auto& r : receivers)
    if (Component* c = r.Get()) send(*c);
}
}  // namespace

void World::NotifyApplicationPause(bool paused) {
  SendToLiveComponents(objects_, [&](Component& c) { c.OnApplicationPause(paused); });
}

void World::NotifyApplicationFocus(bool focused) {
  SendToLiveComponents(objects_, [&](Component& c) { c.OnApplicationFocus(focused); });
}

void World::NotifyApplicationQuit() {
  if (quitSent_) return;
  // Set before sending, so a handler that calls this again does not start a second round.
  quitSent_ = true;
  SendToLiveComponents(objects_, [&](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace platform
