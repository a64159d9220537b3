#pragma once
// CountryLook: each of the ten countries shades the same world its own way: the season of its
// ground and woods, its sky, sunlight and haze. At the scene's start it takes the look of the
// chosen country (SelectCountryManager::CountryIndex) from `Looks` and gives it to the scene's
// render settings, the sun and the terrain (palette and cover colours).
//
//   {"type": "CountryLook", "Terrain": {"ref": "./Ground"}, "Sun": {"ref": "./Sun"},
//    "Looks": [{"name": "Germany", "skyTop": "#2f62b8", "grass": "#7ab84f", …}, …]}
// Looks[i] is country i of MyGamePrefs::CountryData, and carries its name to say so.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain.h"

namespace game {

using namespace platform;

/// How one country's world looks.
struct CountryLookData {
  std::string name;
  // Sky, haze and light (RenderSettings).
  Color ambient{0.42f, 0.48f, 0.57f, 1};
  Color fogColor{0.79f, 0.86f, 0.93f, 1};
  float fogStart = 3000, fogEnd = 26000;  // metres
  Color skyTop{0.18f, 0.38f, 0.72f, 1};
  Color skyHorizon{0.80f, 0.88f, 0.94f, 1};
  Color sunColor{1.0f, 0.91f, 0.75f, 1};  // its glow in the sky
  // The sun itself.
  Color light{1.0f, 0.94f, 0.82f, 1};
  float lightIntensity = 1;
  Vec3 sunAngles{38, -55, 0};  // Euler degrees of the light's object
  // Ground and woods (TerrainPalette, GroundCover).
  Color grass{0.48f, 0.72f, 0.31f, 1};
  Color forest{0.31f, 0.55f, 0.25f, 1};
  Color sand{0.86f, 0.80f, 0.60f, 1};
  Color rock{0.55f, 0.52f, 0.49f, 1};
  Color water{0.16f, 0.47f, 0.66f, 1};
  float snowLine = 1350;  // metres above sea level
  std::vector<Color> fieldColors;  // empty: the terrain's own
  Color crown{0.18f, 0.42f, 0.20f, 1};
  Color crownTop{0.36f, 0.62f, 0.30f, 1};

  static void describe(TypeInfo<CountryLookData>& t);
};

class CountryLook : public Component {
 public:
  std::vector<CountryLookData> Looks;  // one per country, in the countries' order
  Ref<platform::Terrain> Terrain;
  Ref<Light> Sun;

  void Awake() override;
  /// Gives the world the look of country `index` (0 … 9; others are refused and logged).
  void Apply(int index);
  /// The look applied last, or −1.
  int Applied() const { return applied_; }

  static void describe(TypeInfo<CountryLook>& t);

 private:
  int applied_ = -1;
};

}  // namespace game
