/*
 * Each physics step works out which grid squares lie near a player and compares that sorted list
 * with the squares already solid. Squares that dropped out return their colliders through
 * GiveBack, and new ones get their boxes from SquareAt and colliders from Lend. A collider is
 * known by its slot in pool_, and a slot is either in free_ or in one square's list.
 */
#include "missions/cover_colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/render/terrain.h"

namespace game {

void CoverColliders::Start() {
  terrain_ = GetGameObject().GetComponent<Terrain>();
  if (!terrain_) {
    Log("CoverColliders on \"" + GetTransform().Path() + "\" needs a Terrain on the same object; the cover stays open");
    return;
  }
  holder_ = &GetWorld().CreateObject("CoverObstacles", &GetTransform());
}

// Drops destroyed players, then searches by tag only while none are left, at most once every
// kFindSeconds. FixedUpdate calls this before it walks players_, so the references it follows
// there are live.
void CoverColliders::FindPlayers() {
  std::erase_if(players_, [](const Ref<GameObject>& p) { return !p; });
  findIn_ -= GetWorld().GetTime().FixedDeltaTime();
  if (!players_.empty() || findIn_ > 0) return;
  findIn_ = kFindSeconds;
  for (GameObject* p : GetWorld().FindGameObjectsWithTag("Player")) players_.emplace_back(p);
}

// Boxes are computed only when the square is first asked for. The returned reference stays valid
// as the map grows, since unordered_map does not move its elements.
CoverColliders::Square& CoverColliders::SquareAt(int sx, int sz) {
  auto [it, added] = squares_.try_emplace(Key(sx, sz));
  if (added) {
    const Terrain& t = *terrain_;
    GroundCoverBuilder::Obstacles(t.Field(), t.palette, t.cover, t.recipe.seaLevel, sx * kSquareCells, sz * kSquareCells,
                                  kSquareCells, it->second.boxes);
  }
  return it->second;
}

void CoverColliders::Lend(Square& square) {
  World& world = GetWorld();
  for (const CoverObstacle& box : square.boxes) {
    if (free_.empty()) {
      if (int(pool_.size()) >= MaxColliders) {
        if (!warnedFull_)
          Log("CoverColliders on \"" + GetTransform().Path() + "\": all " + std::to_string(MaxColliders) +
              " colliders are in use; raise MaxColliders or lower ReachMetres");
        warnedFull_ = true;
        return;
      }
      GameObject& o = world.CreateObject("Obstacle", &holder_->GetTransform());
      auto& collider = o.AddComponent<BoxCollider>();
      // A collider stays disabled while its slot is free, so it takes part in physics only once it
      // has been placed and sized.
      collider.SetEnabled(false);
      pool_.emplace_back(&collider);
      free_.push_back(pool_.size() - 1);
    }
    const size_t slot = free_.back();
    free_.pop_back();
    BoxCollider* c = pool_[slot].Get();
    if (!c) continue;
    Transform& t = c->GetTransform();
    t.SetLocalPositionAndRotation(box.center, Quat(Vec3{0, box.yawDegrees * kDegToRad, 0}));
    // The cover gives half sizes and the collider takes full ones: a half width of 1.5 m becomes 3
    // m.
    c->SetSize(box.halfSize * 2.0f);
    c->SetEnabled(true);
    square.colliders.push_back(slot);
    ++lent_;
  }
}

void CoverColliders::GiveBack(Square& square) {
  for (size_t slot : square.colliders) {
    if (BoxCollider* c = pool_[slot].Get()) c->SetEnabled(false);
    free_.push_back(slot);
    --lent_;
  }
  square.colliders.clear();
}

void CoverColliders::FixedUpdate() {
  if (!terrain_ || !holder_) return;
  const HeightField& field = terrain_->Field();
  if (field.Empty()) return;
  ++step_;
  FindPlayers();
  const float squareMetres = field.Spacing() * float(kSquareCells);
  const float half = field.SizeMetres() * 0.5f;
  // With squares of 90 m and ReachMetres 180 the reach is 2, so each player asks for up to 5 by 5
  // squares.
  const int reach = int(std::ceil(ReachMetres / squareMetres));
  // A side of n samples has n − 1 cells, the last being n − 2: with 257 samples that is cell 255,
  // in square 85.
  const int last = (field.SamplesPerSide() - 2) / kSquareCells;
  wanted_.clear();
  for (const Ref<GameObject>& p : players_) {
    const Vec3 local = GetTransform().InverseTransformPoint(p->GetTransform().Position());
    // The grid starts at a corner while local positions are measured from the centre, so half a
    // side is added first.
    const int cx = int(std::floor((local.x + half) / squareMetres)), cz = int(std::floor((local.z + half) / squareMetres));
    for (int sz = std::max(cz - reach, 0); sz <= std::min(cz + reach, last); ++sz)
      for (int sx = std::max(cx - reach, 0); sx <= std::min(cx + reach, last); ++sx) wanted_.push_back(Key(sx, sz));
  }
  // Sorting allows the binary searches below, and removing duplicates keeps a square wanted by two
  // players from being lent colliders twice.
  std::sort(wanted_.begin(), wanted_.end());
  wanted_.erase(std::unique(wanted_.begin(), wanted_.end()), wanted_.end());
  if (wanted_ == solid_) return;

  // Squares are given back before new ones are filled, so the freed slots can be used again in the
  // same step.
  for (int64_t key : solid_)
    if (!std::binary_search(wanted_.begin(), wanted_.end(), key)) GiveBack(squares_[key]);
  for (int64_t key : wanted_) {
    // Undoes Key: the row is in the upper 32 bits and the column in the lower 32.
    const int sz = int(key >> 32), sx = int(int32_t(uint32_t(key)));
    Square& s = SquareAt(sx, sz);
    s.used = step_;
    if (!std::binary_search(solid_.begin(), solid_.end(), key)) Lend(s);
  }
  solid_ = wanted_;
  // Forget the boxes of squares long out of reach.
  if (squares_.size() > kKeptSquares + solid_.size())
    std::erase_if(squares_, [&](const auto& entry) { return entry.second.colliders.empty() && step_ - entry.second.used > 500; });
}

void CoverColliders::describe(TypeInfo<CoverColliders>& t) {
  t.Field("ReachMetres", &CoverColliders::ReachMetres).Field("MaxColliders", &CoverColliders::MaxColliders);
}

}  // namespace game
