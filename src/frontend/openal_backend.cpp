/*
 * Plays clips through OpenAL, with at most one source per voice and one buffer per clip. Voice and
 * buffer ids are slot numbers plus one, so 0 means none, and freed slots are used again. Callers
 * give a voice its clip and parameters and then play it; Settle brings the source in line with the
 * three things that can hold it: the user's pause, a pitch of zero and the pause of everything.
 * Doppler shift is folded into the source's pitch from the stored listener pose. Update closes
 * each frame's listener handling and asks the fallback for a pose when SetListener was not called.
 */
#include "frontend/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/log.h"
#include "platform/sound/audio_math.h"

namespace frontend {

using namespace platform;

namespace {

constexpr float kMinPitch = 1.0f / 64;  // OpenAL takes pitches above 0 only
constexpr float kMaxPitch = 16;

ALCdevice* Device(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Context(void* c) { return static_cast<ALCcontext*>(c); }

// The world's frame to OpenAL's: z is mirrored.
void ToAl(Vec3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

// Returns null when sound cannot start, having released whatever was opened up to then.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(Log& log) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    log.Write("Sound: no audio device opens; the game plays silently");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    log.Write("Sound: the audio device opens but takes no sound context; the game plays silently");
    return nullptr;
  }
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
  backend->device_ = device;
  backend->context_ = context;
  backend->log_ = &log;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  backend->deviceName_ = name ? name : "?";
  // Gain falls as reference / distance, with the distance held between the reference and the
  // maximum: a reference of 10 m gives 0.25 at 40 m.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alDopplerFactor(0);  // the shift is in each source's pitch (see the header)
  backend->ApplyListener({});
  log.Write("Sound: playing through OpenAL on \"" + backend->deviceName_ + "\"");
  return backend;
}

// Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a source.
// The context must not be current when it is destroyed.
OpenAlBackend::~OpenAlBackend() {
  for (Voice& v : voices_)
    if (v.live) {
      alSourceStop(v.source);
      alDeleteSources(1, &v.source);
    }
  for (Buffer& b : buffers_)
    if (b.live && b.name) alDeleteBuffers(1, &b.name);
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(Context(context_));
  if (device_) alcCloseDevice(Device(device_));
}

// Null for 0, an id out of range or a freed slot. The pointer leads into voices_, so CreateVoice
// can invalidate it.
OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) {
  return voice > 0 && voice <= voices_.size() && voices_[voice - 1].live ? &voices_[voice - 1] : nullptr;
}

const OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) const {
  return voice > 0 && voice <= voices_.size() && voices_[voice - 1].live ? &voices_[voice - 1] : nullptr;
}

// An empty or refused clip still gets a slot and a valid id, but with name 0, which SetVoiceClip
// turns into a voice without a buffer.
BufferId OpenAlBackend::UploadClip(const AudioClip& clip) {
  Buffer b;
  b.live = true;
  if (!clip.samples.empty() && clip.sampleRate > 0) {
    alGenBuffers(1, &b.name);
    alBufferData(b.name, AL_FORMAT_MONO16, clip.samples.data(), ALsizei(clip.samples.size() * sizeof(int16_t)),
                 clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      log_->Write("Sound: the clip \"" + clip.name + "\" cannot be given to OpenAL; it stays silent");
      alDeleteBuffers(1, &b.name);
      b.name = 0;
    }
  }
  for (size_t i = 0; i < buffers_.size(); ++i)
    if (!buffers_[i].live) {
      buffers_[i] = b;
      return BufferId(i + 1);
    }
  buffers_.push_back(b);
  return BufferId(buffers_.size());
}

// Voices using the clip are stopped and detached first; OpenAL will not delete an attached buffer.
void OpenAlBackend::ReleaseClip(BufferId buffer) {
  if (buffer == 0 || buffer > buffers_.size() || !buffers_[buffer - 1].live) return;
  for (Voice& v : voices_)
    if (v.live && v.buffer == buffer) {
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
      v.buffer = 0;
      v.started = false;
    }
  Buffer& b = buffers_[buffer - 1];
  if (b.name) alDeleteBuffers(1, &b.name);
  b = Buffer{};
}

VoiceId OpenAlBackend::CreateVoice() {
  Voice v;
  // Clears any earlier error, so the check below judges alGenSources alone.
  alGetError();
  alGenSources(1, &v.source);
  if (alGetError() != AL_NO_ERROR) {
    if (!warnedSources_) log_->Write("Sound: OpenAL has no more sources; further sounds stay silent");
    warnedSources_ = true;
    v.source = 0;
  }
  // A voice without a source is live all the same: its id is valid, and the other methods skip the
  // sound calls.
  v.live = true;
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].live) {
      voices_[i] = v;
      return VoiceId(i + 1);
    }
  voices_.push_back(v);
  return VoiceId(voices_.size());
}

// Empties the slot, so a later CreateVoice may hand out the same id.
void OpenAlBackend::DestroyVoice(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  if (v->source) {
    alSourceStop(v->source);
    alDeleteSources(1, &v->source);
  }
  *v = Voice{};
}

// A voice without a source reads as AL_INITIAL, which callers treat as stopped.
int OpenAlBackend::SourceState(const Voice& v) const {
  ALint state = AL_INITIAL;
  if (v.source) alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  return state;
}

void OpenAlBackend::SetVoiceClip(VoiceId voice, BufferId buffer) {
  Voice* v = Find(voice);
  if (!v) return;
  const ALuint name = buffer > 0 && buffer <= buffers_.size() && buffers_[buffer - 1].live ? buffers_[buffer - 1].name : 0;
  if (v->source) {
    // OpenAL takes a new buffer only on a source that is neither playing nor paused.
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, ALint(name));
  }
  v->buffer = name ? buffer : 0;
  v->started = v->userPaused = false;
  v->pendingSeconds = 0;
}

void OpenAlBackend::ApplyPitch(Voice& v) {
  float pitch = v.params.pitch;
  if (v.params.spatial) pitch *= DopplerFactor(listener_, v.params.position, v.params.velocity, v.params.dopplerLevel);
  // Judged by the requested pitch, before Doppler. OpenAL cannot take 0, so the source gets the
  // smallest pitch and Settle pauses it.
  v.heldByPitch = !(v.params.pitch > 0);
  alSourcef(v.source, AL_PITCH, std::clamp(pitch, kMinPitch, kMaxPitch));
}

// Run after any change to a reason for holding. Each reason is kept apart, so a voice the user
// paused stays paused when the pause of everything ends.
void OpenAlBackend::Settle(Voice& v) {
  if (!v.source || !v.started) return;
  const int state = SourceState(v);
  if (state == AL_STOPPED || state == AL_INITIAL) {  // a one-shot that reached its end
    v.started = false;
    return;
  }
  const bool run = !v.userPaused && !v.heldByPitch && !allPaused_;
  // Only a paused source is played: alSourcePlay on one already playing would start it over.
  if (run && state == AL_PAUSED) alSourcePlay(v.source);
  if (!run && state == AL_PLAYING) alSourcePause(v.source);
}

// The one place where Doppler is worked out, so a change of listener reaches a voice's pitch with
// its next call here.
void OpenAlBackend::SetVoiceParams(VoiceId voice, const VoiceParams& params) {
  Voice* v = Find(voice);
  if (!v || !v->source) return;
  v->params = params;
  const ALuint s = v->source;
  alSourcef(s, AL_GAIN, std::clamp(params.gain, 0.0f, 1.0f));
  alSourcei(s, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  ALfloat at[3] = {0, 0, 0};
  if (params.spatial) {
    ToAl(params.position, at);
    alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(s, AL_REFERENCE_DISTANCE, std::max(params.minDistance, 1e-3f));
    alSourcef(s, AL_MAX_DISTANCE, std::max(params.maxDistance, params.minDistance));
    // A minDistance of 0 switches attenuation off; the floor above only keeps the reference
    // distance positive.
    alSourcef(s, AL_ROLLOFF_FACTOR, params.minDistance > 0 ? 1.0f : 0.0f);
  } else {
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // at the listener: full gain, no panning
    alSourcef(s, AL_ROLLOFF_FACTOR, 0);
  }
  alSourcefv(s, AL_POSITION, at);
  ApplyPitch(*v);
  Settle(*v);
}

void OpenAlBackend::Play(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v || !v->source || v->buffer == 0) return;
  alSourceStop(v->source);
  alSourceRewind(v->source);
  alSourcePlay(v->source);
  // Set on the playing source, this jumps at once to the position asked for while it was stopped.
  if (v->pendingSeconds > 0) alSourcef(v->source, AL_SEC_OFFSET, float(v->pendingSeconds));
  v->pendingSeconds = 0;
  v->started = true;
  v->userPaused = false;
  // Pauses the new sound straight away if everything is paused or its pitch is zero; it then
  // starts when that ends.
  Settle(*v);
}

void OpenAlBackend::Pause(VoiceId voice) {
  Voice* v = Find(voice);
  // State ignores the other two holds, so a voice silenced by the pause of everything can still be
  // paused by the user.
  if (!v || !v->started || State(voice) != VoiceState::Playing) return;
  v->userPaused = true;
  Settle(*v);
}

void OpenAlBackend::Resume(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v || !v->userPaused) return;
  v->userPaused = false;
  Settle(*v);
}

void OpenAlBackend::Stop(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  if (v->source) {
    alSourceStop(v->source);
    alSourceRewind(v->source);
  }
  v->started = v->userPaused = false;
  v->pendingSeconds = 0;
}

// Reports what the caller asked for: a source held by zero pitch or by the pause of everything
// still counts as Playing.
VoiceState OpenAlBackend::State(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v || !v->started) return VoiceState::Stopped;
  const int state = SourceState(*v);
  if (state == AL_STOPPED || state == AL_INITIAL) return VoiceState::Stopped;  // it has finished
  return v->userPaused ? VoiceState::Paused : VoiceState::Playing;
}

double OpenAlBackend::PlaybackSeconds(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return 0;
  // While stopped, the position is the one waiting for the next Play; after a sound has run out it
  // is 0, since Play cleared it.
  if (State(voice) == VoiceState::Stopped) return v->pendingSeconds;
  ALfloat seconds = 0;
  alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlBackend::SetPlaybackSeconds(VoiceId voice, double seconds) {
  Voice* v = Find(voice);
  if (!v) return;
  seconds = std::max(seconds, 0.0);
  // A stopped voice only remembers the position, and Play applies it. Negative times have become
  // 0.
  if (State(voice) == VoiceState::Stopped) {
    v->pendingSeconds = seconds;
    return;
  }
  alSourcef(v->source, AL_SEC_OFFSET, float(seconds));
}

// Leaves the listener flags alone, so Open and Update can use it without counting as a SetListener
// call.
void OpenAlBackend::ApplyListener(const ListenerPose& pose) {
  listener_ = pose;
  ALfloat position[3];
  ToAl(pose.position, position);
  alListenerfv(AL_POSITION, position);
  const ALfloat still[3] = {0, 0, 0};  // the Doppler shift is in the pitches
  alListenerfv(AL_VELOCITY, still);
  // OpenAL expects six floats, forward then up.
  ALfloat orientation[6];
  ToAl(pose.forward, orientation);
  ToAl(pose.up, orientation + 3);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::SetListener(const ListenerPose& pose) {
  ApplyListener(pose);
  listenerSetThisFrame_ = listenerPlaced_ = true;
}

void OpenAlBackend::SetMasterGain(float gain) { alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f)); }

void OpenAlBackend::SetAllPaused(bool paused) {
  allPaused_ = paused;
  for (Voice& v : voices_)
    if (v.live) Settle(v);
}

void OpenAlBackend::Update(double realSeconds) {
  if (!listenerSetThisFrame_ && fallback_) {
    ListenerPose pose;
    if (fallback_(pose)) {
      // Speed comes from the step since the last pose: 2 m in 0.1 s gives 20 m/s. The first
      // placement gets 0, as a jump from the default pose is not movement.
      pose.velocity = listenerPlaced_ && realSeconds > 0 ? (pose.position - listener_.position) / float(realSeconds) : Vec3(0);
      ApplyListener(pose);
      listenerPlaced_ = true;
    }
  }
  // Cleared for the next frame, so SetListener has to come before Update in each frame to keep the
  // fallback out.
  listenerSetThisFrame_ = false;
}

}  // namespace frontend
