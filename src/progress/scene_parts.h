#pragma once
// Reading the parts of scene objects that the pages' rules name by position ("child 0 of the
// button is its lock") or by name ("the number in the name of the button's parent").
#include <cstddef>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

/// Child `index` of an object; null when the object or the child is missing.
platform::GameObject* ChildOf(const platform::GameObject* object, size_t index);
/// The parent of an object; null at the root.
platform::GameObject* ParentOf(const platform::GameObject* object);
/// The first text on child `index` of an object or below it (inactive ones included), or null.
platform::Text* TextOfChild(const platform::GameObject* object, size_t index);
/// Reads a whole number written as text ("5000", "-3"); false for anything else.
bool ParseWholeNumber(std::string_view text, int& number);
/// The whole number an object is named with ("3"). Otherwise false, and `who` logs one line
/// naming the object and what its name should be.
bool NameAsNumber(const platform::GameObject& object, int& number, const platform::Component& who);

}  // namespace game
