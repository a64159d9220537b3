#pragma once
// Run-time descriptions of component and record types: the fields that scenes and templates may
// set, the methods that may be called by name, and which per-frame callbacks a type overrides.
// Each type fills its description in one registration function of its own (see type_info.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/call_arg.h"
#include "platform/core/json.h"

namespace platform {

class Component;
class GameObject;
class Template;
class Curve;

/// What a field value needs while it is written into an object: references to objects of the
/// same instance, templates by path, and a place to report problems.
class ValueContext {
 public:
  virtual ~ValueContext() = default;
  /// The object a reference value names ({"$node": i} or {"$ext": [slot, generation]}).
  virtual GameObject* ResolveObject(const Json& ref) const = 0;
  /// A template by resource path, or null (already reported) when there is none.
  virtual std::shared_ptr<const Template> LoadTemplate(const std::string& path) const = 0;
  /// A curve file by path below content/curves/, or null when there is none (or no files here).
  virtual std::shared_ptr<const Curve> LoadCurve(const std::string& path) const;
  virtual void Warn(const std::string& message) const = 0;
};

/// What a field value needs while it is read out of a live object (copying objects).
class SaveContext {
 public:
  virtual ~SaveContext() = default;
  virtual Json WriteObject(const GameObject* object) const = 0;
};

struct FieldDesc {
  std::string name;
  std::string kind;  // readable value type for messages, e.g. "float" or "list of Transform"
  /// Checks an authored value: an empty string when it fits, else what is wrong.
  std::function<std::string(const Json&)> check;
  /// Writes a checked value into the field of `self` (the object that declares the field).
  std::function<void(void* self, const Json&, const ValueContext&)> apply;
  /// Reads the field's value, in the form `apply` takes.
  std::function<Json(const void* self, const SaveContext&)> save;
  /// For bool fields: reads the value (other fields leave this empty).
  std::function<bool(const void* self)> readBool;
};

struct MethodDesc {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const CallArg&)> call;
};

struct TypeDesc {
  std::string name;                                   // empty until registered by name
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldDesc> fields;
  std::vector<MethodDesc> methods;
  bool described = false;
  bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;

  const FieldDesc* FindField(std::string_view fieldName) const;
  const MethodDesc* FindMethod(std::string_view methodName) const;
  /// The name, or "(unregistered type)" for types that were never registered by name.
  std::string_view DisplayName() const;
};

/// Process-wide map from type names to descriptions. Types register before the first scene loads
/// and the map is only read afterwards (scene files are compiled off the main thread).
class TypeRegistry {
 public:
  static TypeRegistry& Global();

  void Add(TypeDesc& desc);
  const TypeDesc* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::unordered_map<std::string, TypeDesc*> byName_;
};

/// Description of a record type (a plain struct nested in a component's fields).
struct RecordDesc {
  std::vector<FieldDesc> fields;
  bool described = false;
};

/// Converts an argument to a method's parameter kind: int ↔ float, nothing else. Returns false
/// (with the arg untouched) when the kinds do not fit.
bool ConvertArg(CallArg& arg, ArgKind wanted);

}  // namespace platform
