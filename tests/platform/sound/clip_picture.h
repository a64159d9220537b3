/*
 * Works column by column: a column's share of the samples gives the height of its waveform bar,
 * and a window of 2048 samples around the same place goes through the FFT to colour the rows
 * below. The FFT buffer is shared by the columns and refilled completely before each transform.
 */
#pragma once
// A picture of a clip for the preview tool: its waveform envelope on top and a sonogram
// (time across, 30 Hz … 16 kHz up on a log scale, brighter is louder) below.
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "clip_levels.h"
#include "platform/sound/audio_clip.h"

namespace testing_support {

// In-place radix-2 transform without scaling; the length must be a power of two. The first loop
// puts the elements in bit-reversed order, the second joins blocks of doubling length.
inline void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    // j is i with its bits reversed: for n = 8, 1 pairs with 4 and 3 with 6. Swapping only when i
    // < j keeps a pair from being swapped back.
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2 * 3.141592653589793 / double(len);
    const std::complex<double> wl(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

/// RGB pixels of a `width` × `height` picture of the clip.
inline std::vector<unsigned char> ClipPicture(const platform::AudioClip& clip, int width, int height) {
  const int waveRows = height / 5;
  const int bandRows = height - waveRows;
  std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3, 20);
  const std::vector<float> x = Values(clip);
  const size_t n = 2048;
  std::vector<std::complex<double>> frame(n);
  for (int col = 0; col < width && !x.empty(); ++col) {
    const size_t centre = size_t(double(col) / width * double(x.size()));
    // Waveform: the peak around this column.
    const size_t from = size_t(double(col) / width * double(x.size()));
    // The extra sample gives a column something to measure even when the clip has fewer samples
    // than the picture has columns.
    const size_t to = std::min(x.size(), size_t(double(col + 1) / width * double(x.size())) + 1);
    float peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(x[i]));
    const int h = int(peak * float(waveRows / 2));
    for (int r = waveRows / 2 - h; r <= waveRows / 2 + h; ++r) {
      unsigned char* p = &rgb[(size_t(r) * size_t(width) + size_t(col)) * 3];
      p[0] = 120, p[1] = 220, p[2] = 140;
    }
    for (size_t i = 0; i < n; ++i) {
      // Signed, because the window begins before the clip in the first columns: at column 0 it
      // starts at -1024. Places outside the clip count as silence.
      const long s = long(centre) + long(i) - long(n / 2);
      const double hann = 0.5 - 0.5 * std::cos(2 * 3.141592653589793 * double(i) / double(n - 1));
      frame[i] = (s >= 0 && size_t(s) < x.size()) ? x[size_t(s)] * hann : 0.0;
    }
    Fft(frame);
    for (int r = 0; r < bandRows; ++r) {
      const double hz = 30.0 * std::pow(16000.0 / 30.0, double(bandRows - 1 - r) / double(bandRows - 1));
      // At 44100 Hz the rows run from bin 1 to bin 743. For low sample rates the cap holds the
      // index at the highest frequency the clip can contain.
      const size_t bin = std::min(n / 2, size_t(hz * double(n) / clip.sampleRate));
      // A full-scale sine under this window has a magnitude of about n / 4, so it reads as 0 dB.
      // The small addend keeps silence away from log of zero.
      const double db = 20 * std::log10(std::abs(frame[bin]) / (double(n) / 4) + 1e-9);
      const double v = std::clamp((db + 90.0) / 90.0, 0.0, 1.0);
      unsigned char* p = &rgb[(size_t(waveRows + r) * size_t(width) + size_t(col)) * 3];
      // Blue comes first, red joins above v = 0.25 and green above 0.44, while blue fades from 0.5
      // on: silence is black and the loudest parts are yellow.
      p[0] = static_cast<unsigned char>(255 * std::clamp(v * 1.6 - 0.4, 0.0, 1.0));
      p[1] = static_cast<unsigned char>(255 * std::clamp(v * 1.8 - 0.8, 0.0, 1.0));
      p[2] = static_cast<unsigned char>(255 * std::clamp(v < 0.5 ? v * 1.6 : 1.6 - v * 1.6, 0.0, 1.0));
    }
  }
  return rgb;
}

}  // namespace testing_support
