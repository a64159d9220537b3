#include "frontend/ui_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace frontend {

using namespace platform;

namespace {

Vec2 Mix(Vec2 a, Vec2 b, Vec2 t) { return a + (b - a) * t; }

// Start direction of a radial fill, degrees counter-clockwise from +x: bottom, right, top, left.
float RadialStart(int origin) {
  switch (((origin % 4) + 4) % 4) {
    case 1: return 0;
    case 2: return 90;
    case 3: return 180;
    default: return -90;
  }
}

// Where a ray from the centre of the unit square at `degrees` leaves it.
Vec2 SquareEdge(float degrees) {
  const float a = degrees * kDegToRad;
  const Vec2 d{std::cos(a), std::sin(a)};
  return Vec2(0.5f) + d * (0.5f / std::max(std::fabs(d.x), std::fabs(d.y)));
}

}  // namespace

uint32_t PackRgba(Color c) {
  const auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

UiQuad UiPainter::Rect(float x, float y, float width, float height) {
  return {Vec2{x, y}, Vec2{x, y + height}, Vec2{x + width, y + height}, Vec2{x + width, y}};
}

UiPainter::Frame UiPainter::FrameOf(const UiQuad& q, Vec2 size) {
  Frame f;
  f.origin = q[0];
  f.ex = size.x != 0 ? (q[3] - q[0]) / size.x : Vec2(0);
  f.ey = size.y != 0 ? (q[1] - q[0]) / size.y : Vec2(0);
  return f;
}

void UiPainter::Triangle(const Vec2 (&p)[3], const Vec2 (&uv)[3], uint32_t color) {
  for (int i = 0; i < 3; ++i) vertices_.push_back({p[i].x, p[i].y, Texel(uv[i].x), Texel(uv[i].y), color});
}

void UiPainter::Patch(const Frame& f, Vec2 a, Vec2 b, Vec2 ua, Vec2 ub, uint32_t color) {
  if (a.x >= b.x || a.y >= b.y) return;
  const Vec2 p00 = f.At(a), p01 = f.At({a.x, b.y}), p11 = f.At(b), p10 = f.At({b.x, a.y});
  Triangle({p00, p01, p11}, {ua, {ua.x, ub.y}, ub}, color);
  Triangle({p00, p11, p10}, {ua, ub, {ub.x, ua.y}}, color);
}

UiPainter::Slices UiPainter::Slice(const UvRect& uv, Vec2 texels, float border, Vec2 from, Vec2 to) {
  // Corners keep their size; on a widget too small for two of them they shrink together.
  const Vec2 span = to - from;
  const float b = std::min({border, span.x * 0.5f, span.y * 0.5f});
  const Vec2 du{border / texels.x * (uv.u1 - uv.u0), border / texels.y * (uv.v1 - uv.v0)};
  return {{from.x, from.x + b, to.x - b, to.x}, {from.y, from.y + b, to.y - b, to.y},
          {uv.u0, uv.u0 + du.x, uv.u1 - du.x, uv.u1}, {uv.v0, uv.v0 + du.y, uv.v1 - du.y, uv.v1}};
}

void UiPainter::Sliced(const Frame& f, const Slices& s, bool middle, uint32_t color) {
  if (s.xs[3] <= s.xs[0] || s.ys[3] <= s.ys[0]) return;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (middle || i != 1 || j != 1)
        Patch(f, {s.xs[i], s.ys[j]}, {s.xs[i + 1], s.ys[j + 1]}, {s.us[i], s.vs[j]}, {s.us[i + 1], s.vs[j + 1]}, color);
}

void UiPainter::MiddleRows(const Frame& f, const Slices& s, float y0, float y1, uint32_t color) {
  const auto v = [&](float y) { return s.vs[1] + (s.vs[2] - s.vs[1]) * (y - s.ys[1]) / (s.ys[2] - s.ys[1]); };
  Patch(f, {s.xs[1], y0}, {s.xs[2], y1}, {s.us[1], v(y0)}, {s.us[2], v(y1)}, color);
}

void UiPainter::Sprite(const UiAtlas::Sprite& s, const UiQuad& screen, Vec2 size, Color color) {
  if (color.a <= 0 || size.x <= 0 || size.y <= 0) return;
  const Frame f = FrameOf(screen, size);
  const uint32_t c = PackRgba(color);
  const float border = float(s.border);
  const Slices body = Slice(s.uv, {float(s.width), float(s.height)}, border, {0, 0}, size);
  const auto whole = [&] {
    if (s.border > 0) Sliced(f, body, true, c);
    else Patch(f, {0, 0}, size, {s.uv.u0, s.uv.v0}, {s.uv.u1, s.uv.v1}, c);
  };
  if (!s.hasShadow) return whole();
  const float spread = float(s.shadowSpread);
  const Vec2 drop{0, -s.shadowDrop};
  const Vec2 shadowTexels{float(s.width + 2 * s.shadowSpread), float(s.height + 2 * s.shadowSpread)};
  const Slices shadow = Slice(s.shadowUv, shadowTexels, border + spread, Vec2(-spread) + drop, size + Vec2(spread) + drop);
  const uint32_t black = PackRgba({0, 0, 0, color.a});
  // Where the sprite's opaque middle lies over the shadow's even middle, one patch stands for both
  // layers: its alpha lets through as much of what is behind as the two do, (1 − a)(1 − s), and
  // its colour is scaled to keep a × colour. The two middles share their columns and the shadow's
  // lies `drop` lower; corners that shrank do not line up, so such a widget draws both layers.
  const float shadowAlpha = s.shadowUnderMiddle * color.a;
  const float overlapTop = body.ys[2] + drop.y;
  const bool fold = s.border > 0 && s.shadowUnderMiddle > 0 && body.xs[1] == border && body.ys[1] == border &&
                    overlapTop > body.ys[1];
  if (!fold) {
    Sliced(f, shadow, true, black);
    return whole();
  }
  Sliced(f, shadow, false, black);
  MiddleRows(f, shadow, shadow.ys[1], body.ys[1], black);  // the strip below the sprite's middle
  Sliced(f, body, false, c);
  const float through = (1 - color.a) * (1 - shadowAlpha);
  const float keep = color.a / (1 - through);
  MiddleRows(f, body, body.ys[1], overlapTop, PackRgba({color.r * keep, color.g * keep, color.b * keep, 1 - through}));
  MiddleRows(f, body, overlapTop, body.ys[2], c);
}

void UiPainter::Filled(const UiAtlas::Sprite& s, const UiQuad& screen, Color color, FillMethod method, int origin,
                       float amount, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (color.a <= 0 || amount <= 0) return;
  const Frame f = FrameOf(screen, {1, 1});  // local units: 0 … 1 across the widget
  const uint32_t c = PackRgba(color);
  const Vec2 uv0{s.uv.u0, s.uv.v0}, uv1{s.uv.u1, s.uv.v1};
  const auto patch = [&](Vec2 a, Vec2 b) { Patch(f, a, b, Mix(uv0, uv1, a), Mix(uv0, uv1, b), c); };
  switch (method) {
    case FillMethod::Horizontal:
      if (origin == 1) patch({1 - amount, 0}, {1, 1});
      else patch({0, 0}, {amount, 1});
      return;
    case FillMethod::Vertical:
      if (origin == 1) patch({0, 1 - amount}, {1, 1});
      else patch({0, 0}, {1, amount});
      return;
    case FillMethod::Radial360: break;
  }
  if (amount >= 1) {
    patch({0, 0}, {1, 1});
    return;
  }
  // A fan about the centre: from the start edge through the corners the sweep passes to its end.
  const float start = RadialStart(origin), sweep = amount * 360.0f, turn = clockwise ? -1.0f : 1.0f;
  std::array<std::pair<float, Vec2>, 6> points{};
  size_t n = 0;
  points[n++] = {0.0f, SquareEdge(start)};
  std::array<std::pair<float, Vec2>, 4> corners{};
  size_t m = 0;
  for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    const float along = std::fmod((corner - start) * turn + 720.0f, 360.0f);
    if (along > 0 && along < sweep) corners[m++] = {along, SquareEdge(corner)};
  }
  for (size_t i = 1; i < m; ++i)  // at most four: in order along the sweep
    for (size_t j = i; j > 0 && corners[j].first < corners[j - 1].first; --j) std::swap(corners[j], corners[j - 1]);
  for (size_t i = 0; i < m; ++i) points[n++] = corners[i];
  points[n++] = {sweep, SquareEdge(start + turn * sweep)};
  const Vec2 centre{0.5f, 0.5f};
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec2 a = points[i].second, b = points[i + 1].second;
    Triangle({f.At(centre), f.At(a), f.At(b)}, {Mix(uv0, uv1, centre), Mix(uv0, uv1, a), Mix(uv0, uv1, b)}, c);
  }
}

float UiPainter::MeasureText(std::string_view text, std::string_view font, float pixels) {
  const int id = glyphs_.Font(font, int(std::lround(pixels)));
  if (id < 0) return 0;
  glyphs_.Layout(id, text, {0, 0}, TextAlignment::LowerLeft, placed_);
  float width = 0;
  for (const PlacedGlyph& p : placed_) width = std::max(width, p.x + float(p.glyph.width));
  return width;
}

void UiPainter::Text(std::string_view text, std::string_view font, float fontSize, float pixelsPerUnit, const UiQuad& screen,
                     Vec2 size, TextAlignment alignment, Color color) {
  if (text.empty() || color.a <= 0 || size.x <= 0 || size.y <= 0 || pixelsPerUnit <= 0) return;
  const int pixels = int(std::lround(fontSize * pixelsPerUnit));
  if (pixels < 1) return;
  const int id = glyphs_.Font(font, pixels);
  if (id < 0) return;
  glyphs_.Layout(id, text, size * pixelsPerUnit, alignment, placed_);
  // Layout pixels → screen: the widget's frame, one layout pixel being 1 / pixelsPerUnit units.
  Frame f = FrameOf(screen, size * pixelsPerUnit);
  // Upright and unscaled, the glyphs sit on whole pixels and stay sharp.
  if (std::fabs(f.ex.x - 1) < 1e-3f && std::fabs(f.ex.y) < 1e-3f && std::fabs(f.ey.y - 1) < 1e-3f && std::fabs(f.ey.x) < 1e-3f)
    f.origin = glm::round(f.origin);
  const uint32_t c = PackRgba(color);
  for (const PlacedGlyph& p : placed_) {
    const Glyph& g = p.glyph;
    Patch(f, {p.x, p.y}, {p.x + float(g.width), p.y + float(g.height)}, {g.uv.u0, g.uv.v0}, {g.uv.u1, g.uv.v1}, c);
  }
}

}  // namespace frontend
