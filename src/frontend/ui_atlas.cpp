#include "frontend/ui_atlas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "frontend/sprites.h"
#include "platform/core/log.h"
#include "platform/ui/sprite_library.h"

namespace frontend {

namespace {

constexpr int kSpritePad = 2;  // pixels of each sprite's edge repeated around it (linear filtering)
constexpr int kGlyphPad = 1;   // clear pixels around each glyph
constexpr int kHalf = UiAtlas::kWidth / 2;  // columns of each half: the sprites' left, the glyphs' right
constexpr std::string_view kWhiteSprite = "white";

// Whether every pixel of the rectangle [x0, x1) × [y0, y1) has the alpha of its first; the
// rectangle is taken one pixel wider all round, as linear filtering reads that far.
bool EvenAlpha(const Image& image, int x0, int y0, int x1, int y1, uint8_t& alpha) {
  if (x0 >= x1 || y0 >= y1) return false;
  alpha = image.Pixel(x0, y0)[3];
  for (int y = y0 - 1; y <= y1; ++y)
    for (int x = x0 - 1; x <= x1; ++x)
      if (image.Pixel(x, y)[3] != alpha) return false;
  return true;
}

// The shadow's alpha under the middle of a sliced sprite (see UiAtlas::Sprite), or −1.
float ShadowUnderMiddle(const SpriteArt& art) {
  const int b = art.border, w = art.image.width, h = art.image.height, spread = art.shadowSpread;
  uint8_t middle = 0, shadow = 0;
  if (b <= 0 || art.shadowDrop < 0 || !EvenAlpha(art.image, b, b, w - b, h - b, middle) || middle != 255) return -1;
  if (!EvenAlpha(art.shadow, b + spread, b + spread, w + spread - b, h + spread - b, shadow)) return -1;
  return float(shadow) / 255.0f;
}

}  // namespace

void ShelfPacker::Reset(int fromX, int width, int height) {
  fromX_ = fromX;
  width_ = width;
  height_ = height;
  shelfX_ = 0;
  shelfY_ = 0;
  shelfHeight_ = 0;
}

bool ShelfPacker::Place(int w, int h, int& x, int& y) {
  if (w > width_) return false;
  if (shelfX_ + w > width_) {  // a new shelf above this one
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > height_) return false;
  x = fromX_ + shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

UiAtlas::UiAtlas(const platform::SpriteLibrary& sprites, platform::Log& log)
    : library_(sprites), log_(log) {
  spriteArea_.Reset(0, kHalf, kHeight);
  glyphs_.Reset(kHalf, kHalf, kHeight);
  // The two built-in pictures come first, so there is always room for them.
  Add(PlainSprite(), white_);
  Add(MissingSpriteMark(), missingMark_);
  if (const platform::SpriteLibrary::Entry* white = library_.Find(kWhiteSprite))
    log_.Write(white->file + ": \"white\" is the plain rectangle, which is built in; this recipe is left out");
}

bool UiAtlas::Place(const Image& image, UvRect& uv) {
  int x = 0, y = 0;
  if (!spriteArea_.Place(image.width + 2 * kSpritePad, image.height + 2 * kSpritePad, x, y)) return false;
  uv = Blit(image, x, y, kSpritePad);
  return true;
}

bool UiAtlas::Add(const SpriteArt& art, Sprite& s) {
  s.width = art.image.width;
  s.height = art.image.height;
  s.border = art.border;
  if (!Place(art.image, s.uv)) return false;
  if (art.shadow.Empty()) return true;
  s.hasShadow = true;
  s.shadowSpread = art.shadowSpread;
  s.shadowDrop = art.shadowDrop;
  s.shadowUnderMiddle = ShadowUnderMiddle(art);
  return Place(art.shadow, s.shadowUv);
}

const UiAtlas::Sprite* UiAtlas::FindSprite(std::string_view name) {
  if (name.empty() || name == kWhiteSprite) return &white_;
  if (const auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
  const platform::SpriteLibrary::Entry* entry = library_.Find(name);
  if (!entry) return nullptr;
  Sprite s;
  if (!entry->usable) {
    s = missingMark_;
  } else if (!Add(DrawSprite(entry->recipe), s)) {
    log_.Write(entry->file + ": no room left for its " + std::to_string(entry->recipe.width) + " × " +
               std::to_string(entry->recipe.height) + " pixels among the sprites of the UI atlas (" +
               std::to_string(kHalf) + " × " + std::to_string(kHeight) + "); drawn as the missing-sprite mark");
    s = missingMark_;
  }
  return &sprites_.emplace(entry->name, s).first->second;
}

UvRect UiAtlas::Blit(const Image& image, int x0, int y0, int pad) {
  const int w = image.width, h = image.height;
  Upload& up = uploads_.emplace_back(Upload{x0, y0, {w + 2 * pad, h + 2 * pad, {}}});
  up.pixels.rgba.resize(size_t(up.pixels.width) * size_t(up.pixels.height) * 4);
  uint8_t* to = up.pixels.rgba.data();
  for (int y = -pad; y < h + pad; ++y)
    for (int x = -pad; x < w + pad; ++x, to += 4) std::memcpy(to, image.Pixel(x, y), 4);  // clamped: the edge repeats into the pad
  const float su = 1.0f / kWidth, sv = 1.0f / kHeight;
  return {float(x0 + pad) * su, float(y0 + pad) * sv, float(x0 + pad + w) * su, float(y0 + pad + h) * sv};
}

bool UiAtlas::PlaceAlpha(int width, int height, const uint8_t* alpha, int pitch, UvRect& uv) {
  int x = 0, y = 0;
  if (!glyphs_.Place(width + 2 * kGlyphPad, height + 2 * kGlyphPad, x, y)) return false;
  Upload& up = uploads_.emplace_back(Upload{x, y, {width + 2 * kGlyphPad, height + 2 * kGlyphPad, {}}});
  up.pixels.rgba.assign(size_t(up.pixels.width) * size_t(up.pixels.height) * 4, 0);  // the frame stays clear
  for (int row = 0; row < height; ++row) {
    // The bitmap's top row goes highest: atlas rows run from the bottom up.
    const uint8_t* from = alpha + size_t(height - 1 - row) * size_t(pitch);
    uint8_t* to = &up.pixels.rgba[(size_t(row + kGlyphPad) * size_t(up.pixels.width) + kGlyphPad) * 4];
    for (int col = 0; col < width; ++col, to += 4) to[0] = to[1] = to[2] = 255, to[3] = from[col];
  }
  x += kGlyphPad;
  y += kGlyphPad;
  const float su = 1.0f / kWidth, sv = 1.0f / kHeight;
  uv = {float(x) * su, float(y) * sv, float(x + width) * su, float(y + height) * sv};
  return true;
}

void UiAtlas::ClearGlyphs() {
  glyphs_.Reset(kHalf, kHalf, kHeight);
  ++generation_;
}

}  // namespace frontend
