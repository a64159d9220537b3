/*
 * Gives content its names for shapes: describe ties each key to a member of the shape record, and
 * RegisterPrimitiveEnums ties strings to the values of the shape, axis and colour mode enums.
 */
#include "platform/render/primitive.h"

#include "platform/core/type_info.h"

namespace platform {

void PrimitiveDesc::describe(TypeInfo<PrimitiveDesc>& t) {
  // A new member needs a line here before content can set it, whereas the defaulted operator==
  // picks it up by itself. Renaming a key breaks content that uses the old one.
  t.Field("kind", &PrimitiveDesc::kind)
      .Field("axis", &PrimitiveDesc::axis)
      .Field("size", &PrimitiveDesc::size)
      .Field("radius", &PrimitiveDesc::radius)
      .Field("topRadius", &PrimitiveDesc::topRadius)
      .Field("height", &PrimitiveDesc::height)
      .Field("tubeRadius", &PrimitiveDesc::tubeRadius)
      .Field("segments", &PrimitiveDesc::segments)
      .Field("rings", &PrimitiveDesc::rings)
      .Field("subdivisions", &PrimitiveDesc::subdivisions)
      .Field("center", &PrimitiveDesc::center);
}

// A value added to one of these enums needs its own pair here to have a name in content.
void RegisterPrimitiveEnums() {
  RegisterEnum<PrimitiveKind>({{"Box", PrimitiveKind::Box},
                               {"Cylinder", PrimitiveKind::Cylinder},
                               {"Cone", PrimitiveKind::Cone},
                               {"Sphere", PrimitiveKind::Sphere},
                               {"Torus", PrimitiveKind::Torus},
                               {"Plane", PrimitiveKind::Plane},
                               {"Capsule", PrimitiveKind::Capsule},
                               {"Terrain", PrimitiveKind::Terrain}});
  RegisterEnum<PrimitiveAxis>({{"X", PrimitiveAxis::X}, {"Y", PrimitiveAxis::Y}, {"Z", PrimitiveAxis::Z}});
  RegisterEnum<ColorMode>({{"Solid", ColorMode::Solid}, {"Gradient", ColorMode::Gradient}});
}

}  // namespace platform
