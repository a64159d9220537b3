#pragma once
// Small value types of the physics layer: force modes, axis constraints, detection modes, query
// options, layer masks and an optional vector for content overrides.
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/codec.h"
#include "platform/math/types.h"

namespace platform {

/// Every one of the 32 layers.
inline constexpr uint32_t kAllLayers = 0xffffffffu;
/// A ray length without limit.
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Mask with only `layer` set (0 for layers outside 0 … 31).
inline constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

/// How AddForce and AddTorque read their vector.
enum class ForceMode {
  Force,           // N (N·m for torques), spread over the step, mass-dependent
  Acceleration,    // m/s² (rad/s²), spread over the step, mass-independent
  Impulse,         // N·s (N·m·s), at once, mass-dependent
  VelocityChange,  // m/s (rad/s), at once, mass-independent
};

/// How a body's contacts are found: once per step, or along its path for fast bodies.
enum class CollisionDetection { Discrete, Continuous };

/// Whether a query reports trigger colliders.
enum class QueryTriggers { UseWorldDefault, Ignore, Collide };

/// Capsule axis in the collider's local frame.
enum class CapsuleAxis { X, Y, Z };

/// A set of frozen world axes of a rigid body: frozen position axes keep their coordinate,
/// frozen rotation axes keep the body from turning about them. A plain value, copied freely
/// from one body to another.
///
/// Content form: a list of names, one name, or the integer of bits below, e.g.
/// "constraints": ["FreezePositionY", "FreezeRotation"]. Names: None, FreezePositionX/Y/Z,
/// FreezeRotationX/Y/Z, FreezePosition, FreezeRotation, FreezeAll.
class RigidbodyConstraints {
 public:
  enum Bits : uint8_t {
    kNone = 0,
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
  };

  constexpr RigidbodyConstraints() = default;
  constexpr RigidbodyConstraints(uint8_t bits) : bits_(uint8_t(bits & kFreezeAll)) {}  // NOLINT

  constexpr uint8_t BitsValue() const { return bits_; }
  constexpr bool Has(uint8_t bits) const { return (bits_ & bits) == bits; }
  constexpr bool None() const { return bits_ == 0; }
  /// 0 on frozen position axes, 1 elsewhere.
  Vec3 LinearFactor() const {
    return {Has(kFreezePositionX) ? 0.0f : 1.0f, Has(kFreezePositionY) ? 0.0f : 1.0f,
            Has(kFreezePositionZ) ? 0.0f : 1.0f};
  }
  /// 0 on frozen rotation axes, 1 elsewhere.
  Vec3 AngularFactor() const {
    return {Has(kFreezeRotationX) ? 0.0f : 1.0f, Has(kFreezeRotationY) ? 0.0f : 1.0f,
            Has(kFreezeRotationZ) ? 0.0f : 1.0f};
  }

  friend constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint8_t(a.bits_ | b.bits_));
  }
  friend constexpr bool operator==(RigidbodyConstraints, RigidbodyConstraints) = default;

  /// The bits for one name, or -1 when the name is unknown.
  static int BitsForName(const std::string& name);

 private:
  uint8_t bits_ = 0;
};

/// A vector that content may leave unset (null or absent): unset means "computed".
struct OptionalVector {
  bool set = false;
  Vec3 value{0, 0, 0};
};

template <>
struct Codec<RigidbodyConstraints> {
  static std::string Name() { return "constraints"; }
  static std::string Check(const Json& j);
  static void Read(const Json& j, RigidbodyConstraints& v, const ValueContext&);
  static Json Write(const RigidbodyConstraints& v, const SaveContext&);
};

template <>
struct Codec<OptionalVector> {
  static std::string Name() { return "Vector3 or null"; }
  static std::string Check(const Json& j) {
    return j.is_null() ? std::string() : detail::CheckNumbers<3>(j, "[x, y, z] or null");
  }
  static void Read(const Json& j, OptionalVector& v, const ValueContext& ctx) {
    v.set = !j.is_null();
    if (v.set) Codec<Vec3>::Read(j, v.value, ctx);
  }
  static Json Write(const OptionalVector& v, const SaveContext& ctx) {
    return v.set ? Codec<Vec3>::Write(v.value, ctx) : Json(nullptr);
  }
};

}  // namespace platform
