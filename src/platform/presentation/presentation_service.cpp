/*
 * Drives the animated models from the frame stages, handing each list the time its members need.
 * Components look the service up with FindPresentation when enabled and put themselves on a list,
 * which OnStage then walks. Lines and markers are listed for reading but not stepped here.
 */
#include "platform/presentation/presentation_service.h"

#include "platform/core/world.h"
#include "platform/presentation/animation.h"
#include "platform/presentation/animator.h"
#include "platform/presentation/particle_system.h"
#include "platform/presentation/trail_renderer.h"

namespace platform {

void PresentationService::OnStage(FrameStage stage, World& world) {
  const Time& time = world.GetTime();
  if (stage == FrameStage::Tweens) {
    animators_.ForEach([&](Animator& a) { a.Step(a.unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime()); });
    animations_.ForEach([&](Animation& a) { a.Step(time.DeltaTime()); });
  } else if (stage == FrameStage::Render) {
    particles_.ForEach([&](ParticleSystem& p) { p.Step(time.DeltaTime()); });
    // Trails take the current time, not a delta, because their points are aged by time stamp.
    trails_.ForEach([&](TrailRenderer& t) { t.Step(time.Seconds()); });
  }
}

PresentationService* FindPresentation(const Component& owner) {
  PresentationService* service = owner.GetWorld().Get<PresentationService>();
  if (!service)
    owner.Log(std::string(owner.Type().DisplayName()) + " on \"" + owner.GetGameObject().Name() +
              "\": the world has no PresentationService, so it is not stepped or drawn; add one at start-up");
  return service;
}

}  // namespace platform
