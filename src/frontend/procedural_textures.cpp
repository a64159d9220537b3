#include "frontend/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace frontend {

namespace {

struct Rgb {
  float r, g, b;
};

constexpr Rgb kAsphalt{0.30f, 0.31f, 0.33f};
constexpr Rgb kPaint{0.93f, 0.93f, 0.90f};

// Small repeatable grain so flat colours do not look plastic.
float Grain(int x, int y) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xFF) / 255.0f - 0.5f;
}

Image Draw(int width, int height, const std::function<Rgb(float u, float v, int x, int y)>& paint) {
  Image image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgb c = paint((float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height), x, y);
      uint8_t* p = &image.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
      p[0] = uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
      p[1] = uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
      p[2] = uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
      p[3] = 255;
    }
  return image;
}

Rgb Asphalt(int x, int y) {
  const float g = Grain(x, y) * 0.05f;
  return {kAsphalt.r + g, kAsphalt.g + g, kAsphalt.b + g};
}

bool Within(float v, float from, float to) { return v >= from && v < to; }

// A two-bladed propeller turning fast, seen face on: around the disc (u) two blade smears whose
// edges fade over `smear` of a half turn, over a pale haze; the heavier the blur, the wider the
// smear and the fainter the blades.
Image PropellerBlur(float smear, float bladeShade) {
  return Draw(128, 4, [smear, bladeShade](float u, float, int x, int) {
    const float half = std::fmod(u * 2.0f, 1.0f);                // two blades: repeats each half turn
    const float fromBlade = std::min(half, 1.0f - half) * 2.0f;   // 0 on a blade, 1 between them
    const float blade = std::clamp(1.0f - fromBlade / smear, 0.0f, 1.0f);
    const float haze = 0.86f + Grain(x, 0) * 0.02f;
    const float shade = haze + (bladeShade - haze) * blade * blade;
    return Rgb{shade, shade * 1.01f, shade * 1.03f};
  });
}

}  // namespace

const uint8_t* Image::Pixel(int x, int y) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
}

std::vector<Image> MipChain(const Image& image) {
  std::vector<Image> chain;
  if (image.Empty()) return chain;
  chain.push_back(image);
  while (chain.back().width > 1 || chain.back().height > 1) {
    const Image& from = chain.back();
    Image to{std::max(from.width / 2, 1), std::max(from.height / 2, 1), {}};
    to.rgba.resize(size_t(to.width) * size_t(to.height) * 4);
    for (int y = 0; y < to.height; ++y)
      for (int x = 0; x < to.width; ++x)
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) sum += from.Pixel(x * 2 + dx, y * 2 + dy)[c];
          to.rgba[(size_t(y) * size_t(to.width) + size_t(x)) * 4 + size_t(c)] = uint8_t((sum + 2) / 4);
        }
    chain.push_back(std::move(to));
  }
  return chain;
}

Image GenerateTexture(std::string_view name) {
  if (name == "runway") {
    // One repeat: side lines along both edges, one centre dash in the first half of v.
    return Draw(64, 256, [](float u, float v, int x, int y) {
      const bool side = Within(u, 0.03f, 0.07f) || Within(u, 0.93f, 0.97f);
      const bool dash = Within(u, 0.48f, 0.52f) && Within(v, 0.0f, 0.5f);
      return side || dash ? kPaint : Asphalt(x, y);
    });
  }
  if (name == "threshold") {
    // Eight bars across the width.
    return Draw(128, 64, [](float u, float v, int x, int y) {
      const float bar = std::fmod(u * 8.0f, 1.0f);
      const bool paint = Within(u, 0.04f, 0.96f) && Within(bar, 0.22f, 0.78f) && Within(v, 0.1f, 0.9f);
      return paint ? kPaint : Asphalt(x, y);
    });
  }
  if (name == "grid") {
    return Draw(64, 64, [](float, float, int x, int y) {
      const bool line = x < 2 || y < 2;
      return line ? Rgb{0.62f, 0.64f, 0.66f} : Rgb{0.96f, 0.96f, 0.96f};
    });
  }
  if (name == "stripes") {
    return Draw(8, 64, [](float, float v, int, int) {
      return v < 0.5f ? Rgb{0.86f, 0.16f, 0.12f} : Rgb{0.97f, 0.97f, 0.95f};
    });
  }
  if (name == "checker") {
    return Draw(64, 64, [](float u, float v, int, int) {
      return (u < 0.5f) == (v < 0.5f) ? Rgb{0.97f, 0.97f, 0.97f} : Rgb{0.80f, 0.81f, 0.83f};
    });
  }
  if (name == "windows") {
    // A 4 × 4 grid of windows on a pale wall.
    return Draw(64, 64, [](float u, float v, int x, int y) {
      const float cu = std::fmod(u * 4.0f, 1.0f), cv = std::fmod(v * 4.0f, 1.0f);
      const float g = Grain(x, y) * 0.03f;
      if (Within(cu, 0.25f, 0.75f) && Within(cv, 0.3f, 0.8f)) return Rgb{0.24f + g, 0.31f + g, 0.40f + g};
      return Rgb{0.93f + g, 0.90f + g, 0.84f + g};
    });
  }
  if (name == "propblur_light") return PropellerBlur(0.35f, 0.30f);
  if (name == "propblur_medium") return PropellerBlur(0.6f, 0.50f);
  if (name == "propblur_heavy") return PropellerBlur(0.9f, 0.68f);
  return {};
}

}  // namespace frontend
