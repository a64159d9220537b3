/*
 * Calls a named method on the target's components, with the stored or the caller's argument, and
 * logs one line when no component took the call.
 */
#include "platform/core/method_binding.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace platform {

void MethodBinding::Run(Log& log, const CallArg& callerValue) const {
  GameObject* object = target.Get();
  if (!object || method.empty()) return;
  const CallArg& passed = hasArg ? arg : callerValue;
  bool found = false;
  const Ref<GameObject> self(object);
  // A called method may destroy the object or change its components, so self and the size are
  // tested again on each turn.
  for (size_t i = 0; self && i < object->Components().size(); ++i) {
    Component& c = *object->Components()[i];
    if (!component.empty() && c.Type().name != component) continue;
    if (!c.Type().FindMethod(method)) continue;
    found = true;
    c.CallMethod(method, passed);
    if (!component.empty()) break;
  }
  if (!found && self)
    log.Write("Binding: \"" + object->Name() + "\" has no " + (component.empty() ? std::string("component") : component) +
              " with a method \"" + method + "\"");
}

}  // namespace platform
