/*
 * Owns the backend and the clip buffers uploaded to it, and tracks the registered sources and
 * listeners. In the Render stage it sends the listener's pose, has each source sync its voice,
 * then advances the backend, so the step works on this frame's values. Sources and listeners are
 * held as bare pointers and must be removed before they are destroyed.
 */
#include "platform/sound/audio_service.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/sound/audio_listener.h"
#include "platform/sound/audio_source.h"
#include "platform/sound/null_audio_backend.h"

namespace platform {

AudioService::AudioService(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

AudioService::~AudioService() {
  // Members are destroyed after this body, so the backend is still alive here.
  for (const auto& [clip, buffer] : buffers_) backend_->ReleaseClip(buffer);
}

void AudioService::SetListenerVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMasterGain(volume_);
}

void AudioService::SetPaused(bool paused) {
  paused_ = paused;
  backend_->SetAllPaused(paused);
}

BufferId AudioService::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return 0;
  // Clips match by pointer, not by name. The list shares ownership, so a held clip's address
  // cannot be reused by another clip.
  for (const auto& [held, buffer] : buffers_)
    if (held == clip) return buffer;
  const BufferId buffer = backend_->UploadClip(*clip);
  buffers_.emplace_back(clip, buffer);
  return buffer;
}

void AudioService::AddSource(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioService::RemoveSource(AudioSource& source) {
  std::erase(sources_, &source);
}

void AudioService::AddListener(AudioListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void AudioService::RemoveListener(AudioListener& listener) {
  // Erasing keeps the order, so when the front listener leaves, the next one in line takes over.
  std::erase(listeners_, &listener);
}

void AudioService::SyncListener(World& world, float realSeconds) {
  if (listeners_.empty()) return;
  if (listeners_.size() > 1 && !warnedListeners_) {
    warnedListeners_ = true;
    world.GetLog().Write("AudioService: " + std::to_string(listeners_.size()) +
                         " audio listeners are active; hearing from the one on \"" +
                         listeners_.front()->GetGameObject().Name() + "\" (keep one, on the main camera)");
  }
  const Transform& t = listeners_.front()->GetTransform();
  const Vec3 position = t.Position();
  ListenerPose pose;
  pose.position = position;
  // The first placement and a frame of zero length give no usable movement, hence zero velocity.
  // Moving 3 m in 0.02 s gives 150 m/s.
  pose.velocity = listenerPlaced_ && realSeconds > 0 ? (position - listener_.position) / realSeconds : Vec3{0, 0, 0};
  pose.forward = t.Forward();
  pose.up = t.Up();
  listener_ = pose;
  listenerPlaced_ = true;
  backend_->SetListener(pose);
}

void AudioService::OnStage(FrameStage stage, World& world) {
  if (stage != FrameStage::Render) return;
  const float realSeconds = world.GetTime().UnscaledDeltaTime();
  SyncListener(world, realSeconds);
  for (AudioSource* source : sources_) source->Sync(realSeconds);
  backend_->Update(realSeconds);
}

}  // namespace platform
