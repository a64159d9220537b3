/*
 * Turns an object at a steady rate, logs a repeating status line and copies a Terrain's heights
 * into a physics collider. The describe functions expose fields and methods by name, and
 * RegisterDemoTypes registers the component types, FlightSandbox among them. Heartbeat keeps
 * itself going, as Start books the first Beat and each Beat books the next.
 */
#include "app/demo_components.h"

#include <algorithm>
#include <cstdio>

#include "app/flight_sandbox.h"
#include "platform/core/world.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/terrain.h"

namespace app {

using namespace platform;

void Spinner::Update() {
  GetTransform().Rotate(degreesPerSecond * GetWorld().GetTime().DeltaTime());
}

void Spinner::describe(TypeInfo<Spinner>& t) { t.Field("degreesPerSecond", &Spinner::degreesPerSecond); }

void Heartbeat::Start() { Invoke("Beat", interval); }

void Heartbeat::Beat() {
  ++beats;
  const Vec3 e = GetTransform().EulerAngles();
  char line[160];
  std::snprintf(line, sizeof line, "Heartbeat %d at %.2f s: %d frames, %d physics steps, heading %.0f°", beats,
                GetWorld().GetTime().Seconds(), frames, fixedSteps, e.y);
  Log(line);
  // Reads the interval afresh at each beat, so a changed value counts from the next booking on.
  Invoke("Beat", interval);
}

void Heartbeat::describe(TypeInfo<Heartbeat>& t) {
  t.Field("interval", &Heartbeat::interval).Method("Beat", &Heartbeat::Beat);
}

void TerrainGround::Start() {
  const Transform* parent = GetTransform().Parent();
  const Terrain* terrain = parent ? parent->GetGameObject().GetComponent<Terrain>() : nullptr;
  auto* collider = GetGameObject().GetComponent<TerrainCollider>();
  if (!terrain || !collider) {
    Log("TerrainGround on \"" + GetTransform().Path() +
        "\" needs a TerrainCollider beside it and a Terrain on its parent; the ground stays as it is");
    return;
  }
  const HeightField& field = terrain->Field();
  // With no samples there would be no minimum or maximum to dereference below.
  if (field.Empty()) return;
  const auto [lo, hi] = std::minmax_element(field.Heights().begin(), field.Heights().end());
  // The floor of 0.01 keeps perfectly flat ground from dividing by zero. With heights from 20 to
  // 70, low is 20, span is 50 and a sample of 45 becomes 0.5.
  const float low = *lo, span = std::max(*hi - *lo, 0.01f);
  std::vector<float> heights(field.Heights().size());
  for (size_t i = 0; i < heights.size(); ++i) heights[i] = (field.Heights()[i] - low) / span;
  // Scaling took the lowest height out of the samples, so it comes back as the object's y. A field
  // 1000 m wide puts the corner at -500 on x and z.
  GetTransform().SetLocalPosition({-field.SizeMetres() / 2, low, -field.SizeMetres() / 2});
  collider->SetHeights({field.SizeMetres(), span, field.SizeMetres()}, field.SamplesPerSide(), field.SamplesPerSide(),
                       std::move(heights));
}

void RegisterDemoTypes() {
  RegisterType<Spinner>("Spinner");
  RegisterType<Heartbeat>("Heartbeat");
  RegisterType<FlightSandbox>("FlightSandbox");
  RegisterType<TerrainGround>("TerrainGround");
}

}  // namespace app
