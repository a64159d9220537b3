// The arcade aeroplane in flight: one 50 Hz frame of the trainer (Planes/1) holding a gentle
// banked turn over flat ground. The frame has exactly one physics step (pilot input, flight
// model, wheels, simulation, the chase camera's follow step) and the aeroplane's per-frame parts
// (sounds, control surfaces, propeller, gear, exhaust), with every engine service of the game.
// Target: under 20 µs per step.
#include <benchmark/benchmark.h>

#include "cameras/auto_cam.h"
#include "flight/arcade/aeroplane_controller.h"
#include "flight/arcade/virtual_input.h"
#include "game_world.h"
#include "missions/control_point.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

using namespace platform;

namespace {

constexpr double kStep = 0.02;  // s: one frame, one physics step

struct Flight : bench_support::GameWorld {
  Flight() {
    game::VirtualInput::Clear();
    game::ControlPoint::EnableControls = true;
    game::AutoCam::CanFollow = true;
    FlatGround();

    const auto plane = world.GetResources().Load("Planes/1");
    GameObject* aeroplane = plane ? world.Instantiate(*plane, Vec3{0, 300, 0}, kIdentity) : nullptr;
    if (!aeroplane) return;
    aeroplane->GetComponent<Rigidbody>()->SetVelocity({0, 0, 90});

    GameObject& rig = world.CreateObject("CameraRig");
    rig.GetTransform().SetPosition({0, 300, 0});
    GameObject& pivot = world.CreateObject("Pivot", &rig.GetTransform());
    GameObject& camera = world.CreateObject("Main Camera", &pivot.GetTransform());
    camera.SetTag("MainCamera");
    camera.GetTransform().SetLocalPosition({0, 4, -18});
    camera.AddComponent<Camera>();
    rig.AddComponent<game::AutoCam>();

    game::VirtualInput::SetAxis("Vertical", 1.8f);  // lever at the top
    game::VirtualInput::SetAxis("Mouse X", 0.2f);   // a 16° bank: a steady turn
    for (int i = 0; i < 250; ++i) world.Frame(kStep);  // throttle up, settle into the turn
  }
};

void BM_AeroplaneFixedStep(benchmark::State& state) {
  Flight flight;
  if (!game::AeroplaneController::myScript) {
    state.SkipWithError("Planes/1 did not load");
    return;
  }
  for (auto _ : state) flight.world.Frame(kStep);
  const game::AeroplaneController& plane = *game::AeroplaneController::myScript;
  state.counters["speed_mps"] = plane.ForwardSpeed();
  state.counters["bank_deg"] = plane.RollAngle() * kRadToDeg;
}
BENCHMARK(BM_AeroplaneFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
