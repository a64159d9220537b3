#pragma once
// FreeFlight: the free-flight scene's stand-in for a level run. On its first frame it sets the
// wing-based aircraft (Aircraft::myScript) moving along its nose at `StartSpeed`, so a flight can
// begin in the air. While the aircraft carries no camera views of its own, it keeps
// `FollowCamera` behind and above the aircraft's flat heading, easing after it and looking a
// little ahead of it, so bank and pitch show against the horizon.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class FreeFlight : public Component {
 public:
  float StartSpeed = 0;          // m/s along the aircraft's nose
  Ref<Transform> FollowCamera;   // the scene's camera
  float FollowDistance = 14;     // m behind the aircraft
  float FollowHeight = 3.5f;     // m above it
  float FollowRate = 4;          // per second: how fast the camera closes on its place

  void Start() override;
  void LateUpdate() override;

  static void describe(TypeInfo<FreeFlight>& t);

 private:
  Vec3 heading_{0, 0, 1};  // the last flat heading (kept while the nose points straight up or down)
};

}  // namespace game
