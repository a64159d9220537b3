// world_map: makes the world of a template from its recipe the way the game's content loader
// does, reports what it made and how long that took, and draws a map of it (a PNG seen from
// above: the ground's colours, the sea, everything that stands on the ground, and the named
// places). For authoring the world: tune the recipe in content/, run this, look at the map.
//
//   build/tools/world_map/world_map [--template World/Europe] [--country 0] [--out map.png]
//                                   [--pixels 1536] [--heights heights.f32]
// --heights writes the generated field as raw little-endian 32-bit floats, row by row (z), for
// other tools.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/engine_services.h"
#include "app/register_types.h"
#include "frontend/screenshot.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/ground_cover.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/terrain.h"
#include "progress/select_country_manager.h"

using namespace platform;

namespace {

// A square picture of the ground, with the ground's origin in the middle. Both scale fields must
// be set before anything is drawn, and later drawing covers earlier.
struct Canvas {
  frontend::Image image;
  // half is half the map's side in metres. At 2 m a pixel and a half of 500, x = 0 falls in column
  // 250.
  float metresPerPixel = 1, half = 0;
  void Put(float x, float z, uint32_t rgb) {
    const int px = int((x + half) / metresPerPixel), py = int((z + half) / metresPerPixel);
    // Points off the map are dropped, so a box may reach over the edge.
    if (px < 0 || py < 0 || px >= image.width || py >= image.height) return;
    uint8_t* p = &image.rgba[(size_t(py) * size_t(image.width) + size_t(px)) * 4];
    p[0] = uint8_t(rgb >> 16), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb), p[3] = 255;
  }
  // Fills the footprint by walking it along the box's own axes and turning each point by the yaw;
  // the height is ignored. At yaw 0 the box's z side lies along z, at 90 along x. Steps of half a
  // pixel keep a turned box free of holes, and even a tiny box gets one point.
  void Box(Vec3 centre, Vec3 halfSize, float yawDegrees, uint32_t rgb) {
    const float a = yawDegrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    const float step = metresPerPixel * 0.5f;
    for (float u = -halfSize.x; u <= halfSize.x; u += step)
      for (float v = -halfSize.z; v <= halfSize.z; v += step) Put(centre.x + u * c + v * s, centre.z - u * s + v * c, rgb);
  }
};

// Clamped before scaling, so a colour brightened past 1 stays at 255 and does not spill into the
// next channel. (1, 0.5, 0) becomes 0xff8000.
uint32_t Rgb(const Color& c) {
  const auto b = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}

}  // namespace

// Returns 1 when the template, its terrain or the picture fails. The drawing goes from the ground
// up: terrain, then cover, then placed colliders.
int main(int argc, char** argv) {
  CLI::App cli{"Makes a world from its recipe, reports it and draws its map"};
  std::string templatePath = "World/Europe", out = "world-map.png", heights, content = SKYHOP_CONTENT_DIR;
  int country = 0, pixels = 1536;
  cli.add_option("--template", templatePath, "world template");
  cli.add_option("--content", content, "content folder");
  cli.add_option("--country", country, "country index 0-9 (its look)");
  cli.add_option("--out", out, "map picture (PNG)");
  // The lower limit keeps the division by pixels sound, and the upper one holds the picture to 256
  // MiB (8192 × 8192 × 4 bytes).
  cli.add_option("--pixels", pixels, "map side in pixels")->check(CLI::Range(64, 8192));
  cli.add_option("--heights", heights, "also write the heights as raw 32-bit floats");
  CLI11_PARSE(cli, argc, argv);

  app::RegisterAllTypes();
  World world(WorldOptions{content, /*echoLog=*/true});
  app::EngineServicesOptions options;
  options.memorySettings = true;
  options.seed = 1;
  app::AddEngineServices(world, std::move(options));
  game::SelectCountryManager::CountryIndex = country;

  // The time covers loading, instantiating and the first frame.
  const auto started = std::chrono::steady_clock::now();
  const auto tmpl = world.GetResources().Load(templatePath);
  if (!tmpl) {
    std::fprintf(stderr, "world_map: no template \"%s\" under %s\n", templatePath.c_str(), content.c_str());
    return 1;
  }
  world.Instantiate(*tmpl);
  world.Frame(1.0 / 60.0);  // Start: the ground's collider takes its heights
  const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();

  const Terrain* terrain = world.FindObjectOfType<Terrain>();
  if (!terrain || terrain->Field().Empty()) {
    std::fprintf(stderr, "world_map: \"%s\" has no terrain\n", templatePath.c_str());
    return 1;
  }
  const HeightField& field = terrain->Field();
  const Transform& ground = terrain->GetTransform();
  const float sea = terrain->recipe.seaLevel;
  std::printf("%s: made in %.0f ms (template, field of %d × %d samples, %.1f m apart, colliders)\n", templatePath.c_str(),
              loadMs, field.SamplesPerSide(), field.SamplesPerSide(), double(field.Spacing()));
  std::printf("heights above sea level: %.0f … %.0f m\n", double(field.MinHeight() - sea), double(field.MaxHeight() - sea));

  if (!heights.empty()) {
    std::ofstream f(heights, std::ios::binary);
    f.write(reinterpret_cast<const char*>(field.Heights().data()), std::streamsize(field.Heights().size() * sizeof(float)));
    std::printf("heights written to %s\n", heights.c_str());
  }

  Canvas map;
  map.image.width = map.image.height = pixels;
  map.image.rgba.assign(size_t(pixels) * size_t(pixels) * 4, 255);
  // The picture spans the whole field: 12288 m on 1536 pixels would be 8 m a pixel, with a half of
  // 6144.
  map.metresPerPixel = field.SizeMetres() / float(pixels);
  map.half = field.SizeMetres() * 0.5f;
  const TerrainPalette& palette = terrain->palette;
  size_t land = 0;
  for (int py = 0; py < pixels; ++py)
    for (int px = 0; px < pixels; ++px) {
      // The middle of the pixel, so that Put's rounding down lands on the same pixel again. With
      // the 8 m above, px 0 gives x = -6140, which Put turns into 0.5 and then 0.
      const float x = (float(px) + 0.5f) * map.metresPerPixel - map.half, z = (float(py) + 0.5f) * map.metresPerPixel - map.half;
      const float above = field.HeightAt(x, z) - sea;
      // The angle between the normal and straight up: y = 1 is level ground, y = 0.5 a slope of 60
      // degrees. The clamp matters because rounding may push y just past 1, where acos gives NaN.
      const float slope = std::acos(std::clamp(field.NormalAt(x, z).y, -1.0f, 1.0f)) * kRadToDeg;
      Color c = above < 0 ? palette.water
                          : MeshBuilder::TerrainColor(palette, above, slope, MeshBuilder::ForestNoise(x, z),
                                                      MeshBuilder::FieldAt(field, palette, sea, x, z));
      if (above >= 0) ++land;
      // Shading by the slope toward the north-west, so hills read.
      const Vec3 n = field.NormalAt(x, z);
      // Level ground gets 0.85, which leaves room to brighten one side of a hill and darken the
      // other. Water is shaded too, by the slope of the ground beneath it.
      const float shade = std::clamp(0.85f + 1.2f * (-n.x * 0.6f + n.z * 0.8f), 0.55f, 1.25f);
      map.Put(x, z, Rgb({c.r * shade, c.g * shade, c.b * shade, 1}));
    }
  std::printf("land: %.0f %% of the square\n", 100.0 * double(land) / double(pixels) / double(pixels));

  // What stands on the ground, square by square of the cover.
  std::vector<CoverObstacle> boxes;
  // Cells lie between samples, hence one fewer: 1025 samples make 1024 cells, walked as 64 squares
  // of 16 a side.
  const int cells = field.SamplesPerSide() - 1;
  for (int z0 = 0; z0 < cells; z0 += 16)
    for (int x0 = 0; x0 < cells; x0 += 16)
      GroundCoverBuilder::Obstacles(field, palette, terrain->cover, sea, x0, z0, 16, boxes);
  size_t tall = 0;
  for (const CoverObstacle& b : boxes) {
    // halfSize is half the height, so this means taller than 25 m.
    const bool tower = b.halfSize.y > 12.5f;
    tall += tower;
    // Grey for the tall things, red for those more than 8 m across in x, dark green for the rest.
    map.Box(b.center, b.halfSize, b.yawDegrees, tower ? 0x8a8f99u : b.halfSize.x > 4 ? 0xc8553du : 0x1f5a2au);
  }
  std::printf("cover: %zu things (%zu taller than 25 m)\n", boxes.size(), tall);

  // Placed colliders: the runways and decks white, everything else dark.
  for (const auto& object : world.Objects()) {
    if (!object) continue;
    for (const BoxCollider* b : object->GetComponents<BoxCollider>()) {
      const Transform& t = b->GetTransform();
      // Drawn, a box this wide would cover much of the map.
      if (b->Size().x > 5000) continue;  // the sea
      // The canvas works in the ground's own coordinates, so the centre goes from the object to
      // the world and from there into the ground's frame.
      const Vec3 c = ground.InverseTransformPoint(t.TransformPoint(b->Center()));
      const Vec3 forward = t.Forward();
      // Forward along z gives 0 and along x gives 90, the same sense of turning that Box uses.
      const float yaw = std::atan2(forward.x, forward.z) * kRadToDeg;
      // The search is case-sensitive, so the two tags spelt with a capital W need tests of their
      // own.
      const bool landing = object->Tag().find("Runway") != std::string::npos || object->Tag() == "RunWay" ||
                           object->Tag() == "RunWayShip";
      map.Box(c, b->Size() * t.LossyScale() * 0.5f, yaw, landing ? 0xffffffu : 0x303030u);
      if (landing)
        std::printf("  %-16s tag %-10s at (%.0f, %.1f, %.0f), %.0f m × %.0f m\n", object->Name().c_str(),
                    object->Tag().c_str(), double(t.Position().x), double(t.Position().y), double(t.Position().z),
                    double(b->Size().x), double(b->Size().z));
    }
  }

  std::string error;
  if (!frontend::WritePng(map.image, out, error)) {
    std::fprintf(stderr, "world_map: %s\n", error.c_str());
    return 1;
  }
  std::printf("map: %s (north up, %.1f m a pixel)\n", out.c_str(), double(map.metresPerPixel));
  return 0;
}
