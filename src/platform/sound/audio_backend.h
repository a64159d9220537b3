#pragma once
// AudioBackend: what plays the sound. The audio service drives it once per frame; the null
// backend keeps time for tests and headless runs, the desktop front end plays through OpenAL.
//
// A voice plays one uploaded clip. The service creates a voice when a source first plays, sets
// its parameters every frame (Render stage), then calls Update with the real frame time.
#include <cstdint>

#include "platform/math/types.h"
#include "platform/sound/audio_clip.h"

namespace platform {

using VoiceId = uint32_t;   // 0: none
using BufferId = uint32_t;  // 0: none

enum class VoiceState {
  Stopped,  // never played, stopped, or a one-shot that reached its end
  Playing,  // playing (also while all audio is paused: it goes on when the pause ends)
  Paused,   // paused by its source
};

/// Everything a voice needs each frame.
struct VoiceParams {
  float gain = 1;            // 0 … 1, the source's volume
  float pitch = 1;           // playback rate, ≥ 0 (0 holds the position)
  bool loop = false;
  bool spatial = false;      // false: heard at full gain everywhere, no distance or Doppler
  Vec3 position{0, 0, 0};    // world metres
  Vec3 velocity{0, 0, 0};    // world metres per second, for Doppler
  float minDistance = 1;     // metres: full gain inside, then gain = minDistance / distance
  float maxDistance = 500;   // metres: no further attenuation beyond
  float dopplerLevel = 1;    // 0: no Doppler shift, 1: natural
};

/// The listener (normally the camera) in world space.
struct ListenerPose {
  Vec3 position{0, 0, 0};
  Vec3 velocity{0, 0, 0};  // metres per second
  Vec3 forward{0, 0, 1};
  Vec3 up{0, 1, 0};
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Copies a clip into the backend; the id stays valid until ReleaseClip.
  virtual BufferId UploadClip(const AudioClip& clip) = 0;
  virtual void ReleaseClip(BufferId buffer) = 0;

  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;
  /// Gives a voice its clip; the voice stops and rewinds.
  virtual void SetVoiceClip(VoiceId voice, BufferId buffer) = 0;
  virtual void SetVoiceParams(VoiceId voice, const VoiceParams& params) = 0;
  /// Starts from the position last set by SetPlaybackSeconds (0 after a stop or a clip change).
  virtual void Play(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  /// Goes on from where Pause left it.
  virtual void Resume(VoiceId voice) = 0;
  /// Stops and rewinds to 0.
  virtual void Stop(VoiceId voice) = 0;
  /// A one-shot whose end has been reached reads Stopped ("it has finished").
  virtual VoiceState State(VoiceId voice) const = 0;
  /// Position in the clip, seconds.
  virtual double PlaybackSeconds(VoiceId voice) const = 0;
  virtual void SetPlaybackSeconds(VoiceId voice, double seconds) = 0;

  virtual void SetListener(const ListenerPose& pose) = 0;
  /// Overall volume, 0 … 1, on top of every voice's gain.
  virtual void SetMasterGain(float gain) = 0;
  /// Pauses every voice at once and resumes them again (their states stay as they are).
  virtual void SetAllPaused(bool paused) = 0;
  /// Called once per frame after the voices are set, with the real frame time in seconds.
  virtual void Update(double realSeconds) = 0;
};

}  // namespace platform
