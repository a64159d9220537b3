/*
 * Turns a playing clip's time into a pose on the object, once per step. State finds or builds a
 * record per clip name and binds the clip to the object; Play marks one record as playing and
 * rewinds the others that were running. Step then advances the time, maps it into the clip by wrap
 * mode and passes it to the pose binding. Records are kept once built, so starting and stopping
 * only change flags and times.
 */
#include "platform/presentation/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/presentation/animation_library.h"
#include "platform/presentation/presentation_service.h"

namespace platform {

// The floor of 1e-4 s keeps the divisions by length in NormalizedTime and Step away from zero.
float AnimationState::Length() const { return bound.clip ? std::max(1e-4f, bound.clip->length) : 1.0f; }

float AnimationState::NormalizedTime() const { return time / Length(); }

void Animation::describe(TypeInfo<Animation>& t) {
  RegisterEnum<WrapMode>({{"Once", WrapMode::Once},
                          {"Loop", WrapMode::Loop},
                          {"PingPong", WrapMode::PingPong},
                          {"ClampForever", WrapMode::ClampForever}});
  t.Field("clips", &Animation::clips)
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("wrapMode", &Animation::wrapMode)
      .Method("Play", &Animation::PlayMethod)
      .Method("Stop", &Animation::StopMethod);
}

void Animation::Awake() {
  for (const auto& name : clips) State(name);
  if (!clip.empty()) State(clip);
}

void Animation::OnEnable() {
  if (PresentationService* p = FindPresentation(*this)) p->AnimationList().Add(*this);
  if (playAutomatically && !clip.empty()) Play();
}

void Animation::OnDisable() {
  if (PresentationService* p = GetWorld().Get<PresentationService>()) p->AnimationList().Remove(*this);
}

// Records sit behind unique_ptr, so a returned pointer stays good when states_ grows.
AnimationState* Animation::State(std::string_view name) {
  for (const auto& s : states_)
    if (s->name == name) return s.get();
  AnimationLibrary* library = GetWorld().Get<AnimationLibrary>();
  auto found = library ? library->Clip(name) : nullptr;
  if (!found) {
    // Logs a missing name once per component, though the lookup is tried again on each call.
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
      reported_.emplace_back(name);
      Log("Animation on \"" + GetGameObject().Name() + "\": no clip \"" + std::string(name) + "\"" +
          (library ? "" : " (the world has no AnimationLibrary service)"));
    }
    return nullptr;
  }
  auto state = std::make_unique<AnimationState>();
  state->name = std::string(name);
  // Copied once: changing the component's wrapMode later leaves existing states as they are.
  state->wrapMode = wrapMode;
  state->bound = pose_.Bind(*this, std::move(found));
  states_.push_back(std::move(state));
  return states_.back().get();
}

bool Animation::Play() {
  if (clip.empty()) {
    Log("Animation on \"" + GetGameObject().Name() + "\": Play with no default clip");
    return false;
  }
  return Play(clip);
}

bool Animation::Play(const std::string& name) {
  // Looked up before anything is stopped, so an unknown name leaves the current clip playing.
  AnimationState* state = State(name);
  if (!state) return false;
  for (const auto& s : states_)
    if (s.get() != state && s->playing) {
      s->playing = false;
      s->time = 0;
    }
  state->playing = true;
  return true;
}

void Animation::Stop() {
  for (const auto& s : states_) {
    s->playing = false;
    s->time = 0;
  }
}

void Animation::Stop(std::string_view name) {
  for (const auto& s : states_)
    if (s->name == name) {
      s->playing = false;
      s->time = 0;
    }
}

bool Animation::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->playing; });
}

bool Animation::IsPlaying(std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(), [&](const auto& s) { return s->playing && s->name == name; });
}

void Animation::Step(float seconds) {
  for (const auto& s : states_) {
    if (!s->playing) continue;
    AnimationState& st = *s;
    const float length = st.Length();
    st.time += seconds * st.speed;
    float at = st.time;
    bool ended = false;
    switch (st.wrapMode) {
      case WrapMode::Once:
        if ((st.speed >= 0 && st.time >= length) || (st.speed < 0 && st.time <= 0)) {
          at = st.speed >= 0 ? length : 0.0f;
          ended = true;
        }
        break;
      case WrapMode::Loop:
        // floor also wraps backwards: with length 2, a time of −0.5 becomes 1.5.
        st.time -= std::floor(st.time / length) * length;
        at = st.time;
        break;
      case WrapMode::PingPong: {
        // A period is there and back: with length 2, times 3 and 5 give phases 3 and 1, and both
        // sample at 1.
        const float phase = st.time - std::floor(st.time / (2 * length)) * 2 * length;
        at = phase <= length ? phase : 2 * length - phase;
        break;
      }
      case WrapMode::ClampForever: at = std::clamp(st.time, 0.0f, length); break;
    }
    pose_.BeginPose();
    pose_.Sample(st.bound, at, true);
    pose_.Apply(1.0f);
    // The end pose has been applied above; rewinding samples nothing, so the object keeps that
    // pose while the next Play starts from 0.
    if (ended) {
      st.playing = false;
      st.time = 0;
    }
  }
}

}  // namespace platform
