/*
 * Finds a component by its registered type name and then works with it through its type
 * description instead of its C++ class. The constructor scans once and keeps the result; each
 * later call or read checks Get first. Number and String are filters over Field, which saves the
 * field as Json.
 */
#include "services/named_seam.h"

namespace game {
namespace {

// Reads plain values only: a field that refers to objects reads as null.
class PlainValues final : public SaveContext {
 public:
  Json WriteObject(const GameObject*) const override { return nullptr; }
};

}  // namespace

NamedSeam::NamedSeam(World& world, std::string_view typeName) {
  // The first match in the world's order ends the scan, so further components of the same type are
  // ignored. Destroyed objects are skipped, but inactive ones are not.
  for (const auto& object : world.Objects()) {
    if (!object || object->IsDestroyed()) continue;
    for (const auto& component : object->Components())
      if (component && component->Type().name == typeName) {
        found_ = component.get();
        return;
      }
  }
}

bool NamedSeam::Call(std::string_view method) const {
  Component* c = Get();
  return c && c->CallMethod(method);
}

std::optional<Json> NamedSeam::Field(std::string_view field) const {
  const Component* c = Get();
  if (!c) return std::nullopt;
  const FieldDesc* desc = c->Type().FindField(field);
  // An unknown field name is logged, while a missing component gives nothing silently.
  if (!desc) {
    c->Log("NamedSeam: " + std::string(c->Type().DisplayName()) + " on \"" + c->GetGameObject().Name() +
           "\" has no field \"" + std::string(field) + "\"");
    return std::nullopt;
  }
  return desc->save(static_cast<const Component*>(c), PlainValues());
}

std::optional<float> NamedSeam::Number(std::string_view field) const {
  const std::optional<Json> value = Field(field);
  // A field of another kind is not converted: the text "5" gives nothing here.
  if (!value || !value->is_number()) return std::nullopt;
  return value->get<float>();
}

std::optional<std::string> NamedSeam::String(std::string_view field) const {
  const std::optional<Json> value = Field(field);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace game
