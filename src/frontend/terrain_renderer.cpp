#include "frontend/terrain_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frontend/parallel_for.h"
#include "platform/core/game_object.h"
#include "platform/math/scalar.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/near_ground.h"
#include "platform/render/terrain_swell.h"

namespace frontend {

using namespace platform;

void TerrainRenderer::Sync(const Terrain& terrain) {
  Model* model = nullptr;
  for (auto& m : models_)
    if (m->terrain.Get() == &terrain) model = m.get();
  if (!model) {
    models_.push_back(std::make_unique<Model>());
    model = models_.back().get();
    model->terrain = &terrain;
    model->version = 0;
  }
  model->seen = frame_;
  model->layer = terrain.GetGameObject().Layer();
  model->water = terrain.water;
  if (model->version != terrain.Version() || !(model->palette == terrain.palette) ||
      !(model->cover == terrain.cover) || model->seaLevel != terrain.recipe.seaLevel)
    Build(*model, terrain);
  const Mat4& matrix = terrain.GetTransform().LocalToWorld();
  if (matrix != model->matrix || model->seaWorld.empty) {
    ++revision_;
    model->matrix = matrix;
    for (Patch& p : model->patches) {
      p.world = p.local.Transformed(matrix);
      for (size_t t = 0; t < p.tileLocal.size(); ++t) p.tileWorld[t] = p.tileLocal[t].Transformed(matrix);
    }
    for (Ring* ring : {&model->ring, &model->nextRing})
      for (RingTile& tile : ring->tiles) tile.world = tile.local.Transformed(matrix);
    model->seaWorld = model->sea.Bounds().Transformed(matrix);
    model->swellBuilt = false;
    model->things.Move(matrix);
  }
}

void TerrainRenderer::Build(Model& model, const Terrain& terrain) {
  ++revision_;
  const HeightField& field = terrain.Field();
  model.version = terrain.Version();
  model.palette = terrain.palette;
  model.cover = terrain.cover;
  model.seaLevel = terrain.recipe.seaLevel;
  model.things.Reset(terrain, model.matrix);
  model.patches.clear();
  model.seaWorld = {};
  model.swellBuilt = false;
  const int cells = field.SamplesPerSide() - 1;
  // Patches of about the same size in metres at any resolution: a power of two of cells.
  model.lodScale = std::clamp(field.Spacing() / kReferenceSpacing, 0.125f, 8.0f);
  model.patchCells = kPatchCells;
  while (model.patchCells < 128 && float(model.patchCells) * model.lodScale < float(kPatchCells) * 0.75f)
    model.patchCells *= 2;
  const int patchCells = model.patchCells;
  model.tileCells = 1;
  while (model.tileCells * 2 <= patchCells && float(model.tileCells * 2) * field.Spacing() <= kTileMetres * 1.2f)
    model.tileCells *= 2;
  model.ringSubdivisions = std::clamp(int(std::ceil(field.Spacing() / kRingCellMetres)), 1, 8);
  model.ring = {};
  model.nextRing = {};
  model.flatLevel = 0;
  while ((2 << model.flatLevel) < MeshBuilder::FieldCells(field)) ++model.flatLevel;
  model.flatLevel = std::min(model.flatLevel + 1, kLevels - 1);
  for (int z0 = 0; z0 < cells; z0 += patchCells)
    for (int x0 = 0; x0 < cells; x0 += patchCells) {
      Patch patch;
      patch.x0 = x0;
      patch.z0 = z0;
      for (int z = z0; z <= std::min(z0 + patchCells, cells); ++z)
        for (int x = x0; x <= std::min(x0 + patchCells, cells); ++x) {
          const Vec2 xz = field.SamplePosition(x, z);
          patch.local.Add({xz.x, field.Sample(x, z), xz.y});
        }
      model.patches.push_back(std::move(patch));
    }
  const int across = (cells + patchCells - 1) / patchCells;
  for (int i = 0; i < int(model.patches.size()); ++i) {
    const int px = i % across, pz = i / across;
    Patch& p = model.patches[size_t(i)];
    p.neighbour[0] = pz > 0 ? i - across : -1;
    p.neighbour[1] = pz + 1 < across ? i + across : -1;
    p.neighbour[2] = px > 0 ? i - 1 : -1;
    p.neighbour[3] = px + 1 < across ? i + 1 : -1;
  }
  for (Patch& p : model.patches) Level(model, p, kLevels - 1);

  // The sea, in tiles: small tiles over the field wherever the ground dips below sea
  // level, whole-patch tiles all around it far enough that the horizon is water. Tiles over dry
  // land are left out, so the sea costs nothing where the ground would hide it.
  const float tile = float(patchCells) * field.Spacing();
  // Tiles over the field of about 750 m a side: finer ones would hide less water under the land of a
  // coast than their own triangles cost.
  int cellsPerSub = 1;  // a power of two, so the tiles divide the patch
  while (cellsPerSub * 2 <= patchCells && float(cellsPerSub * 2) * field.Spacing() <= kSeaTileMetres * 1.2f) cellsPerSub *= 2;
  const int subs = patchCells / cellsPerSub;
  const int margin = std::max(2, int(std::ceil(kSeaMarginMetres / tile)));
  const float origin = -field.SizeMetres() * 0.5f;
  model.seaQuads.clear();
  const auto quad = [&](float ax, float az, float size) { model.seaQuads.push_back({ax, az, size}); };
  const auto dipsBelowSea = [&](int x0, int z0, int count) {
    for (int z = z0; z <= std::min(z0 + count, cells); ++z)
      for (int x = x0; x <= std::min(x0 + count, cells); ++x)
        if (field.Sample(x, z) < model.seaLevel + 0.5f) return true;
    return false;
  };
  for (int tz = -margin; tz < across + margin; ++tz)
    for (int tx = -margin; tx < across + margin; ++tx) {
      const float x0 = origin + float(tx) * tile, z0 = origin + float(tz) * tile;
      const bool onField = tx >= 0 && tz >= 0 && tx < across && tz < across;
      if (!onField) {
        quad(x0, z0, tile);
        continue;
      }
      for (int sz = 0; sz < subs; ++sz)
        for (int sx = 0; sx < subs; ++sx)
          if (dipsBelowSea(tx * patchCells + sx * cellsPerSub, tz * patchCells + sz * cellsPerSub, cellsPerSub))
            quad(x0 + float(sx) * tile / float(subs), z0 + float(sz) * tile / float(subs), tile / float(subs));
    }
  BuildSea(model, nullptr);
}

void TerrainRenderer::BuildSea(Model& model, const Vec2* swellCentre) {
  const uint32_t color = PackColor(model.palette.water);
  const float y = model.seaLevel;
  MeshData sea;
  const auto rectangle = [&](float ax, float az, float bx, float bz) {
    if (bx <= ax || bz <= az) return;
    sea.AddQuad({{ax, y, bz}, {}, color, {}}, {{bx, y, bz}, {}, color, {}}, {{bx, y, az}, {}, color, {}},
                {{ax, y, az}, {}, color, {}});
  };
  // The hole under the swell, inside its outermost cells (there the flat sea still lies under
  // its edge, so no crack opens between the two).
  const float inset = kSwellReachMetres - kSwellSnapMetres;
  const Vec2 lo = swellCentre ? *swellCentre - Vec2{inset, inset} : Vec2{0, 0};
  const Vec2 hi = swellCentre ? *swellCentre + Vec2{inset, inset} : Vec2{0, 0};
  for (const Vec3& q : model.seaQuads) {
    const float ax = q.x, az = q.y, bx = q.x + q.z, bz = q.y + q.z;
    if (!swellCentre || bx <= lo.x || ax >= hi.x || bz <= lo.y || az >= hi.y) {
      rectangle(ax, az, bx, bz);
      continue;
    }
    // The square less the hole: the strips below and above it, and left and right of it between.
    const float midLo = std::max(az, lo.y), midHi = std::min(bz, hi.y);
    rectangle(ax, az, bx, midLo);
    rectangle(ax, midHi, bx, bz);
    rectangle(ax, midLo, std::min(bx, lo.x), midHi);
    rectangle(std::max(ax, hi.x), midLo, bx, midHi);
  }
  model.sea = GpuMesh(sea);
}

void TerrainRenderer::BuildTiles(Model& model, Patch& patch) {
  const Terrain* terrain = model.terrain.Get();
  if (!terrain) return;
  const int side = model.patchCells / model.tileCells;
  std::vector<MeshData> meshes(size_t(side * side));
  ParallelFor(meshes.size(), [&](size_t t) {
    const int x0 = patch.x0 + int(t) % side * model.tileCells, z0 = patch.z0 + int(t) / side * model.tileCells;
    meshes[t] = MeshBuilder::BuildTerrain(terrain->Field(), model.palette, model.seaLevel, x0, z0, model.tileCells,
                                          LevelStep(model, x0, z0));
  });
  patch.tiles.clear();
  patch.tiles.reserve(meshes.size());
  patch.tileLocal.clear();
  patch.tileWorld.clear();
  for (const MeshData& mesh : meshes) {
    patch.tileLocal.push_back(mesh.bounds);
    patch.tileWorld.push_back(mesh.bounds.Transformed(model.matrix));
    patch.tiles.emplace_back(mesh);
  }
}

std::pair<float, float> TerrainRenderer::TileHeights(const Model& model, int x0, int z0) {
  const Terrain* terrain = model.terrain.Get();
  if (!terrain) return {0, 0};
  const HeightField& field = terrain->Field();
  float lo = field.Sample(x0, z0), hi = lo;
  for (int z = z0; z <= z0 + model.tileCells; ++z)
    for (int x = x0; x <= x0 + model.tileCells; ++x) {
      const float h = field.Sample(x, z);
      lo = std::min(lo, h);
      hi = std::max(hi, h);
    }
  return {lo, hi};
}

int TerrainRenderer::LevelStep(const Model& model, int x0, int z0) {
  const auto [lo, hi] = TileHeights(model, x0, z0);
  return hi - lo < kLevelGroundMetres ? std::min(1 << model.flatLevel, model.tileCells) : 1;
}

float TerrainRenderer::TileTop(const Model& model, int x0, int z0) { return TileHeights(model, x0, z0).second; }

MeshData TerrainRenderer::RingTileMesh(const Model& model, const Ring& ring, const RingTile& tile) {
  const Terrain* terrain = model.terrain.Get();
  if (!terrain) return {};
  const int x0 = tile.tx * model.tileCells, z0 = tile.tz * model.tileCells;
  const bool level = LevelStep(model, x0, z0) > 1;
  if ((level && !tile.whole) || TileTop(model, x0, z0) < model.seaLevel + kNearShoreLow) {
    // Level ground and the shore have no shape to show (and the sea floor lies under water):
    // every sample's faces, for their colours; only round the centre is level ground cut finer,
    // for the colours of its smaller faces.
    return MeshBuilder::BuildTerrain(terrain->Field(), model.palette, model.seaLevel, x0, z0, model.tileCells, 1);
  }
  NearRing near;
  near.centreX = float(ring.cx * model.tileCells);
  near.centreZ = float(ring.cz * model.tileCells);
  near.inner = float(kRingWholeTiles * model.tileCells);
  near.outer = float(kRingTiles * model.tileCells);
  near.strength = float(ring.strength) / float(kRingSteps);
  near.subdivisions = model.ringSubdivisions;
  return MeshBuilder::BuildNearTerrain(terrain->Field(), model.palette, model.seaLevel, x0, z0, model.tileCells, near);
}

void TerrainRenderer::FollowCamera(Model& model, Vec3 eye) {
  const Terrain* terrain = model.terrain.Get();
  if (!terrain) return;
  const HeightField& field = terrain->Field();
  const float spacing = field.Spacing(), half = field.SizeMetres() * 0.5f;
  const float tileMetres = float(model.tileCells) * spacing;
  // The ring's strength in steps: all of it near the ground, none high above it.
  const float above = eye.y - field.HeightAt(eye.x, eye.z);
  const float fade = Clamp01((above - kRingFadeLow) / (kRingFadeHigh - kRingFadeLow));
  // Both move only when the camera is more than three quarters of a step from the ring's (so a
  // camera that hovers over a tile's edge, or at a step's height, does not move it to and fro).
  const Ring& current = model.nextRing.tiles.empty() ? model.ring : model.nextRing;
  const float wanted = (1 - fade) * float(kRingSteps);
  const int strength = std::fabs(wanted - float(current.strength)) > 0.75f ? int(std::lround(wanted)) : current.strength;
  const float ex = (eye.x + half) / tileMetres, ez = (eye.z + half) / tileMetres;
  int cx = current.cx, cz = current.cz;
  if (current.strength == 0 || std::fabs(ex - float(cx)) > 0.75f || std::fabs(ez - float(cz)) > 0.75f) {
    cx = int(std::lround(ex));
    cz = int(std::lround(ez));
  }
  const bool settled = model.ring.cx == cx && model.ring.cz == cz && model.ring.strength == strength;
  if (settled) {
    model.nextRing = {};
    return;
  }
  if (strength == 0) {
    model.ring = {};
    model.nextRing = {};
    return;
  }
  Ring& next = model.nextRing;
  if (next.cx != cx || next.cz != cz || next.strength != strength || next.tiles.empty()) {
    next = {};
    next.cx = cx;
    next.cz = cz;
    next.strength = strength;
    const int tiles = (field.SamplesPerSide() - 1 + model.tileCells - 1) / model.tileCells;
    for (int tz = cz - kRingTiles; tz < cz + kRingTiles; ++tz)
      for (int tx = cx - kRingTiles; tx < cx + kRingTiles; ++tx) {
        if (tx < 0 || tz < 0 || tx >= tiles || tz >= tiles) continue;
        RingTile t;
        t.tx = tx;
        t.tz = tz;
        t.whole = tx >= cx - kRingWholeTiles && tx < cx + kRingWholeTiles && tz >= cz - kRingWholeTiles &&
                  tz < cz + kRingWholeTiles;
        next.tiles.push_back(std::move(t));
      }
  }
  // A first ring is built whole (the picture needs it now); a moved one a few tiles a frame. The
  // tiles' meshes are made side by side, then handed to the driver in order.
  const size_t budget = model.ring.strength == 0 ? next.tiles.size() : size_t(kRingTilesPerFrame);
  std::vector<RingTile*> building;
  for (; building.size() < budget && next.built < next.tiles.size(); ++next.built) {
    RingTile& tile = next.tiles[next.built];
    // Whole tiles are the same for every centre that holds them: those of the drawn ring move over.
    const auto same = std::find_if(model.ring.tiles.begin(), model.ring.tiles.end(), [&](const RingTile& t) {
      return t.whole && tile.whole && t.tx == tile.tx && t.tz == tile.tz && model.ring.strength == strength;
    });
    if (same != model.ring.tiles.end() && same->mesh) {
      tile.mesh = same->mesh;
      tile.local = same->local;
      tile.world = same->world;
      continue;
    }
    building.push_back(&tile);
  }
  std::vector<MeshData> meshes(building.size());
  ParallelFor(building.size(), [&](size_t i) { meshes[i] = RingTileMesh(model, next, *building[i]); });
  for (size_t i = 0; i < building.size(); ++i) {
    RingTile& tile = *building[i];
    tile.local = meshes[i].bounds;
    tile.world = meshes[i].bounds.Transformed(model.matrix);
    tile.mesh = std::make_shared<const GpuMesh>(meshes[i]);
  }
  if (next.built == next.tiles.size()) {
    model.ring = std::move(next);
    model.nextRing = {};
  }
}

float TerrainRenderer::SkirtDepth(const Patch& patch, int level) {
  // Coarser levels hang skirts deep enough to cover the largest gap to a finer neighbour.
  const float relief = patch.local.max.y - patch.local.min.y;
  return level == 0 ? 0.0f : std::max(15.0f, relief * 0.35f);
}

const GpuMesh& TerrainRenderer::Level(Model& model, Patch& patch, int level) {
  patch.used[level] = drawnFrames_;
  GpuMesh& mesh = patch.levels[level];
  if (!mesh.Empty()) return mesh;
  const Terrain* terrain = model.terrain.Get();
  if (!terrain) return mesh;
  mesh = GpuMesh(MeshBuilder::BuildTerrain(terrain->Field(), model.palette, model.seaLevel, patch.x0, patch.z0,
                                           model.patchCells, 1 << level, SkirtDepth(patch, level), &patch.edges[level]));
  return mesh;
}

const GpuMesh& TerrainRenderer::Morphed(Model& model, Patch& patch, int level) {
  patch.used[level] = drawnFrames_;
  GpuMesh& mesh = patch.morphed[level];
  if (!mesh.Empty() && patch.morphStep[level] == patch.morph) return mesh;
  const Terrain* terrain = model.terrain.Get();
  if (!terrain) return mesh;
  if (!patch.morphs[level])
    patch.morphs[level] = std::make_unique<TerrainMorph>(
        BuildTerrainMorph(terrain->Field(), model.palette, model.seaLevel, patch.x0, patch.z0, model.patchCells, 1 << level,
                          SkirtDepth(patch, level), &patch.edges[level]));
  mesh = GpuMesh(patch.morphs[level]->At(float(patch.morph) / float(kMorphSteps)));
  patch.morphStep[level] = patch.morph;
  return mesh;
}

void TerrainRenderer::DropUnusedLevels() {
  ++drawnFrames_;
  for (auto& model : models_) model->things.DropUnused(drawnFrames_, kKeepFrames);
  for (auto& model : models_)
    for (Patch& p : model->patches)
      for (int level = 0; level < kLevels - 1; ++level)
        if (drawnFrames_ - p.used[level] > kKeepFrames) {
          p.levels[level] = GpuMesh();
          p.morphed[level] = GpuMesh();
          p.morphs[level].reset();
          if (level == 0) p.tiles.clear(), p.tileLocal.clear(), p.tileWorld.clear();
        }
}

void TerrainRenderer::Sweep() {
  if (std::erase_if(models_, [&](const std::unique_ptr<Model>& m) { return m->seen != frame_ || !m->terrain; }) > 0)
    ++revision_;
}

int TerrainRenderer::MorphFor(float distance, int level, float lodScale) {
  // Full detail meets the ring and the full-detail tiles exactly, and the coarsest level has none
  // coarser to ease into.
  if (level <= 0 || level >= kLevels - 1) return 0;
  const float end = kLevelDistance[level] * lodScale, band = kMorphShare * (end - kLevelDistance[level - 1] * lodScale);
  return int(std::lround(Clamp01((distance - (end - band)) / band) * float(kMorphSteps)));
}

int TerrainRenderer::LevelFor(float distance, float lodScale) {
  for (int l = 0; l < kLevels - 1; ++l)
    if (distance < kLevelDistance[l] * lodScale) return l;
  return kLevels - 1;
}

void TerrainRenderer::DrawGround(const Frustum& frustum, Vec3 eye, const Camera& camera, FrameStats& stats) {
  for (const auto& model : models_) {
    if (model->seen != frame_ || !camera.DrawsLayer(model->layer)) continue;
    const float cull = camera.CullDistance(model->layer);
    FollowCamera(*model, glm::vec3(glm::inverse(model->matrix) * glm::vec4(eye, 1.0f)));
    const Ring& ring = model->ring;
    const int tilesPerPatch = model->patchCells / model->tileCells;
    visible_.clear();
    for (Patch& p : model->patches) {
      const float distance = DistanceToBounds(eye, p.world);
      // For every patch (neighbours decide which skirts show). Level ground (an airfield) never
      // needs full detail: a face per sown field draws the same shape and the same fields. Under
      // the ring it is full detail, whose tiles the ring's edge meets.
      const int tx = p.x0 / model->tileCells, tz = p.z0 / model->tileCells;
      const bool underRing = ring.strength > 0 && tx < ring.cx + kRingTiles && tx + tilesPerPatch > ring.cx - kRingTiles &&
                             tz < ring.cz + kRingTiles && tz + tilesPerPatch > ring.cz - kRingTiles;
      p.level = underRing ? 0
                          : std::max(LevelFor(distance, model->lodScale),
                                     p.local.max.y - p.local.min.y < kLevelGroundMetres ? model->flatLevel : 0);
      p.morph = MorphFor(distance, p.level, model->lodScale);
      if (distance <= cull && frustum.Intersects(p.world)) visible_.emplace_back(distance, &p);
    }
    // Nearest first: what lies behind fails the depth test before any shading. The trees stand
    // in front of the ground they grow on.
    std::sort(visible_.begin(), visible_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (const Terrain* terrain = model->terrain.Get();
        terrain && model->things.Draw(*terrain, frustum, eye, cull, drawnFrames_, stats))
      ++revision_;  // squares still to build: the next frame draws again
    bool bound = false;
    const auto draw = [&](const GpuMesh& mesh) {
      mesh.Bind();
      if (!bound) {
        SetConstantInstance(model->matrix);
        bound = true;
      }
      glDrawArrays(GL_TRIANGLES, 0, mesh.VertexCount());
      stats.Draw(size_t(mesh.VertexCount()));
    };
    // Ground wholly under an opaque sea is never seen (the camera stays above it): not drawn.
    const float drowned = model->water ? model->seaLevel : -std::numeric_limits<float>::infinity();
    // Full detail, the ring's tiles and the full-detail patches' tiles not under it, nearest
    // first: it is the nearest ground.
    tiles_.clear();
    if (cull > 0)
      for (const RingTile& tile : ring.tiles)
        if (tile.mesh && !tile.mesh->Empty() && tile.local.max.y >= drowned && frustum.Intersects(tile.world))
          tiles_.emplace_back(DistanceToBounds(eye, tile.world), tile.mesh.get());
    for (const auto& [distance, patch] : visible_) {
      if (patch->level != 0) continue;
      patch->used[0] = drawnFrames_;
      if (patch->tiles.empty()) BuildTiles(*model, *patch);
      for (size_t t = 0; t < patch->tiles.size(); ++t) {
        const int tx = patch->x0 / model->tileCells + int(t) % tilesPerPatch,
                  tz = patch->z0 / model->tileCells + int(t) / tilesPerPatch;
        const GpuMesh& mesh = patch->tiles[t];
        if (!mesh.Empty() && !ring.Holds(tx, tz) && patch->tileLocal[t].max.y >= drowned &&
            frustum.Intersects(patch->tileWorld[t]))
          tiles_.emplace_back(DistanceToBounds(eye, patch->tileWorld[t]), &mesh);
      }
    }
    std::sort(tiles_.begin(), tiles_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, mesh] : tiles_) draw(*mesh);
    for (const auto& [distance, patch] : visible_) {
      const int level = patch->level;
      if (level == 0) continue;  // drawn above; full detail has no skirts: it is never the coarser neighbour
      if (patch->local.max.y < drowned) continue;
      const GpuMesh& mesh = patch->morph > 0 ? Morphed(*model, *patch, level) : Level(*model, *patch, level);
      if (mesh.Empty()) continue;
      mesh.Bind();
      if (!bound) {
        SetConstantInstance(model->matrix);
        bound = true;
      }
      const TerrainEdges& edges = patch->edges[level];
      glDrawArrays(GL_TRIANGLES, 0, GLsizei(edges[0]));
      stats.Draw(edges[0]);
      // A skirt only where the neighbour is finer (a finer level, or eased less far into the
      // next): there its edge can dip below this one's.
      const auto fineness = [](const Patch& q) { return q.level * (kMorphSteps + 1) + q.morph; };
      for (int e = 0; e < 4; ++e) {
        const int n = patch->neighbour[e];
        if (n < 0 || fineness(model->patches[size_t(n)]) >= fineness(*patch) || edges[size_t(e) + 1] == edges[size_t(e)])
          continue;
        glDrawArrays(GL_TRIANGLES, GLint(edges[size_t(e)]), GLsizei(edges[size_t(e) + 1] - edges[size_t(e)]));
        stats.Draw(edges[size_t(e) + 1] - edges[size_t(e)]);
      }
    }
  }
}

void TerrainRenderer::FollowSwell(Model& model, Vec3 eye) {
  const Terrain* terrain = model.terrain.Get();
  if (!terrain || eye.y - model.seaLevel > kSwellFadeFar) {
    if (model.swellBuilt) {
      ++revision_;
      BuildSea(model, nullptr);
    }
    model.swell.clear();
    model.swellWorld.clear();
    model.swellBuilt = false;
    return;
  }
  const Vec2 centre{std::round(eye.x / kSwellSnapMetres) * kSwellSnapMetres, std::round(eye.z / kSwellSnapMetres) * kSwellSnapMetres};
  if (model.swellBuilt && centre == model.swellCentre) return;
  ++revision_;
  model.swellBuilt = true;
  model.swellCentre = centre;
  model.swell.clear();
  model.swellWorld.clear();
  for (const MeshData& piece : BuildSeaSwell(terrain->Field(), model.palette, model.seaLevel, centre)) {
    model.swell.emplace_back(piece);
    model.swellWorld.push_back(piece.bounds.Transformed(model.matrix));
  }
  BuildSea(model, &centre);
  model.seaWorld = model.sea.Bounds().Transformed(model.matrix);
}

void TerrainRenderer::DrawWater(const Frustum& frustum, const Camera& camera, FrameStats& stats) {
  const Vec3 eye = camera.GetTransform().Position();
  for (const auto& model : models_) {
    if (model->seen != frame_ || !model->water || model->seaQuads.empty() || !camera.DrawsLayer(model->layer)) continue;
    FollowSwell(*model, glm::vec3(glm::inverse(model->matrix) * glm::vec4(eye, 1.0f)));
    SetConstantInstance(model->matrix);
    // The swell first, pulled a little toward the eye: it lies on or above the flat sea, which
    // then fails the depth test under it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -2);
    for (size_t i = 0; i < model->swell.size(); ++i) {
      if (!frustum.Intersects(model->swellWorld[i])) continue;
      model->swell[i].Bind();
      glDrawArrays(GL_TRIANGLES, 0, model->swell[i].VertexCount());
      stats.Draw(size_t(model->swell[i].VertexCount()));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The flat sea, with a hole under the swell.
    if (model->sea.Empty() || !frustum.Intersects(model->seaWorld)) continue;
    model->sea.Bind();
    glDrawArrays(GL_TRIANGLES, 0, model->sea.VertexCount());
    stats.Draw(size_t(model->sea.VertexCount()));
  }
}

}  // namespace frontend
