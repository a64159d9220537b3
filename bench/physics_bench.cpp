// Physics layer: the cost of one fixed step and of one ray cast in a level-sized scene: one
// wheeled aeroplane rolling down a runway among 500 static colliders and 100 triggers.
// Targets: a fixed step under 100 µs; a ray cast under 2 µs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"

using namespace platform;

namespace {

constexpr float kRunwayHalfLength = 2000;  // m

struct Level {
  World world{WorldOptions{{}, false}};
  PhysicsWorld& physics = world.AddService<PhysicsWorld>();
  Rigidbody* plane = nullptr;

  Level() {
    RegisterPhysicsTypes();
    GameObject& runway = world.CreateObject("Runway");
    runway.GetTransform().SetPosition({0, -1, 0});
    runway.AddComponent<BoxCollider>().SetSize({60, 2, 2 * kRunwayHalfLength});

    // Hilly ground around it: a 65 × 129 height field over 1.6 km × 4 km, 3 m below the runway.
    GameObject& ground = world.CreateObject("Ground");
    ground.GetTransform().SetPosition({-800, -3, -kRunwayHalfLength});
    std::vector<float> heights(65 * 129);
    for (int r = 0; r < 129; ++r)
      for (int c = 0; c < 65; ++c) heights[size_t(r * 65 + c)] = std::abs(c - 32) < 3 ? 0.0f : 0.5f + 0.5f * std::sin(0.3f * float(r + c));
    ground.AddComponent<TerrainCollider>().SetHeights({1600, 60, 2 * kRunwayHalfLength}, 65, 129, std::move(heights));

    // 500 props beside the runway and 100 rings over it.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-kRunwayHalfLength, kRunwayHalfLength), aside(40, 600), size(2, 30);
    for (int i = 0; i < 500; ++i) {
      GameObject& prop = world.CreateObject("Prop");
      const float side = i % 2 ? 1.0f : -1.0f;
      prop.GetTransform().SetPosition({side * aside(random), 5, along(random)});
      if (i % 3 == 0) prop.AddComponent<SphereCollider>().SetRadius(size(random) / 2);
      else prop.AddComponent<BoxCollider>().SetSize({size(random), 10, size(random)});
    }
    for (int i = 0; i < 100; ++i) {
      GameObject& ring = world.CreateObject("Ring");
      ring.GetTransform().SetPosition({0, 3, -kRunwayHalfLength + 40.0f * float(i)});
      auto& box = ring.AddComponent<BoxCollider>();
      box.SetSize({12, 12, 1});
      box.SetTrigger(true);
    }

    // A 10 t aeroplane on three wheels, with a fuselage and wings.
    GameObject& root = world.CreateObject("Aeroplane");
    GameObject& fuselage = world.CreateObject("Fuselage", &root.GetTransform());
    fuselage.GetTransform().SetLocalPosition({0, 2, 0});
    auto& capsule = fuselage.AddComponent<CapsuleCollider>();
    capsule.SetDirection(CapsuleAxis::Z);
    capsule.SetRadius(1);
    capsule.SetHeight(14);
    GameObject& wings = world.CreateObject("Wings", &root.GetTransform());
    wings.GetTransform().SetLocalPosition({0, 2, 0});
    wings.AddComponent<BoxCollider>().SetSize({16, 0.3f, 2.5f});
    const Vec3 mounts[] = {{0, 0.8f, 5}, {-2, 0.8f, -1}, {2, 0.8f, -1}};
    for (const Vec3& mount : mounts) {
      GameObject& w = world.CreateObject("Wheel", &root.GetTransform());
      w.GetTransform().SetLocalPosition(mount);
      auto& wheel = w.AddComponent<WheelCollider>();
      wheel.SetSpring(400000);
      wheel.SetDamper(40000);
      wheel.SetMotorTorque(0.18f);
    }
    plane = &root.AddComponent<Rigidbody>();
    plane->SetMass(10000);
    plane->SetSleepingAllowed(false);
    plane->SetCollisionDetection(CollisionDetection::Continuous);
    root.GetTransform().SetPosition({0, 0, -kRunwayHalfLength + 10});
    for (int i = 0; i < 50; ++i) Step();  // settle on the wheels
    plane->SetVelocity({0, 0, 50});
  }

  void Step() {
    physics.OnStage(FrameStage::PhysicsStep, world);
    // Back to the start before the end of the runway (a teleport through the Transform).
    if (plane->Position().z > kRunwayHalfLength - 100) plane->SetPosition({0, plane->Position().y, -kRunwayHalfLength + 10});
  }
};

void BM_FixedStep(benchmark::State& state) {
  Level level;
  for (auto _ : state) level.Step();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FixedStep)->Unit(benchmark::kMicrosecond);

// The aeroplane's altitude ray: from 10 m below its pivot straight down, without a limit.
void BM_AltitudeRaycast(benchmark::State& state) {
  Level level;
  RaycastHit hit;
  const Vec3 pivot{250, 300, 700};  // flying over the hills beside the runway
  for (auto _ : state) {
    benchmark::DoNotOptimize(level.physics.Raycast(pivot + Vec3(0, -10, 0), {0, -1, 0}, hit));
  }
  if (!level.physics.Raycast(pivot + Vec3(0, -10, 0), {0, -1, 0}, hit)) state.SkipWithError("the ray found no ground");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AltitudeRaycast)->Unit(benchmark::kMicrosecond);

void BM_RaycastAcrossTheField(benchmark::State& state) {
  Level level;
  RaycastHit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(level.physics.Raycast({-600, 5, -1500}, {1, 0, 1.3f}, hit, 2000.0f));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAcrossTheField)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
