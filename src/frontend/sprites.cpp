#include "frontend/sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/math/types.h"

namespace frontend {

using platform::Vec2;

namespace {

// Shapes are described by signed distances (negative inside) in a frame where the picture spans
// −1 … 1 on both axes, y up; `Icon` turns them into antialiased coverage.
using Shape = std::function<float(Vec2 p)>;
// Grey level (0 … 1, before tinting) and coverage of a point.
struct Ink {
  float grey = 1;
  float alpha = 0;
};

constexpr int kIconPixels = 64;

float Circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float Box(Vec2 p, Vec2 centre, Vec2 half, float rounding = 0) {
  const Vec2 q = glm::abs(p - centre) - half + rounding;
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - rounding;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

// Exact distance to a closed polygon (either winding).
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

Vec2 Turned(Vec2 p, float degrees) {
  const float a = degrees * 0.017453292f, c = std::cos(a), s = std::sin(a);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

Image Blank(int width, int height) {
  return Image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0)};
}

void Put(Image& image, int x, int y, float r, float g, float b, float a) {
  uint8_t* px = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
  const auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  px[0] = byte(r), px[1] = byte(g), px[2] = byte(b), px[3] = byte(a);
}

// An icon from a grey-and-coverage function of the −1 … 1 frame; `pixelsPerUnit` turns the
// frame's distances into pixels for the antialiased edge.
Image Icon(const std::function<Ink(Vec2 p, float pixel)>& paint, int size = kIconPixels) {
  Image image = Blank(size, size);
  const float pixel = 2.0f / float(size);  // one pixel in frame units
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Vec2 p{(float(x) + 0.5f) * pixel - 1, (float(y) + 0.5f) * pixel - 1};
      const Ink ink = paint(p, pixel);
      Put(image, x, y, ink.grey, ink.grey, ink.grey, ink.alpha);
    }
  return image;
}

float Coverage(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }

Image Solid(const Shape& shape) {
  return Icon([&](Vec2 p, float pixel) { return Ink{1, Coverage(shape(p), pixel)}; });
}

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A rounded rectangle filling a `size` square but for `inset` pixels, corners of `radius`;
// `shade(v)` gives the grey level from bottom (0) to top (1).
Image RoundedRect(int size, float radius, float inset, const std::function<float(float v)>& shade) {
  Image image = Blank(size, size);
  const float half = float(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Vec2 p{float(x) + 0.5f - half, float(y) + 0.5f - half};
      const float d = Box(p, {0, 0}, Vec2(half - inset), radius);
      const float grey = shade((float(y) + 0.5f) / float(size));
      Put(image, x, y, grey, grey, grey, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  return image;
}

// The soft shadow of a rounded rectangle of `size` (less `inset`) and `radius`: an image
// `spread` pixels larger on every side, alpha only, fading over `blur` pixels.
Image SoftShadow(int size, float radius, float inset, int spread, float blur, float strength) {
  const int full = size + 2 * spread;
  Image image = Blank(full, full);
  const float half = float(full) * 0.5f;
  for (int y = 0; y < full; ++y)
    for (int x = 0; x < full; ++x) {
      const Vec2 p{float(x) + 0.5f - half, float(y) + 0.5f - half};
      const float d = Box(p, {0, 0}, Vec2(float(size) * 0.5f - inset), radius);
      Put(image, x, y, 0, 0, 0, strength * (1 - Smooth(-blur, blur, d)));
    }
  return image;
}

// A flag in its colours from a paint function of u, v (0 … 1 from the bottom left), 4 × 4
// samples per pixel so stripes and crosses meet cleanly.
Image Flag(const std::function<platform::Color(float u, float v)>& paint) {
  constexpr int kWidth = 96, kHeight = 64, kSamples = 4;
  Image image = Blank(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      float r = 0, g = 0, b = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const platform::Color c = paint((float(x) + (float(sx) + 0.5f) / kSamples) / kWidth,
                                          (float(y) + (float(sy) + 0.5f) / kSamples) / kHeight);
          r += c.r, g += c.g, b += c.b;
        }
      constexpr float n = kSamples * kSamples;
      Put(image, x, y, r / n, g / n, b / n, 1);
    }
  return image;
}

platform::Color Rgb(int r, int g, int b) { return {float(r) / 255, float(g) / 255, float(b) / 255, 1}; }

// Bands from the top down (`horizontal`) or from the left (`!horizontal`), equal shares.
Image Bands(bool horizontal, std::vector<platform::Color> colours) {
  return Flag([=](float u, float v) {
    const float t = horizontal ? 1 - v : u;
    return colours[std::min(size_t(t * float(colours.size())), colours.size() - 1)];
  });
}

bool Within(float v, float lo, float hi) { return v >= lo && v < hi; }

Image DrawFlag(std::string_view country) {
  const platform::Color white = Rgb(255, 255, 255);
  if (country == "Germany") return Bands(true, {Rgb(0, 0, 0), Rgb(221, 0, 0), Rgb(255, 206, 0)});
  if (country == "France") return Bands(false, {Rgb(0, 85, 164), white, Rgb(239, 65, 53)});
  if (country == "Italy") return Bands(false, {Rgb(0, 146, 70), white, Rgb(206, 43, 55)});
  if (country == "Poland") return Bands(true, {white, Rgb(220, 20, 60)});
  if (country == "Netherlands") return Bands(true, {Rgb(174, 28, 40), white, Rgb(33, 70, 139)});
  if (country == "Spain")
    return Flag([](float, float v) { return Within(v, 0.25f, 0.75f) ? Rgb(241, 191, 0) : Rgb(170, 21, 27); });
  if (country == "Switzerland")
    return Flag([=](float u, float v) {
      // A square white cross in the middle of the red field (the field here is 3:2).
      const float x = (u - 0.5f) * 1.5f, y = v - 0.5f;
      const bool arm = (std::fabs(x) < 0.1f && std::fabs(y) < 0.32f) || (std::fabs(y) < 0.1f && std::fabs(x) < 0.32f);
      return arm ? white : Rgb(218, 41, 28);
    });
  if (country == "Sweden")
    return Flag([](float u, float v) {
      // Nordic cross: 5 : 2 : 9 across, 4 : 2 : 4 up.
      const bool cross = Within(u, 5.0f / 16, 7.0f / 16) || Within(v, 0.4f, 0.6f);
      return cross ? Rgb(254, 204, 2) : Rgb(0, 106, 167);
    });
  if (country == "Greece")
    return Flag([=](float u, float v) {
      const platform::Color blue = Rgb(13, 94, 175);
      const float t = 1 - v;  // from the top
      const int stripe = std::min(int(t * 9), 8);
      if (t < 5.0f / 9 && u < 5.0f / 9 * 64 / 96) {  // the square canton of five stripes
        const float cu = u / (5.0f / 9 * 64 / 96), cv = t / (5.0f / 9);
        return Within(cu, 0.4f, 0.6f) || Within(cv, 0.4f, 0.6f) ? white : blue;
      }
      return stripe % 2 == 0 ? blue : white;
    });
  if (country == "Uk")
    return Flag([=](float u, float v) {
      const platform::Color blue = Rgb(1, 33, 105), red = Rgb(200, 16, 46);
      const float x = (u - 0.5f) * 1.5f, y = v - 0.5f;  // the field at its 3 : 2 shape, in heights
      const float diagonal = std::min(std::fabs(x * 2 / 3 - y), std::fabs(x * 2 / 3 + y)) / std::sqrt(1 + 4.0f / 9);
      if (std::fabs(x) < 0.1f || std::fabs(y) < 0.1f) return red;
      if (std::fabs(x) < 0.167f || std::fabs(y) < 0.167f) return white;
      if (diagonal < 0.04f) return red;
      if (diagonal < 0.1f) return white;
      return blue;
    });
  return {};
}

Image Chevron(float degrees) {
  return Solid([=](Vec2 p) {
    const Vec2 q = Turned(p, -degrees);
    return Union(Segment(q, {-0.25f, 0.6f}, {0.3f, 0}, 0.15f), Segment(q, {0.3f, 0}, {-0.25f, -0.6f}, 0.15f));
  });
}

std::vector<Vec2> StarPoints(float outer, float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float a = (90.0f + 36.0f * float(i)) * 0.017453292f;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back({r * std::cos(a), r * std::sin(a) - 0.04f});
  }
  return points;
}

float Ring(Vec2 p, Vec2 centre, float radius, float halfWidth) { return std::fabs(Circle(p, centre, radius)) - halfWidth; }

float SpeakerBody(Vec2 p) {
  return Union(Box(p, {-0.58f, 0}, {0.17f, 0.24f}, 0.04f),
               Polygon(p, {{-0.45f, -0.24f}, {-0.45f, 0.24f}, {0.05f, 0.62f}, {0.05f, -0.62f}}));
}

// The part of the plane within `degrees` of the +x axis, seen from `centre`.
float Cone(Vec2 p, Vec2 centre, float degrees) {
  const Vec2 d = p - centre;
  const float a = degrees * 0.017453292f;
  // Distance outside the wedge |angle| < a (approximate beyond the edges, exact enough for AA).
  return std::fabs(d.y) * std::cos(a) - d.x * std::sin(a);
}

}  // namespace

const std::vector<std::string_view>& SpriteNames() {
  static const std::vector<std::string_view> names = {
      "white", "rounded", "pill", "panel", "button", "button_pressed", "circle", "ring", "soft_dot", "gradient_up",
      "star", "coin", "lock", "gear", "speaker", "speaker_off", "plane", "home", "retry",
      "arrow_left", "arrow_right", "arrow_up", "arrow_down", "back", "close", "check", "play", "pause",
      "flag_Germany", "flag_France", "flag_Uk", "flag_Italy", "flag_Spain", "flag_Switzerland",
      "flag_Greece", "flag_Poland", "flag_Netherlands", "flag_Sweden"};
  return names;
}

SpriteArt DrawSprite(std::string_view name) {
  SpriteArt art;
  const auto flat = [](float) { return 1.0f; };
  if (name == "white") {
    art.image = Icon([](Vec2, float) { return Ink{1, 1}; }, 4);
  } else if (name == "rounded") {
    art.image = RoundedRect(64, 16, 0, flat);
    art.border = 20;
  } else if (name == "pill") {
    art.image = RoundedRect(64, 32, 0, flat);
    art.border = 32;
  } else if (name == "panel") {
    art.image = RoundedRect(64, 18, 0, flat);
    art.border = 22;
    art.shadowSpread = 14;
    art.shadow = SoftShadow(64, 18, 0, art.shadowSpread, 11, 0.45f);
    art.shadowDrop = 5;
  } else if (name == "button") {
    // Lit from above: a little lighter at the top, with a bright rim along the top edge.
    art.image = RoundedRect(64, 16, 0, [](float v) { return 0.84f + 0.16f * v + (v > 0.93f ? 0.08f : 0.0f); });
    art.border = 20;
    art.shadowSpread = 9;
    art.shadow = SoftShadow(64, 16, 0, art.shadowSpread, 6, 0.4f);
    art.shadowDrop = 3;
  } else if (name == "button_pressed") {
    // Pushed in: shaded from above, a little darker overall, no shadow under it.
    art.image = RoundedRect(64, 16, 0, [](float v) { return 0.78f - 0.12f * v + (v < 0.07f ? 0.06f : 0.0f); });
    art.border = 20;
  } else if (name == "circle") {
    art.image = Solid([](Vec2 p) { return Circle(p, {0, 0}, 0.96f); });
  } else if (name == "ring") {
    art.image = Solid([](Vec2 p) { return Ring(p, {0, 0}, 0.84f, 0.1f); });
  } else if (name == "soft_dot") {
    art.image = Icon([](Vec2 p, float) {
      const float r = glm::length(p);
      return Ink{1, 1 - Smooth(0.0f, 1.0f, r)};
    });
  } else if (name == "gradient_up") {
    art.image = Icon([](Vec2 p, float) { return Ink{1, 1 - Smooth(-1.0f, 1.0f, p.y)}; }, 16);
  } else if (name == "star") {
    const std::vector<Vec2> points = StarPoints(0.98f, 0.42f);
    art.image = Solid([&](Vec2 p) { return Polygon(p, points) + 0.03f; });
  } else if (name == "coin") {
    const std::vector<Vec2> points = StarPoints(0.42f, 0.18f);
    art.image = Icon([&](Vec2 p, float pixel) {
      const float r = glm::length(p);
      float grey = r > 0.78f ? 0.78f : 1.0f;                            // a darker rim
      if (std::fabs(r - 0.66f) < 0.035f) grey = 0.72f;                  // an engraved ring
      if (Polygon(p, points) < 0) grey = 0.8f;                          // an embossed star
      grey += 0.12f * std::clamp(p.y - p.x, -1.0f, 1.0f) * (r < 0.78f);  // light from the top left
      return Ink{grey, Coverage(r - 0.96f, pixel)};
    });
  } else if (name == "lock") {
    art.image = Solid([](Vec2 p) {
      const float body = Box(p, {0, -0.3f}, {0.62f, 0.45f}, 0.12f);
      const float arch = std::max(Ring(p, {0, 0.2f}, 0.38f, 0.12f), 0.2f - p.y);
      const float legs = Union(Box(p, {-0.38f, 0.1f}, {0.12f, 0.12f}), Box(p, {0.38f, 0.1f}, {0.12f, 0.12f}));
      const float keyhole = Union(Circle(p, {0, -0.22f}, 0.12f), Segment(p, {0, -0.22f}, {0, -0.5f}, 0.05f));
      return Cut(Union(Union(body, arch), legs), keyhole);
    });
  } else if (name == "gear") {
    art.image = Solid([](Vec2 p) {
      const float a = std::atan2(p.y, p.x);
      const float tooth = Smooth(-0.25f, 0.25f, std::cos(a * 8));  // eight teeth with eased flanks
      const float outline = glm::length(p) - (0.7f + 0.24f * tooth);
      return Cut(outline, Circle(p, {0, 0}, 0.3f));
    });
  } else if (name == "speaker") {
    art.image = Solid([](Vec2 p) {
      const float waves = Union(Ring(p, {0.05f, 0}, 0.38f, 0.07f), Ring(p, {0.05f, 0}, 0.68f, 0.07f));
      return Union(SpeakerBody(p), std::max(waves, Cone(p, {0.05f, 0}, 48)));
    });
  } else if (name == "speaker_off") {
    art.image = Solid([](Vec2 p) {
      const float cross = Union(Segment(p, {0.32f, -0.3f}, {0.86f, 0.3f}, 0.08f), Segment(p, {0.32f, 0.3f}, {0.86f, -0.3f}, 0.08f));
      return Union(SpeakerBody(p), cross);
    });
  } else if (name == "plane") {
    art.image = Solid([](Vec2 p) {
      const float fuselage = Segment(p, {0, -0.82f}, {0, 0.8f}, 0.11f);
      const float wing = Polygon(p, {{-0.92f, 0.0f}, {-0.92f, 0.16f}, {-0.1f, 0.34f}, {0.1f, 0.34f}, {0.92f, 0.16f}, {0.92f, 0.0f}});
      const float tail = Segment(p, {-0.36f, -0.72f}, {0.36f, -0.72f}, 0.08f);
      return Union(Union(fuselage, wing), tail);
    });
  } else if (name == "home") {
    art.image = Solid([](Vec2 p) {
      const float roof = Polygon(p, {{-0.88f, 0.05f}, {0, 0.86f}, {0.88f, 0.05f}});
      const float walls = Box(p, {0, -0.36f}, {0.6f, 0.46f});
      return Cut(Union(roof, walls), Box(p, {0, -0.58f}, {0.15f, 0.26f}));
    });
  } else if (name == "retry") {
    // A circle with a gap between 20° and 80°, an arrow's head where it ends at 20°, pointing on
    // around the circle.
    const Vec2 end{0.6f * std::cos(0.349f), 0.6f * std::sin(0.349f)};
    const Vec2 along{-std::sin(0.349f), std::cos(0.349f)}, out{std::cos(0.349f), std::sin(0.349f)};
    const std::vector<Vec2> head = {end + along * 0.32f, end - along * 0.04f + out * 0.3f, end - along * 0.04f - out * 0.3f};
    art.image = Solid([&](Vec2 p) {
      const float a = std::atan2(p.y, p.x) * 57.29578f;
      float arc = Ring(p, {0, 0}, 0.6f, 0.13f);
      if (a > 20 && a < 80) arc = std::max(arc, 0.13f);
      return Union(arc, Polygon(p, head));
    });
  } else if (name == "arrow_right") {
    art.image = Chevron(0);
  } else if (name == "arrow_up") {
    art.image = Chevron(90);
  } else if (name == "arrow_left") {
    art.image = Chevron(180);
  } else if (name == "arrow_down") {
    art.image = Chevron(270);
  } else if (name == "back") {
    art.image = Solid([](Vec2 p) {
      return Union(Segment(p, {-0.62f, 0}, {0.7f, 0}, 0.12f),
                   Union(Segment(p, {-0.65f, 0}, {-0.15f, 0.5f}, 0.12f), Segment(p, {-0.65f, 0}, {-0.15f, -0.5f}, 0.12f)));
    });
  } else if (name == "close") {
    art.image = Solid([](Vec2 p) {
      return Union(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.14f), Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.14f));
    });
  } else if (name == "check") {
    art.image = Solid([](Vec2 p) {
      return Union(Segment(p, {-0.62f, 0.02f}, {-0.16f, -0.45f}, 0.14f), Segment(p, {-0.16f, -0.45f}, {0.66f, 0.5f}, 0.14f));
    });
  } else if (name == "play") {
    art.image = Solid([](Vec2 p) { return Polygon(p, {{-0.42f, -0.62f}, {-0.42f, 0.62f}, {0.66f, 0}}) - 0.06f; });
  } else if (name == "pause") {
    art.image = Solid([](Vec2 p) {
      return Union(Box(p, {-0.3f, 0}, {0.16f, 0.6f}, 0.05f), Box(p, {0.3f, 0}, {0.16f, 0.6f}, 0.05f));
    });
  } else if (name.starts_with("flag_")) {
    art.image = DrawFlag(name.substr(5));
  }
  return art;
}

}  // namespace frontend
