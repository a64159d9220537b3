#pragma once
// Measuring clips the way an ear would care about: levels, offset, clicks at the ends and at the
// loop seam, and how much of the energy sits in the harsh top octaves. Also a WAV writer, so
// the clips can be listened to (see sound_preview.cpp).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sound/audio_clip.h"

namespace testing_support {

struct ClipLevels {
  double peakDb = -200;       // loudest sample, dBFS
  double rmsDb = -200;        // average level, dBFS
  double dc = 0;              // mean sample value
  double firstSample = 0, lastSample = 0;
  double seamStep = 0;        // |first − last|: the step a loop makes at its seam
  double largeStep = 0;       // a step between neighbours that only 0.1 % of steps exceed
  double highShare = 0;       // share of the energy above 6 kHz, 0 … 1
};

/// The clip's samples as −1 … 1.
inline std::vector<float> Values(const platform::AudioClip& clip) {
  std::vector<float> x(clip.samples.size());
  for (size_t i = 0; i < x.size(); ++i) x[i] = clip.Value(i);
  return x;
}

inline ClipLevels MeasureClip(const platform::AudioClip& clip) {
  ClipLevels m;
  const std::vector<float> x = Values(clip);
  if (x.empty()) return m;
  double peak = 0, sum = 0, squares = 0;
  for (const float s : x) {
    peak = std::max(peak, double(std::fabs(s)));
    sum += s;
    squares += double(s) * s;
  }
  m.peakDb = 20 * std::log10(std::max(peak, 1e-10));
  m.rmsDb = 10 * std::log10(std::max(squares / double(x.size()), 1e-20));
  m.dc = sum / double(x.size());
  m.firstSample = x.front();
  m.lastSample = x.back();
  m.seamStep = std::fabs(double(x.front()) - x.back());
  std::vector<double> steps;
  steps.reserve(x.size());
  for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(double(x[i]) - x[i - 1]));
  if (!steps.empty()) {
    const size_t k = std::min(steps.size() - 1, size_t(double(steps.size()) * 0.999));
    std::nth_element(steps.begin(), steps.begin() + long(k), steps.end());
    m.largeStep = steps[k];
  }
  // Fourth-order high-pass at 6 kHz (two cookbook biquads) to find the harsh part's energy.
  const double w0 = 2 * 3.141592653589793 * 6000.0 / clip.sampleRate;
  const double alpha = std::sin(w0) / (2 * 0.7071);
  const double cw = std::cos(w0);
  const double a0 = 1 + alpha;
  const double b0 = (1 + cw) / 2 / a0, b1 = -(1 + cw) / a0, b2 = (1 + cw) / 2 / a0;
  const double a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
  std::vector<double> y(x.begin(), x.end());
  for (int pass = 0; pass < 2; ++pass) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : y) {
      const double out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = v, y2 = y1, y1 = out;
      v = out;
    }
  }
  double high = 0;
  for (const double v : y) high += v * v;
  m.highShare = squares > 0 ? high / squares : 0;
  return m;
}

/// Writes a clip as a 16-bit mono WAV file.
inline bool WriteWav(const std::string& path, const platform::AudioClip& clip) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = uint32_t(clip.samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(uint32_t(clip.sampleRate));
  u32(uint32_t(clip.sampleRate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (const int16_t s : clip.samples) u16(uint16_t(s));
  return bool(out);
}

}  // namespace testing_support
