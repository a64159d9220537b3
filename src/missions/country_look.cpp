/*
 * Picks one entry of Looks by country index and copies it field by field into the render settings,
 * the sun and the terrain. Awake does this once for the chosen country, and Apply can be called
 * again later to change the look. Each of the three targets is optional: a missing one is skipped
 * and the others still get their values.
 */
#include "missions/country_look.h"

#include "progress/select_country_manager.h"

namespace game {

void CountryLookData::describe(TypeInfo<CountryLookData>& t) {
  using L = CountryLookData;
  t.Field("name", &L::name)
      .Field("ambient", &L::ambient)
      .Field("fogColor", &L::fogColor)
      .Field("fogStart", &L::fogStart)
      .Field("fogEnd", &L::fogEnd)
      .Field("skyTop", &L::skyTop)
      .Field("skyHorizon", &L::skyHorizon)
      .Field("sunColor", &L::sunColor)
      .Field("light", &L::light)
      .Field("lightIntensity", &L::lightIntensity)
      .Field("sunAngles", &L::sunAngles)
      .Field("grass", &L::grass)
      .Field("forest", &L::forest)
      .Field("sand", &L::sand)
      .Field("rock", &L::rock)
      .Field("water", &L::water)
      .Field("snowLine", &L::snowLine)
      .Field("fieldColors", &L::fieldColors)
      .Field("crown", &L::crown)
      .Field("crownTop", &L::crownTop);
}

void CountryLook::Awake() { Apply(SelectCountryManager::CountryIndex); }

void CountryLook::Apply(int index) {
  // With ten looks, indices 0 to 9 pass and 10 is refused. A refused index leaves the world and
  // applied_ as they were.
  if (index < 0 || size_t(index) >= Looks.size()) {
    Log("CountryLook on \"" + GetTransform().Path() + "\": country " + std::to_string(index) + " has no look (" +
        std::to_string(Looks.size()) + " looks); give every country a look in Looks");
    return;
  }
  const CountryLookData& look = Looks[size_t(index)];
  // The look is written into the existing RenderLook one field at a time, so settings that
  // CountryLookData does not carry keep their values.
  if (auto* settings = GetWorld().Get<RenderSettings>()) {
    RenderLook& r = settings->look;
    r.ambient = look.ambient;
    r.fogColor = look.fogColor;
    r.fogStart = look.fogStart;
    r.fogEnd = look.fogEnd;
    r.skyTop = look.skyTop;
    r.skyHorizon = look.skyHorizon;
    r.sunColor = look.sunColor;
  }
  if (Light* sun = Sun.Get()) {
    sun->color = look.light;
    sun->intensity = look.lightIntensity;
    sun->GetTransform().SetEulerAngles(look.sunAngles);
  }
  // The type is written with its namespace because the member named Terrain hides it inside this
  // class.
  if (platform::Terrain* ground = Terrain.Get()) {
    TerrainPalette& p = ground->palette;
    p.grass = look.grass;
    p.forest = look.forest;
    p.sand = look.sand;
    p.rock = look.rock;
    p.water = look.water;
    p.snowLine = look.snowLine;
    // An empty list would wipe the palette's field colours, so it is skipped and the palette keeps
    // those it has.
    if (!look.fieldColors.empty()) p.fieldColors = look.fieldColors;
    ground->cover.crown = look.crown;
    ground->cover.crownTop = look.crownTop;
  }
  // Reached for every accepted index, even if some targets were missing, so Applied tells which
  // look was asked for last, not that all of it was taken up.
  applied_ = index;
}

void CountryLook::describe(TypeInfo<CountryLook>& t) {
  t.Field("Looks", &CountryLook::Looks)
      .Field("Terrain", &CountryLook::Terrain)
      .Field("Sun", &CountryLook::Sun)
      .Method("Apply", &CountryLook::Apply);
}

}  // namespace game
