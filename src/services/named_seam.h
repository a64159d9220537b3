#pragma once
// NamedSeam: how the reward pages reach the page-action orchestrator `addemo`, which is not built
// yet (its LoadFirstScene and the tunables menuAdDelay, menuAdImg, MenuAdLinkTo and ShareDesc). It
// finds the first live component registered under the type name and calls its methods and reads
// its fields by name, so the pages work with that class as soon as it is registered. Until then
// it finds nothing: calls do nothing and reads give nothing.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class NamedSeam {
 public:
  /// Looks for a live component of the registered type `typeName` (a scan of the world's objects:
  /// for page openings and button presses, not for every frame).
  NamedSeam(World& world, std::string_view typeName);

  Component* Get() const { return found_.Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  /// Calls a method without arguments; false when there is no component (or no such method).
  bool Call(std::string_view method) const;
  /// A number field (int or float); nothing when there is no component or field.
  std::optional<float> Number(std::string_view field) const;
  /// A string field; nothing when there is no component or field.
  std::optional<std::string> String(std::string_view field) const;

 private:
  std::optional<Json> Field(std::string_view field) const;

  Ref<Component> found_;
};

}  // namespace game
