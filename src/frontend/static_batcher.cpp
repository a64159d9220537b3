#include "frontend/static_batcher.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/render/mesh_builder.h"

namespace frontend {

using namespace platform;

namespace {

// FNV-1a over values; floats are normalised so that 0 and −0 hash alike.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void F(float v) {
    v += 0.0f;
    Bytes(&v, sizeof v);
  }
  void I(int v) { Bytes(&v, sizeof v); }
  void V(Vec3 v) { F(v.x), F(v.y), F(v.z); }
  void C(const Color& c) { F(c.r), F(c.g), F(c.b), F(c.a); }
  void S(const std::string& s) {
    I(int(s.size()));
    Bytes(s.data(), s.size());
  }
};

void HashKey(Hasher& h, const PrimitiveDesc& s, const MeshPaint& p) {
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

struct BatchKeyHash {
  size_t operator()(const BatchKey& k) const {
    Hasher h;
    h.S(k.texture), h.I(k.layer), h.I(k.cellX), h.I(k.cellZ);
    return size_t(h.h);
  }
};

}  // namespace

size_t MeshKeyHash::operator()(const MeshKey& key) const {
  Hasher h;
  HashKey(h, key.shape, key.paint);
  return size_t(h.h);
}

bool IsBatchedStatic(const MeshRenderer& r) {
  return r.isStatic && r.shape.kind != PrimitiveKind::Terrain && r.textureOffset == Vec2(0, 0);
}

size_t StaticBatcher::Update(const std::vector<MeshRenderer*>& renderers) {
  struct Group {
    uint64_t signature = 0;
    std::vector<const MeshRenderer*> members;
  };
  std::unordered_map<BatchKey, Group, BatchKeyHash> groups;
  for (const MeshRenderer* r : renderers) {
    if (!IsBatchedStatic(*r)) continue;
    const Mat4& m = r->GetTransform().LocalToWorld();
    const Vec3 at(m[3]);
    BatchKey key{r->texture, r->GetGameObject().Layer(), int(std::floor(at.x / cellMetres_)),
                 int(std::floor(at.z / cellMetres_))};
    Hasher h;
    HashKey(h, r->shape, r->Paint());
    for (int c = 0; c < 4; ++c)
      for (int e = 0; e < 4; ++e) h.F(m[c][e]);
    Group& g = groups[key];
    g.signature += Mix(h.h);
    g.members.push_back(r);
  }

  size_t changed = 0;
  std::vector<StaticBatch> next;
  next.reserve(groups.size());
  std::unordered_map<MeshKey, MeshData, MeshKeyHash> shapes;  // one build per distinct shape
  for (auto& old : batches_) {
    const auto it = groups.find(old.key);
    if (it != groups.end() && it->second.signature == old.signature && it->second.members.size() == old.members) {
      next.push_back(std::move(old));
      groups.erase(it);
    } else if (it == groups.end()) {
      ++changed;  // dropped: no member left
    }
  }
  for (auto& [key, group] : groups) {
    StaticBatch batch{key, {}, group.signature, group.members.size(), nextRevision_++};
    for (const MeshRenderer* r : group.members) {
      const MeshKey meshKey{r->shape, r->Paint()};
      auto found = shapes.find(meshKey);
      if (found == shapes.end()) found = shapes.emplace(meshKey, MeshBuilder::Build(r->shape, r->Paint())).first;
      batch.mesh.Append(found->second, r->GetTransform().LocalToWorld());
    }
    next.push_back(std::move(batch));  // kept even when empty, so it is not rebuilt every frame
    ++changed;
  }
  batches_ = std::move(next);
  return changed;
}

}  // namespace frontend
