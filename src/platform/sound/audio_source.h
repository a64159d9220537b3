#pragma once
// AudioSource: a sound that plays from an object. The clip is named (see ClipLibrary); volume,
// pitch, loop flag and distances may be changed at any time and take effect in the same frame.
// A source stops when it is disabled or its object is deactivated.
#include <memory>
#include <string>

#include "platform/core/type_info.h"
#include "platform/sound/audio_backend.h"

namespace platform {

class AudioService;
class ClipLibrary;

class AudioSource : public Component {
 public:
  std::string clip;            // clip name, e.g. "engine_drone"
  bool playOnAwake = true;     // plays each time it is enabled, when a clip is named
  bool loop = false;
  float volume = 1;            // 0 … 1
  float pitch = 1;             // playback rate; 2 plays twice as fast and an octave higher
  float minDistance = 1;       // metres: full volume within
  float maxDistance = 500;     // metres: no further attenuation beyond
  float dopplerLevel = 1;      // 0 … 5
  bool spatial = false;        // heard from its position (distance and Doppler) or everywhere

  /// Plays the clip from its start (restarting it when it already plays).
  void Play();
  /// Stops and rewinds.
  void Stop();
  /// Pauses where it is; UnPause goes on from there.
  void Pause();
  void UnPause();
  /// Playing and not paused by this source (a global pause of all audio does not count).
  bool IsPlaying() const;
  /// Playback position in seconds.
  double Time() const;
  void SetTime(double seconds);
  /// Names another clip; a playing source stops.
  void SetClip(std::string name);
  /// Uses a clip made in code.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  /// The clip, resolved by name on first use; null when there is none.
  std::shared_ptr<const AudioClip> Clip();

  static void describe(TypeInfo<AudioSource>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- used by AudioService ----
  /// Sends this frame's parameters to the backend; `realSeconds` turns movement into velocity.
  void Sync(float realSeconds);

 private:
  bool Ready();  // finds the service and makes the voice
  bool ResolveClip();
  VoiceParams Params(Vec3 velocity) const;

  AudioService* service_ = nullptr;
  VoiceId voice_ = 0;
  BufferId buffer_ = 0;                   // the buffer the voice holds
  std::shared_ptr<const AudioClip> resolved_;
  std::string resolvedName_;
  bool clipFromCode_ = false;
  Vec3 lastPosition_{0, 0, 0};
  bool hasLastPosition_ = false;
  bool warnedNoService_ = false, warnedNoClip_ = false, warnedNoLibrary_ = false;
};

}  // namespace platform
