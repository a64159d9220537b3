/*
 * Plays a controller's states as poses: each Step fires at most one transition, advances the
 * clocks of the running states, then samples their clips and applies the pose. Load looks up the
 * controller and fills values_ and stateClips_ in the order of its parameters and states, so one
 * index serves both sides. During a fade previous_ and current_ both run and are blended;
 * otherwise only current_ is sampled. With no controller, Step and Play return at once and the
 * getters give zero, false or an empty name.
 */
#include "platform/presentation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/presentation/animation_library.h"
#include "platform/presentation/presentation_service.h"

namespace platform {

void Animator::describe(TypeInfo<Animator>& t) {
  t.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Method("SetTrigger", &Animator::SetTriggerMethod)
      .Method("ResetTrigger", &Animator::ResetTriggerMethod)
      .Method("Play", &Animator::PlayMethod);
}

void Animator::Awake() { Load(); }

void Animator::SetController(std::string name) {
  controller = std::move(name);
  Load();
}

// Clears the running state first, so an early return leaves an animator that does nothing instead
// of one using old indices.
void Animator::Load() {
  ctrl_ = nullptr;
  fading_ = false;
  current_ = {};
  pose_ = PoseBinding();
  if (controller.empty()) return;
  AnimationLibrary* library = GetWorld().Get<AnimationLibrary>();
  if (!library) {
    Log("Animator on \"" + GetGameObject().Name() + "\": the world has no AnimationLibrary service to find \"" +
        controller + "\"");
    return;
  }
  ctrl_ = library->Controller(controller);
  if (!ctrl_) return;
  values_.clear();
  for (const AnimatorParameter& p : ctrl_->parameters) values_.push_back(p.defaultValue);
  stateClips_.clear();
  for (const AnimatorState& s : ctrl_->states)
    stateClips_.push_back(pose_.Bind(*this, s.clip.empty() ? nullptr : library->Clip(s.clip)));
  // Length reads stateClips_, so the clips must be bound before the start time is worked out:
  // defaultTime 1 on a 0.8 s clip starts at 0.8 s.
  current_ = {ctrl_->defaultState, 0};
  current_.time = ctrl_->defaultTime * Length(current_.state);
  ApplyPose();
}

void Animator::OnEnable() {
  if (PresentationService* p = FindPresentation(*this)) p->AnimatorList().Add(*this);
}

void Animator::OnDisable() {
  if (PresentationService* p = GetWorld().Get<PresentationService>()) p->AnimatorList().Remove(*this);
}

// Returns -1 for an unknown name and also when there is no controller, which keeps setters and
// getters from indexing values_. Each unknown name is logged once per animator; reported_ is not
// cleared when the controller changes.
int Animator::Parameter(std::string_view name, bool report) const {
  if (ctrl_)
    for (size_t i = 0; i < ctrl_->parameters.size(); ++i)
      if (ctrl_->parameters[i].name == name) return int(i);
  if (report && std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
    reported_.emplace_back(name);
    Log("Animator on \"" + GetGameObject().Name() + "\": no parameter \"" + std::string(name) + "\" in controller \"" +
        controller + "\"");
  }
  return -1;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (const int i = Parameter(name, true); i >= 0) values_[size_t(i)] = float(value);
}
void Animator::SetFloat(std::string_view name, float value) {
  if (const int i = Parameter(name, true); i >= 0) values_[size_t(i)] = value;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (const int i = Parameter(name, true); i >= 0) values_[size_t(i)] = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }
int Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, true);
  // Rounds because SetFloat can store a fraction in the same slot: 2.6 reads as 3.
  return i >= 0 ? int(std::lround(values_[size_t(i)])) : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, true);
  return i >= 0 ? values_[size_t(i)] : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Parameter(name, true);
  return i >= 0 && values_[size_t(i)] != 0;
}

const std::string& Animator::CurrentState() const {
  static const std::string kNone;
  return ctrl_ && current_.state >= 0 ? ctrl_->states[size_t(current_.state)].name : kNone;
}

// Never returns 0, since Normalized and the loop wrap in ApplyPose divide by it. A state without a
// clip counts as one second long.
float Animator::Length(int state) const {
  if (state < 0 || size_t(state) >= stateClips_.size() || !stateClips_[size_t(state)].clip) return 1.0f;
  return std::max(1e-4f, stateClips_[size_t(state)].clip->length);
}

float Animator::Normalized(const Run& run) const { return run.time / Length(run.state); }

float Animator::CurrentStateNormalizedTime() const { return ctrl_ ? Normalized(current_) : 0.0f; }

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!ctrl_) return;
  const int s = ctrl_->FindState(std::string(state));
  if (s < 0) {
    Log("Animator on \"" + GetGameObject().Name() + "\": no state \"" + std::string(state) + "\" in controller \"" +
        controller + "\"");
    return;
  }
  // Ends a running blend; otherwise ApplyPose would mix the old state into the jump.
  fading_ = false;
  current_ = {s, normalizedTime * Length(s)};
  ApplyPose();
}

bool Animator::Holds(const AnimatorTransition& t) const {
  // Normalised time is not wrapped, so on a looping state an exitTime of 2.5 means halfway through
  // the third pass.
  if (t.exitTime >= 0 && Normalized(current_) < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    if (c.parameter < 0) return false;
    const float v = values_[size_t(c.parameter)];
    const bool holds = c.mode == ConditionMode::Set       ? v != 0
                       : c.mode == ConditionMode::Equals  ? v == c.value
                       : c.mode == ConditionMode::NotEquals ? v != c.value
                       : c.mode == ConditionMode::Greater ? v > c.value
                                                          : v < c.value;
    if (!holds) return false;
  }
  return true;
}

void Animator::Fire(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    if (c.mode == ConditionMode::Set) values_[size_t(c.parameter)] = 0;  // triggers are used up
  // Must be worked out before current_ is overwritten below. With mirror, leaving a state at 0.3
  // enters the new one at 0.7, which is 0.56 s into a 0.8 s clip.
  const float start = t.mirror ? 1.0f - std::clamp(Normalized(current_), 0.0f, 1.0f) : t.offset;
  // Only a positive duration sets fading_, so fadeSeconds_ is not 0 when ApplyPose divides by it.
  if (t.duration > 0) {
    pose_.CaptureFadeStart();
    previous_ = current_;
    fading_ = true;
    fadeElapsed_ = 0;
    fadeSeconds_ = t.duration;
  } else {
    fading_ = false;
  }
  current_ = {t.to, start * Length(t.to)};
}

// Goes over the list twice, any-state transitions first, and stops at the first hit, so a chain of
// transitions takes one Step per link.
void Animator::EvaluateTransitions() {
  for (const bool anyState : {true, false}) {
    for (const AnimatorTransition& t : ctrl_->transitions) {
      if (anyState ? t.from != -1 : t.from != current_.state) continue;
      if (anyState && !t.toSelf && t.to == current_.state) continue;
      if (Holds(t)) return Fire(t);
    }
  }
}

void Animator::ApplyPose() {
  if (!ctrl_ || current_.state < 0) return;
  auto sampleTime = [&](const Run& run) {
    const float length = Length(run.state);
    const bool loop = ctrl_->states[size_t(run.state)].loop;
    // Wraps the time into the clip: 2.0 s in a 0.8 s loop gives 2.0 − 2 × 0.8 = 0.4 s. Because
    // floor rounds down, a negative time from backward playback fits too: −0.2 s gives 0.6 s.
    if (loop) return run.time - std::floor(run.time / length) * length;
    return std::clamp(run.time, 0.0f, length);
  };
  pose_.BeginPose();
  if (fading_) pose_.Sample(stateClips_[size_t(previous_.state)], sampleTime(previous_), false);
  pose_.Sample(stateClips_[size_t(current_.state)], sampleTime(current_), true);
  pose_.Apply(fading_ ? fadeElapsed_ / fadeSeconds_ : 1.0f);
}

void Animator::Step(float seconds) {
  if (!ctrl_ || current_.state < 0) return;
  // Tried before time moves, so conditions see the time of the last applied pose and a newly
  // entered state gets this step's seconds.
  EvaluateTransitions();
  const float dt = seconds * speed;
  current_.time += dt * ctrl_->states[size_t(current_.state)].speed;
  if (fading_) {
    previous_.time += dt * ctrl_->states[size_t(previous_.state)].speed;
    // Counts plain seconds rather than dt, so speed changes the motion but not how long the blend
    // takes.
    fadeElapsed_ += seconds;
  }
  ApplyPose();
  // Cleared only after ApplyPose, so the step that completes the blend still goes through the
  // fade.
  if (fading_ && fadeElapsed_ >= fadeSeconds_) fading_ = false;
}

}  // namespace platform
