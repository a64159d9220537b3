#pragma once
// NullAudioBackend: plays nothing but keeps time like a real device, for tests and headless runs.
// A voice's position advances by the real frame time × its pitch while it plays and all audio is
// not paused; a one-shot stops when it reaches the end of its clip, a looping voice wraps.
#include <vector>

#include "platform/sound/audio_backend.h"

namespace platform {

class NullAudioBackend final : public AudioBackend {
 public:
  BufferId UploadClip(const AudioClip& clip) override;
  void ReleaseClip(BufferId buffer) override;
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void SetVoiceClip(VoiceId voice, BufferId buffer) override;
  void SetVoiceParams(VoiceId voice, const VoiceParams& params) override;
  void Play(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  VoiceState State(VoiceId voice) const override;
  double PlaybackSeconds(VoiceId voice) const override;
  void SetPlaybackSeconds(VoiceId voice, double seconds) override;
  void SetListener(const ListenerPose& pose) override { listener_ = pose; }
  void SetMasterGain(float gain) override { masterGain_ = gain; }
  void SetAllPaused(bool paused) override { allPaused_ = paused; }
  void Update(double realSeconds) override;

  // ---- for tests ----
  /// Parameters last set on a voice (defaults for an unknown voice).
  VoiceParams Params(VoiceId voice) const;
  /// Gain the listener would hear from a playing voice now (0 when it does not play).
  float Heard(VoiceId voice) const;
  const ListenerPose& Listener() const { return listener_; }
  float MasterGain() const { return masterGain_; }
  bool AllPaused() const { return allPaused_; }
  size_t VoiceCount() const;
  size_t BufferCount() const;
  /// Plays started so far, on every voice (a restart counts again).
  size_t PlayCount() const { return plays_; }

 private:
  struct Buffer {
    bool live = false;
    double seconds = 0;
  };
  struct Voice {
    bool live = false;
    BufferId buffer = 0;
    VoiceParams params;
    VoiceState state = VoiceState::Stopped;
    double position = 0;  // seconds into the clip
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  double LengthOf(const Voice& v) const;

  std::vector<Buffer> buffers_;
  std::vector<Voice> voices_;
  ListenerPose listener_;
  float masterGain_ = 1;
  bool allPaused_ = false;
  size_t plays_ = 0;
};

}  // namespace platform
