#pragma once
// Which of the 32 layers collide with which: a symmetric matrix of bits, all pairs colliding by
// default. Scenes configure it (see PhysicsWorld); queries take layer masks of their own.
#include <cstdint>

#include "platform/physics/physics_types.h"

namespace platform {

class LayerMatrix {
 public:
  LayerMatrix() { Reset(); }

  /// Every pair collides again.
  void Reset() {
    for (uint32_t& row : rows_) row = kAllLayers;
  }
  /// Whether colliders on layers `a` and `b` touch; layers outside 0 … 31 touch nothing.
  bool Collides(int a, int b) const { return (Row(a) & LayerBit(b)) != 0; }
  void Set(int a, int b, bool collide) {
    if (LayerBit(a) == 0 || LayerBit(b) == 0) return;
    if (collide) {
      rows_[a] |= LayerBit(b);
      rows_[b] |= LayerBit(a);
    } else {
      rows_[a] &= ~LayerBit(b);
      rows_[b] &= ~LayerBit(a);
    }
  }
  /// The layers that `layer` collides with, as a mask.
  uint32_t Row(int layer) const { return LayerBit(layer) ? rows_[layer] : 0u; }
  /// Whether any layer of mask `a` collides with any layer of mask `b`.
  bool MasksCollide(uint32_t a, uint32_t b) const {
    for (int layer = 0; a != 0; ++layer, a >>= 1)
      if ((a & 1u) && (rows_[layer] & b)) return true;
    return false;
  }

 private:
  uint32_t rows_[kLayerCount];
};

}  // namespace platform
