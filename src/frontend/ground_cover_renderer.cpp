/*
 * Cuts a terrain into squares and draws their trees and houses at a detail chosen by distance,
 * building meshes only when wanted. Reset must come before Draw; Move then only refreshes the
 * world bounds and the matrix. Draw gathers the squares in reach, sorts them nearest first and
 * leaves DrawVisible to pick parts, with Ready building them and DrawPart drawing them. The first
 * Draw after a Reset runs DrawVisible twice: once with wanted_ set to collect the missing parts,
 * and again after they are built in parallel. DropUnused goes by the frame number that DrawPart
 * stamps on a part.
 */
#include "frontend/ground_cover_renderer.h"

#include <algorithm>

#include "frontend/parallel_for.h"

namespace frontend {

using namespace platform;

void GroundCoverRenderer::Reset(const Terrain& terrain, const Mat4& localToWorld) {
  squares_.clear();
  drawnOnce_ = false;
  const HeightField& field = terrain.Field();
  if (field.Empty()) return;
  // Room above the ground for the tallest tree, house and tower.
  float headroom = std::max(terrain.cover.treeHeight, 1.0f) * 1.4f + 16;
  // The bounds must enclose the tallest thing standing on them, or a square would be culled while
  // its tops are still in view.
  for (const City& c : terrain.cover.cities) headroom = std::max(headroom, c.towerHeight + 12);
  const int cells = field.SamplesPerSide() - 1;
  const auto boundsOf = [&](int x0, int z0, int count) {
    Bounds b;
    // The end is inclusive because n cells have n + 1 samples; the clamp lets squares at the far
    // edges be smaller.
    for (int z = z0; z <= std::min(z0 + count, cells); ++z)
      for (int x = x0; x <= std::min(x0 + count, cells); ++x) {
        const Vec2 xz = field.SamplePosition(x, z);
        b.Add({xz.x, field.Sample(x, z), xz.y});
      }
    b.min.y -= 2;
    b.max.y += headroom;
    return b;
  };
  // Doubling keeps the count even, so a square halves exactly into quarters. At 20 m spacing it
  // passes 16 cells (320 m) and stops at 32 (640 m), the first to reach 562.5 m.
  squareCells_ = 2;
  while (squareCells_ < 64 && float(squareCells_) * field.Spacing() < kSquareMetres * 0.75f) squareCells_ *= 2;
  const int half = squareCells_ / 2;
  for (int z0 = 0; z0 < cells; z0 += squareCells_)
    for (int x0 = 0; x0 < cells; x0 += squareCells_) {
      Square s;
      s.x0 = x0;
      s.z0 = z0;
      s.local = boundsOf(x0, z0, squareCells_);
      // Nothing stands under the sea or above the tree line.
      const float seaLevel = terrain.recipe.seaLevel;
      // Takes the headroom and the 2 m margin back out, so the bare ground's heights are compared.
      if (s.local.max.y - headroom - seaLevel < terrain.palette.beachHeight ||
          s.local.min.y + 2 - seaLevel > terrain.palette.treeLine)
        continue;
      for (int q = 0; q < 4; ++q) s.quarterLocal[q] = boundsOf(x0 + (q % 2) * half, z0 + (q / 2) * half, half);
      for (const City& c : terrain.cover.cities) {
        // The point of the square nearest the city's centre; it is the centre itself when that
        // lies inside, giving distance 0.
        const Vec2 nearest = glm::clamp(c.center, Vec2{s.local.min.x, s.local.min.z}, Vec2{s.local.max.x, s.local.max.z});
        s.city |= glm::length(nearest - c.center) <= c.radius + c.blockMetres;
      }
      squares_.push_back(std::move(s));
    }
  Move(localToWorld);
}

void GroundCoverRenderer::Move(const Mat4& localToWorld) {
  matrix_ = localToWorld;
  for (Square& s : squares_) {
    s.world = s.local.Transformed(localToWorld);
    for (int q = 0; q < 4; ++q) s.quarterWorld[q] = s.quarterLocal[q].Transformed(localToWorld);
  }
}

bool GroundCoverRenderer::Ready(const Terrain& terrain, Part& part, int x0, int z0, int cells, CoverDetail detail) {
  if (part.built) return true;
  if (wanted_) {
    // The pointer stays good because squares_ does not change until Draw has filled the part in.
    wanted_->push_back({&part, x0, z0, cells, detail});
    return false;
  }
  if (builds_ <= 0) {
    // Makes Draw return true, so the caller knows the picture is not complete yet.
    waiting_ = true;
    return false;
  }
  --builds_;
  part.mesh = GpuMesh(GroundCoverBuilder::Build(terrain.Field(), terrain.palette, terrain.cover, terrain.recipe.seaLevel,
                                                x0, z0, cells, detail));
  // Set even when the mesh comes out empty, so bare ground is not built again every frame.
  part.built = true;
  return true;
}

void GroundCoverRenderer::DrawPart(Part& part, uint64_t frame, FrameStats& stats) {
  if (wanted_) return;  // only asking what is wanted
  // Stamped before the empty test, so an empty part in view also counts as used and is not dropped
  // and rebuilt.
  part.used = frame;
  if (part.mesh.Empty()) return;
  // All parts share one matrix, so the constants are set once per Draw, and only if something is
  // drawn.
  if (!bound_) {
    SetConstantInstance(matrix_);
    bound_ = true;
  }
  part.mesh.Bind();
  glDrawArrays(GL_TRIANGLES, 0, part.mesh.VertexCount());
  stats.Draw(size_t(part.mesh.VertexCount()));
}

bool GroundCoverRenderer::Draw(const Terrain& terrain, const Frustum& frustum, Vec3 eye, float cullMetres,
                               uint64_t frame, FrameStats& stats) {
  const float reach = std::min(kFarMetres, cullMetres), distantReach = std::min(kDistantMetres, cullMetres);
  visible_.clear();
  for (Square& s : squares_) {
    const float distance = DistanceToBounds(eye, s.world);
    // City squares are kept out to the longer reach for their towers; cullMetres caps both
    // distances.
    if (distance <= (s.city ? distantReach : reach) && frustum.Intersects(s.world)) visible_.emplace_back(distance, &s);
  }
  std::sort(visible_.begin(), visible_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (!drawnOnce_) {
    // The first picture shows all it wants: their meshes are made side by side first.
    std::vector<WantedPart> wanted;
    wanted_ = &wanted;
    DrawVisible(terrain, frustum, reach, frame, stats);
    wanted_ = nullptr;
    std::vector<MeshData> meshes(wanted.size());
    // The workers only make vertex data, each in its own slot. The GL uploads follow on this
    // thread, where the context is current.
    ParallelFor(wanted.size(), [&](size_t i) {
      const WantedPart& w = wanted[i];
      meshes[i] = GroundCoverBuilder::Build(terrain.Field(), terrain.palette, terrain.cover, terrain.recipe.seaLevel, w.x0,
                                            w.z0, w.cells, w.detail);
    });
    for (size_t i = 0; i < wanted.size(); ++i) {
      wanted[i].part->mesh = GpuMesh(meshes[i]);
      wanted[i].part->built = true;
    }
  }
  builds_ = kBuildsPerFrame;
  waiting_ = false;
  bound_ = false;
  DrawVisible(terrain, frustum, reach, frame, stats);
  drawnOnce_ = true;
  return waiting_;
}

void GroundCoverRenderer::DrawVisible(const Terrain& terrain, const Frustum& frustum, float reach, uint64_t frame,
                                      FrameStats& stats) {
  const int half = squareCells_ / 2;
  for (const auto& [distance, square] : visible_) {
    if (distance < kNearMetres) {
      bool seen[4], ready = true;
      // Quarters out of view are not asked for, so they cost none of the build budget.
      for (int q = 0; q < 4; ++q) {
        seen[q] = frustum.Intersects(square->quarterWorld[q]);
        if (seen[q])
          ready &= Ready(terrain, square->quarters[q], square->x0 + (q % 2) * half, square->z0 + (q / 2) * half, half,
                         CoverDetail::Near);
      }
      // Until every quarter in view is built, the whole square's crowns stand in for them.
      if (ready || !square->far.built) {
        // Also reached when the far mesh is missing: the quarters already built are drawn, and the
        // others appear in later frames.
        for (int q = 0; q < 4; ++q)
          if (seen[q] && square->quarters[q].built) DrawPart(square->quarters[q], frame, stats);
        continue;
      }
    }
    // Only city squares get here, since Draw leaves out other squares beyond `reach`.
    if (distance > reach) {
      if (Ready(terrain, square->distant, square->x0, square->z0, squareCells_, CoverDetail::Distant))
        DrawPart(square->distant, frame, stats);
      continue;
    }
    if (Ready(terrain, square->far, square->x0, square->z0, squareCells_, CoverDetail::Far))
      DrawPart(square->far, frame, stats);
  }
}

void GroundCoverRenderer::DropUnused(uint64_t frame, uint64_t keepFrames) {
  const auto drop = [&](Part& part) {
    // With keepFrames 100, a part last used in frame 500 goes in frame 601. The subtraction is
    // unsigned, so `frame` must not be lower than a stamp. A fresh Part clears `built`, and Ready
    // builds it again when wanted.
    if (part.built && frame - part.used > keepFrames) part = Part{};
  };
  for (Square& s : squares_) {
    drop(s.far);
    drop(s.distant);
    for (Part& q : s.quarters) drop(q);
  }
}

}  // namespace frontend
