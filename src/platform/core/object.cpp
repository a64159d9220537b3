/*
 * Hands each object a slot in the global table, reusing freed ones first, and frees it on
 * destruction; the raised generation empties old Refs even after the slot is reused.
 */
#include "platform/core/object.h"

namespace platform {

Object::Object() {
  auto& slots = detail::gObjectSlots;
  if (slots.empty()) slots.emplace_back();  // reserve slot 0
  if (!detail::gFreeObjectSlots.empty()) {
    slot_ = detail::gFreeObjectSlots.back();
    detail::gFreeObjectSlots.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[slot_].object = this;
}

Object::~Object() {
  detail::ObjectSlot& slot = detail::gObjectSlots[slot_];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // 0 is what an empty Ref holds
  detail::gFreeObjectSlots.push_back(slot_);
}

size_t Object::LiveCount() {
  // Leaves out reserved slot 0: 5 slots with 1 free make 3 live objects.
  const size_t total = detail::gObjectSlots.empty() ? 0 : detail::gObjectSlots.size() - 1;
  return total - detail::gFreeObjectSlots.size();
}

}  // namespace platform
