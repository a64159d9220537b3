#pragma once
// AudioClip: a mono sound held in memory as 16-bit samples, the form every backend plays (half
// the memory of float samples, and no second copy made for the device).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
  static constexpr float kFullScale = 32767;  // the sample value of 1.0

  std::string name;
  int sampleRate = 44100;         // samples per second
  std::vector<int16_t> samples;   // mono, −kFullScale … kFullScale
  bool loopable = false;          // made to loop: its last sample runs on into its first

  /// Length in seconds.
  double LengthSeconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
  /// Sample `i` as −1 … 1.
  float Value(size_t i) const { return float(samples[i]) / kFullScale; }
  /// The 16-bit sample of a value −1 … 1 (clamped, rounded to the nearest).
  static int16_t ToSample(float value) {
    return int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * kFullScale));
  }
};

}  // namespace platform
