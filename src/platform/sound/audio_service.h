#pragma once
// AudioService: the listener's overall volume, "pause all audio", and the link between audio
// sources and the backend that plays them.
//
// Frame stage: Render. After every LateUpdate (so cameras and aeroplanes have their final poses
// for the frame) it sends each source's volume, pitch, loop flag and pose (with a velocity taken
// from its movement over the real frame time, for Doppler) and the listener's pose to the
// backend, then lets the backend advance by the real frame time. Sound therefore runs in real
// time, unaffected by the game's time scale; only SetPaused stops it.
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/service.h"
#include "platform/sound/audio_backend.h"

namespace platform {

class AudioSource;
class AudioListener;
class Log;

class AudioService : public Service {
 public:
  /// Plays through `backend`; without one, through a NullAudioBackend that only keeps time.
  explicit AudioService(std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioService() override;
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  /// Overall volume 0 … 1 (the game's sound switch sets 0 or 1).
  void SetListenerVolume(float volume);
  float ListenerVolume() const { return volume_; }
  /// Pauses or resumes all audio; sources keep their positions and go on when resumed.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }

  AudioBackend& Backend() { return *backend_; }
  void OnStage(FrameStage stage, World& world) override;

  // ---- used by AudioSource and AudioListener ----
  /// The backend buffer of a clip, uploaded on first use and kept while the service lives.
  BufferId BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void AddSource(AudioSource& source);
  void RemoveSource(AudioSource& source);
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

 private:
  void SyncListener(World& world, float realSeconds);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<std::pair<std::shared_ptr<const AudioClip>, BufferId>> buffers_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  float volume_ = 1;
  bool paused_ = false;
  ListenerPose listener_;
  bool listenerPlaced_ = false;
  bool warnedListeners_ = false;
};

}  // namespace platform
