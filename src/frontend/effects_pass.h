#pragma once
// EffectsPass: particle systems, trails and lines of the presentation service, drawn in the
// Transparent stage (after the sky): blended, depth-tested, not writing depth, fogged like the
// scene. Everything of one camera is one streamed vertex buffer and one draw call.
//
// Particles are soft discs facing the camera; trails and lines are ribbons turned toward the
// camera along their length, their width and colour running from start to end (a trail from
// the object, age 0, to its oldest point, age `time`). Blob shadows are soft dark discs lying on
// the ground (ground_shadows.h), drawn first.
#include <vector>

#include "frontend/gl_objects.h"
#include "frontend/ground_shadows.h"
#include "frontend/render_passes.h"
#include "platform/math/types.h"

namespace platform {
class Log;
class PresentationService;
class SpriteLibrary;
}  // namespace platform

namespace frontend {

struct EffectVertex {
  float position[3];  // world metres
  uint16_t u, v;      // 0 … 65535
  uint32_t color;     // RGBA8
};
static_assert(sizeof(EffectVertex) == 20);

/// The CPU half: the triangles of every effect for one camera.
class EffectsBuilder {
 public:
  /// Replaces the triangles with those of the shadow patches and of `presentation`'s effects seen
  /// from `eye` (camera axes `right` and `up`, world) at game time `now` (the trails' clock).
  void Build(const std::vector<ShadowPatch>& shadows, const platform::PresentationService* presentation,
             platform::Vec3 eye, platform::Vec3 right, platform::Vec3 up, double now);
  const std::vector<EffectVertex>& Vertices() const { return vertices_; }

 private:
  void Ribbon(const std::vector<platform::Vec3>& points, const std::vector<float>& widths,
              const std::vector<platform::Color>& colors, platform::Vec3 eye);
  void Quad(const platform::Vec3 (&corners)[4], platform::Vec2 uv0, platform::Vec2 uv1, uint32_t color);
  void Push(platform::Vec3 p, platform::Vec2 uv, uint32_t color);

  std::vector<EffectVertex> vertices_;
  std::vector<platform::Vec3> points_;  // scratch
  std::vector<float> widths_;
  std::vector<platform::Color> colors_;
};

class EffectsPass final : public WorldPass {
 public:
  /// Needs a current GL context.
  /// The particles' soft dot is the library's "soft_dot" sprite.
  EffectsPass(platform::Log& log, const platform::SpriteLibrary& sprites);
  bool Ready() const { return ready_; }

  uint64_t Prepare(platform::World& world) override;
  void Draw(const ViewContext& view, FrameStats& stats) override;

 private:
  bool ready_ = false;
  GlProgram program_;
  GLint worldToClip_ = -1, cameraPosition_ = -1, fog_ = -1, fogColor_ = -1, textureUniform_ = -1;
  GlTexture texture_;
  GlVertexArray vao_;
  GlBuffer vbo_;
  size_t capacity_ = 0;
  const platform::PresentationService* presentation_ = nullptr;  // this frame's, from Prepare
  GroundShadows shadows_;                                        // this frame's, from Prepare
  double now_ = 0;
  EffectsBuilder builder_;
};

}  // namespace frontend
