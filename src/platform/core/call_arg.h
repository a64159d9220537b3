#pragma once
// The argument of a call by name: none, or one float, int, bool, string or object.
#include <string>
#include <variant>

#include "platform/core/object.h"

namespace platform {

class GameObject;

enum class ArgKind { None, Float, Int, Bool, String, Object };

struct CallArg {
  std::variant<std::monostate, float, int, bool, std::string, Ref<GameObject>> value;

  CallArg() = default;
  CallArg(float v) : value(v) {}              // NOLINT(google-explicit-constructor)
  CallArg(double v) : value(float(v)) {}      // NOLINT(google-explicit-constructor)
  CallArg(int v) : value(v) {}                // NOLINT(google-explicit-constructor)
  CallArg(bool v) : value(v) {}               // NOLINT(google-explicit-constructor)
  CallArg(std::string v) : value(std::move(v)) {}  // NOLINT(google-explicit-constructor)
  CallArg(const char* v) : value(std::string(v)) {}  // NOLINT(google-explicit-constructor)
  CallArg(Ref<GameObject> v) : value(v) {}    // NOLINT(google-explicit-constructor)

  ArgKind Kind() const { return static_cast<ArgKind>(value.index()); }
};

const char* ArgKindName(ArgKind kind);

}  // namespace platform
