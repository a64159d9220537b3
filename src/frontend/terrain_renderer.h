#pragma once
// Terrain drawing: the height field cut into square patches, each drawn at one of five levels
// of detail (every sample, every second, fourth, eighth or sixteenth) by its distance (scaled by the field's
// spacing), with skirts that hide the
// cracks between patches of different detail (drawn only on edges next to finer patches). Over
// the last half of its distances a coarser patch eases into the next level (terrain_morph.h), so
// none pops when it changes level. Ground wholly under the sea is not drawn. The sea lies at sea
// level: flat, with a low-poly swell round a camera low over it (terrain_swell.h) drawn in a hole
// cut for it. Full detail is drawn in tiles; round the camera a ring of them is drawn
// finer still (the near ground, near_ground.h: each cell cut in two or four, its detail easing
// away toward the ring's edge, where it meets the full-detail tiles exactly). The ring follows
// the camera a tile at a time, and eases away as the camera climbs; a moved ring is built a few
// tiles a frame while the old one is still drawn. The coarsest level is
// built up front; finer ones are built when the camera comes near and dropped when it has left,
// so a 24 km island keeps only the few detailed patches around the camera in memory. Level
// ground (an airfield) needs no full detail, but its colours (fields of 2 × 2 cells, woods) need
// the finer levels near the camera, so it follows the distance rule from every second sample on.
// The trees and houses standing on the ground are drawn with it (ground_cover_renderer.h).
#include <memory>
#include <utility>
#include <vector>

#include "frontend/gpu_mesh.h"
#include "frontend/ground_cover_renderer.h"
#include "frontend/render_passes.h"
#include "frontend/view_math.h"
#include "platform/core/object.h"
#include "platform/render/terrain.h"
#include "platform/render/terrain_morph.h"

namespace frontend {

class TerrainRenderer {
 public:
  static constexpr int kLevels = 5;
  /// Metres from the camera within which each level of detail is used (the last one beyond), for
  /// a field whose samples lie kReferenceSpacing apart. A finer field switches nearer in
  /// proportion, and cuts its patches from as many more cells, so a triangle covers about the
  /// same part of the screen (and the same number of patches is drawn) whatever the field's
  /// resolution: the software renderer pays for triangles, not metres.
  /// Full detail reaches at least as far as the ring round the camera (every patch under it is
  /// full detail); the coarser levels take over soon after, since far ground costs the software
  /// renderer its many small triangles and shows little of their shape, and they pay for the
  /// ring's finer triangles (measured in the sandbox: fewer triangles a frame than without the ring).
  static constexpr float kLevelDistance[kLevels - 1] = {700, 1000, 2400, 5000};
  static constexpr float kReferenceSpacing = 93.75f;  // metres: 24 km in 257 samples
  /// Cells along each side of a patch at the reference spacing (twice as many at half of it …).
  static constexpr int kPatchCells = 32;
  /// Metres of open sea drawn beyond each edge of the field.
  static constexpr float kSeaMarginMetres = 12000;
  /// Metres along a side of the sea's tiles over the field (where the ground dips below the sea).
  static constexpr float kSeaTileMetres = 750;
  /// Full detail is drawn in tiles of about this many metres a side (a power of two of cells).
  static constexpr float kTileMetres = 375;
  /// Tiles from the ring's centre (a tile corner) to its edge, and to where its detail starts to
  /// ease away. The camera stays within three quarters of a tile of the centre, so the ring's
  /// finer cells reach at least 2.25 tiles from it (about 0.85 km) and its detail eases out over
  /// the two tiles before its edge.
  static constexpr int kRingTiles = 3, kRingWholeTiles = 1;
  /// Metres of the finest grid the ring is cut to at most.
  static constexpr float kRingCellMetres = 25;
  /// Metres above the ground over which the ring eases away as the camera climbs, in kRingSteps.
  static constexpr float kRingFadeLow = 350, kRingFadeHigh = 750;
  static constexpr int kRingSteps = 4;
  /// Tiles of a moved ring built in one frame.
  static constexpr int kRingTilesPerFrame = 4;
  /// Steps by which a patch eases into the next coarser level over the last kMorphShare of the
  /// distances its own level is used over (terrain_morph.h), so it never pops.
  static constexpr int kMorphSteps = 8;
  static constexpr float kMorphShare = 0.5f;
  /// A patch whose heights differ by less than this (metres) is level ground.
  static constexpr float kLevelGroundMetres = 0.25f;

  /// Marks every terrain unseen; Sync marks the ones still there; Sweep forgets the rest.
  void BeginFrame() { ++frame_; }
  /// Brings the drawing of a terrain up to date (rebuilds after Regenerate or a palette change).
  void Sync(const platform::Terrain& terrain);
  void Sweep();
  /// Frees fine levels of detail that no drawn frame has used for a while (call after drawing, so
  /// an idle screen that draws nothing keeps what it will need again).
  void DropUnusedLevels();
  /// Changes whenever what the terrain looks like or where it stands changes.
  uint64_t Revision() const { return revision_; }

  /// Draws the ground of every synced terrain visible to the view.
  void DrawGround(const Frustum& frustum, platform::Vec3 eye, const platform::Camera& camera, FrameStats& stats);
  /// Draws the sea of every terrain that has one: the swell near the camera, then the flat sea.
  void DrawWater(const Frustum& frustum, const platform::Camera& camera, FrameStats& stats);

 private:
  /// Frames a fine level of a patch stays built after it was last drawn.
  static constexpr uint64_t kKeepFrames = 300;

  struct Patch {
    int x0 = 0, z0 = 0;                // first sample
    GpuMesh levels[kLevels];           // the coarsest always, finer ones while they are in use
    // Full detail comes in tiles, each culled on its own (the camera usually stands inside the
    // patch it draws in full detail, and most of that patch is out of view) and left out under
    // the ring.
    std::vector<GpuMesh> tiles;
    std::vector<platform::Bounds> tileLocal, tileWorld;
    platform::TerrainEdges edges[kLevels] = {};
    uint64_t used[kLevels] = {};     // last drawn frame, per level
    int level = 0;                     // chosen for the current view
    int morph = 0;                     // and how far toward the next coarser level (0 … kMorphSteps)
    // A level easing into the next: where its vertices go, and the mesh drawn at morphStep.
    std::unique_ptr<platform::TerrainMorph> morphs[kLevels];
    GpuMesh morphed[kLevels];
    int morphStep[kLevels] = {};
    int neighbour[4] = {-1, -1, -1, -1};  // patches across the −z, +z, −x, +x edges
    platform::Bounds local;
    platform::Bounds world;
  };
  struct RingTile {
    int tx = 0, tz = 0;  // tile index along x and z
    bool whole = false;  // inside the ring's whole detail (the same for any centre that holds it)
    std::shared_ptr<const GpuMesh> mesh;  // shared with the next ring where it is the same
    platform::Bounds local, world;
  };
  struct Ring {
    int cx = 0, cz = 0;  // the tile corner at its centre
    int strength = 0;    // 0 … kRingSteps; 0 is no ring
    std::vector<RingTile> tiles;
    size_t built = 0;    // tiles built so far
    bool Holds(int tx, int tz) const {
      return strength > 0 && tx >= cx - kRingTiles && tx < cx + kRingTiles && tz >= cz - kRingTiles && tz < cz + kRingTiles;
    }
  };
  struct Model {
    platform::Ref<const platform::Terrain> terrain;
    uint64_t version = 0;
    platform::TerrainPalette palette;
    platform::GroundCover cover;
    float seaLevel = 0;
    platform::Mat4 matrix{1.0f};
    int layer = 0;
    bool water = true;
    int patchCells = kPatchCells;  // cells along a patch's side for this field's spacing
    float lodScale = 1;            // this field's spacing over the reference spacing
    int flatLevel = 1;             // the finest level level ground needs (its sown fields' size)
    int tileCells = 8;             // cells along a full-detail tile's side
    int ringSubdivisions = 2;      // the ring's cells per full-detail cell, along each side
    std::vector<Patch> patches;
    Ring ring, nextRing;           // drawn, and being built where the camera has moved
    GpuMesh sea;
    std::vector<platform::Vec3> seaQuads;  // the sea's squares: corner x, z and side, metres
    platform::Bounds seaWorld;
    // The swell near the camera (terrain_swell.h), in pieces; rebuilt when its centre moves.
    std::vector<GpuMesh> swell;
    std::vector<platform::Bounds> swellWorld;
    platform::Vec2 swellCentre{0, 0};
    bool swellBuilt = false;
    GroundCoverRenderer things;  // trees and houses
    uint64_t seen = 0;
  };
  static int LevelFor(float distance, float lodScale);
  /// 0 … kMorphSteps: how far a patch at `level` and `distance` has eased into the next level.
  static int MorphFor(float distance, int level, float lodScale);
  static float SkirtDepth(const Patch& patch, int level);
  /// The mesh of a patch's level eased patch.morph steps toward the next.
  const GpuMesh& Morphed(Model& model, Patch& patch, int level);
  void Build(Model& model, const platform::Terrain& terrain);
  const GpuMesh& Level(Model& model, Patch& patch, int level);
  void BuildTiles(Model& model, Patch& patch);
  /// The step a full-detail tile from sample (x0, z0) is drawn with: level ground (an airfield)
  /// needs only its sown fields' faces, other ground every sample.
  static int LevelStep(const Model& model, int x0, int z0);
  /// The lowest and highest sample of the full-detail tile from sample (x0, z0), and the highest.
  static std::pair<float, float> TileHeights(const Model& model, int x0, int z0);
  static float TileTop(const Model& model, int x0, int z0);
  /// Moves the ring after the camera (eye in the field's frame) and builds some of it.
  void FollowCamera(Model& model, platform::Vec3 localEye);
  /// A ring tile's mesh; safe to make on several threads at once.
  static platform::MeshData RingTileMesh(const Model& model, const Ring& ring, const RingTile& tile);
  /// The flat sea's mesh from its squares, less a hole under the swell round `swellCentre` (if any).
  static void BuildSea(Model& model, const platform::Vec2* swellCentre);
  /// Moves the sea's swell after the camera (eye in the field's frame); none high above the sea.
  void FollowSwell(Model& model, platform::Vec3 localEye);

  std::vector<std::unique_ptr<Model>> models_;
  std::vector<std::pair<float, Patch*>> visible_;
  std::vector<std::pair<float, const GpuMesh*>> tiles_;  // full-detail tiles to draw, by distance
  uint64_t frame_ = 0;
  uint64_t drawnFrames_ = 0;  // counts frames that drew: levels age only while something is drawn
  uint64_t revision_ = 0;
};

}  // namespace frontend
