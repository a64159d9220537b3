// sprite_preview: draws every sprite recipe of content/sprites into one PNG sheet to look at,
// eight to a row at twice their size over a blue checker (shadows under their sprites), and
// prints where each one is. Broken recipes are reported and shown as the missing-sprite mark.
// Usage: sprite_preview [sheet.png] (default: sprites.png in the current folder).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/screenshot.h"
#include "frontend/sprites.h"
#include "platform/core/log.h"
#include "platform/ui/sprite_library.h"

namespace {

constexpr int kColumns = 8, kCell = 112, kScale = 2;  // cell: pixels of the sprites' size

struct Sheet {
  int width, height;
  std::vector<unsigned char> rgb;

  // Blends a straight-alpha pixel (black when `shadow`) over a kScale × kScale block.
  void Blend(int x, int y, const uint8_t* px, bool shadow) {
    const float a = float(px[3]) / 255;
    for (int sy = 0; sy < kScale; ++sy)
      for (int sx = 0; sx < kScale; ++sx) {
        const int X = x * kScale + sx, Y = y * kScale + sy;
        if (X < 0 || Y < 0 || X >= width || Y >= height) continue;
        unsigned char* to = &rgb[(size_t(Y) * size_t(width) + size_t(X)) * 3];
        for (int k = 0; k < 3; ++k) to[k] = static_cast<unsigned char>(float(to[k]) * (1 - a) + (shadow ? 0 : float(px[k])) * a + 0.5f);
      }
  }
  // An image with its bottom left corner at x, y (sheet pixels before scaling, y down).
  void Draw(const frontend::Image& image, int x, int y, bool shadow) {
    for (int row = 0; row < image.height; ++row)
      for (int col = 0; col < image.width; ++col) Blend(x + col, y + image.height - 1 - row, image.Pixel(col, row), shadow);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "sprites.png";
  platform::Log log;
  const platform::SpriteLibrary library(std::filesystem::path(SKYHOP_CONTENT_DIR) / "sprites", log);
  const auto& entries = library.Entries();
  const int rows = std::max<int>(1, int(entries.size() + kColumns - 1) / kColumns);
  Sheet sheet{kColumns * kCell * kScale, rows * kCell * kScale, {}};
  sheet.rgb.resize(size_t(sheet.width) * size_t(sheet.height) * 3);
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) {
      const bool light = (x / 16 + y / 16) % 2 == 1;
      unsigned char* p = &sheet.rgb[(size_t(y) * size_t(sheet.width) + size_t(x)) * 3];
      p[0] = light ? 40 : 30, p[1] = light ? 60 : 48, p[2] = light ? 110 : 90;
    }
  int broken = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    const frontend::SpriteArt art = e.usable ? frontend::DrawSprite(e.recipe) : frontend::MissingSpriteMark();
    broken += !e.usable;
    const int cx = int(i % kColumns) * kCell, cy = int(i / kColumns) * kCell;
    const int x = cx + (kCell - art.image.width) / 2, y = cy + (kCell - art.image.height) / 2;
    if (!art.shadow.Empty()) sheet.Draw(art.shadow, x - art.shadowSpread, y - art.shadowSpread + int(art.shadowDrop), true);
    sheet.Draw(art.image, x, y, false);
    std::printf("row %zu column %zu  %-18s %3d × %-3d %s\n", i / kColumns + 1, i % kColumns + 1, e.name.c_str(),
                art.image.width, art.image.height, e.file.c_str());
  }
  frontend::Image png{sheet.width, sheet.height, std::vector<uint8_t>(size_t(sheet.width) * size_t(sheet.height) * 4, 255)};
  for (int y = 0; y < sheet.height; ++y)  // the PNG writer takes rows from the bottom up
    for (int x = 0; x < sheet.width; ++x)
      for (int k = 0; k < 3; ++k)
        png.rgba[(size_t(sheet.height - 1 - y) * size_t(sheet.width) + size_t(x)) * 4 + size_t(k)] =
            sheet.rgb[(size_t(y) * size_t(sheet.width) + size_t(x)) * 3 + size_t(k)];
  std::string error;
  if (!frontend::WritePng(png, out, error)) {
    std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  std::printf("%zu sprites, %d broken: %s\n", entries.size(), broken, out.c_str());
  return broken == 0 ? 0 : 1;
}
