/*
 * Simulates sprites in a pool whose first count_ entries are the live ones, packed without gaps.
 * Step ages and moves those, removes the dead and then, while playing, has Emit fill the next free
 * slots; a birth that finds the pool full is dropped. Stopping only ends the births, so Step must
 * go on being called for the remaining particles to finish. Start values are copied into each
 * particle at birth, while gravity, endSizeFactor and fadeOut are read afresh in every step and so
 * affect particles already out.
 */
#include "platform/presentation/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/math/rotation.h"
#include "platform/math/scalar.h"
#include "platform/presentation/presentation_service.h"

namespace platform {

void ParticleSystem::describe(TypeInfo<ParticleSystem>& t) {
  t.Field("startSize", &ParticleSystem::startSize)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .Field("worldSpace", &ParticleSystem::worldSpace)
      .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
      .Field("fadeOut", &ParticleSystem::fadeOut)
      .Field("seed", &ParticleSystem::seed)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::StopMethod)
      .Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake() {
  particles_.resize(size_t(std::max(0, maxParticles)));
  // The same seed gives the same sequence after waking. Play and Stop leave this state alone, so a
  // second run continues the sequence instead of repeating it.
  random_ = uint32_t(seed) * 2654435761u + 1u;
}

void ParticleSystem::OnEnable() {
  if (PresentationService* p = FindPresentation(*this)) p->ParticleList().Add(*this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  if (PresentationService* p = GetWorld().Get<PresentationService>()) p->ParticleList().Remove(*this);
  Stop(true);
}

// Restarts the duration clock even when already playing; particles still out are kept.
void ParticleSystem::Play() {
  playing_ = true;
  playedSeconds_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  // Otherwise the next Play would start with part of a birth owed from the last run.
  emitCarry_ = 0;
  if (clear) count_ = 0;
}

// One xorshift step. The shift by 8 leaves 24 bits, which a float holds exactly, so the result can
// be 0 but stays below 1.
float ParticleSystem::Random01() {
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return float(random_ >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(Vec3 origin, Quat rotation) {
  // A particle that would live no time is never seen (an engine at zero throttle gives its
  // exhaust no lifetime): none is made.
  if (count_ >= particles_.size() || !(startLifetime > 0)) return;
  Particle& p = particles_[count_++];
  // A point in the sphere (rejection sampling) and a direction in the cone.
  Vec3 offset;
  // About half of the points in the cube fall inside the sphere, so this takes around two tries on
  // average.
  do {
    offset = Vec3(Random01(), Random01(), Random01()) * 2.0f - 1.0f;
  } while (glm::dot(offset, offset) > 1.0f);
  offset *= shapeRadius;
  const float spread = Clamp(coneAngle, 0.0f, 180.0f) * kDegToRad;
  // Picking the cosine evenly, not the angle, spreads directions evenly over the cone's cap; an
  // even angle would crowd them around the axis. A coneAngle of 0 gives cosine 1, straight ahead.
  const float cosTheta = 1.0f - Random01() * (1.0f - std::cos(spread));
  // Rounding could make the difference slightly negative, hence the max.
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = Random01() * 2.0f * kPi;
  const Vec3 direction(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  if (worldSpace) {
    p.position = origin + rotation * offset;
    p.velocity = rotation * direction * startSpeed;
  } else {
    // Local particles ignore origin and rotation, since the object's transform is still to be
    // applied to them.
    p.position = offset;
    p.velocity = direction * startSpeed;
  }
  p.age = 0;
  p.lifetime = startLifetime;
  p.startSize = startSize;
  p.startColor = startColor;
  p.size = startSize;
  p.color = startColor;
}

void ParticleSystem::Step(float seconds) {
  if (particles_.size() != size_t(std::max(0, maxParticles))) {  // maxParticles changed: not a per-frame cost
    particles_.resize(size_t(std::max(0, maxParticles)));
    // Shrinking the pool cuts off the particles at its end, so the live count must follow.
    count_ = std::min(count_, particles_.size());
  }
  if (seconds <= 0) return;
  // Age, move and fade what is out; the dead are swapped with the last live one.
  const Vec3 pull = worldSpace ? Vec3(0, -9.81f * gravity, 0)
                               : glm::inverse(GetTransform().Rotation()) * Vec3(0, -9.81f * gravity, 0);
  for (size_t i = 0; i < count_;) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      // The index stays put because the particle moved in from the end has not been stepped yet
      // and must be handled next. This changes the order of the particles.
      p = particles_[--count_];
      continue;
    }
    p.velocity += pull * seconds;
    p.position += p.velocity * seconds;
    const float u = p.age / p.lifetime;
    // With startSize 2 and endSizeFactor 0.5, a particle halfway through its life has size 1.5.
    p.size = p.startSize * (1.0f + (endSizeFactor - 1.0f) * u);
    p.color = p.startColor;
    if (fadeOut) p.color.a = p.startColor.a * (1.0f - u);
    ++i;
  }
  if (!playing_) return;
  playedSeconds_ += seconds;
  // The step that reaches the duration still emits its share below.
  if (!looping && playedSeconds_ >= duration) playing_ = false;
  if (!emissionEnabled || emissionRate <= 0) return;
  // At 10 particles per second and steps of 0.25 s, the first step owes 2.5: two are born and 0.5
  // is carried, so the next step makes three.
  emitCarry_ += emissionRate * seconds;
  const int births = int(emitCarry_);
  emitCarry_ -= float(births);
  const Transform& t = GetTransform();
  const Vec3 origin = t.Position();
  const Quat rotation = t.Rotation();
  for (int i = 0; i < births; ++i) Emit(origin, rotation);
}

}  // namespace platform
