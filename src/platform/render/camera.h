#pragma once
// Camera: a view of the scene drawn by the front end. Cameras draw in order of `depth` (lowest
// first) into their viewport rectangle; the main camera is the enabled one whose object carries
// the tag "MainCamera".
//
// Frames: the camera looks along its object's forward axis (+z) with +y up and +x to the right of
// the picture, the world's own conventions. Only the front end turns this into its graphics API's
// clip space.
#include <array>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/type_info.h"
#include "platform/math/types.h"

namespace platform {

class World;

enum class CameraClear {
  Sky,         // the sky gradient of the scene's render settings
  SolidColor,  // `background`
  DepthOnly,   // keep what earlier cameras drew, clear depth (overlays, picture in picture)
};

class Camera : public Component {
 public:
  float fieldOfView = 60;    // vertical, degrees
  float nearClip = 0.3f;     // metres
  float farClip = 1000;      // metres
  CameraClear clearMode = CameraClear::Sky;
  Color background{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;           // draw order: lower first
  Vec4 viewport{0, 0, 1, 1}; // x, y, width, height as parts of the screen, origin bottom left
  int cullingMask = -1;      // bit per layer that this camera draws (−1: all)
  /// Per-layer distances in metres beyond which objects of that layer are not drawn; 0 uses the
  /// far plane.
  std::array<float, kLayerCount> layerCullDistances{};

  /// The enabled, active camera tagged "MainCamera" (the first registered when there are
  /// several), or null.
  static Camera* Main(const World& world);

  /// Whether objects of `layer` are drawn by this camera.
  bool DrawsLayer(int layer) const;
  /// Metres beyond which objects of `layer` are not drawn.
  float CullDistance(int layer) const;
  /// World → camera frame (x right, y up, z forward), ignoring the object's scale.
  Mat4 WorldToCamera() const;
  /// A world point on the picture: x and y from 0 (left, bottom) to 1 (right, top) of the
  /// viewport, z the distance in metres in front of the camera (negative behind it). `aspect`
  /// is the viewport's width over its height in pixels.
  Vec3 WorldToViewportPoint(Vec3 world, float aspect) const;

  void OnEnable() override;
  void OnDisable() override;
  static void describe(TypeInfo<Camera>& t);
};

}  // namespace platform
