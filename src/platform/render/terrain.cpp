/*
 * Ties terrain recipes and palettes to their content keys, and runs the component that turns a
 * recipe into a height field. Awake reports problems in the cover and then calls Regenerate, which
 * reports problems in the recipe, replaces the field and raises the version. GroundHeight reads
 * whichever field is current, so before Awake it works on the default-constructed one.
 */
#include "platform/render/terrain.h"

#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace platform {

// These records are described from outside through ExternalRecord, while TerrainPalette and
// Terrain have a describe of their own. The quoted names are the keys used in content, so renaming
// one breaks the files that use it, whereas a C++ member can be renamed freely if its key stays.
template <>
struct ExternalRecord<FlatArea> {
  static void describe(TypeInfo<FlatArea>& t) {
    t.Field("center", &FlatArea::center)
        .Field("size", &FlatArea::size)
        .Field("headingDegrees", &FlatArea::headingDegrees)
        .Field("height", &FlatArea::height)
        .Field("blendMargin", &FlatArea::blendMargin);
  }
};

template <>
struct ExternalRecord<Ridge> {
  static void describe(TypeInfo<Ridge>& t) {
    t.Field("from", &Ridge::from).Field("to", &Ridge::to).Field("height", &Ridge::height).Field("width", &Ridge::width);
  }
};

template <>
struct ExternalRecord<Meadow> {
  static void describe(TypeInfo<Meadow>& t) {
    t.Field("center", &Meadow::center).Field("size", &Meadow::size).Field("headingDegrees", &Meadow::headingDegrees);
  }
};

template <>
struct ExternalRecord<Islet> {
  static void describe(TypeInfo<Islet>& t) {
    t.Field("center", &Islet::center).Field("radius", &Islet::radius).Field("height", &Islet::height);
  }
};

template <>
struct ExternalRecord<River> {
  static void describe(TypeInfo<River>& t) {
    t.Field("points", &River::points)
        .Field("width", &River::width)
        .Field("depth", &River::depth)
        .Field("bankWidth", &River::bankWidth);
  }
};

template <>
struct ExternalRecord<Lake> {
  static void describe(TypeInfo<Lake>& t) {
    t.Field("center", &Lake::center)
        .Field("radii", &Lake::radii)
        .Field("headingDegrees", &Lake::headingDegrees)
        .Field("depth", &Lake::depth)
        .Field("shoreWidth", &Lake::shoreWidth);
  }
};

// Stands after the records for its parts, because C++ wants an explicit specialisation declared
// before the first use that would instantiate the general template.
template <>
struct ExternalRecord<HeightFieldRecipe> {
  static void describe(TypeInfo<HeightFieldRecipe>& t) {
    using R = HeightFieldRecipe;
    t.Field("seed", &R::seed)
        .Field("sizeMetres", &R::sizeMetres)
        .Field("samplesPerSide", &R::samplesPerSide)
        .Field("seaLevel", &R::seaLevel)
        .Field("seaDepth", &R::seaDepth)
        .Field("baseHeight", &R::baseHeight)
        .Field("landCenter", &R::landCenter)
        .Field("landRadius", &R::landRadius)
        .Field("coastNoise", &R::coastNoise)
        .Field("coastWidth", &R::coastWidth)
        .Field("hillHeight", &R::hillHeight)
        .Field("hillScale", &R::hillScale)
        .Field("hillOctaves", &R::hillOctaves)
        .Field("ridges", &R::ridges)
        .Field("islets", &R::islets)
        .Field("rivers", &R::rivers)
        .Field("lakes", &R::lakes)
        .Field("flats", &R::flats);
  }
};

void TerrainPalette::describe(TypeInfo<TerrainPalette>& t) {
  using P = TerrainPalette;
  t.Field("sand", &P::sand)
      .Field("grass", &P::grass)
      .Field("forest", &P::forest)
      .Field("rock", &P::rock)
      .Field("snow", &P::snow)
      .Field("seaFloor", &P::seaFloor)
      .Field("water", &P::water)
      .Field("beachHeight", &P::beachHeight)
      .Field("treeLine", &P::treeLine)
      .Field("snowLine", &P::snowLine)
      .Field("rockSlope", &P::rockSlope)
      .Field("forestCover", &P::forestCover)
      .Field("fieldCover", &P::fieldCover)
      .Field("fieldColors", &P::fieldColors)
      .Field("meadows", &P::meadows);
}

void Terrain::Awake() {
  // The cover is checked here and not in Regenerate, which deals with the recipe alone and may run
  // many times.
  for (const std::string& problem : CoverProblems(cover))
    Log("Terrain on \"" + GetTransform().Path() + "\": cover " + problem + "; using the nearest allowed value");
  Regenerate();
}

void Terrain::Regenerate() {
  for (const std::string& problem : RecipeProblems(recipe))
    Log("Terrain on \"" + GetTransform().Path() + "\": recipe " + problem + "; using the nearest allowed value");
  // The old field is let go here and lives on only while something else shares it, so a reference
  // taken from Field() must not be kept across this call.
  field_ = HeightField::Generate(recipe);
  // Raised after the field is replaced, so a new number goes with the new field. The first Awake
  // takes it from 0 to 1.
  ++version_;
}

// The point goes into the object's space, its height is replaced by the field's height there, and
// the result goes back to world space. For an unscaled, unrotated object at (100, 50, 0), world x
// 300 is local x 200; if the field is 12 high there, the answer is 62. While the object stands
// upright, the y passed in has no effect.
float Terrain::GroundHeight(Vec3 world) const {
  const Transform& t = GetTransform();
  const Vec3 local = t.InverseTransformPoint(world);
  return t.TransformPoint({local.x, field_.HeightAt(local.x, local.z), local.z}).y;
}

void Terrain::describe(TypeInfo<Terrain>& t) {
  t.Field("recipe", &Terrain::recipe)
      .Field("palette", &Terrain::palette)
      .Field("water", &Terrain::water)
      .Field("cover", &Terrain::cover)
      .Method("Regenerate", &Terrain::Regenerate);
}

}  // namespace platform
