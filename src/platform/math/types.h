#pragma once
// Vector, quaternion and colour types of the engine layer.
//
// World conventions: x right, y up, z forward (a left-handed frame). A positive rotation about x
// pitches the nose down, about y turns it right, about z lowers the left wing. These follow from
// the standard quaternion and cross-product formulas read in this frame, so GLM's algebra serves
// as is; only the renderer converts to its own frame.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // note: glm's constructor order is (w, x, y, z)
using Mat4 = glm::mat4;

/// Colour with alpha, components 0 … 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
}  // namespace axis

inline const Quat kIdentity{1, 0, 0, 0};

}  // namespace platform
