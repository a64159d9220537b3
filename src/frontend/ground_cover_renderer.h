#pragma once
// Ground cover drawing: the trees and houses of one terrain (platform/render/ground_cover.h) in
// squares of the grid, each built when the camera comes near and dropped when it has left. Near
// squares show full trees, the middle distance one crown per tree, beyond that the forest-green
// ground stands in for them, and city towers are seen from far off. A few squares are built per frame, so flying on never stalls a frame
// (the first picture builds all it shows, side by side).
#include <vector>

#include "frontend/gpu_mesh.h"
#include "frontend/render_passes.h"
#include "frontend/view_math.h"
#include "platform/render/terrain.h"

namespace frontend {

class GroundCoverRenderer {
 public:
  /// Metres along a square's side (about): its cells are as many as make that at the field's spacing.
  static constexpr float kSquareMetres = 750;
  /// Metres from the camera within which a square shows full trees (in quarters, each culled on
  /// its own), and within which it shows single crowns.
  static constexpr float kNearMetres = 400;
  static constexpr float kFarMetres = 2200;
  /// Metres within which a city's towers show beyond the middle distance.
  static constexpr float kDistantMetres = 8000;
  /// Meshes built per frame once the first picture is drawn.
  static constexpr int kBuildsPerFrame = 3;

  /// Cuts the terrain into squares (nothing is built yet).
  void Reset(const platform::Terrain& terrain, const platform::Mat4& localToWorld);
  /// Moves the squares' bounds with the terrain.
  void Move(const platform::Mat4& localToWorld);
  /// Draws the cover visible to the view, nearest first, with the lit program bound. Returns
  /// whether something it should show had to wait for a later frame.
  bool Draw(const platform::Terrain& terrain, const Frustum& frustum, platform::Vec3 eye, float cullMetres,
            uint64_t frame, FrameStats& stats);
  /// Frees meshes no drawn frame has used for `keepFrames` frames.
  void DropUnused(uint64_t frame, uint64_t keepFrames);

 private:
  /// A mesh built on first use.
  struct Part {
    GpuMesh mesh;
    bool built = false;
    uint64_t used = 0;
  };
  struct Square {
    int x0 = 0, z0 = 0;
    Part far;
    Part distant;                      // the towers of a city, beyond the middle distance
    Part quarters[4];                  // full trees, −x −z, +x −z, −x +z, +x +z
    bool city = false;                 // a city's blocks reach onto it
    platform::Bounds local, world;     // of the ground and the tallest tree on it
    platform::Bounds quarterLocal[4], quarterWorld[4];
  };
  /// A part the first picture wants built.
  struct WantedPart {
    Part* part;
    int x0, z0, cells;
    platform::CoverDetail detail;
  };
  /// Draws the visible squares, nearest first (with wanted_ set, only notes the parts they want).
  void DrawVisible(const platform::Terrain& terrain, const Frustum& frustum, float reach, uint64_t frame,
                   FrameStats& stats);
  /// Builds the part if the frame's budget allows (or, with wanted_ set, notes it); returns
  /// whether it is ready to draw.
  bool Ready(const platform::Terrain& terrain, Part& part, int x0, int z0, int cells, platform::CoverDetail detail);
  void DrawPart(Part& part, uint64_t frame, FrameStats& stats);

  std::vector<Square> squares_;
  int squareCells_ = 8;
  std::vector<std::pair<float, Square*>> visible_;
  platform::Mat4 matrix_{1.0f};
  bool drawnOnce_ = false;
  int builds_ = 0;       // left this frame
  bool waiting_ = false;
  bool bound_ = false;
  std::vector<WantedPart>* wanted_ = nullptr;  // while asking what the first picture wants
};

}  // namespace frontend
