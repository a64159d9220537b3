#pragma once
// Places in the frame where other drawers plug in (particles, trails and lines, the UI canvas).
//
// One frame, for each enabled camera in order of depth:
//   clear (sky / solid colour / depth only) → terrain → static batches → dynamic meshes
//   → world passes at AfterOpaque (depth-tested, depth-writing things: trails, lines)
//   → water → sky (where nothing was drawn)
//   → world passes at Transparent (blended things that test depth but do not write it: particles)
// then, once over the whole window, the overlay passes (the UI canvas), in the order added.
#include <cstdint>

#include "platform/math/types.h"

namespace platform {
class Camera;
class World;
struct RenderLook;
}  // namespace platform

namespace frontend {

/// What a pass needs to draw into one camera's view. GL state on entry: the camera's viewport,
/// depth test on (less-or-equal), back faces culled with clockwise fronts, no blending.
struct ViewContext {
  const platform::Camera& camera;
  platform::Mat4 worldToClip;      // world → OpenGL clip space (see view_math.h)
  platform::Vec3 cameraPosition;   // world metres
  int viewport[4];                 // x, y, width, height in pixels, origin bottom left
  const platform::RenderLook& look;
  platform::Vec3 toSun;            // unit, world
  double timeSeconds;              // unscaled game time
};

enum class WorldStage { AfterOpaque, Transparent };

/// What one frame drew, over all cameras.
struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;
  size_t triangles = 0;
  size_t staticBatches = 0;
  size_t instances = 0;       // dynamic meshes drawn
  size_t batchesRebuilt = 0;

  void Draw(size_t vertexCount, size_t instanceCount = 1) {
    ++drawCalls;
    triangles += vertexCount / 3 * instanceCount;
  }
};

// Every pass is asked first, once per frame, to gather what it will draw and to return a
// signature of it: equal signatures draw equal pictures, so when neither the scene nor any pass
// changed, the frame is not drawn again.
class WorldPass {
 public:
  virtual ~WorldPass() = default;
  virtual uint64_t Prepare(platform::World& world) = 0;
  virtual void Draw(const ViewContext& view, FrameStats& stats) = 0;
};

class OverlayPass {
 public:
  virtual ~OverlayPass() = default;
  /// For a window of `width` × `height` pixels.
  virtual uint64_t Prepare(platform::World& world, int width, int height) = 0;
  /// Draws over the whole window; depth test is off on entry.
  virtual void Draw(int width, int height, FrameStats& stats) = 0;
};

}  // namespace frontend
