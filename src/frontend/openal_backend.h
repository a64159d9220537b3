#pragma once
// OpenAlBackend: the sound model played through OpenAL Soft. Each voice is an OpenAL source
// over a 16-bit mono buffer. Distance attenuation is OpenAL's inverse-distance-clamped model
// (the rule of audio_math.h: minDistance / distance between min and max); the Doppler shift is
// worked out by audio_math.h's DopplerFactor and folded into each source's pitch, so every
// source keeps its own Doppler level and every backend hears the same shift.
//
// The world's frame (x right, y up, z forward) is mirrored into OpenAL's (−z forward) on the
// way in. The listener is the AudioListener's object when the scene has one; otherwise the
// fallback (the front end gives the main camera).
//
// Pausing all audio pauses the playing sources and resumes them later; a voice at pitch 0 holds
// its place (paused underneath) while it reads as playing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/audio_backend.h"

namespace platform {
class Log;
}

namespace frontend {

class OpenAlBackend final : public platform::AudioBackend {
 public:
  /// Opens the default audio device; null, with one line in the log, when none opens.
  static std::unique_ptr<OpenAlBackend> Open(platform::Log& log);
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  platform::BufferId UploadClip(const platform::AudioClip& clip) override;
  void ReleaseClip(platform::BufferId buffer) override;
  platform::VoiceId CreateVoice() override;
  void DestroyVoice(platform::VoiceId voice) override;
  void SetVoiceClip(platform::VoiceId voice, platform::BufferId buffer) override;
  void SetVoiceParams(platform::VoiceId voice, const platform::VoiceParams& params) override;
  void Play(platform::VoiceId voice) override;
  void Pause(platform::VoiceId voice) override;
  void Resume(platform::VoiceId voice) override;
  void Stop(platform::VoiceId voice) override;
  platform::VoiceState State(platform::VoiceId voice) const override;
  double PlaybackSeconds(platform::VoiceId voice) const override;
  void SetPlaybackSeconds(platform::VoiceId voice, double seconds) override;
  void SetListener(const platform::ListenerPose& pose) override;
  void SetMasterGain(float gain) override;
  void SetAllPaused(bool paused) override;
  void Update(double realSeconds) override;

  /// Where the listener is in frames with no AudioListener: the function fills the pose's
  /// position and axes and returns true (the velocity is worked out here).
  void SetListenerFallback(std::function<bool(platform::ListenerPose&)> fallback) { fallback_ = std::move(fallback); }
  /// "device name" for the log.
  const std::string& DeviceName() const { return deviceName_; }

 private:
  struct Buffer {
    bool live = false;
    unsigned name = 0;  // ALuint; 0 for an empty clip
  };
  struct Voice {
    bool live = false;
    unsigned source = 0;  // ALuint
    platform::BufferId buffer = 0;
    platform::VoiceParams params;
    bool started = false;      // played and not stopped since (it may have ended by itself)
    bool userPaused = false;   // Pause without Resume
    bool heldByPitch = false;  // paused underneath because the pitch is 0
    double pendingSeconds = 0; // offset for the next Play
  };
  OpenAlBackend() = default;
  Voice* Find(platform::VoiceId voice);
  const Voice* Find(platform::VoiceId voice) const;
  void ApplyListener(const platform::ListenerPose& pose);
  void ApplyPitch(Voice& v);
  /// Starts or pauses the source underneath as the voice's holds say.
  void Settle(Voice& v);
  int SourceState(const Voice& v) const;

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  std::string deviceName_;
  platform::Log* log_ = nullptr;
  std::vector<Buffer> buffers_;
  std::vector<Voice> voices_;
  platform::ListenerPose listener_;
  bool listenerSetThisFrame_ = false;
  bool listenerPlaced_ = false;
  std::function<bool(platform::ListenerPose&)> fallback_;
  bool allPaused_ = false;
  bool warnedSources_ = false;
};

}  // namespace frontend
