#pragma once
// TypeOf<T>(): the one description of component type T, created on first use. It knows which
// per-frame callbacks T overrides; registration by name (type_info.h) adds its name, factory,
// fields and methods.
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/type_desc.h"

namespace platform {

template <class T>
const TypeDesc& TypeOf() {
  static TypeDesc desc = [] {
    TypeDesc d;
    // &T::Update names the class that last declared Update; Component's means "not overridden".
    d.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    d.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    d.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    return d;
  }();
  return desc;
}

template <class T>
TypeDesc& MutableTypeOf() {
  return const_cast<TypeDesc&>(TypeOf<T>());
}

}  // namespace platform
