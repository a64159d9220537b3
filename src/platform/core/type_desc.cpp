/*
 * Looks up fields, methods and types by name, with null for an unknown one, and converts a call
 * argument to the kind a method takes.
 */
#include "platform/core/type_desc.h"

#include <algorithm>

namespace platform {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Float: return "a float";
    case ArgKind::Int: return "an int";
    case ArgKind::Bool: return "a bool";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object";
  }
  return "?";
}

std::shared_ptr<const Curve> ValueContext::LoadCurve(const std::string&) const { return nullptr; }

// The pointer leads into the fields vector, so adding fields later can invalidate it.
const FieldDesc* TypeDesc::FindField(std::string_view fieldName) const {
  for (const auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodDesc* TypeDesc::FindMethod(std::string_view methodName) const {
  for (const auto& m : methods)
    if (m.name == methodName) return &m;
  return nullptr;
}

std::string_view TypeDesc::DisplayName() const {
  return name.empty() ? std::string_view("(unregistered type)") : std::string_view(name);
}

// Created on first use, so types may register during static initialization in whatever order their
// files run.
TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

// Keeps the address, not a copy: the description must outlive its use through the registry. A
// second one with the same name replaces the first.
void TypeRegistry::Add(TypeDesc& desc) { byName_[desc.name] = &desc; }

const TypeDesc* TypeRegistry::Find(std::string_view name) const {
  const auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, desc] : byName_) names.push_back(name);
  // The hash map has no fixed order; sorting makes the list repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool ConvertArg(CallArg& arg, ArgKind wanted) {
  const ArgKind have = arg.Kind();
  if (have == wanted) return true;
  if (have == ArgKind::Int && wanted == ArgKind::Float) {
    arg = CallArg(float(std::get<int>(arg.value)));
    return true;
  }
  if (have == ArgKind::Float && wanted == ArgKind::Int) {
    // The cast drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
    arg = CallArg(int(std::get<float>(arg.value)));
    return true;
  }
  return false;
}

}  // namespace platform
