#pragma once
// UiAtlas: the one picture every UI quad samples, so that a whole page draws in one call. The
// sprites (sprites.h: the recipes of the sprite library, the plain white rectangle and the
// missing-sprite mark) take the left half: a recipe is drawn and placed the first time it is asked for
// and stays (a scene shows a few of the library's pictures, and drawing all of them held back the
// first frame). Text glyphs fill the right half as they are first needed. When the glyph area is
// full it is emptied and glyphs are placed afresh (Generation() changes, so the glyph cache knows
// its places are gone). Both halves fill from the bottom row up, side by side, so the texture
// need hold only the rows reached so far: a page in flight reaches about a hundred.
//
// Pure CPU, and no picture of its own: each sprite or glyph placed becomes an upload, a
// rectangle of pixels that the UI renderer copies into its texture (TakeUploads) and lets go,
// so the atlas costs memory once, in the texture. A rectangle holds its pad too (a sprite's
// repeated edge, a glyph's clear frame), so what linear filtering reads round a picture is
// always its own; parts of the texture no rectangle has reached are never sampled.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

#include "frontend/procedural_textures.h"
#include "frontend/sprites.h"

namespace platform {
class Log;
class SpriteLibrary;
}  // namespace platform

namespace frontend {

/// Texture coordinates of a rectangle of the atlas (0 … 1, v up).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

/// A shelf packer: rectangles in rows of the height of their tallest member.
class ShelfPacker {
 public:
  /// Empties the packer over the columns [fromX, fromX + width) and the rows [0, height).
  void Reset(int fromX, int width, int height);
  /// Finds room for a w × h rectangle; false when there is none left.
  bool Place(int w, int h, int& x, int& y);
  int UsedHeight() const { return shelfY_ + shelfHeight_; }

 private:
  int fromX_ = 0, width_ = 0, height_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

class UiAtlas {
 public:
  static constexpr int kWidth = 2048, kHeight = 512;  // pixels: the sprites' half and the glyphs' half side by side

  struct Sprite {
    UvRect uv;
    int width = 0, height = 0;  // pixels
    int border = 0;             // sliced border, pixels = canvas units
    bool hasShadow = false;
    UvRect shadowUv;
    int shadowSpread = 0;
    float shadowDrop = 0;
    // When the sliced middle is opaque and the shadow is one even alpha all under it, that alpha
    // (0 … 1): the painter then folds the shadow into the middle instead of drawing both; −1 if not.
    float shadowUnderMiddle = -1;
  };

  /// Draws the two built-in pictures; the library's are drawn when first asked for. The library
  /// must outlive the atlas.
  UiAtlas(const platform::SpriteLibrary& sprites, platform::Log& log);

  /// A sprite by name, drawn and placed on its first request, or null when there is no recipe of
  /// that name. A broken recipe (already reported by the library) and one that finds no room are
  /// the missing-sprite mark.
  const Sprite* FindSprite(std::string_view name);
  /// A sprite by name, or the missing-sprite mark (a checker).
  const Sprite& SpriteOrMissingMark(std::string_view name) {
    const Sprite* s = FindSprite(name);
    return s ? *s : missingMark_;
  }
  /// The plain white sprite (the empty sprite name, or "white").
  const Sprite& White() const { return white_; }
  /// Drawn for a sprite that has no usable recipe.
  const Sprite& MissingMark() const { return missingMark_; }

  /// Copies an alpha bitmap (`pitch` bytes per row, rows from the top down) into the glyph area
  /// as white with that alpha; returns its texture coordinates, or false when the area is full.
  bool PlaceAlpha(int width, int height, const uint8_t* alpha, int pitch, UvRect& uv);
  /// Empties the glyph area.
  void ClearGlyphs();
  /// Changes each time the glyph area is emptied.
  uint64_t Generation() const { return generation_; }

  /// Pixels to copy into the atlas's texture at (x, y), rows from the bottom up.
  struct Upload {
    int x = 0, y = 0;
    Image pixels;
  };
  /// The uploads since the last call, in the order they are to be copied (a later one may cover
  /// an earlier one's place after the glyph area is emptied).
  std::vector<Upload> TakeUploads() { return std::exchange(uploads_, {}); }

 private:
  UvRect Blit(const Image& image, int x, int y, int pad);
  bool Place(const Image& image, UvRect& uv);
  bool Add(const SpriteArt& art, Sprite& s);

  const platform::SpriteLibrary& library_;
  platform::Log& log_;
  std::vector<Upload> uploads_;
  ShelfPacker spriteArea_, glyphs_;
  // Found by a string_view without making a string (every image, every frame).
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites_;
  Sprite white_, missingMark_;
  uint64_t generation_ = 0;
};

}  // namespace frontend
