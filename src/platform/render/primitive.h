#pragma once
// Primitive shape descriptions that content gives to a MeshRenderer, and how they are painted.
#include <string>

#include "platform/math/types.h"

namespace platform {

template <class T>
class TypeInfo;

enum class PrimitiveKind { Box, Cylinder, Cone, Sphere, Torus, Plane, Capsule, Terrain };

/// The shape's main axis in its own frame: cylinders, cones and capsules stand along it, a
/// torus's hole runs along it, a sphere's poles lie on it.
enum class PrimitiveAxis { X, Y, Z };

/// A shape in metres, in its object's frame. Defaults give low-poly shapes about a metre across.
struct PrimitiveDesc {
  PrimitiveKind kind = PrimitiveKind::Box;
  PrimitiveAxis axis = PrimitiveAxis::Y;
  Vec3 size{1, 1, 1};       // box: full size; plane: x and z (y unused)
  float radius = 0.5f;      // cylinder, sphere, capsule; cone: base; torus: centre of the tube
  float topRadius = 0;      // cone only: 0 for a point, more for a cut-off cone
  float height = 1;         // cylinder, cone, capsule (end to end, caps included)
  float tubeRadius = 0.15f; // torus
  int segments = 12;        // around the axis (3 … 128)
  int rings = 6;            // sphere and capsule: bands from pole to pole; torus: around the tube
  int subdivisions = 1;     // plane: cells along each side (1 … 256)
  Vec3 center{0, 0, 0};     // where the shape's middle sits in the object's frame (a pivot offset)

  friend bool operator==(const PrimitiveDesc&, const PrimitiveDesc&) = default;
  static void describe(TypeInfo<PrimitiveDesc>& t);
};

enum class ColorMode {
  Solid,     // every vertex has `color`
  Gradient,  // from `color` at the bottom to `secondaryColor` at the top, along the shape's axis
             // (boxes: y, planes: z)
};

/// How a mesh is painted: vertex colours and texture coordinates.
struct MeshPaint {
  Color color{1, 1, 1, 1};
  Color secondaryColor{1, 1, 1, 1};
  ColorMode mode = ColorMode::Solid;
  Vec2 textureScale{1, 1};  // repeats of the texture across each face (or around and along)

  friend bool operator==(const MeshPaint&, const MeshPaint&) = default;
};

/// Registers the enum names above for content ("Box", "Y", "Gradient" …); once at start-up.
void RegisterPrimitiveEnums();

}  // namespace platform
