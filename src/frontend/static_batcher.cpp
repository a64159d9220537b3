/*
 * Keeps merged world-space meshes in step with the static renderers handed in on each call,
 * redoing just those whose members changed. Update sorts the renderers into groups by batch key,
 * adding up a hash per member, then compares each group's sum and count with the batch built
 * earlier. Matching batches move over as they are; the other groups are merged afresh from meshes
 * cached by shape and paint. ReleaseMeshes can follow an upload because Update compares signatures
 * and never reads old vertices.
 */
#include "frontend/static_batcher.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "frontend/texture_baking.h"
#include "frontend/value_hash.h"

#include "platform/core/game_object.h"
#include "platform/render/mesh_builder.h"

namespace frontend {

using namespace platform;

namespace {

// Feeds both the mesh cache's hash and the batch signatures: a field left out here could change
// without its batch being rebuilt.
void HashKey(ValueHash& h, const PrimitiveDesc& s, const MeshPaint& p) {
  h.I(int(s.kind)), h.I(int(s.axis)), h.V(s.size), h.F(s.radius), h.F(s.topRadius), h.F(s.height);
  h.F(s.tubeRadius), h.I(s.segments), h.I(s.rings), h.I(s.subdivisions), h.V(s.center);
  h.C(p.color), h.C(p.secondaryColor), h.I(int(p.mode)), h.F(p.textureScale.x), h.F(p.textureScale.y);
}

// Mixes a signature so that sums of many stay distinct.
uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  return x ^ (x >> 33);
}

}  // namespace

size_t BatchKeyHash::operator()(const BatchKey& k) const {
  ValueHash h;
  h.S(k.texture), h.I(k.layer), h.I(k.cellX), h.I(k.cellZ);
  return size_t(h.h);
}

size_t MeshKeyHash::operator()(const MeshKey& key) const {
  ValueHash h;
  HashKey(h, key.shape, key.paint);
  return size_t(h.h);
}

bool IsBatchedStatic(const MeshRenderer& r) {
  return r.isStatic && r.shape.kind != PrimitiveKind::Terrain && r.textureOffset == Vec2(0, 0);
}

size_t StaticBatcher::Update(const std::vector<MeshRenderer*>& renderers) {
  for (auto& [key, group] : groups_) {
    group.signature = 0;
    group.members.clear();
    group.matched = false;
  }
  BatchKey key;
  for (const MeshRenderer* r : renderers) {
    if (!IsBatchedStatic(*r)) continue;
    const Mat4& m = r->GetTransform().LocalToWorld();
    key.texture = IsBakedTexture(r->texture) ? std::string() : r->texture;  // baked ones draw untextured
    key.layer = r->GetGameObject().Layer();
    // Rounding down keeps cells equal in size across zero: with 500 m cells, x = -20 falls in cell
    // -1 and x = 1250 in cell 2, where a plain cast would put -20 in cell 0 along with +20.
    key.cellX = int(std::floor(m[3].x / cellMetres_));
    key.cellZ = int(std::floor(m[3].z / cellMetres_));
    ValueHash h;
    HashKey(h, r->shape, r->Paint());
    h.M(m);
    h.S(r->texture);  // a baked texture shares its batch with untextured renderers
    Group& g = groups_[key];
    // A sum does not depend on order, so the same renderers listed differently still match;
    // unsigned overflow simply wraps.
    g.signature += Mix(h.h);
    g.members.push_back(r);
  }

  size_t changed = 0;
  std::vector<StaticBatch> next;
  next.reserve(groups_.size());
  for (auto& old : batches_) {
    const auto it = groups_.find(old.key);
    if (it != groups_.end() && !it->second.members.empty() && it->second.signature == old.signature &&
        it->second.members.size() == old.members) {
      it->second.matched = true;
      next.push_back(std::move(old));
    } else if (it == groups_.end() || it->second.members.empty()) {
      ++changed;  // dropped: no member left
    }
  }
  // One build per distinct shape and baked texture.
  std::unordered_map<MeshKey, MeshData, MeshKeyHash> shapes;
  std::unordered_map<std::string, std::unordered_map<MeshKey, MeshData, MeshKeyHash>> baked;
  for (auto& [groupKey, group] : groups_) {
    if (group.matched || group.members.empty()) continue;
    // A fresh revision marks the new mesh; batches carried over keep theirs, though their place in
    // the list may shift.
    StaticBatch batch{groupKey, {}, group.signature, group.members.size(), nextRevision_++};
    for (const MeshRenderer* r : group.members) {
      const MeshKey meshKey{r->shape, r->Paint()};
      const bool bake = IsBakedTexture(r->texture);
      auto& cache = bake ? baked[r->texture] : shapes;
      auto found = cache.find(meshKey);
      if (found == cache.end()) {
        MeshData built = MeshBuilder::Build(r->shape, r->Paint());
        found = cache.emplace(meshKey, bake ? BakeTexture(built, r->texture) : std::move(built)).first;
      }
      batch.mesh.Append(found->second, r->GetTransform().LocalToWorld());
    }
    next.push_back(std::move(batch));  // kept even when empty, so it is not rebuilt every frame
    // A changed batch took neither branch of the loop above, so it is counted once, here.
    ++changed;
  }
  std::erase_if(groups_, [](const auto& entry) { return entry.second.members.empty(); });
  batches_ = std::move(next);
  return changed;
}

void StaticBatcher::ReleaseMeshes() {
  for (StaticBatch& b : batches_) {
    // Clearing alone would keep the capacity allocated, hence the shrink after it.
    b.mesh.vertices.clear();
    b.mesh.vertices.shrink_to_fit();
  }
}

}  // namespace frontend
