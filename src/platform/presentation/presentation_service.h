#pragma once
// PresentationService: steps the models the front end draws, and lists them for it.
//
// Frame stages:
//   Tweens  (after Update and delayed calls, before LateUpdate): animators and clip animations,
//           so LateUpdate code such as cameras sees this frame's poses;
//   Render  (after LateUpdate): particle systems and trails, which follow the final poses.
// All of them run on scaled game time (they stop while the game is paused) unless a model asks
// for real time.
#include "platform/core/service.h"
#include "platform/presentation/live_list.h"

namespace platform {

class Animator;
class Animation;
class ParticleSystem;
class TrailRenderer;
class LineRenderer;
class MinimapMarker;

class PresentationService : public Service {
 public:
  void OnStage(FrameStage stage, World& world) override;

  // ---- for the front end: enabled and active models ----
  const std::vector<ParticleSystem*>& ParticleSystems() const { return particles_.Items(); }
  const std::vector<TrailRenderer*>& Trails() const { return trails_.Items(); }
  const std::vector<LineRenderer*>& Lines() const { return lines_.Items(); }
  const std::vector<MinimapMarker*>& Markers() const { return markers_.Items(); }

  // ---- used by the components as they are enabled and disabled ----
  LiveList<Animator>& AnimatorList() { return animators_; }
  LiveList<Animation>& AnimationList() { return animations_; }
  LiveList<ParticleSystem>& ParticleList() { return particles_; }
  LiveList<TrailRenderer>& TrailList() { return trails_; }
  LiveList<LineRenderer>& LineList() { return lines_; }
  LiveList<MinimapMarker>& MarkerList() { return markers_; }

 private:
  LiveList<Animator> animators_;
  LiveList<Animation> animations_;
  LiveList<ParticleSystem> particles_;
  LiveList<TrailRenderer> trails_;
  LiveList<LineRenderer> lines_;
  LiveList<MinimapMarker> markers_;
};

class Component;

/// The world's PresentationService; logs through `owner` (and returns null) when there is none.
PresentationService* FindPresentation(const Component& owner);

}  // namespace platform
