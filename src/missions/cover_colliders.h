#pragma once
// CoverColliders: makes the trees, houses and city buildings of the terrain's ground cover solid
// where an aeroplane flies. The cover is drawn from the terrain's recipe, not placed as objects, so
// a forest would be flown through; this component asks the cover for the boxes of what stands on
// the squares of the grid round each object tagged "Player" and lends them box colliders from a
// pool, so only the few hundred things near the aeroplane are in the physics world at any time.
// Squares are taken in and given back as the aeroplane crosses them; their boxes are kept for a
// while in case it turns back.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/ground_cover.h"

namespace platform {
class Terrain;
}

namespace game {

using namespace platform;

class CoverColliders : public Component {
 public:
  /// Grid cells of the terrain along each side of a square.
  static constexpr int kSquareCells = 3;
  /// Squares whose boxes are kept once they are out of reach.
  static constexpr size_t kKeptSquares = 96;
  /// Seconds between looks for aeroplanes (objects tagged "Player") when there are none.
  static constexpr float kFindSeconds = 1;

  float ReachMetres = 180;  // obstacles within this of an aeroplane (horizontally) are solid
  int MaxColliders = 1500;  // the pool's size; beyond it the farthest squares stay open (logged once)

  void Start() override;
  void FixedUpdate() override;

  /// Colliders lent out now.
  size_t SolidCount() const { return lent_; }
  /// The squares of the grid solid now (keys, see Key).
  const std::vector<int64_t>& SolidSquares() const { return solid_; }

  static void describe(TypeInfo<CoverColliders>& t);

 private:
  struct Square {
    std::vector<CoverObstacle> boxes;   // local to the terrain
    std::vector<size_t> colliders;      // pool slots lent to it while solid
    uint64_t used = 0;                  // step it was last wanted
  };
  static int64_t Key(int sx, int sz) { return (int64_t(sz) << 32) ^ uint32_t(sx); }
  void FindPlayers();
  Square& SquareAt(int sx, int sz);
  void Lend(Square& square);
  void GiveBack(Square& square);

  Ref<Terrain> terrain_;
  Ref<GameObject> holder_;
  std::vector<Ref<GameObject>> players_;
  float findIn_ = 0;
  std::unordered_map<int64_t, Square> squares_;
  std::vector<int64_t> solid_, wanted_;
  std::vector<Ref<BoxCollider>> pool_;
  std::vector<size_t> free_;
  size_t lent_ = 0;
  uint64_t step_ = 0;
  bool warnedFull_ = false;
};

}  // namespace game
