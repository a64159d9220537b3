#pragma once
// AudioClip: a mono sound held in memory as float samples, −1 … 1.
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;       // samples per second
  std::vector<float> samples;   // mono, −1 … 1
  bool loopable = false;        // made to loop: its last sample runs on into its first

  /// Length in seconds.
  double LengthSeconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace platform
