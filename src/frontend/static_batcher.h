#pragma once
// Static batching: renderers marked static are merged, in world space, into one mesh per
// material (texture), layer and square cell of the map, so a level's few hundred props cost a
// handful of draw calls while each cell can still be culled on its own.
//
// Design note: every frame the batcher takes a signature of each static renderer (pose, shape,
// paint, texture, layer) and sums them per batch. Only batches whose sum changed are rebuilt:
// a passed ring that is deactivated rebuilds its own cell, nothing else. A renderer whose texture
// offset is not zero scrolls (the game moves it), so it is drawn as a dynamic one instead.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"

namespace frontend {

/// What a mesh is built from: shape and paint.
struct MeshKey {
  platform::PrimitiveDesc shape;
  platform::MeshPaint paint;
  friend bool operator==(const MeshKey&, const MeshKey&) = default;
};
struct MeshKeyHash {
  size_t operator()(const MeshKey& key) const;
};

/// Whether a renderer goes into a static batch (rather than drawn on its own each frame).
bool IsBatchedStatic(const platform::MeshRenderer& renderer);

struct BatchKey {
  std::string texture;
  int layer = 0;
  int cellX = 0, cellZ = 0;
  friend bool operator==(const BatchKey&, const BatchKey&) = default;
};

struct StaticBatch {
  BatchKey key;
  platform::MeshData mesh;   // world space
  uint64_t signature = 0;    // sum of its members' signatures
  size_t members = 0;
  uint64_t revision = 0;     // changes each time the mesh is rebuilt
};

struct BatchKeyHash {
  size_t operator()(const BatchKey& key) const;
};

class StaticBatcher {
 public:
  explicit StaticBatcher(float cellMetres = 500) : cellMetres_(cellMetres) {}

  /// Brings the batches up to date with the static renderers among `renderers`. Returns how many
  /// batches were rebuilt (or dropped).
  size_t Update(const std::vector<platform::MeshRenderer*>& renderers);
  const std::vector<StaticBatch>& Batches() const { return batches_; }
  /// Frees the vertex data of every batch (once uploaded); bounds and signatures stay.
  void ReleaseMeshes();

 private:
  struct Group {
    uint64_t signature = 0;
    std::vector<const platform::MeshRenderer*> members;
    bool matched = false;
  };
  float cellMetres_;
  std::vector<StaticBatch> batches_;
  std::unordered_map<BatchKey, Group, BatchKeyHash> groups_;  // kept between frames: no allocation
  uint64_t nextRevision_ = 1;
};

}  // namespace frontend
