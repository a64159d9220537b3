#pragma once
// Animator: runs an animator controller (see animator_controller.h) on an object: parameters
// set by game code choose states through transitions, and each state's clip moves, turns,
// scales, shows or hides parts below the object. The default state's pose is applied when the
// animator wakes, so the object looks right from its first frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/type_info.h"
#include "platform/presentation/animator_controller.h"
#include "platform/presentation/pose_binding.h"

namespace platform {

class Animator : public Component {
 public:
  std::string controller;     // name of content/animators/<name>.json
  float speed = 1;            // playback speed of every state
  bool unscaledTime = false;  // run on real time (pages shown while the game is paused)

  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetBool(std::string_view name, bool value);
  /// Sets a trigger; the first transition that uses it clears it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  /// Name of the current state (the one being blended into during a transition); "" without a controller.
  const std::string& CurrentState() const;
  bool IsInState(std::string_view state) const { return CurrentState() == state; }
  /// Time in the current state over its clip's length; goes past 1 (and on counting loops).
  float CurrentStateNormalizedTime() const;
  bool IsInTransition() const { return fading_; }
  /// Uses another controller (by name) from its default state.
  void SetController(std::string name);
  /// Jumps to a state at a normalised time, without blending.
  void Play(std::string_view state, float normalizedTime);

  /// Advances by `seconds` (PresentationService, Tweens stage).
  void Step(float seconds);

  static void describe(TypeInfo<Animator>& t);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayMethod(std::string state) { Play(state, 0); }
  void SetTriggerMethod(std::string name) { SetTrigger(name); }
  void ResetTriggerMethod(std::string name) { ResetTrigger(name); }

  struct Run {
    int state = -1;
    float time = 0;  // seconds
  };
  void Load();
  int Parameter(std::string_view name, bool report) const;
  float Length(int state) const;
  float Normalized(const Run& run) const;
  bool Holds(const AnimatorTransition& t) const;
  void Fire(const AnimatorTransition& t);
  void EvaluateTransitions();
  void ApplyPose();

  std::shared_ptr<const AnimatorController> ctrl_;
  std::vector<float> values_;           // one per parameter (ints, bools and triggers as numbers)
  std::vector<PoseBinding::BoundClip> stateClips_;
  PoseBinding pose_;
  Run current_, previous_;
  bool fading_ = false;
  float fadeElapsed_ = 0, fadeSeconds_ = 0;
  mutable std::vector<std::string> reported_;
};

}  // namespace platform
