/*
 * Turns blob shadows, particles, trails and lines into coloured triangles and draws them with one
 * shader, one texture and one draw call per camera. Prepare runs first: it stores the presentation
 * service, the shadow patches and the game time, and returns a hash of what shapes the picture.
 * Draw then has EffectsBuilder rebuild the triangles for its camera from that stored state and
 * streams them to the vertex buffer. Soft discs and plain ribbons can share the draw because the
 * texture holds both a dot and a white area.
 */
#include "frontend/effects_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "frontend/shaders.h"
#include "frontend/sprites.h"
#include "frontend/ui_painter.h"
#include "frontend/value_hash.h"
#include "frontend/view_math.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/presentation/line_renderer.h"
#include "platform/presentation/particle_system.h"
#include "platform/presentation/presentation_service.h"
#include "platform/presentation/trail_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/ui/sprite_library.h"

namespace frontend {

using namespace platform;

namespace {

// The effects texture: a soft disc in its left half, plain white in its right half. The disc's
// corners are taken a texel in, so that linear filtering never reaches the white half (a large
// quad, a blob shadow, would show it as a line along one edge).
constexpr int kHalfTexels = 32;  // each half is 32 × 32
// The texture is 64 × 32 texels, so one texel is 1/64 in u and 1/32 in v: the disc's corners land
// at u 1/64 to 31/64 and v 1/32 to 31/32.
constexpr Vec2 kDotUv0{1.0f / (2 * kHalfTexels), 1.0f / kHalfTexels};
constexpr Vec2 kDotUv1{0.5f - 1.0f / (2 * kHalfTexels), 1 - 1.0f / kHalfTexels};
// The middle of the white half, 16 texels from the disc. Ribbons use this one point at every
// corner, so their colour comes from the vertices alone.
constexpr Vec2 kWhiteUv{0.75f, 0.5f};

// A missing recipe still yields a usable texture, cut from the missing-sprite mark, so the pass
// can start without the sprite.
Image EffectsTexture(const SpriteLibrary& sprites, Log& log) {
  const SpriteRecipe* recipe = sprites.Recipe("soft_dot");
  if (!sprites.Find("soft_dot"))
    log.Write("Renderer: no recipe for the sprite \"soft_dot\" (content/sprites/ui/soft_dot.json), the particles' dot; "
              "they are drawn with the missing-sprite mark");
  const Image dot = (recipe ? DrawSprite(*recipe) : MissingSpriteMark()).image;
  // Filled with 255 throughout, so the right half is already opaque white and the loop only has to
  // write the left.
  Image image{2 * kHalfTexels, kHalfTexels, std::vector<uint8_t>(size_t(2 * kHalfTexels) * kHalfTexels * 4, 255)};
  for (int y = 0; y < kHalfTexels; ++y)
    for (int x = 0; x < kHalfTexels; ++x) {
      // Sample the larger sprite down to the half's size (nearest is plenty for a smooth fall-off).
      const uint8_t* from = dot.Pixel(x * dot.width / kHalfTexels, y * dot.height / kHalfTexels);
      // A row is 64 texels long although x stops at 31, hence the doubled stride.
      uint8_t* to = &image.rgba[(size_t(y) * size_t(2 * kHalfTexels) + size_t(x)) * 4];
      to[0] = to[1] = to[2] = 255;
      // Only the sprite's alpha is kept; with white beneath it, the disc carries no colour of its
      // own.
      to[3] = from[3];
    }
  return image;
}

// Blends each channel, alpha included: t = 0 gives `a`, t = 1 gives `b`. Nothing is clamped here,
// so callers keep t within 0 … 1.
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}



}  // namespace

void EffectsBuilder::Push(Vec3 p, Vec2 uv, uint32_t color) {
  vertices_.push_back({{p.x, p.y, p.z}, Texel(uv.x), Texel(uv.y), color});
}

// Corners go round the edge, not in rows: c[0] takes uv0, c[2] the opposite uv1. The quad is split
// along that diagonal into six vertices, as the draw uses no index buffer.
void EffectsBuilder::Quad(const Vec3 (&c)[4], Vec2 uv0, Vec2 uv1, uint32_t color) {
  Push(c[0], uv0, color), Push(c[1], {uv0.x, uv1.y}, color), Push(c[2], uv1, color);
  Push(c[0], uv0, color), Push(c[2], uv1, color), Push(c[3], {uv1.x, uv0.y}, color);
}

// Writes six vertices for each pair of neighbouring points. `widths` and `colors` must have an
// entry for every point; fewer than two points draw nothing.
void EffectsBuilder::Ribbon(const std::vector<Vec3>& p, const std::vector<float>& widths, const std::vector<Color>& colors,
                            Vec3 eye) {
  const size_t n = p.size();
  if (n < 2) return;
  // Each point's sideways offset: across the direction of the ribbon there and the view of it.
  const auto side = [&](size_t i) {
    // An inner point takes its direction from the neighbours on both sides, which smooths the
    // bend; the first and last have one neighbour and use themselves for the other.
    const Vec3 along = p[std::min(i + 1, n - 1)] - p[i > 0 ? i - 1 : 0];
    Vec3 s = glm::cross(along, eye - p[i]);
    const float length = glm::length(s);
    // The cross product vanishes when points coincide or the ribbon runs straight at the eye. The
    // ribbon then pinches to no width there instead of dividing by zero.
    return length > 1e-6f ? s * (widths[i] * 0.5f / length) : Vec3(0);
  };
  // Each joint's offset is used by the segments on both sides of it, so they meet without a gap.
  Vec3 previous = side(0);
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec3 next = side(i + 1);
    const uint32_t c0 = PackRgba(colors[i]), c1 = PackRgba(colors[i + 1]);
    Push(p[i] - previous, kWhiteUv, c0), Push(p[i] + previous, kWhiteUv, c0), Push(p[i + 1] + next, kWhiteUv, c1);
    Push(p[i] - previous, kWhiteUv, c0), Push(p[i + 1] + next, kWhiteUv, c1), Push(p[i + 1] - next, kWhiteUv, c1);
    previous = next;
  }
}

// The order of the sections is the order of blending, because one draw call keeps it and nothing
// is sorted by depth. Without a service only the shadows are built.
void EffectsBuilder::Build(const std::vector<ShadowPatch>& shadows, const PresentationService* service, Vec3 eye,
                           Vec3 right, Vec3 up, double now) {
  vertices_.clear();
  for (const ShadowPatch& patch : shadows) Quad(patch.corners, kDotUv0, kDotUv1, PackRgba(Color{0, 0, 0, patch.alpha}));
  if (!service) return;
  const PresentationService& presentation = *service;
  for (const ParticleSystem* system : presentation.ParticleSystems()) {
    if (!system || system->ParticleCount() == 0) continue;
    const Mat4& toWorld = system->GetTransform().LocalToWorld();
    const Particle* particles = system->Particles();
    for (size_t i = 0; i < system->ParticleCount(); ++i) {
      const Particle& q = particles[i];
      if (q.color.a <= 0 || q.size <= 0) continue;
      // Particles simulated in local space go through the system's transform; only the position
      // does, so the object's scale does not change `size`.
      const Vec3 at = system->worldSpace ? q.position : Vec3(toWorld * Vec4(q.position, 1));
      const Vec3 r = right * (q.size * 0.5f), u = up * (q.size * 0.5f);
      Quad({at - r - u, at - r + u, at + r + u, at + r - u}, kDotUv0, kDotUv1, PackRgba(q.color));
    }
  }
  for (const TrailRenderer* trail : presentation.Trails()) {
    if (!trail || trail->PointCount() == 0) continue;
    points_.clear(), widths_.clear(), colors_.clear();
    // A lifetime of zero would divide by zero below, so it is held to at least a millisecond.
    const float life = std::max(trail->time, 1e-3f);
    const auto add = [&](Vec3 at, double laid) {
      // With a `time` of 2, a point laid 0.5 s ago has age 0.25, so a width running from 1 to 0 is
      // 0.75 there. The times are subtracted as doubles first, to keep precision late in a long
      // game.
      const float age = std::clamp(float(now - laid) / life, 0.0f, 1.0f);
      points_.push_back(at);
      widths_.push_back(trail->startWidth + (trail->endWidth - trail->startWidth) * age);
      colors_.push_back(Mix(trail->startColor, trail->endColor, age));
    };
    for (size_t i = 0; i < trail->PointCount(); ++i) add(trail->Point(i).position, trail->Point(i).time);
    // The object's present position joins the ribbon to it at age 0, so even a single laid point
    // makes a segment.
    add(trail->GetTransform().Position(), now);
    Ribbon(points_, widths_, colors_, eye);
  }
  for (const LineRenderer* line : presentation.Lines()) {
    if (!line) continue;
    line->WorldPositions(points_);
    // Repeating the first point closes the loop with an ordinary segment; two points would only be
    // drawn over themselves.
    if (line->loop && points_.size() > 2) points_.push_back(points_.front());
    const size_t n = points_.size();
    widths_.clear(), colors_.clear();
    for (size_t i = 0; i < n; ++i) {
      // Runs by point index, not by distance: five points get 0, 0.25, 0.5, 0.75 and 1. A lone
      // point gets 0 rather than 0/0.
      const float t = n > 1 ? float(i) / float(n - 1) : 0.0f;
      widths_.push_back(line->startWidth + (line->endWidth - line->startWidth) * t);
      colors_.push_back(Mix(line->startColor, line->endColor, t));
    }
    Ribbon(points_, widths_, colors_, eye);
  }
}

// If the shader does not build, `ready_` stays false and Draw does nothing.
EffectsPass::EffectsPass(Log& log, const SpriteLibrary& sprites) {
  std::string error;
  program_ = BuildProgram(shaders::kEffectVertex, shaders::kEffectFragment, error);
  if (!program_) {
    log.Write("Renderer: the effects shader does not build: " + error);
    return;
  }
  const GLuint g = program_.Get();
  worldToClip_ = glGetUniformLocation(g, "uWorldToClip");
  cameraPosition_ = glGetUniformLocation(g, "uCameraPosition");
  fog_ = glGetUniformLocation(g, "uFog");
  fogColor_ = glGetUniformLocation(g, "uFogColor");
  textureUniform_ = glGetUniformLocation(g, "uTexture");

  const Image image = EffectsTexture(sprites, log);
  texture_ = CreateClampedTexture(image.width, image.height, image.rgba.data());

  vao_ = CreateVertexArray();
  vbo_ = CreateBuffer();
  glBindVertexArray(vao_.Get());
  // Must be bound before the attribute pointers are set: each one records the buffer bound at that
  // moment, and its pointer argument then means a byte offset.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.Get());
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), at(offsetof(EffectVertex, position)));
  glEnableVertexAttribArray(1);
  // Normalised: the shader reads 65535 as 1.0, and likewise 255 for the colour bytes below.
  glVertexAttribPointer(1, 2, GL_UNSIGNED_SHORT, GL_TRUE, sizeof(EffectVertex), at(offsetof(EffectVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(EffectVertex), at(offsetof(EffectVertex, color)));
  glBindVertexArray(0);
  ready_ = true;
}

uint64_t EffectsPass::Prepare(World& world) {
  presentation_ = world.Get<PresentationService>();
  now_ = world.GetTime().Seconds();
  shadows_.Find(world);
  ValueHash h;
  for (const ShadowPatch& patch : shadows_.Patches()) {
    for (const Vec3& corner : patch.corners) h.V(corner);
    h.F(patch.alpha);
  }
  if (!presentation_) return h.h;
  // Effects that move or age change the picture with the game clock; lines only when moved.
  bool ageing = false;
  for (const ParticleSystem* p : presentation_->ParticleSystems()) ageing |= p && p->ParticleCount() > 0;
  for (const TrailRenderer* t : presentation_->Trails()) ageing |= t && t->PointCount() > 0;
  // Particles and trail points are not hashed one by one; the clock in microseconds stands for
  // them (2.5 s adds 2500000), so a stopped clock leaves the hash alone.
  if (ageing) h.U(uint64_t(now_ * 1e6));
  for (const LineRenderer* line : presentation_->Lines()) {
    if (!line) continue;
    for (const Vec3& p : line->positions) h.V(p);
    h.M(line->GetTransform().LocalToWorld());
    h.I(line->positionCount), h.F(line->startWidth), h.F(line->endWidth), h.C(line->startColor), h.C(line->endColor);
    h.I(line->useWorldSpace), h.I(line->loop);
  }
  return h.h;
}

void EffectsPass::Draw(const ViewContext& view, FrameStats& stats) {
  if (!ready_) return;
  const Transform& eye = view.camera.GetTransform();
  builder_.Build(shadows_.Patches(), presentation_, view.cameraPosition, eye.Right(), eye.Up(), now_);
  const std::vector<EffectVertex>& v = builder_.Vertices();
  if (v.empty()) return;
  glBindVertexArray(vao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.Get());
  // Grows to half as much again (1000 vertices reserve 1500), so slowly rising counts do not
  // reallocate every frame. The storage is only reserved here; the upload below fills it.
  if (v.size() > capacity_) {
    capacity_ = v.size() * 3 / 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(EffectVertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(v.size() * sizeof(EffectVertex)), v.data());
  glUseProgram(program_.Get());
  glUniformMatrix4fv(worldToClip_, 1, GL_FALSE, &view.worldToClip[0][0]);
  glUniform3fv(cameraPosition_, 1, &view.cameraPosition[0]);
  const Vec4 fog = FogUniform(view.look);
  glUniform4fv(fog_, 1, &fog[0]);
  glUniform3f(fogColor_, view.look.fogColor.r, view.look.fogColor.g, view.look.fogColor.b);
  glUniform1i(textureUniform_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_.Get());
  glDisable(GL_CULL_FACE);  // ribbons and billboards show both faces
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the colour
  // factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
  stats.Draw(v.size());
  // Restores blending, depth writes and culling for what is drawn next; a depth mask left off
  // would also keep glClear from clearing depth.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
}

}  // namespace frontend
