#pragma once
// Distance attenuation and Doppler shift, shared by the backends so that every build hears
// the same rules.
#include "platform/math/types.h"
#include "platform/sound/audio_backend.h"

namespace platform {

/// Speed of sound in air, metres per second.
inline constexpr float kSpeedOfSound = 343.0f;

/// Gain of a source `distance` metres away: 1 within minDistance, then minDistance / distance,
/// held constant beyond maxDistance.
float DistanceGain(float distance, float minDistance, float maxDistance);

/// Pitch factor of the Doppler shift between a moving source and listener, 0.25 … 4; 1 for a
/// level of 0 or when they share a position.
float DopplerFactor(const ListenerPose& listener, Vec3 sourcePosition, Vec3 sourceVelocity, float dopplerLevel);

/// Gain a listener hears from a voice: its gain × the master gain × distance attenuation.
float HeardGain(const VoiceParams& voice, const ListenerPose& listener, float masterGain);

}  // namespace platform
