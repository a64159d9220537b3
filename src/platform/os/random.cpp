/*
 * Produces a repeatable stream of random numbers from one 64-bit seed. Reseed spreads the seed
 * over four state words, Next advances them, and the other draws are built on Next, so the order
 * and number of calls decide the values a caller sees.
 */
#include "platform/os/random.h"

#include <chrono>

namespace platform {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// k must be 1 to 63, as a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

uint64_t Random::ClockSeed() {
  return uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
         uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) * 0x9e3779b97f4a7c15ull;
}

void Random::Reseed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  // xoshiro would stay at zero forever from an all-zero state. SplitMix gives different words on
  // successive steps, so even seed 0 avoids that.
  for (uint64_t& s : state_) s = SplitMix(x);
}

// xoshiro256**: small, fast and the same everywhere.
uint64_t Random::Next() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  // Saved before state_[1] changes below; reordering these steps would change the sequence.
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened to 64 bits so that a range from a large negative min to a large positive max does not
  // overflow.
  const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
  // Draws below `limit` would favour small results; they are drawn again.
  const uint64_t limit = (0 - span) % span;
  uint64_t x = Next();
  while (x < limit) x = Next();
  return int(int64_t(min) + int64_t(x % span));
}

// Keeps the top 53 bits, which a double holds exactly, and divides by 2^53, so the largest result
// is just below 1.
double Random::Value() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }

float Random::Range(float min, float max) { return min + float(Value()) * (max - min); }

}  // namespace platform
