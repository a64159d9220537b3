#include "frontend/sprites.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/ui/sprite_recipe.h"

namespace frontend {

using platform::Color;
using platform::SpritePaint;
using platform::SpriteRecipe;
using platform::SpriteShape;
using platform::SpriteShapeKind;
using platform::Vec2;

namespace {

// Shapes are measured by signed distance (negative inside) in the recipe's frame, y up; the
// outline's distance at a pixel's centre gives its antialiased coverage.
constexpr float kRadiansPerDegree = 0.017453292f;

float Circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float Box(Vec2 p, Vec2 centre, Vec2 half, float rounding) {
  const Vec2 q = glm::abs(p - centre) - half + rounding;
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - rounding;
}

// Where along a → a + e the point a + w is nearest, 0 … 1 (0 for a zero-length edge).
float Along(Vec2 w, Vec2 e) {
  const float length2 = glm::dot(e, e);
  return length2 > 0 ? std::clamp(glm::dot(w, e) / length2, 0.0f, 1.0f) : 0.0f;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  return glm::length(pa - ba * Along(pa, ba)) - radius;
}

// Exact distance to a closed polygon (either winding).
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * Along(w, e);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Vec2 Turned(Vec2 p, float degrees) {
  const float a = degrees * kRadiansPerDegree, c = std::cos(a), s = std::sin(a);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// A shape ready to measure: its recipe, and the corners of a polygon or star or the flat ends of
// an arc worked out once.
struct Measured {
  const SpriteShape* shape = nullptr;
  std::vector<Vec2> corners;
  Vec2 ends[4];  // an arc's start (inner, outer corner) and end
};

Measured Prepare(const SpriteShape& s) {
  Measured m;
  m.shape = &s;
  if (s.kind == SpriteShapeKind::Polygon) m.corners = s.points;
  if (s.kind == SpriteShapeKind::Star) {
    // Tips and inner corners in turn, the first tip straight up.
    const float step = 180.0f / float(s.count);
    for (int i = 0; i < 2 * s.count; ++i) {
      const float a = (90.0f + step * float(i)) * kRadiansPerDegree;
      const float r = i % 2 == 0 ? s.radius : s.inner;
      m.corners.push_back({s.at.x + r * std::cos(a), s.at.y + r * std::sin(a)});
    }
  }
  if (s.kind == SpriteShapeKind::Arc) {
    const float half = s.width * 0.5f;
    int k = 0;
    for (const float degrees : {s.fromDegrees, s.toDegrees}) {
      const Vec2 out{std::cos(degrees * kRadiansPerDegree), std::sin(degrees * kRadiansPerDegree)};
      m.ends[k++] = s.at + out * (s.radius - half);
      m.ends[k++] = s.at + out * (s.radius + half);
    }
  }
  return m;
}

float Distance(const Measured& m, Vec2 p) {
  const SpriteShape& s = *m.shape;
  float d = 0;
  switch (s.kind) {
    case SpriteShapeKind::Circle: d = Circle(p, s.at, s.radius); break;
    case SpriteShapeKind::Ring: d = std::fabs(Circle(p, s.at, s.radius)) - s.width * 0.5f; break;
    case SpriteShapeKind::Arc: {
      d = std::fabs(Circle(p, s.at, s.radius)) - s.width * 0.5f;
      const float span = s.toDegrees - s.fromDegrees;
      if (span >= 360) break;
      const Vec2 q = p - s.at;
      float along = std::atan2(q.y, q.x) / kRadiansPerDegree - s.fromDegrees;  // degrees past the start
      along -= 360 * std::floor(along / 360);
      // Near the flat ends the distance is to them: outside the arc's angle, or inside close to one.
      const float ends = std::min(Segment(p, m.ends[0], m.ends[1], 0), Segment(p, m.ends[2], m.ends[3], 0));
      d = along <= span ? std::max(d, -ends) : ends;
      break;
    }
    case SpriteShapeKind::Box: d = Box(p, s.at, s.size * 0.5f, s.round); break;
    case SpriteShapeKind::Segment: d = Segment(p, s.points[0], s.points[1], s.width * 0.5f); break;
    case SpriteShapeKind::Polygon:
    case SpriteShapeKind::Star: d = Polygon(p, m.corners); break;
    case SpriteShapeKind::Gear: {
      const Vec2 q = p - s.at;
      const float tooth = Smooth(-0.25f, 0.25f, std::cos(std::atan2(q.y, q.x) * float(s.count)));  // eased flanks
      d = glm::length(q) - (s.radius + s.depth * tooth);
      break;
    }
  }
  return d - s.grow;
}

float OutlineDistance(const std::vector<Measured>& outline, Vec2 p) {
  float d = std::numeric_limits<float>::infinity();
  for (const Measured& m : outline) {
    const float e = Distance(m, p);
    d = m.shape->op == platform::SpriteShapeOp::Cut ? std::max(d, -e) : std::min(d, e);
  }
  return d;
}

Color PaintAt(const SpritePaint& paint, Vec2 p) {
  if (!paint.gradient) return paint.from;
  const Vec2 axis = paint.end - paint.start;
  const float t = std::clamp(glm::dot(p - paint.start, axis) / glm::dot(axis, axis), 0.0f, 1.0f);
  const Color &a = paint.from, &b = paint.to;
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

Image Blank(int width, int height) {
  return Image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0)};
}

void Put(Image& image, int x, int y, const Color& c, float alpha) {
  uint8_t* px = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
  const auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  px[0] = byte(c.r), px[1] = byte(c.g), px[2] = byte(c.b), px[3] = byte(alpha);
}

// The recipe with its shapes prepared, and where its pixels lie in its frame.
class Painter {
 public:
  explicit Painter(const SpriteRecipe& r) : recipe_(r) {
    for (const SpriteShape& s : r.outline) outline_.push_back(Prepare(s));
    for (const platform::SpriteLayer& l : r.layers) layers_.push_back(Prepare(l.shape));
    pixel_ = (r.frameMax - r.frameMin) / Vec2(float(r.width), float(r.height));
  }

  /// Frame units per pixel, along x and y.
  Vec2 PixelSize() const { return pixel_; }

  /// A point of the frame in the shapes' own (unturned) frame.
  Vec2 Shaped(Vec2 p) const { return recipe_.turnDegrees != 0 ? Turned(p, -recipe_.turnDegrees) : p; }

  float Outline(Vec2 p) const { return OutlineDistance(outline_, Shaped(p)); }

  /// The picture's coverage at a pixel centre `p`.
  float Coverage(Vec2 p) const {
    if (outline_.empty()) return 1;
    const float d = Outline(p);
    if (recipe_.blur > 0) return 1 - Smooth(-recipe_.blur, recipe_.blur, d);
    return std::clamp(0.5f - d / pixel_.x, 0.0f, 1.0f);
  }

  /// The paint of a whole pixel around `framePoint` when no layer's edge passes within `reach`
  /// of it, so every sample would paint the same; false when the pixel needs its samples. The
  /// shapes' distances are exact but for the gear's, which is always sampled.
  bool PaintWhole(Vec2 framePoint, float reach, Color& out) const {
    const Vec2 p = Shaped(framePoint);
    Color c = PaintAt(recipe_.fill, p);
    for (size_t i = 0; i < layers_.size(); ++i) {
      const platform::SpriteLayer& layer = recipe_.layers[i];
      if (layer.kind != platform::SpriteLayer::Kind::Shape) {
        const size_t stripe = Stripe(layer, p);
        if (Stripe(layer, p - reach) != stripe || Stripe(layer, p + reach) != stripe) return false;
        c = layer.stripes[stripe];
        continue;
      }
      if (layer.shape.kind == SpriteShapeKind::Gear) return false;
      const float d = Distance(layers_[i], p);
      if (std::fabs(d) <= reach) return false;
      if (d < 0) Over(c, layer, p);
    }
    out = c;
    return true;
  }

  /// The fill and the layers over it at one point.
  Color Paint(Vec2 framePoint) const {
    const Vec2 p = Shaped(framePoint);
    Color c = PaintAt(recipe_.fill, p);
    for (size_t i = 0; i < layers_.size(); ++i) {
      const platform::SpriteLayer& layer = recipe_.layers[i];
      if (layer.kind != platform::SpriteLayer::Kind::Shape) {
        c = layer.stripes[Stripe(layer, p)];
        continue;
      }
      if (Distance(layers_[i], p) < 0) Over(c, layer, p);
    }
    return c;
  }

 private:
  // A shape layer's paint over (or added to) `c` at a point inside the shape.
  static void Over(Color& c, const platform::SpriteLayer& layer, Vec2 p) {
    const Color v = PaintAt(layer.paint, p);
    c = layer.add ? Color{c.r + v.r, c.g + v.g, c.b + v.b, 1} : v;
  }

  // Which of a layer's stripes a point is in: rows count from the top, columns from the left.
  size_t Stripe(const platform::SpriteLayer& layer, Vec2 p) const {
    const bool rows = layer.kind == platform::SpriteLayer::Kind::Rows;
    const float t = rows ? (recipe_.frameMax.y - p.y) / (recipe_.frameMax.y - recipe_.frameMin.y)
                         : (p.x - recipe_.frameMin.x) / (recipe_.frameMax.x - recipe_.frameMin.x);
    const int n = int(layer.stripes.size());
    return size_t(std::clamp(int(std::floor(t * float(n))), 0, n - 1));
  }

  const SpriteRecipe& recipe_;
  std::vector<Measured> outline_, layers_;
  Vec2 pixel_;
};

}  // namespace

SpriteArt DrawSprite(const SpriteRecipe& recipe) {
  const Painter painter(recipe);
  const Vec2 pixel = painter.PixelSize();
  const int n = recipe.samples;
  const float reach = 0.5f * glm::length(pixel);  // from a pixel's centre to its corners
  SpriteArt art;
  art.border = recipe.border;
  art.image = Blank(recipe.width, recipe.height);
  for (int y = 0; y < recipe.height; ++y)
    for (int x = 0; x < recipe.width; ++x) {
      const Vec2 centre = recipe.frameMin + (Vec2(float(x), float(y)) + 0.5f) * pixel;
      const float coverage = painter.Coverage(centre);
      Color whole;
      if (n == 1 || painter.PaintWhole(centre, reach, whole)) {
        Put(art.image, x, y, n == 1 ? painter.Paint(centre) : whole, coverage);
        continue;
      }
      Color sum{0, 0, 0, 0};
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
          const Vec2 at{float(x) + (float(sx) + 0.5f) / float(n), float(y) + (float(sy) + 0.5f) / float(n)};
          const Color c = painter.Paint(recipe.frameMin + at * pixel);
          sum.r += c.r, sum.g += c.g, sum.b += c.b;
        }
      const float samples = float(n * n);
      Put(art.image, x, y, {sum.r / samples, sum.g / samples, sum.b / samples, 1}, coverage);
    }

  if (recipe.hasShadow) {
    const platform::SpriteShadow& s = recipe.shadow;
    art.shadowSpread = s.spreadPixels;
    art.shadowDrop = s.dropUnits;
    art.shadow = Blank(recipe.width + 2 * s.spreadPixels, recipe.height + 2 * s.spreadPixels);
    const Vec2 corner = recipe.frameMin - float(s.spreadPixels) * pixel;
    for (int y = 0; y < art.shadow.height; ++y)
      for (int x = 0; x < art.shadow.width; ++x) {
        const Vec2 p = corner + (Vec2(float(x), float(y)) + 0.5f) * pixel;
        const float d = recipe.outline.empty() ? -s.blur : painter.Outline(p);
        Put(art.shadow, x, y, {0, 0, 0, 1}, s.alpha * (1 - Smooth(-s.blur, s.blur, d)));
      }
  }
  return art;
}

SpriteArt PlainSprite() {
  SpriteArt art;
  art.image = Image{4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)};
  return art;
}

SpriteArt MissingSpriteMark() {
  constexpr int kSize = 16, kSquare = 4;  // pixels
  SpriteArt art;
  art.image = Blank(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool magenta = (x / kSquare + y / kSquare) % 2 == 0;
      Put(art.image, x, y, magenta ? Color{1, 0, 1, 1} : Color{0, 0, 0, 1}, 1);
    }
  return art;
}

}  // namespace frontend
