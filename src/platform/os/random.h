#pragma once
// Random: the game's source of random numbers (which bus drives up, which hint shows, which
// store panel pulses). A seed gives the same numbers on every machine; outside tests the app
// seeds it from the clock.
#include <cstdint>

#include "platform/core/service.h"

namespace platform {

class Random : public Service {
 public:
  explicit Random(uint64_t seed) { Reseed(seed); }
  /// A seed from the clock, different on each run.
  static uint64_t ClockSeed();

  void Reseed(uint64_t seed);
  uint64_t Seed() const { return seed_; }
  /// A uniform integer min … maxExclusive − 1; min when the range is empty.
  int Range(int min, int maxExclusive);
  /// A uniform number in min … max.
  float Range(float min, float max);
  /// A uniform number in 0 … 1 (1 excluded).
  double Value();
  /// 64 uniform bits.
  uint64_t Next();

 private:
  uint64_t seed_ = 0;
  uint64_t state_[4] = {};
};

}  // namespace platform
