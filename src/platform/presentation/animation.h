#pragma once
// Animation: plays clips by name on an object (see animation_clip.h), one at a time, with a
// speed (negative runs backwards), a normalised time that can be read and set, and a wrap mode.
// "Hold the last pose" (ClampForever) keeps the end pose while the time runs on past the end
// (or below 0 when running backwards), so that callers can see the clip has finished.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/type_info.h"
#include "platform/presentation/pose_binding.h"

namespace platform {

enum class WrapMode {
  Once,          // stops at the end (pose of the end) and rewinds
  Loop,          // starts again
  PingPong,      // runs back and forth
  ClampForever,  // holds the last pose, time runs on
};

struct AnimationState {
  std::string name;
  float time = 0;   // seconds; may run past either end with ClampForever
  float speed = 1;  // 1 forward, −1 backward
  WrapMode wrapMode = WrapMode::Once;
  bool playing = false;

  float Length() const;
  /// Time over length (not clamped).
  float NormalizedTime() const;
  void SetNormalizedTime(float t) { time = t * Length(); }

 private:
  friend class Animation;
  PoseBinding::BoundClip bound;
};

class Animation : public Component {
 public:
  std::vector<std::string> clips;  // clips prepared when it wakes (others are found on Play)
  std::string clip;                // the default clip
  bool playAutomatically = true;   // plays the default clip when enabled
  WrapMode wrapMode = WrapMode::Once;

  /// Plays the default clip / a clip by name; other clips stop. A clip that already plays goes
  /// on from where it is; a stopped one starts from its current time (0 after a stop).
  bool Play();
  bool Play(const std::string& name);
  /// Stops every clip / one clip and rewinds it to 0; the parts keep their pose.
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  /// The state of a clip (found or prepared by name); null when there is no such clip.
  AnimationState* State(std::string_view name);

  /// Advances by `seconds` (PresentationService, Tweens stage).
  void Step(float seconds);

  static void describe(TypeInfo<Animation>& t);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopMethod() { Stop(); }
  void PlayMethod(std::string name) { Play(name); }

  std::vector<std::unique_ptr<AnimationState>> states_;
  PoseBinding pose_;
  std::vector<std::string> reported_;
};

}  // namespace platform
