#pragma once
// A call by name stored in content: "on click, call OnClickButton(3) on that object".
#include <string>

#include "platform/core/call_arg.h"
#include "platform/core/object.h"

namespace platform {

class GameObject;
class Log;

struct MethodBinding {
  Ref<GameObject> target;
  std::string component;  // type name; empty: every component of the target that has the method
  std::string method;
  CallArg arg;
  bool hasArg = false;    // the binding passes `arg` rather than the caller's value

  /// Runs the binding, passing `callerValue` when the binding has no argument of its own.
  /// A missing target does nothing; an unknown method or type logs one line.
  void Run(Log& log, const CallArg& callerValue = {}) const;
};

}  // namespace platform
