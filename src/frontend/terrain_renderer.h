#pragma once
// Terrain drawing: the height field cut into square patches, each drawn at one of four levels
// of detail (every sample, every second, fourth, eighth or sixteenth) by its distance (scaled by the field's
// spacing), with skirts that hide the
// cracks between patches of different detail (drawn only on edges next to finer patches), plus
// the sea at sea level. The coarsest level is
// built up front; finer ones are built when the camera comes near and dropped when it has left,
// so a 24 km island keeps only the few detailed patches around the camera in memory. Level
// ground (an airfield) needs no full detail, but its colours (fields of 2 × 2 cells, woods) need
// the finer levels near the camera, so it follows the distance rule from every second sample on.
// The trees and houses standing on the ground are drawn with it (ground_cover_renderer.h).
#include <memory>
#include <vector>

#include "frontend/gpu_mesh.h"
#include "frontend/ground_cover_renderer.h"
#include "frontend/render_passes.h"
#include "frontend/view_math.h"
#include "platform/core/object.h"
#include "platform/render/terrain.h"

namespace frontend {

class TerrainRenderer {
 public:
  static constexpr int kLevels = 5;
  /// Metres from the camera within which each level of detail is used (the last one beyond), for
  /// a field whose samples lie kReferenceSpacing apart. A finer field switches nearer in
  /// proportion, and cuts its patches from as many more cells, so a triangle covers about the
  /// same part of the screen (and the same number of patches is drawn) whatever the field's
  /// resolution: the software renderer pays for triangles, not metres.
  /// Full detail reaches as far as before; the coarser levels take over sooner, since far ground
  /// costs the software renderer its many small triangles and shows little of their shape
  /// (measured in the sandbox: a few to a fifth more frames a second, within the machine's noise).
  static constexpr float kLevelDistance[kLevels - 1] = {700, 1200, 3300, 6600};
  static constexpr float kReferenceSpacing = 93.75f;  // metres: 24 km in 257 samples
  /// Cells along each side of a patch at the reference spacing (twice as many at half of it …).
  static constexpr int kPatchCells = 32;
  /// Metres of open sea drawn beyond each edge of the field.
  static constexpr float kSeaMarginMetres = 12000;
  /// Metres along a side of the sea's tiles over the field (where the ground dips below the sea).
  static constexpr float kSeaTileMetres = 750;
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
  /// Draws the sea of every terrain that has one.
  void DrawWater(const Frustum& frustum, const platform::Camera& camera, FrameStats& stats);

 private:
  /// Frames a fine level of a patch stays built after it was last drawn.
  static constexpr uint64_t kKeepFrames = 300;

  struct Patch {
    int x0 = 0, z0 = 0;                // first sample
    GpuMesh levels[kLevels];           // the coarsest always, finer ones while they are in use
    // Full detail comes in quarters, each culled on its own: the camera usually stands inside
    // the patch it draws in full detail, and most of that patch is out of view.
    GpuMesh quarters[4];
    platform::Bounds quarterLocal[4], quarterWorld[4];
    platform::TerrainEdges edges[kLevels] = {};
    uint64_t used[kLevels] = {};     // last drawn frame, per level
    int level = 0;                     // chosen for the current view
    int neighbour[4] = {-1, -1, -1, -1};  // patches across the −z, +z, −x, +x edges
    platform::Bounds local;
    platform::Bounds world;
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
    std::vector<Patch> patches;
    GpuMesh sea;
    platform::Bounds seaWorld;
    GroundCoverRenderer things;  // trees and houses
    uint64_t seen = 0;
  };
  static int LevelFor(float distance, float lodScale);
  void Build(Model& model, const platform::Terrain& terrain);
  const GpuMesh& Level(Model& model, Patch& patch, int level);
  void BuildQuarters(Model& model, Patch& patch);

  std::vector<std::unique_ptr<Model>> models_;
  std::vector<std::pair<float, Patch*>> visible_;
  uint64_t frame_ = 0;
  uint64_t drawnFrames_ = 0;  // counts frames that drew: levels age only while something is drawn
  uint64_t revision_ = 0;
};

}  // namespace frontend
