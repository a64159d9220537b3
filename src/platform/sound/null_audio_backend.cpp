/*
 * Stands in for a sound device with two tables, one of buffers and one of voices, and does no
 * mixing. An id is the slot's index plus one, so 0 names nothing, and a freed slot is handed out
 * again. Commands on an unknown or destroyed voice are ignored, and queries on one return
 * defaults. Play, Pause, Resume and Stop change a voice's state; time passes only in Update, which
 * moves the playing voices on and ends or wraps them.
 */
#include "platform/sound/null_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/audio_math.h"

namespace platform {

BufferId NullAudioBackend::UploadClip(const AudioClip& clip) {
  for (size_t i = 0; i < buffers_.size(); ++i)
    if (!buffers_[i].live) {
      // Only the length is kept, since timing needs nothing else of the clip.
      buffers_[i] = {true, clip.LengthSeconds()};
      return BufferId(i + 1);
    }
  buffers_.push_back({true, clip.LengthSeconds()});
  return BufferId(buffers_.size());
}

void NullAudioBackend::ReleaseClip(BufferId buffer) {
  if (buffer == 0 || buffer > buffers_.size()) return;
  buffers_[buffer - 1].live = false;
  // Voices let go of the buffer here because its id may be given to the next clip uploaded, which
  // they would otherwise play.
  for (Voice& v : voices_)
    if (v.live && v.buffer == buffer) {
      v.buffer = 0;
      v.state = VoiceState::Stopped;
      v.position = 0;
    }
}

VoiceId NullAudioBackend::CreateVoice() {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].live) {
      // A reused slot starts from defaults, so the parameters and position of the destroyed voice
      // do not carry over.
      voices_[i] = Voice{};
      voices_[i].live = true;
      return VoiceId(i + 1);
    }
  voices_.emplace_back();
  voices_.back().live = true;
  return VoiceId(voices_.size());
}

void NullAudioBackend::DestroyVoice(VoiceId voice) {
  if (Voice* v = Find(voice)) v->live = false;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
  // The pointer is good only until CreateVoice grows voices_, which may move the elements.
  return voice > 0 && voice <= voices_.size() && voices_[voice - 1].live ? &voices_[voice - 1] : nullptr;
}
const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
  return voice > 0 && voice <= voices_.size() && voices_[voice - 1].live ? &voices_[voice - 1] : nullptr;
}

double NullAudioBackend::LengthOf(const Voice& v) const {
  // No buffer or a released one counts as 0 s, which Play takes as nothing to play.
  return v.buffer > 0 && v.buffer <= buffers_.size() && buffers_[v.buffer - 1].live ? buffers_[v.buffer - 1].seconds : 0.0;
}

void NullAudioBackend::SetVoiceClip(VoiceId voice, BufferId buffer) {
  if (Voice* v = Find(voice)) {
    v->buffer = buffer;
    v->state = VoiceState::Stopped;
    v->position = 0;
  }
}

void NullAudioBackend::SetVoiceParams(VoiceId voice, const VoiceParams& params) {
  if (Voice* v = Find(voice)) v->params = params;
}

void NullAudioBackend::Play(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v || LengthOf(*v) <= 0) return;
  // The position is left alone, so a start point set beforehand with SetPlaybackSeconds holds.
  v->state = VoiceState::Playing;
  ++plays_;
}

void NullAudioBackend::Pause(VoiceId voice) {
  if (Voice* v = Find(voice); v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void NullAudioBackend::Resume(VoiceId voice) {
  if (Voice* v = Find(voice); v && v->state == VoiceState::Paused) v->state = VoiceState::Playing;
}

void NullAudioBackend::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) {
    v->state = VoiceState::Stopped;
    v->position = 0;
  }
}

VoiceState NullAudioBackend::State(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->state : VoiceState::Stopped;
}

double NullAudioBackend::PlaybackSeconds(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->position : 0.0;
}

void NullAudioBackend::SetPlaybackSeconds(VoiceId voice, double seconds) {
  Voice* v = Find(voice);
  if (!v) return;
  const double length = LengthOf(*v);
  v->position = seconds < 0 ? 0 : (seconds > length ? length : seconds);
}

void NullAudioBackend::Update(double realSeconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative times.
  if (allPaused_ || !(realSeconds > 0)) return;
  for (Voice& v : voices_) {
    if (!v.live || v.state != VoiceState::Playing) continue;
    const double length = LengthOf(v);
    // A negative pitch counts as 0: the voice stays playing but does not move.
    v.position += realSeconds * std::max(0.0f, v.params.pitch);
    if (v.position < length) continue;
    if (v.params.loop && length > 0) {
      // The overshoot is kept, so loops do not drift: in a 2 s clip, 1.9 s plus a 0.3 s step gives
      // 2.2 s, which wraps to 0.2 s.
      v.position = std::fmod(v.position, length);
    } else {
      v.state = VoiceState::Stopped;
      v.position = 0;
    }
  }
}

VoiceParams NullAudioBackend::Params(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->params : VoiceParams{};
}

float NullAudioBackend::Heard(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v || v->state != VoiceState::Playing || allPaused_) return 0.0f;
  return HeardGain(v->params, listener_, masterGain_);
}

size_t NullAudioBackend::VoiceCount() const {
  size_t n = 0;
  for (const Voice& v : voices_) n += v.live;
  return n;
}

size_t NullAudioBackend::BufferCount() const {
  size_t n = 0;
  for (const Buffer& b : buffers_) n += b.live;
  return n;
}

}  // namespace platform
