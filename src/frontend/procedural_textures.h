#pragma once
// The procedural textures that meshes name ("runway", "grid" …), drawn into RGBA images on the
// CPU. Pure C++: the renderer uploads them, tests look at their pixels.
#include <cstdint>
#include <string_view>
#include <vector>

namespace frontend {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from v = 0 upward, 4 bytes per pixel

  bool Empty() const { return width <= 0 || height <= 0; }
  /// Red, green, blue, alpha of one pixel (x, y clamped to the image).
  const uint8_t* Pixel(int x, int y) const;
};

/// The image for a texture name of platform/render/textures.h; empty for other names.
Image GenerateTexture(std::string_view name);

/// Each smaller level of a mipmap chain (half the size, 2 × 2 averaged) down to 1 × 1, after the
/// image itself. Made on the CPU: a software driver's own mipmap generation costs far more at
/// start-up than these few small images.
std::vector<Image> MipChain(const Image& image);

}  // namespace frontend
