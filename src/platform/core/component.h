#pragma once
// Component: a piece of behaviour or data on a GameObject, called by the frame loop.
//
// Lifecycle, in this order for one component: Awake (the first time its object is active in the
// hierarchy, even when the component is disabled), OnEnable (each time it becomes enabled and
// active), Start (once, before its first Update or FixedUpdate, only when enabled), then each
// frame Update and LateUpdate and each physics step FixedUpdate while enabled and active;
// OnDisable when it stops being enabled and active; OnDestroy when it is destroyed (only if it
// was awoken). Override only what you need: the loop calls a per-frame method only on types that
// override it.
#include <string>
#include <string_view>

#include "platform/core/call_arg.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {

class World;
class GameObject;
class Transform;
struct TypeDesc;
class Collider;    // physics layer
struct Collision;  // physics layer

class Component : public Object {
 public:
  ~Component() override;

  GameObject& GetGameObject() const { return *owner_; }
  Transform& GetTransform() const;
  World& GetWorld() const;
  const TypeDesc& Type() const { return *type_; }

  bool Enabled() const { return enabled_; }
  /// Enables or disables the component; OnEnable / OnDisable run at once when its object is
  /// active in the hierarchy.
  void SetEnabled(bool enabled);
  /// Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Lifecycle callbacks (see the note above).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics events, sent to the components of the collider's object and of its body's object.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  // Application events, sent to every active component.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  /// Calls one of this component's methods by name (see TypeInfo::Method). Unknown names and
  /// unfitting arguments log one line and do nothing; returns whether the call ran.
  bool CallMethod(std::string_view method, CallArg arg = {});

  /// Schedules a method of this component by name after `seconds` of game time (at the earliest
  /// on the next frame). Runs while the component exists, enabled or not.
  void Invoke(std::string_view method, float seconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  /// Starts a routine owned by this component; it runs at once up to its first wait. Routines
  /// stop where they are when their owner is destroyed or its object is deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  /// Writes a line to the game's log.
  void Log(std::string_view line) const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  friend class Instantiator;
  enum Phase { kStartPhase, kUpdatePhase, kLatePhase, kFixedPhase, kPhaseCount };

  GameObject* owner_ = nullptr;
  const TypeDesc* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not yet
  bool dying_ = false;
  int phaseSlot_[kPhaseCount] = {-1, -1, -1, -1};
};

}  // namespace platform
