/*
 * Checks that what the player sees and hears of an aeroplane follows its controller: engine and
 * wind sounds, control surfaces, propeller, landing gear and exhaust. A test puts the controller
 * into a state with Move, usually after setting the body's velocity, then lets the component read
 * it through a frame or a direct Update. The propeller and the gear carry a state from one reading
 * to the next, so the order of the samples in their tests matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flight/arcade/aeroplane_audio.h"
#include "flight/arcade/aeroplane_control_surface_animator.h"
#include "flight/arcade/aeroplane_propeller_animator.h"
#include "flight/arcade/jet_particle_effect.h"
#include "flight/arcade/landing_gear.h"
#include "flight_fixture.h"
#include "platform/presentation/animator.h"
#include "platform/presentation/particle_system.h"
#include "platform/render/mesh_renderer.h"

using namespace platform;
using namespace testing_support;
using game::AeroplaneController;

namespace {

class Presentation : public FlightTest {
 protected:
  /// Sets the throttle to `throttle`: down to 0 in one step, then up in another.
  static void SetThrottle(AeroplaneController& plane, float throttle) {
    // The throttle input is a rate, and at 1 / 0.02 = 50 per second a single 0.02 s step can cover
    // the whole range. Full down therefore reaches 0 from anywhere, and an input of 0.5 then adds
    // 50 × 0.02 × 0.5 = 0.5. The raised rate stays on the aeroplane afterwards.
    plane.m_ThrottleChangeSpeed = 1 / 0.02f;
    plane.Move(0, 0.0001f, 0, -1, false);
    plane.Move(0, 0.0001f, 0, throttle, false);
  }
};

// One flight situation and the four sound values it must give.
struct SoundCase {
  const char* name;
  float powerShare;   // of m_MaxEnginePower
  float speed;        // along the nose, m/s
  float enginePitch, engineVolume, windPitch, windVolume;
};

class Sounds : public Presentation, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(Sounds, FollowEnginePowerAndSpeed) {
  const SoundCase& c = GetParam();
  AeroplaneController& plane = Plane({0, 100, 0});
  auto& audio = plane.GetGameObject().AddComponent<game::AeroplaneAudio>();
  SetThrottle(plane, c.powerShare);
  Body(plane).SetVelocity({0, 0, c.speed});
  // A zero throttle input keeps the power just set, while the call brings the controller's speed
  // up to date with the new velocity.
  plane.Move(0, 0.0001f, 0, 0, false);
  // Update is called directly, so no step comes in between to change the speed that the row asks
  // for.
  audio.Update();
  EXPECT_NEAR(audio.m_EngineSoundSource->pitch, c.enginePitch, 1e-4f);
  EXPECT_NEAR(audio.m_EngineSoundSource->volume, c.engineVolume, 1e-4f);
  EXPECT_NEAR(audio.m_WindSoundSource->pitch, c.windPitch, 1e-4f);
  EXPECT_NEAR(audio.m_WindSoundSource->volume, c.windVolume, 1e-4f);
}

// Engine pitch is 0.4 + 1.6 × power share + 0.002 × speed: a quarter at 100 m/s gives 0.4 + 0.4 +
// 0.2 = 1. Engine volume is twice the share, up to 1. Wind pitch is 0.2 + 0.004 × speed, and wind
// volume 0.005 × speed up to 0.5, so at 150 m/s the pitch still rises while the volume has
// stopped.
INSTANTIATE_TEST_SUITE_P(
    Rules, Sounds,
    ::testing::Values(SoundCase{"HalfPowerIsFullVolume", 0.5f, 0, 1.2f, 1, 0.2f, 0},
                      SoundCase{"QuarterPowerAt100", 0.25f, 100, 0.8f + 0.2f, 0.5f, 0.6f, 0.5f},
                      SoundCase{"WindAt50", 0, 50, 0.4f + 0.1f, 0, 0.4f, 0.25f},
                      SoundCase{"WindFullAbove100", 1, 150, 2 + 0.3f, 1, 0.8f, 0.5f}),
    [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(Presentation, SoundsStartLoopingAtCreationAndTheLevelFlowSwitchesThem) {
  AeroplaneController& plane = Plane({0, 100, 0});
  GameObject& o = plane.GetGameObject();
  GameObject& body = world.CreateObject("Body", &o.GetTransform());
  // Two colliders on one object and a third on another cover pairs within a part and between
  // parts. They are made before the audio component because the pairs must be ignored as soon as
  // it exists.
  auto& a = body.AddComponent<BoxCollider>();
  auto& b = body.AddComponent<BoxCollider>();
  GameObject& wheel = world.CreateObject("Wheel", &o.GetTransform());
  auto& c = wheel.AddComponent<BoxCollider>();
  auto& audio = o.AddComponent<game::AeroplaneAudio>();
  // Comparing with a fresh settings object lets the default distances be retuned without touching
  // this test.
  game::AeroplaneAudio::AdvancedSetttings defaults;
  AudioSource& engine = *audio.m_EngineSoundSource;
  AudioSource& wind = *audio.m_WindSoundSource;
  EXPECT_EQ(engine.clip, "engine_drone");
  EXPECT_EQ(wind.clip, "wind");
  EXPECT_TRUE(engine.loop && wind.loop);
  EXPECT_EQ(engine.minDistance, defaults.engineMinDistance);
  EXPECT_EQ(engine.maxDistance, defaults.engineMaxDistance);
  EXPECT_EQ(wind.maxDistance, defaults.windMaxDistance);
  EXPECT_TRUE(engine.IsPlaying() && wind.IsPlaying());
  EXPECT_EQ(game::AeroplaneAudio::myScript.Get(), &audio);
  auto* physics = world.Get<PhysicsWorld>();
  EXPECT_TRUE(physics->IsCollisionIgnored(a, b) && physics->IsCollisionIgnored(a, c) &&
              physics->IsCollisionIgnored(b, c))
      << "every pair of the aeroplane's colliders";

  // Switching off disables the engine's source as well as stopping it, so switching on has to
  // enable it again and restart the playback.
  audio.SetOff();
  EXPECT_FALSE(engine.IsPlaying() || wind.IsPlaying());
  EXPECT_FALSE(engine.Enabled());
  audio.SetOn();
  EXPECT_TRUE(engine.IsPlaying() && wind.IsPlaying());
}

// The part's expected turn away from its rest rotation, for one type of surface.
struct SurfaceCase {
  const char* name;
  game::AeroplaneControlSurfaceAnimator::ControlSurface::Type type;
  Vec3 degrees;  // of the part after easing in, from roll 0.4, pitch 0.5, yaw 0.2
};

class Surfaces : public Presentation, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(Surfaces, DeflectByTheirAmountWithTheLastInputs) {
  AeroplaneController& plane = Plane({0, 100, 0});
  GameObject& part = world.CreateObject("Part", &plane.GetTransform());
  part.GetTransform().SetLocalRotation(Euler(0, 0, 10));  // as the model set it
  auto& animator = plane.GetGameObject().AddComponent<game::AeroplaneControlSurfaceAnimator>();
  animator.m_Smoothing = 1e4f;  // no easing: straight to the target
  // The last field is only a placeholder: the expected rotation below keeps the model's 10°, so
  // the animator must take the rest rotation from the part itself.
  animator.m_ControlSurfaces.push_back({part.GetTransform(), 30, GetParam().type, kIdentity});
  Frames(1);
  plane.Move(0.4f, 0.5f, 0.2f, 0, false);
  Frames(1);
  // The rest rotation comes first in the product, so the deflection turns the part about its own,
  // already tilted axes. Swapping the factors would turn it about the aeroplane's.
  const Quat expected = Euler(0, 0, 10) * Euler(GetParam().degrees);
  EXPECT_LT(Angle(part.GetTransform().LocalRotation(), expected), 0.01f);
}

using SurfaceType = game::AeroplaneControlSurfaceAnimator::ControlSurface::Type;
// Each part may move 30°: the aileron gets 30 × 0.4 = 12, the elevator −30 × 0.5 = −15 and the
// rudder 30 × 0.2 = 6 about y. The ruddervators mix yaw and pitch: 30 × (0.2 − 0.5) = −9 and 30 ×
// (0.2 + 0.5) = 21.
INSTANTIATE_TEST_SUITE_P(Types, Surfaces,
                         ::testing::Values(SurfaceCase{"Aileron", SurfaceType::Aileron, {12, 0, 0}},
                                           SurfaceCase{"Elevator", SurfaceType::Elevator, {-15, 0, 0}},
                                           SurfaceCase{"Rudder", SurfaceType::Rudder, {0, 6, 0}},
                                           SurfaceCase{"RuddervatorNegative", SurfaceType::RuddervatorNegative, {-9, 0, 0}},
                                           SurfaceCase{"RuddervatorPositive", SurfaceType::RuddervatorPositive, {21, 0, 0}}),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(Presentation, RuddervatorsSplitPitchAndSurfacesEaseIntoPlace) {
  // Deflection works from the amount, the type and the inputs alone, so no part is needed here.
  const game::AeroplaneControlSurfaceAnimator::ControlSurface negative{nullptr, 30, SurfaceType::RuddervatorNegative, kIdentity};
  const game::AeroplaneControlSurfaceAnimator::ControlSurface positive{nullptr, 30, SurfaceType::RuddervatorPositive, kIdentity};
  EXPECT_LT(Angle(game::AeroplaneControlSurfaceAnimator::Deflection(negative, 0, 0.5f, 0), Euler(-15, 0, 0)), 1e-3f);
  EXPECT_LT(Angle(game::AeroplaneControlSurfaceAnimator::Deflection(positive, 0, 0.5f, 0), Euler(15, 0, 0)), 1e-3f);

  AeroplaneController& plane = Plane({0, 100, 0});
  GameObject& aileron = world.CreateObject("Aileron", &plane.GetTransform());
  auto& animator = plane.GetGameObject().AddComponent<game::AeroplaneControlSurfaceAnimator>();
  animator.m_ControlSurfaces.push_back({aileron.GetTransform(), 20, SurfaceType::Aileron, kIdentity});
  Frames(1);
  plane.Move(1, 0.0001f, 0, 0, false);
  Frames(1);
  // The default easing is 5 per second: a frame of 1/60 s covers 5/60 of the 20°, about 1.67°.
  EXPECT_NEAR(Angle(aileron.GetTransform().LocalRotation(), kIdentity), 20 * 5 / 60.0f, 0.05f)
      << "a twelfth of the way in one frame at 60 frames per second";
  Seconds(2);
  EXPECT_NEAR(Angle(aileron.GetTransform().LocalRotation(), kIdentity), 20, 0.05f);
}

class Propeller : public Presentation {
 protected:
  game::AeroplanePropellerAnimator& Make(AeroplaneController& plane) {
    Transform& root = plane.GetTransform();
    GameObject& blades = world.CreateObject("Blades", &root);
    bladeRenderer = &blades.AddComponent<MeshRenderer>();
    GameObject& disc = world.CreateObject("Disc", &root);
    discRenderer = &disc.AddComponent<MeshRenderer>();
    GameObject& o = plane.GetGameObject();
    // Kept inactive while the component is added, so that the model, disc and images are in place
    // when the animator wakes; on waking it hangs the disc under the blades.
    o.SetActive(false);
    auto& p = o.AddComponent<game::AeroplanePropellerAnimator>();
    p.m_PropellorModel = &blades;
    p.m_PropellorBlur = &disc;
    // The blur state is the index into this list. State 0 shows the blades, so its image serves
    // only to fill the place, and state 3 picks the heavy one.
    p.m_PropellorBlurTextures = {"propblur_light", "propblur_light", "propblur_medium", "propblur_heavy"};
    o.SetActive(true);
    return p;
  }
  MeshRenderer* bladeRenderer = nullptr;
  MeshRenderer* discRenderer = nullptr;
};

TEST_F(Propeller, BlurStatesStepThroughTheImagesBetweenStartAndEnd) {
  AeroplaneController& plane = Plane({0, 100, 0});
  game::AeroplanePropellerAnimator& p = Make(plane);
  // The rows sit around the changes of state: 0.3 still shows the blades, 0.34 is the first blur,
  // and 0.5 already reaches the last image, past which full throttle must not go.
  const std::pair<float, int> table[] = {{0, 0}, {0.25f, 0}, {0.3f, 0}, {0.34f, 1}, {0.42f, 2}, {0.5f, 3}, {1, 3}};
  for (const auto& [throttle, state] : table) EXPECT_EQ(p.BlurState(throttle), state) << "throttle " << throttle;
  p.m_PropellorBlurTextures.clear();
  EXPECT_EQ(p.BlurState(1), 0) << "no images: the blades stay";
}

TEST_F(Propeller, SpinsWithTheThrottleAndSwapsToTheDiscOnlyWhenTheStateChanges) {
  AeroplaneController& plane = Plane({0, 100, 0});
  game::AeroplanePropellerAnimator& p = Make(plane);
  EXPECT_EQ(p.m_PropellorBlur->GetTransform().Parent(), &p.m_PropellorModel->GetTransform()) << "turns with the blades";
  // −1 matches no real state, so the first frame always counts as a change and sets both
  // renderers.
  EXPECT_EQ(p.m_PropellorBlurState, -1);
  Frames(1);
  EXPECT_EQ(p.m_PropellorBlurState, 0);
  EXPECT_TRUE(bladeRenderer->Enabled());
  EXPECT_FALSE(discRenderer->Enabled());

  // The throttle is tiny so that the turn can be measured: at full throttle a frame would turn the
  // blades by 200°, more than the angle between two rotations can show.
  SetThrottle(plane, 0.001f);
  Transform& blades = p.m_PropellorModel->GetTransform();
  const Quat before = blades.LocalRotation();
  Frames(1);
  // 2000 × 0.001 × 60 = 120 degrees per second: 2° in a 60th of a second, about the nose.
  EXPECT_NEAR(Angle(before, blades.LocalRotation()), 2.0f, 0.01f);
  // The forward direction stays along the nose, which proves that the blades spin about it and do
  // not wobble.
  EXPECT_NEAR(glm::dot(blades.Forward(), plane.GetTransform().Forward()), 1.0f, 1e-5f);

  SetThrottle(plane, 0.5f);
  Frames(1);
  EXPECT_EQ(p.m_PropellorBlurState, 3);
  EXPECT_FALSE(bladeRenderer->Enabled());
  EXPECT_TRUE(discRenderer->Enabled());
  EXPECT_EQ(discRenderer->texture, "propblur_heavy");

  discRenderer->texture = "grid";  // marks whether the animator writes again
  // 0.5 and 0.9 both fall in state 3, so nothing but a needless write could replace the marker.
  SetThrottle(plane, 0.9f);
  Frames(1);
  EXPECT_EQ(discRenderer->texture, "grid") << "same state: renderers and image untouched";
}

TEST_F(Presentation, GearRaisesClimbingThrough40AndLowersSinkingThroughIt) {
  Ground(0);
  AeroplaneController& plane = Plane({0, 10, 0});
  GameObject& gearModel = world.CreateObject("Gear", &plane.GetTransform());
  auto& animator = gearModel.AddComponent<Animator>();
  animator.SetController("Gear");
  // The gear component sits on the aeroplane while its Animator is on a child, which is made first
  // so that it can be found.
  auto& gear = plane.GetGameObject().AddComponent<game::LandingGear>();
  Frames(1);
  using State = game::LandingGear::GearState;
  struct Sample {
    float height, climb;  // pivot height above the ground, vertical speed
    State expected;
  };
  // Altitude is the pivot's height less 10: the thresholds of 40 act at 50 m.
  const Sample flight[] = {{45, 5, State::Lowered},  {50, 5, State::Lowered}, {50.5f, 5, State::Raised},
                           {50, -3, State::Raised},  {55, 0, State::Raised},  {49, -2, State::Lowered},
                           {50, 3, State::Lowered}};
  // The rows share one gear, so each starts from the state the last one left. Raising needs an
  // altitude above 40 while climbing, lowering one below 40 while sinking. At a height of 50 the
  // altitude is exactly 40 and the gear stays as it is: raised in the fourth row, lowered in the
  // last.
  for (const Sample& s : flight) {
    plane.GetTransform().SetPosition({0, s.height, 0});
    Body(plane).SetVelocity({0, s.climb, 0});
    plane.Move(0, 0.0001f, 0, 0, false);
    gear.Update();
    EXPECT_EQ(gear.State(), s.expected) << "at altitude " << plane.Altitude() << ", climbing " << s.climb;
    EXPECT_EQ(animator.GetInteger("GearState"), int(s.expected));
  }
}

TEST_F(Presentation, ExhaustGrowsWithTheThrottleAndRefusesToWorkOutsideAnAeroplane) {
  AeroplaneController& plane = Plane({0, 100, 0});
  // The exhaust hangs two levels below the aeroplane, so the effect must search up through its
  // ancestors and not just its parent.
  GameObject& exhaust = world.CreateObject("Exhaust", &world.CreateObject("Engine", &plane.GetTransform()).GetTransform());
  auto& particles = exhaust.AddComponent<ParticleSystem>();
  // These values, set before the effect is added, are what it takes as the look at full throttle.
  // At half throttle the lifetime is 2 × 0.5 = 1, and the size lies midway between 0.3 and 1, at
  // 0.65.
  particles.startLifetime = 2;
  particles.startSize = 1;
  particles.startColor = {1, 0.5f, 0, 1};
  exhaust.AddComponent<game::JetParticleEffect>();
  SetThrottle(plane, 0.5f);
  Frames(1);
  EXPECT_NEAR(particles.startLifetime, 1.0f, 1e-5f);
  EXPECT_NEAR(particles.startSize, 0.65f, 1e-5f);
  EXPECT_NEAR(particles.startColor.r, 0.5f, 1e-5f);
  EXPECT_NEAR(particles.startColor.a, 0.5f, 1e-5f) << "from the transparent black of minColour";

  GameObject& stray = world.CreateObject("Stray");
  auto& strayParticles = stray.AddComponent<ParticleSystem>();
  strayParticles.startSize = 3;
  stray.AddComponent<game::JetParticleEffect>();
  // Two frames and still one log line: the effect reports the missing aeroplane once and then
  // leaves the particles alone.
  Frames(2);
  EXPECT_EQ(world.GetLog().Count(game::JetParticleEffect::kNoAeroplane), 1u);
  EXPECT_EQ(strayParticles.startSize, 3.0f) << "does nothing afterwards";
}

}  // namespace
