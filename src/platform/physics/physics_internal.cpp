// Small helpers shared by this folder: names and numbers for messages, checked values, shapes.
#include <cmath>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"

namespace platform::detail {

// The slot fills the high 32 bits and the generation the low ones: slot 2, generation 5 gives
// 0x200000005.
uint64_t IdOf(const Object& o) { return (uint64_t(o.SlotIndex()) << 32) | o.SlotGeneration(); }

std::string Describe(const Component& c) {
  return std::string(c.Type().DisplayName()) + " on \"" + c.GetTransform().Path() + "\"";
}

// Default destruction runs in reverse declaration order and would free the buffers and
// meshInterface before the shape that points to them.
ShapeData::~ShapeData() {
  shape.reset();
  meshInterface.reset();
}

// Absolute values keep sizes positive under mirroring: scale (-2, 1, 1) becomes (2, 1, 1).
ShapeBuilder::ShapeBuilder(const Collider& collider, ShapeData& out)
    : collider_(collider), out_(out), scale_(glm::abs(collider.GetTransform().LossyScale())) {}

// Always false, so BuildShape can log and give up in one return statement.
bool ShapeBuilder::Fail(const std::string& problem) const {
  collider_.Log(Describe(collider_) + ": " + problem + "; it is left out of the simulation");
  return false;
}

void ReportMissingPhysics(const Component& c) {
  // One flag serves all worlds: after the first report, later ones stay silent.
  static bool reported = false;
  if (reported) return;
  reported = true;
  c.Log(Describe(c) + ": this world has no PhysicsWorld service, so physics components do nothing "
        "(add it with world.AddService<PhysicsWorld>() before loading scenes)");
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(value));
  return text;
}

float CheckedValue(const Component& c, const char* name, float value, float min, float fallback, bool above) {
  // NaN and infinities fail first. With min 0, a value of 0 passes unless `above` is set. The
  // fallback itself is returned unchecked.
  const bool ok = std::isfinite(value) && (above ? value > min : value >= min);
  if (ok) return value;
  c.Log(Describe(c) + ": " + name + " must be " + (above ? "above " : "at least ") + Number(min) + ", got " +
        Number(value) + "; using " + Number(fallback));
  return fallback;
}

}  // namespace platform::detail
