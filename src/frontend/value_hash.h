#pragma once
// A fast hash of plain values, a 32-bit word at a time, for signatures that tell whether
// something changed between frames. Floats are normalised so that 0 and −0 hash alike.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/math/types.h"

namespace frontend {

struct ValueHash {
  uint64_t h = 1469598103934665603ull;

  void W(uint32_t word) {
    h ^= word;
    h *= 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) W(p[i]);
  }
  void F(float v) {
    v += 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    W(bits);
  }
  void I(int v) { W(uint32_t(v)); }
  void U(uint64_t v) { W(uint32_t(v)), W(uint32_t(v >> 32)); }
  void V(platform::Vec3 v) { F(v.x), F(v.y), F(v.z); }
  void V(platform::Vec4 v) { F(v.x), F(v.y), F(v.z), F(v.w); }
  void C(const platform::Color& c) { F(c.r), F(c.g), F(c.b), F(c.a); }
  void M(const platform::Mat4& m) {
    for (int c = 0; c < 4; ++c) V(m[c]);
  }
  void S(const std::string& s) {
    I(int(s.size()));
    Bytes(s.data(), s.size());
  }
};

}  // namespace frontend
