/*
 * Registers the component with the world's AudioService while it is enabled; without that service
 * it does nothing.
 */
#include "platform/sound/audio_listener.h"

#include "platform/core/world.h"
#include "platform/sound/audio_service.h"

namespace platform {

void AudioListener::OnEnable() {
  service_ = GetWorld().Get<AudioService>();
  if (service_) service_->AddListener(*this);
}

void AudioListener::OnDisable() {
  if (service_) service_->RemoveListener(*this);
}

}  // namespace platform
