/*
 * Passes a component's requests on to its owning object and to the world, which holds the log, the
 * clock, the pending invokes and the running routines. Calls by method name are looked up in the
 * type description, and a failed lookup logs a line and does nothing more. The constructor leaves
 * owner_ and type_ null and they are dereferenced here without a check, so both must be set before
 * these methods are used.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/type_desc.h"
#include "platform/core/world.h"

namespace platform {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

World& Component::GetWorld() const { return owner_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive or destroyed object the call ends here, with just the flag changed.
  if (!owner_->ActiveInHierarchy() || owner_->IsDestroyed()) return;
  World& world = GetWorld();
  if (enabled) {
    if (!awoken_) world.AwakeComponent(*this);
    // Awake can itself call SetEnabled, so both flags are read again; otherwise a component that
    // disabled itself in Awake would still be enabled here.
    if (enabled_ && !live_) world.EnableComponent(*this);
  } else if (live_) {
    world.DisableComponent(*this);
  }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_->ActiveInHierarchy(); }

bool Component::CallMethod(std::string_view method, CallArg arg) {
  const MethodDesc* m = type_->FindMethod(method);
  if (!m) {
    Log(std::string(type_->DisplayName()) + " on \"" + owner_->Name() + "\" has no method \"" +
        std::string(method) + "\" callable by name");
    return false;
  }
  // A method that takes no argument skips the conversion, so it runs whatever argument was passed.
  if (m->arg != ArgKind::None && !ConvertArg(arg, m->arg)) {
    Log(std::string(type_->DisplayName()) + "." + m->name + " takes " + ArgKindName(m->arg) + ", given " +
        ArgKindName(arg.Kind()));
    return false;
  }
  m->call(*this, arg);
  return true;
}

void Component::Invoke(std::string_view method, float seconds) {
  const MethodDesc* m = type_->FindMethod(method);
  if (!m || m->arg != ArgKind::None) {
    Log(std::string(type_->DisplayName()) + " on \"" + owner_->Name() + "\" has no method \"" +
        std::string(method) + "\" without arguments to call later");
    return;
  }
  World& world = GetWorld();
  const Time& time = world.GetTime();
  // A negative or NaN delay counts as 0: at game time 10, a delay of -2 is due at 10, not 8.
  world.Invokes().Schedule(*this, *m, time.Seconds() + (seconds > 0 ? seconds : 0.0), time.FrameCount());
}

void Component::CancelInvoke() { GetWorld().Invokes().Cancel(*this); }

void Component::CancelInvoke(std::string_view method) { GetWorld().Invokes().Cancel(*this, method); }

bool Component::IsInvoking(std::string_view method) const { return GetWorld().Invokes().IsPending(*this, method); }

RoutineId Component::StartRoutine(Routine routine) {
  World& world = GetWorld();
  return world.Routines().Start(*this, std::move(routine), world.GetTime());
}

void Component::StopRoutine(RoutineId id) { GetWorld().Routines().Stop(id); }

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

void Component::Log(std::string_view line) const { GetWorld().GetLog().Write(line); }

}  // namespace platform
