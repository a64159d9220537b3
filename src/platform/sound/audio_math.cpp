/*
 * Pure functions that turn poses and voice settings into gain and pitch factors, guarding each
 * division against a zero divisor.
 */
#include "platform/sound/audio_math.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace platform {

float DistanceGain(float distance, float minDistance, float maxDistance) {
  if (minDistance <= 0) return 1.0f;
  // With limits 2 and 10, a distance of 4 gives 2 / 4 = 0.5, and 50 is held at 10, giving 0.2.
  const float d = std::clamp(distance, minDistance, std::max(minDistance, maxDistance));
  return minDistance / d;
}

float DopplerFactor(const ListenerPose& listener, Vec3 sourcePosition, Vec3 sourceVelocity, float dopplerLevel) {
  if (dopplerLevel <= 0) return 1.0f;
  const Vec3 toListener = listener.position - sourcePosition;
  const float distance = glm::length(toListener);
  if (distance < 1e-4f) return 1.0f;
  const Vec3 dir = toListener / distance;
  // Speeds toward each other along the line between them, kept below the speed of sound.
  const float limit = kSpeedOfSound / dopplerLevel * 0.99f;
  const float listenerAway = std::clamp(glm::dot(listener.velocity, dir), -limit, limit);
  const float sourceToward = std::clamp(glm::dot(sourceVelocity, dir), -limit, limit);
  // Both speeds are measured along the direction from source to listener. At level 1, a source
  // approaching a still listener at 34.3 gives 343 / 308.7, about 1.11.
  const float factor = (kSpeedOfSound - dopplerLevel * listenerAway) / (kSpeedOfSound - dopplerLevel * sourceToward);
  return std::clamp(factor, 0.25f, 4.0f);
}

float HeardGain(const VoiceParams& voice, const ListenerPose& listener, float masterGain) {
  float gain = voice.gain * masterGain;
  if (voice.spatial)
    gain *= DistanceGain(glm::length(voice.position - listener.position), voice.minDistance, voice.maxDistance);
  return gain;
}

}  // namespace platform
