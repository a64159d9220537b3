#pragma once
// From the world's frame to OpenGL's, and visibility tests. This is the one place where the
// world's left-handed frame (x right, y up, z forward) meets OpenGL's right-handed eye space
// (looking down −z): the camera frame's z is negated on the way to clip space. That mirror turns
// the meshes' outward winding clockwise on screen, so the renderer culls with glFrontFace(GL_CW).
#include "platform/render/camera.h"
#include "platform/render/mesh_data.h"
#include "platform/render/render_settings.h"

namespace frontend {

/// World → OpenGL clip space for a camera and a viewport aspect (width over height).
platform::Mat4 GlViewProjection(const platform::Camera& camera, float aspect);

/// The six planes of a view volume, each (normal, offset) with the inside positive.
struct Frustum {
  platform::Vec4 planes[6];

  /// From a world → clip matrix (OpenGL depth −1 … 1).
  static Frustum FromClipMatrix(const platform::Mat4& worldToClip);
  /// False only when the box lies wholly outside one plane (a cheap, conservative test).
  bool Intersects(const platform::Bounds& box) const;
};

/// Metres from a point to the nearest point of a box (0 inside it).
float DistanceToBounds(platform::Vec3 point, const platform::Bounds& box);

/// The shaders' uFog: start, 1 / (end − start), density, mode (0 off, 1 linear, 2 exponential).
platform::Vec4 FogUniform(const platform::RenderLook& look);

}  // namespace frontend
