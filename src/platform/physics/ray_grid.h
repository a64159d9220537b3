#pragma once
// Private to src/platform/physics: where rays look for what they may hit. Static objects are
// sorted into square columns of the ground plan (x, z), so that a ray looks only at those in the
// columns it crosses; objects wider than a square kilometre (terrain, sea) and those that move with a
// body are looked at by every ray. An object is a candidate when the ray crosses its bounds as
// the broadphase keeps them, the test the broadphase's own ray walk makes, so that the candidates
// are the same, found without walking the broadphase's trees.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::detail {

class RayGrid {
 public:
  static constexpr btScalar kCellMetres = 16;
  static constexpr int64_t kWideCells = 4096;  // objects over more columns (1 km²): looked at always

  /// Takes in an object of the world (after it joined the broadphase); `moves` when it moves with
  /// a body. Its slot is kept in the object's third user index.
  void Add(btCollisionObject* object, bool moves);
  void Remove(btCollisionObject* object);
  /// A static object whose bounds changed.
  void Moved(btCollisionObject* object);

  /// Hands each object whose bounds the segment crosses to `visit`, once (`inverse`, `signs`
  /// and `length` describe the ray as the broadphase's ray test takes it).
  template <class Visit>
  void Walk(const btVector3& from, const btVector3& to, const btVector3& inverse, const unsigned signs[3],
            btScalar length, Visit&& visit);

 private:
  struct Item {
    btCollisionObject* object = nullptr;
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // the columns it is listed in; none when x1 < x0
    uint32_t stamp = 0;                    // the walk that last looked at it
    bool always = false;
    size_t listedIndex = 0;  // its place in listed_
  };
  static int64_t Key(int x, int z) { return (int64_t(z) << 32) | int64_t(uint32_t(x)); }
  static int Column(btScalar metres) {
    return int(std::fmax(-1e9f, std::fmin(1e9f, std::floor(metres / kCellMetres))));  // far rays stay in range
  }
  static const btDbvtAabbMm& Bounds(const btCollisionObject* o) {
    return static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())->leaf->volume;
  }
  void List(int slot);
  void Unlist(int slot);
  template <class Visit>
  void Offer(Item& item, const btVector3& from, const btVector3& inverse, const unsigned signs[3], btScalar length,
             Visit& visit);

  std::vector<Item> items_;
  std::vector<int> free_;
  std::vector<int> always_;                              // slots every ray looks at
  std::unordered_map<int64_t, std::vector<int>> cells_;  // column → slots listed there
  std::vector<int> listed_;                              // slots listed in columns
  int minX_ = 0, minZ_ = 0, maxX_ = -1, maxZ_ = -1;      // columns ever used
  uint32_t stamp_ = 0;
};

template <class Visit>
void RayGrid::Offer(Item& item, const btVector3& from, const btVector3& inverse, const unsigned signs[3],
                    btScalar length, Visit& visit) {
  if (item.stamp == stamp_) return;
  item.stamp = stamp_;
  const btDbvtAabbMm& box = Bounds(item.object);
  const btVector3 bounds[2] = {box.Mins(), box.Maxs()};
  btScalar tmin = 1;
  if (btRayAabb2(from, inverse, signs, bounds, tmin, 0, length)) visit(item.object);
}

template <class Visit>
void RayGrid::Walk(const btVector3& from, const btVector3& to, const btVector3& inverse, const unsigned signs[3],
                   btScalar length, Visit&& visit) {
  ++stamp_;
  for (const int slot : always_) Offer(items_[size_t(slot)], from, inverse, signs, length, visit);
  if (listed_.empty()) return;
  // The columns of the segment's plan bounds, clipped to those in use.
  const int x0 = std::max(Column(std::min(from.x(), to.x())), minX_), x1 = std::min(Column(std::max(from.x(), to.x())), maxX_);
  const int z0 = std::max(Column(std::min(from.z(), to.z())), minZ_), z1 = std::min(Column(std::max(from.z(), to.z())), maxZ_);
  if (x0 > x1 || z0 > z1) return;
  // A long slanting ray crosses more columns than there are objects: look at each object once.
  if (int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1) > int64_t(listed_.size())) {
    for (const int slot : listed_) Offer(items_[size_t(slot)], from, inverse, signs, length, visit);
    return;
  }
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const auto it = cells_.find(Key(x, z));
      if (it == cells_.end()) continue;
      for (const int slot : it->second) Offer(items_[size_t(slot)], from, inverse, signs, length, visit);
    }
}

}  // namespace platform::detail
