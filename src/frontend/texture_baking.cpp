#include "frontend/texture_baking.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/procedural_textures.h"

namespace frontend {

using namespace platform;

namespace {

// Where a texture's colour changes within one repeat (0 … 1): the texel edges between paint and
// ground across u, and for each band between two of them, the edges along v within that band
// (none where the band is one colour all along: the runway's asphalt and edge lines). Found in
// the drawn texture itself, its grain aside.
struct Bands {
  std::vector<float> u;               // band edges across u, ascending
  std::vector<std::vector<float>> v;  // per band (u[i] … u[i + 1], the last one wrapping round)
};

constexpr std::string_view kBaked[] = {"runway", "threshold"};

Bands BandsOf(const Image& image) {
  const auto paint = [&](int x, int y) {
    const uint8_t* p = image.Pixel((x + image.width) % image.width, (y + image.height) % image.height);
    return p[0] + p[1] + p[2] > 3 * 153;  // brighter than 60 %: a marking
  };
  Bands b;
  for (int x = 0; x < image.width; ++x)
    for (int y = 0; y < image.height; ++y)
      if (paint(x - 1, y) != paint(x, y)) {
        b.u.push_back(float(x) / float(image.width));
        break;
      }
  if (b.u.empty()) b.u.push_back(0);
  for (size_t i = 0; i < b.u.size(); ++i) {
    const float from = b.u[i], to = i + 1 < b.u.size() ? b.u[i + 1] : b.u[0] + 1;
    const int column = int((from + to) * 0.5f * float(image.width));
    std::vector<float>& edges = b.v.emplace_back();
    for (int y = 0; y < image.height; ++y)
      if (paint(column, y - 1) != paint(column, y)) edges.push_back(float(y) / float(image.height));
  }
  return b;
}

// The band of a u coordinate.
size_t BandAt(const Bands& b, float u) {
  const float f = u - std::floor(u);
  size_t band = b.u.size() - 1;  // before the first edge: the last band, wrapping round
  for (size_t i = 0; i < b.u.size(); ++i)
    if (f >= b.u[i]) band = i;
  return band;
}

using VertexLoop = std::vector<MeshVertex>;

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

MeshVertex Between(const MeshVertex& a, const MeshVertex& b, float t) {
  MeshVertex m;
  m.position = a.position + (b.position - a.position) * t;
  m.normal = a.normal;
  m.uv = a.uv + (b.uv - a.uv) * t;
  m.color = a.color == b.color ? a.color : PackColor(Lerp(UnpackColor(a.color), UnpackColor(b.color), t));
  return m;
}

// Splits a convex polygon by the line uv[axis] = at into the parts below and above it.
void Split(const VertexLoop& in, int axis, float at, VertexLoop& below, VertexLoop& above) {
  below.clear(), above.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const MeshVertex& a = in[i];
    const MeshVertex& b = in[(i + 1) % in.size()];
    const float da = a.uv[axis] - at, db = b.uv[axis] - at;
    if (da <= 0) below.push_back(a);
    if (da >= 0) above.push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      const MeshVertex m = Between(a, b, da / (da - db));
      below.push_back(m);
      above.push_back(m);
    }
  }
}

// Cuts a polygon along every band edge of one axis that crosses it, in order.
void Slice(const VertexLoop& polygon, int axis, const std::vector<float>& edges, std::vector<VertexLoop>& out) {
  float lo = polygon[0].uv[axis], hi = lo;
  for (const MeshVertex& v : polygon) lo = std::min(lo, v.uv[axis]), hi = std::max(hi, v.uv[axis]);
  VertexLoop rest = polygon, below, above;
  for (float period = std::floor(lo); period <= hi; period += 1) {
    for (const float edge : edges) {
      const float at = period + edge;
      if (at <= lo || at >= hi) continue;
      Split(rest, axis, at, below, above);
      if (below.size() >= 3) out.push_back(below);
      rest.swap(above);
      if (rest.size() < 3) return;
    }
  }
  out.push_back(rest);
}

}  // namespace

bool IsBakedTexture(std::string_view texture) {
  return std::find(std::begin(kBaked), std::end(kBaked), texture) != std::end(kBaked);
}

MeshData BakeTexture(const MeshData& mesh, std::string_view texture) {
  if (!IsBakedTexture(texture)) return mesh;
  const Image image = GenerateTexture(texture);
  const Bands bands = BandsOf(image);
  MeshData out;
  std::vector<VertexLoop> strips, pieces;
  for (size_t t = 0; t + 2 < mesh.vertices.size(); t += 3) {
    strips.clear(), pieces.clear();
    Slice({mesh.vertices[t], mesh.vertices[t + 1], mesh.vertices[t + 2]}, 0, bands.u, strips);
    for (const VertexLoop& strip : strips) {
      float middle = 0;
      for (const MeshVertex& v : strip) middle += v.uv.x;
      const std::vector<float>& along = bands.v[BandAt(bands, middle / float(strip.size()))];
      if (along.empty()) pieces.push_back(strip);
      else Slice(strip, 1, along, pieces);
    }
    for (VertexLoop& piece : pieces) {
      // The piece lies within one band: the texture's colour at its middle is its colour.
      Vec2 middle{0, 0};
      for (const MeshVertex& v : piece) middle += v.uv;
      middle /= float(piece.size());
      const Vec2 f = middle - glm::floor(middle);
      const uint8_t* texel = image.Pixel(int(f.x * float(image.width)), int(f.y * float(image.height)));
      const Color paint{float(texel[0]) / 255, float(texel[1]) / 255, float(texel[2]) / 255, 1};
      for (MeshVertex& v : piece) {
        const Color c = UnpackColor(v.color);
        v.color = PackColor({c.r * paint.r, c.g * paint.g, c.b * paint.b, c.a});
      }
      for (size_t i = 1; i + 1 < piece.size(); ++i) out.AddTriangle(piece[0], piece[i], piece[i + 1]);
    }
  }
  return out;
}

}  // namespace frontend
