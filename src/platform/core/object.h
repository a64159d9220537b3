#pragma once
// Base of everything the scene owns (objects and components) and the checked handle `Ref<T>`.
//
// Design note: every live Object holds a slot in one process-wide table of {pointer, generation}.
// A Ref stores the slot index and the generation it saw; destroying the object bumps the slot's
// generation, so every Ref to it reads as empty from then on, without the owner having to know
// who holds references (the "spawn id" check). The table is only touched on the main thread.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {

class Object;

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// Slot 0 is never handed out, so index 0 means "no object".
inline constinit std::vector<ObjectSlot> gObjectSlots{};
inline constinit std::vector<uint32_t> gFreeObjectSlots{};
}  // namespace detail

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint32_t SlotIndex() const { return slot_; }
  uint32_t SlotGeneration() const { return detail::gObjectSlots[slot_].generation; }

  /// Number of live objects in the process (for tests and leak checks).
  static size_t LiveCount();

 protected:
  Object();

 private:
  uint32_t slot_ = 0;
};

/// Checked handle to an Object of type T: empty once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* object) {        // NOLINT(google-explicit-constructor)
    if (object) {
      index_ = object->SlotIndex();
      generation_ = object->SlotGeneration();
    }
  }
  Ref(T& object) : Ref(&object) {}  // NOLINT(google-explicit-constructor)
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

  /// The object, or nullptr once it has been destroyed (or was never set).
  T* Get() const {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> holds engine objects (GameObject, Transform or a Component)");
    if (index_ == 0) return nullptr;
    const detail::ObjectSlot& slot = detail::gObjectSlots[index_];
    return slot.generation == generation_ ? static_cast<T*>(slot.object) : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "Ref used after its object was destroyed or before it was set; test it first");
    return p;
  }
  T& operator*() const { return *operator->(); }

  /// The same object as another type, or empty when it is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  void Reset() { index_ = generation_ = 0; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace platform
