/*
 * Null-tolerant lookups along the object tree and a strict number reader, on which the country and
 * hangar pages build. Because a null object gives a null result, lookups can be nested and checked
 * once at the end.
 */
#include "progress/scene_parts.h"

#include <charconv>

namespace game {

using namespace platform;

GameObject* ChildOf(const GameObject* object, size_t index) {
  if (!object) return nullptr;
  Transform* child = object->GetTransform().Child(index);
  return child ? &child->GetGameObject() : nullptr;
}

GameObject* ParentOf(const GameObject* object) {
  Transform* parent = object ? object->GetTransform().Parent() : nullptr;
  return parent ? &parent->GetGameObject() : nullptr;
}

Text* TextOfChild(const GameObject* object, size_t index) {
  const GameObject* child = ChildOf(object, index);
  return child ? child->GetComponentInChildren<Text>(/*includeInactive=*/true) : nullptr;
}

bool ParseWholeNumber(std::string_view text, int& number) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  // from_chars skips no spaces and takes no plus sign. For "12a" it stores 12 and stops at the
  // "a", so the result is false although number has changed; callers must test the result first.
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end;
}

bool NameAsNumber(const GameObject& object, int& number, const Component& who) {
  if (ParseWholeNumber(object.Name(), number)) return true;
  who.Log(std::string(who.Type().DisplayName()) + ": the object \"" + object.GetTransform().Path() +
          "\" must be named with a whole number (its progress slot or level set), not \"" + object.Name() + "\"");
  return false;
}

}  // namespace game
