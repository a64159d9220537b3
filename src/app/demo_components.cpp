#include "app/demo_components.h"

#include <cstdio>

#include "app/flight_sandbox.h"
#include "menus/loading_manager.h"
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

void ScenePlaceholder::Start() {
  if (!nextScene.empty()) Invoke("Go", after);
}

void ScenePlaceholder::Go() {
  if (viaLoading) {
    game::LoadingManager::SceneName = nextScene;
    GetWorld().Scenes().Load("Loading");
  } else {
    GetWorld().Scenes().Load(nextScene);
  }
}

void ScenePlaceholder::describe(TypeInfo<ScenePlaceholder>& t) {
  t.Field("nextScene", &ScenePlaceholder::nextScene)
      .Field("viaLoading", &ScenePlaceholder::viaLoading)
      .Field("after", &ScenePlaceholder::after)
      .Method("Go", &ScenePlaceholder::Go);
}

void RegisterDemoTypes() {
  RegisterType<Spinner>("Spinner");
  RegisterType<Heartbeat>("Heartbeat");
  RegisterType<ScenePlaceholder>("ScenePlaceholder");
  RegisterType<FlightSandbox>("FlightSandbox");
}

}  // namespace app
