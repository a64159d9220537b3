/*
 * Keeps the index that rays search, giving each object a slot in items_ and storing the slot
 * number in the object itself. A slot is either in always_, or in listed_ and in each column its
 * bounds cover. Removal undoes exactly that and frees the slot for reuse.
 */
#include "platform/physics/ray_grid.h"

#include <algorithm>

namespace platform::detail {

void RayGrid::Add(btCollisionObject* object, bool moves) {
  int slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = int(items_.size());
    items_.emplace_back();
  }
  Item& item = items_[size_t(slot)];
  item = Item{};
  item.object = object;
  item.stamp = stamp_;  // not looked at by a walk under way
  object->setUserIndex3(slot);
  const btDbvtAabbMm& box = Bounds(object);
  const int x0 = Column(box.Mins().x()), x1 = Column(box.Maxs().x());
  const int z0 = Column(box.Mins().z()), z1 = Column(box.Maxs().z());
  // Both ends count: 64 by 64 columns make 4096 and are still listed, 65 by 64 make 4160 and are
  // not. Column limits values to ±1e9, so the product stays below about 4e18 and fits 64 bits.
  item.always = moves || int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1) > kWideCells;
  if (item.always) {
    always_.push_back(slot);
    return;
  }
  item.x0 = x0;
  item.x1 = x1;
  item.z0 = z0;
  item.z1 = z1;
  List(slot);
}

void RayGrid::Remove(btCollisionObject* object) {
  const int slot = object->getUserIndex3();
  // Comparing the stored object rejects one that was not added or whose index belongs to another's
  // slot.
  if (slot < 0 || size_t(slot) >= items_.size() || items_[size_t(slot)].object != object) return;
  Item& item = items_[size_t(slot)];
  if (item.always) std::erase(always_, slot);
  else Unlist(slot);
  item = Item{};
  object->setUserIndex3(-1);
  free_.push_back(slot);
}

void RayGrid::Moved(btCollisionObject* object) {
  const int slot = object->getUserIndex3();
  if (slot < 0 || size_t(slot) >= items_.size() || items_[size_t(slot)].object != object) return;
  // Remove works from the stored columns, not the changed bounds, so it finds the old entries; Add
  // then sorts the object by its new size.
  Remove(object);
  Add(object, false);
}

void RayGrid::List(int slot) {
  const Item& item = items_[size_t(slot)];
  for (int z = item.z0; z <= item.z1; ++z)
    for (int x = item.x0; x <= item.x1; ++x) cells_[Key(x, z)].push_back(slot);
  items_[size_t(slot)].listedIndex = listed_.size();
  listed_.push_back(slot);
  // The first listed object restarts the range. Later ones only widen it, and Unlist does not
  // shrink it.
  minX_ = listed_.size() == 1 ? item.x0 : std::min(minX_, item.x0);
  maxX_ = listed_.size() == 1 ? item.x1 : std::max(maxX_, item.x1);
  minZ_ = listed_.size() == 1 ? item.z0 : std::min(minZ_, item.z0);
  maxZ_ = listed_.size() == 1 ? item.z1 : std::max(maxZ_, item.z1);
}

void RayGrid::Unlist(int slot) {
  const Item& item = items_[size_t(slot)];
  for (int z = item.z0; z <= item.z1; ++z)
    for (int x = item.x0; x <= item.x1; ++x) {
      const auto it = cells_.find(Key(x, z));
      if (it == cells_.end()) continue;
      std::vector<int>& slots = it->second;
      if (const auto at = std::find(slots.begin(), slots.end(), slot); at != slots.end()) {
        *at = slots.back();
        slots.pop_back();
      }
    }
  // The last slot fills the gap and takes over its index: removing 4 from {4, 7, 9} leaves {9, 7},
  // with 9 now at index 0.
  listed_[item.listedIndex] = listed_.back();
  items_[size_t(listed_.back())].listedIndex = item.listedIndex;
  listed_.pop_back();
}

}  // namespace platform::detail
