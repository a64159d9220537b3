#pragma once
// UiPainter: turns widgets into one list of textured, coloured triangles over the UI atlas, back
// to front, so the UI renderer draws a whole page in one call. Pure CPU.
//
// Quads are given by their four screen corners (bottom left, top left, top right, bottom right,
// pixels, origin bottom left), so turned and scaled widgets draw as they are laid out. A point
// of a widget is named in its own units: (0, 0) at the bottom left corner, `size` at the top right.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "frontend/glyph_cache.h"
#include "frontend/ui_atlas.h"
#include "platform/math/types.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace frontend {

/// A texture coordinate 0 … 1 as the 16-bit normalised value the vertex formats keep.
inline uint16_t Texel(float t) { return uint16_t(std::lround(std::clamp(t, 0.0f, 1.0f) * 65535.0f)); }

struct UiVertex {
  float x, y;         // screen pixels, origin bottom left
  uint16_t u, v;      // atlas coordinates, 0 … 65535
  uint32_t color;     // RGBA8, straight alpha
};
static_assert(sizeof(UiVertex) == 16);

class UiPainter {
 public:
  explicit UiPainter(GlyphCache& glyphs) : glyphs_(glyphs) {}

  /// Forgets everything painted.
  void Clear() { vertices_.clear(); }

  /// A sprite over a widget whose own size is `size` units: sliced sprites keep their borders
  /// (in those units), sprites with a shadow get it drawn first.
  void Sprite(const UiAtlas::Sprite& sprite, const platform::UiQuad& screen, platform::Vec2 size, platform::Color color);
  /// A sprite filled part way (platform::Image's fill methods), stretched whole.
  void Filled(const UiAtlas::Sprite& sprite, const platform::UiQuad& screen, platform::Color color,
              platform::FillMethod method, int origin, float amount, bool clockwise);
  /// Text in a widget of `size` units, at `pixelsPerUnit` (the canvas's scale): glyphs are drawn
  /// at size fontSize × pixelsPerUnit and the result follows the widget's quad.
  void Text(std::string_view text, std::string_view font, float fontSize, float pixelsPerUnit, const platform::UiQuad& screen,
            platform::Vec2 size, platform::TextAlignment alignment, platform::Color color);

  /// Width in pixels of the widest line of `text` at a font size in pixels.
  float MeasureText(std::string_view text, std::string_view font, float pixels);

  /// An axis-aligned rectangle in screen pixels, for the front end's own overlays.
  static platform::UiQuad Rect(float x, float y, float width, float height);

  const std::vector<UiVertex>& Vertices() const { return vertices_; }

 private:
  /// Local point (0 … size) of a widget to screen pixels.
  struct Frame {
    platform::Vec2 origin, ex, ey;  // screen point of local (0, 0); screen step per local unit in x and y
    platform::Vec2 At(platform::Vec2 local) const { return origin + ex * local.x + ey * local.y; }
  };
  static Frame FrameOf(const platform::UiQuad& screen, platform::Vec2 size);
  void Triangle(const platform::Vec2 (&p)[3], const platform::Vec2 (&uv)[3], uint32_t color);
  /// A local rectangle [a, b] with atlas coordinates [ua, ub].
  void Patch(const Frame& frame, platform::Vec2 a, platform::Vec2 b, platform::Vec2 ua, platform::Vec2 ub, uint32_t color);
  /// A sliced sprite's three columns and rows: local edges and atlas coordinates, the sprite
  /// being `texels` across with `border` kept at each edge, over the local rectangle [from, to].
  struct Slices {
    float xs[4], ys[4], us[4], vs[4];
  };
  static Slices Slice(const UvRect& uv, platform::Vec2 texels, float border, platform::Vec2 from, platform::Vec2 to);
  /// The nine patches, or the eight around the middle.
  void Sliced(const Frame& frame, const Slices& slices, bool middle, uint32_t color);
  /// The middle patch's rows between local y0 and y1.
  void MiddleRows(const Frame& frame, const Slices& slices, float y0, float y1, uint32_t color);

  GlyphCache& glyphs_;
  std::vector<UiVertex> vertices_;
  std::vector<PlacedGlyph> placed_;  // scratch of Text
};

/// RGBA8 of a colour (components clamped to 0 … 1).
uint32_t PackRgba(platform::Color color);

}  // namespace frontend
