#include "app/demo_components.h"

#include <cstdio>

#include "platform/core/world.h"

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
  Invoke("Beat", interval);
}

void Heartbeat::describe(TypeInfo<Heartbeat>& t) {
  t.Field("interval", &Heartbeat::interval).Method("Beat", &Heartbeat::Beat);
}

void RegisterDemoTypes() {
  RegisterType<Spinner>("Spinner");
  RegisterType<Heartbeat>("Heartbeat");
}

}  // namespace app
