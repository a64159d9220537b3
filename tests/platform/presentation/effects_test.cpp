/*
 * Runs particle systems, trails, lines and a minimap and checks what they hold ready to be drawn.
 * The tests set public fields, let time pass and compare counts and positions with numbers worked
 * out from rate, lifetime, speed or range. The global operator new is replaced by a counting one,
 * which is in force for the whole test program and not just for the test that reads the counter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include <glm/geometric.hpp>

#include "platform/math/rotation.h"
#include "platform/presentation/line_renderer.h"
#include "platform/presentation/minimap.h"
#include "platform/presentation/particle_system.h"
#include "platform/presentation/trail_renderer.h"
#include "presentation_fixture.h"

// Counts heap allocations, to show that stepping particle systems takes none.
namespace {
// One counter per thread, so allocations made on other threads do not disturb the count that the
// test reads.
thread_local long gAllocations = 0;
}
void* operator new(std::size_t size) {
  ++gAllocations;
  // malloc(0) may return null, which would be taken here for a failed allocation, so a size of 0
  // asks for 1 byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// GCC takes the malloc / free pair inside these replacements for a mismatch; it is the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace platform;
using namespace testing_support;

namespace {

class Effects : public PresentationTest {};

TEST_F(Effects, ParticlesAreBornAtTheRateLiveTheirLifetimeAndStopOnRequest) {
  GameObject& jet = world.CreateObject("Exhaust");
  auto& ps = jet.AddComponent<ParticleSystem>();
  ps.emissionRate = 60;
  ps.startLifetime = 1;
  ps.startSpeed = 10;
  // With no cone and no radius the particles leave one point straight along z, so a position is
  // simply speed times age.
  ps.coneAngle = 0;
  ps.shapeRadius = 0;
  Seconds(0.5);
  EXPECT_NEAR(double(ps.ParticleCount()), 30, 1);
  const Particle& first = ps.Particles()[0];
  EXPECT_NEAR(first.position.z, 10 * first.age, 0.05) << "flying along the forward axis";
  EXPECT_LT(first.color.a, 1.0f) << "fading with age";
  Seconds(1.0);
  EXPECT_NEAR(double(ps.ParticleCount()), 60, 1) << "as many die as are born";

  ps.SetEmissionEnabled(false);
  // Just over the lifetime of 1 s, so even the last particle born has died. Switching emission off
  // leaves the system playing, unlike Stop below.
  Seconds(1.05);
  EXPECT_EQ(ps.ParticleCount(), 0u);
  EXPECT_TRUE(ps.IsPlaying());
  ps.SetEmissionEnabled(true);
  ps.startLifetime = 0;
  Seconds(0.5);
  EXPECT_EQ(ps.ParticleCount(), 0u) << "no lifetime, no particles";
  ps.startLifetime = 1;
  ps.maxParticles = 10;
  Seconds(1);
  EXPECT_EQ(ps.ParticleCount(), 10u) << "never more than maxParticles";
  ps.Stop();
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive());
  Seconds(1.05);
  EXPECT_FALSE(ps.IsAlive());

  // A burst that does not loop stops emitting after its duration.
  ps.looping = false;
  ps.duration = 0.25f;
  ps.maxParticles = 500;
  ps.Play();
  // 60 a second over 0.25 s makes 15. They are counted at 1 s, just before the first of them
  // reaches its lifetime; a later look would find fewer.
  Seconds(1);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_NEAR(double(ps.ParticleCount()), 15, 1);
}

TEST_F(Effects, SteppingParticlesAllocatesNothing) {
  auto& ps = world.CreateObject("Smoke").AddComponent<ParticleSystem>();
  ps.emissionRate = 5000;
  ps.maxParticles = 2000;
  ps.gravity = 0.2f;
  ps.Step(0.02f);  // takes the new maxParticles
  // Taken after the first step, so that making room for the new limit is not counted. Step is then
  // called directly, which keeps the other work of a frame out of the count.
  const long before = gAllocations;
  for (int i = 0; i < 300; ++i) ps.Step(1.0f / 60.0f);
  EXPECT_EQ(gAllocations - before, 0);
  EXPECT_EQ(ps.ParticleCount(), 2000u);
}

TEST_F(Effects, TrailsKeepTheirRecentPathAndStartAfreshWhenSwitchedOn) {
  GameObject& tip = world.CreateObject("WingTip");
  auto& trail = tip.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 1;
  // Each frame moves the tip by minVertexDistance, enough for a new point. The 0.5 s kept are 30
  // frames, which leaves x = 30 to 60, or 31 points.
  for (int i = 1; i <= 60; ++i) {  // 60 m/s along x for a second
    tip.GetTransform().SetPosition({float(i), 0, 0});
    Frames(1);
  }
  EXPECT_NEAR(double(trail.PointCount()), 31, 1) << "only the last half second";
  EXPECT_NEAR(trail.Point(0).position.x, 30, 1.5);
  EXPECT_EQ(trail.Point(trail.PointCount() - 1).position.x, 60);
  trail.emitting = false;
  Seconds(0.6);
  EXPECT_EQ(trail.PointCount(), 0u) << "a trail no longer emitting runs out";
  trail.emitting = true;
  Frames(1);
  trail.SetEnabled(false);
  tip.GetTransform().SetPosition({500, 0, 0});
  trail.SetEnabled(true);
  EXPECT_EQ(trail.PointCount(), 0u) << "switched on again: no streak back to where it was";
}

TEST_F(Effects, LinesTakeThePointsTheyHaveRoomFor) {
  GameObject& route = world.CreateObject("Route");
  route.GetTransform().SetPosition({0, 100, 0});
  auto& line = route.AddComponent<LineRenderer>();
  line.SetPositionCount(3);
  // Index 3 here and index 7 below are both outside the line, yet one message covers them, and the
  // points already set stay as they were.
  for (int i = 0; i < 4; ++i) line.SetPosition(i, {float(i), 0, 0});
  line.SetPosition(7, {});
  EXPECT_EQ(line.GetPosition(2), Vec3(2, 0, 0));
  EXPECT_EQ(world.GetLog().Count("LineRenderer on \"Route\": point 3 is outside its 3 points"), 1u);
  EXPECT_EQ(world.GetLog().Count("LineRenderer on \"Route\""), 1u) << "reported once";
  std::vector<Vec3> drawn;
  line.useWorldSpace = false;
  line.WorldPositions(drawn);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1], Vec3(1, 100, 0));
  ASSERT_EQ(presentation.Lines().size(), 1u);
}

TEST_F(Effects, MinimapShowsEnabledMarkersAroundThePlayer) {
  auto& radar = world.CreateObject("Radar").AddComponent<Minimap>();
  radar.range = 1000;
  GameObject& plane = world.CreateObject("Aeroplane");
  plane.GetTransform().SetPositionAndRotation({100, 50, 100}, Euler(0, 90, 0));  // heading east (+x)
  auto place = [&](const char* name, Vec3 at) -> MinimapMarker& {
    GameObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(at);
    return o.AddComponent<MinimapMarker>();
  };
  MinimapMarker& ahead = place("Harbour", {600, 0, 100});      // 500 m ahead
  MinimapMarker& far = place("Ship1", {100, 0, -3900});        // 4 km to the right
  MinimapMarker& reached = place("MidStation", {100, 0, 300});
  far.keepAtEdge = true;
  // It is just 200 m away and well within range, so being disabled is what keeps it out of the
  // list.
  reached.SetEnabled(false);  // a destination once it has been reached

  std::vector<MinimapBlip> blips;
  radar.Blips(blips);
  EXPECT_TRUE(blips.empty()) << "no player yet";
  radar.SetPlayer(&plane.GetTransform());
  radar.Blips(blips);
  ASSERT_EQ(blips.size(), 2u);
  EXPECT_EQ(blips[0].marker, &ahead);
  // Offsets are divided by the range: 500 m of 1000 gives 0.5, and with the player heading along
  // +x that points up the disc. Ship1 would come out at 4, so keepAtEdge holds it at the rim, at
  // 1. Without rotation +x points to the right, which moves the first blip to (0.5, 0).
  EXPECT_NEAR(glm::distance(blips[0].position, Vec2(0, 0.5f)), 0, 1e-4) << "straight up the disc";
  EXPECT_EQ(blips[1].marker, &far);
  EXPECT_TRUE(blips[1].atEdge);
  EXPECT_NEAR(glm::distance(blips[1].position, Vec2(1, 0)), 0, 1e-4) << "on the right rim";

  radar.rotateWithPlayer = false;  // north up
  radar.Blips(blips);
  EXPECT_NEAR(glm::distance(blips[0].position, Vec2(0.5f, 0)), 0, 1e-4);
}

}  // namespace
