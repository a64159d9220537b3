#pragma once
// OrbitCam: the orbit view of an aircraft — the main camera stands behind the aircraft's flat
// heading (turned by CameraAngle about world up, CameraZOffset away), raised by CameraYOffset
// along world up and moved CameraXOffset along world x, and looks at the aircraft. Its own
// camera component only holds the settings (field of view, near and far planes) that the main
// camera takes over while the view is active.
//
// The view serves any aircraft at the root of its hierarchy: the wing-based Aircraft, which
// switches its views on and off, and the arcade aeroplane (AeroplaneController), whose level run
// switches the view on for the camera rise after a declined continue and the sweep of a
// completed level's outro. The x and y offsets are along world axes, not the aircraft's.
#include "flight/wing/aircraft_camera.h"
#include "platform/render/camera.h"

namespace game {

using namespace platform;

class OrbitCam : public AircraftCamera {
 public:
  static inline Ref<OrbitCam> myScript;

  float CameraZOffset = 10;   // metres from the aircraft along the turned flat heading
  float CameraYOffset = 2;    // metres along world up
  float CameraXOffset = 2;    // metres along world x
  float CameraAngle = 180;    // degrees the flat heading is turned about world up (180: behind)
  Ref<Transform> TargetAeroplane;  // the aircraft at the root of the view's hierarchy

  void Start() override;
  void LateUpdate() override;

  /// Where the view stands for an aircraft at `position` whose forward axis is `forward`; with
  /// the nose straight up or down (no flat heading) the heading `lastHeading` is used.
  Vec3 ViewPosition(Vec3 position, Vec3 forward, Vec3 lastHeading) const;

  static void describe(TypeInfo<OrbitCam>& t);

 private:
  Ref<Camera> settings_;         // the view's own camera component (switched off)
  Vec3 heading_{0, 0, 1};        // the last flat heading of the aircraft
};

}  // namespace game
