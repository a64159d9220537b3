// The wing-based aircraft's cockpit: needle gauges at their scale ends and in between, the
// attitude indicator on the instrument strip, the stall horn at its threshold, the airflow and
// wheel sounds, and the yoke, throttle and pedals moving with the controls from their rest poses.
#include <gtest/gtest.h>

#include <cmath>

#include "flight/wing/attitude_indicator.h"
#include "flight/wing/engine.h"
#include "flight/wing/needle_instrument.h"
#include "flight/wing/stall_warner.h"
#include "flight/wing/wheel_audio.h"
#include "flight/wing/wind_audio.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "wing_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

class InstrumentsTest : public WingTest {
 protected:
  /// An aircraft without gravity or damping at `position`.
  game::Aircraft& Bare(Vec3 position = {0, 100, 0}) {
    GameObject& o = world.CreateObject("Aircraft");
    o.GetTransform().SetPosition(position);
    // With neither gravity nor drag, a velocity set by a test is still the same after the frame
    // that the instruments need to update.
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetDrag(0);
    return o.AddComponent<game::Aircraft>();
  }
  /// The angle (degrees) the needle stands turned from its rest pose about its axis, −180 … 180.
  static float Turned(const game::NeedleInstrument& n) {
    // Removing the rest rotation first leaves only the turn the needle added, whatever pose it
    // started from.
    const Quat turn = glm::inverse(n.InitialRotation) * n.GetTransform().LocalRotation();
    // The signed angle needs a reference vector that is not parallel to the axis, so Y takes over
    // when the axis lies close to X.
    const Vec3 side = glm::abs(n.RotationAxis.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    return SignedAngle(side, turn * side, n.RotationAxis);
  }
};

TEST_F(InstrumentsTest, NeedlesStandAtTheirScaleEndsAndBetween) {
  game::Aircraft& a = Bare();
  auto& engine = world.CreateObject("Engine", &a.GetTransform()).AddComponent<game::Engine>();
  GameObject& needleObject = world.CreateObject("Needle", &a.GetTransform());
  // Set before the component is added, so that the needle can only record this pose as its rest
  // pose.
  needleObject.GetTransform().SetLocalRotation(AngleAxis(135, axis::Forward));  // a rest pose of its own
  auto& needle = needleObject.AddComponent<game::NeedleInstrument>();
  Frames(1);
  struct Case {
    const char* what;
    game::InstrumentSource source;
    float min, max, minAngle, maxAngle;
    Vec3 velocity;      // m/s
    float height;       // m of world height
    float bankRoll;     // degrees of roll (right wing down positive)
    float rpm;
    float angle;        // wanted, degrees
  };
  const float k = 1 / 1.94f;  // m/s per knot
  // Out-of-range readings stop at the scale end: 250 knots reads as 200, and −20 m/s, nearly −3940
  // ft/min, reads as −2000. The altitude hands wrap instead: 12.345 thousands leaves 2.345 on the
  // ten-part dial, 84.42°, and the hundreds hand shows 3.45, 124.2°. A right bank of 10° counts as
  // −10.
  const Case cases[] = {
      {"250 knots on 0 … 200 over 0 … 270", game::InstrumentSource::AirspeedKnots, 0, 200, 0, 270, {0, 0, 250 * k}, 100, 0, 0, 270},
      {"at rest", game::InstrumentSource::AirspeedKnots, 0, 200, 0, 270, {0, 0, 0}, 100, 0, 0, 0},
      {"100 knots clockwise", game::InstrumentSource::AirspeedKnots, 0, 200, 0, -270, {0, 0, 100 * k}, 100, 0, 0, -135},
      {"thousands of 12345 ft", game::InstrumentSource::AltitudeThousandsFeet, 0, 10, 0, 360, {0, 0, 0}, 12345 / 3.28f, 0, 0,
       2.345f * 36 - 360},
      {"hundreds of 12345 ft", game::InstrumentSource::AltitudeHundredsFeet, 0, 10, 0, 360, {0, 0, 0}, 12345 / 3.28f, 0, 0,
       3.45f * 36},
      {"sinking past the scale", game::InstrumentSource::RateOfClimbFPM, -2000, 2000, 170, -170, {0, -20, 0}, 100, 0, 0, 170},
      {"bank 350 as −10", game::InstrumentSource::Bank, -90, 90, -90, 90, {0, 0, 0}, 100, 10, 0, -10},
      {"revolutions", game::InstrumentSource::EngineRPM, 0, 3000, 0, -270, {0, 0, 0}, 100, 0, 1500, -135},
  };
  for (const Case& c : cases) {
    needle.Source = c.source;
    needle.MinValue = c.min;
    needle.MaxValue = c.max;
    needle.MinAngleDegrees = c.minAngle;
    needle.MaxAngleDegrees = c.maxAngle;
    // A negative turn about the forward axis lowers the right wing, hence the sign change from
    // bankRoll.
    a.GetTransform().SetPositionAndRotation({0, c.height, 0}, AngleAxis(-c.bankRoll, axis::Forward));
    Body(a).SetVelocity(c.velocity);
    engine.CurrentRPM = c.rpm;
    // A zero rate keeps the engine from easing CurrentRPM away from the value just set while the
    // frame runs.
    engine.RPMLerpSpeed = 0;
    Frames(1);
    // Compared around the circle, because Turned stays within ±180: a wanted 270° comes back as
    // −90°, and the altitude case written as 84.42 − 360 equals 84.42.
    EXPECT_NEAR(DeltaAngle(c.angle, Turned(needle)), 0, 0.2f) << c.what;
  }
  EXPECT_NEAR(Angle(AngleAxis(135, axis::Forward), needle.InitialRotation), 0, 1e-3f) << "its rest pose kept";
}

TEST_F(InstrumentsTest, TheAttitudeIndicatorsHorizonDropsAsTheNoseRisesAndRisesOnTheLoweredWingsSide) {
  // The shipped instrument strip in an aircraft: where the ball's face (the horizon) lies on the
  // canvas, and which way its horizon line runs.
  game::Aircraft& a = Bare();
  const auto tmpl = world.GetResources().Load("Aircraft/Instruments");
  ASSERT_TRUE(tmpl);
  GameObject* strip = world.Instantiate(*tmpl, &a.GetTransform());
  ASSERT_TRUE(strip);
  const GameObject& face = strip->GetTransform().Find("Strip/Attitude/Ball/Face")->GetGameObject();
  const GameObject& window = strip->GetTransform().Find("Strip/Attitude/Cover")->GetGameObject();
  const auto onCanvas = [&](const GameObject& o) {
    UiLayout layout;
    EXPECT_TRUE(ResolveLayout(o, layout));
    return layout;
  };
  struct Case {
    const char* what;
    Quat attitude;
    float rise;        // canvas units the horizon stands above the window's centre
    float lineDegrees; // the horizon line's slope, anticlockwise
  };
  // Pitch shifts the horizon by 38 canvas units times its sine: 10° up gives about −6.6, 15° down
  // about +9.8. The heading cases must match the level and banked ones, since turning about the
  // vertical leaves pitch and bank alone. In the last case the bank is applied first and the
  // heading after it.
  const Case cases[] = {
      {"level", kIdentity, 0, 0},
      {"level, heading east", AngleAxis(90, axis::Up), 0, 0},
      {"nose 10° up", AngleAxis(-10, axis::Right), -38 * std::sin(10 * kDegToRad), 0},
      {"nose 15° down", AngleAxis(15, axis::Right), 38 * std::sin(15 * kDegToRad), 0},
      {"banked 30° right", AngleAxis(-30, axis::Forward), 0, 30},
      {"banked 20° left, heading west", AngleAxis(-90, axis::Up) * AngleAxis(20, axis::Forward), 0, -20},
  };
  for (const Case& c : cases) {
    a.GetTransform().SetRotation(c.attitude);
    Frames(1);
    const UiLayout ball = onCanvas(face), cover = onCanvas(window);
    // A fourth component of 1 transforms a point, so this is the distance between the two origins.
    // The line below uses 0, which drops the translation and leaves only the direction of the
    // ball's own X axis.
    const Vec2 centre = Vec2(ball.toCanvas * Vec4(0, 0, 0, 1)) - Vec2(cover.toCanvas * Vec4(0, 0, 0, 1));
    const Vec2 line = Vec2(ball.toCanvas * Vec4(1, 0, 0, 0));
    EXPECT_NEAR(centre.y, c.rise, 0.05f) << c.what;
    EXPECT_NEAR(centre.x, 0, 0.05f) << c.what;
    EXPECT_NEAR(std::atan2(line.y, line.x) * kRadToDeg, c.lineDegrees, 0.1f) << c.what;
  }
}

TEST_F(InstrumentsTest, TheStallHornSoundsFromItsAngleWhileMovingAndStopsBelowIt) {
  game::Aircraft& a = Bare();
  GameObject& w = world.CreateObject("Wing", &a.GetTransform());
  auto& wing = w.AddComponent<game::Wing>();
  auto& horn = w.AddComponent<game::StallWarner>();
  horn.StallWarnerClip = "stall_horn";
  Frames(1);
  // The audio source is not assigned by the test; the horn has it once the first frame has run.
  ASSERT_TRUE(horn.StallWarnerAudioSource);
  EXPECT_TRUE(horn.StallWarnerAudioSource->loop);
  struct Case {
    float aoa, speed;
    bool sounding;
  };
  // The order matters, because the horn remembers whether it is sounding. At 15° and 0.05 m/s it
  // stays silent when it was off, yet keeps going when it was already on, so speed only gates the
  // start. The threshold itself counts as stalled, and −20° stops the horn because the sign of the
  // angle is respected.
  const Case cases[] = {{11.9f, 30, false}, {12, 30, true},  {11.9f, 30, false}, {15, 0.05f, false},
                        {15, 30, true},     {15, 0.05f, true}, {-20, 30, false}};
  for (const Case& c : cases) {
    wing.AngleOfAttack = c.aoa;
    Body(a).SetVelocity({0, 0, c.speed});
    // Called directly instead of running a frame, so the angle and speed set above are exactly
    // what the horn sees.
    horn.Update();
    EXPECT_EQ(horn.StallWarnerAudioSource->IsPlaying(), c.sounding) << c.aoa << "° at " << c.speed << " m/s";
  }
}

TEST_F(InstrumentsTest, TheAirflowSoundsLouderAndHigherWithSpeed) {
  game::Aircraft& a = Bare();
  auto& wind = a.GetGameObject().AddComponent<game::WindAudio>();
  wind.WindClip = "wind";
  Body(a).SetKinematic(true);
  Frames(1);
  ASSERT_TRUE(wind.WindAudioSource && wind.WindAudioSource->IsPlaying());
  struct Case {
    float speed, volume, pitch;
  };
  // Volume is speed over 200, so 50 m/s gives 0.25 and 400 m/s is held at 1. Pitch starts at 0.5
  // rather than zero and is held at 1.5, which 150 m/s has already reached.
  for (const Case c : {Case{0, 0, 0.5f}, Case{50, 0.25f, 1.0f}, Case{150, 0.75f, 1.5f}, Case{400, 1, 1.5f}}) {
    Body(a).SetKinematic(false);
    Body(a).SetVelocity({0, 0, c.speed});
    wind.Update();
    EXPECT_NEAR(wind.WindAudioSource->volume, c.volume, 1e-5f) << c.speed << " m/s";
    EXPECT_NEAR(wind.WindAudioSource->pitch, c.pitch, 1e-5f) << c.speed << " m/s";
  }
}

TEST_F(InstrumentsTest, AWheelRumblesOnlyRollingForwardOnTheGround) {
  Ground(0);
  game::Aircraft& a = Trainer({0, 1.6f, 0});
  // One second lets the trainer settle on its wheels, so the silence checked below comes from
  // standing still and not from hanging in the air.
  Steps(50);
  const auto& nose = *a.GetTransform().Find("Wheels/NoseWheel")->GetGameObject().GetComponent<game::WheelAudio>();
  ASSERT_TRUE(nose.WheelAudioSource);
  EXPECT_EQ(nose.WheelAudioSource->volume, 0.0f) << "standing";
  // At 10 m/s a wheel of 0.3 m turns 318 times a minute: 0.318 of the 1000 for its full 0.25.
  Body(a).SetVelocity({0, 0, 10});
  Steps(2);
  // About 0.08; the tolerance leaves room for the little speed that changes during the two steps.
  EXPECT_NEAR(nose.WheelAudioSource->volume, 10 / (2 * kPi * 0.3f) * 60 / 1000 * 0.25f, 0.003f);
  Body(a).SetVelocity({0, 0, -5});
  Steps(2);
  EXPECT_EQ(nose.WheelAudioSource->volume, 0.0f) << "rolling backwards";
  // The forward speed is the one that made the wheel rumble before, so only the lost ground
  // contact can silence it.
  a.GetTransform().SetPosition({0, 30, 0});
  Body(a).SetVelocity({0, 0, 10});
  Steps(1);
  EXPECT_EQ(nose.WheelAudioSource->volume, 0.0f) << "in the air";
}

TEST_F(InstrumentsTest, TheYokeThrottleAndPedalsMoveWithTheControlsAndComeBackToRest) {
  const game::FS_Controls& panel = Panel();
  game::Aircraft& a = Trainer({0, 500, 0}, {0, 0, 45});
  const Transform& yoke = *a.GetTransform().Find("Cockpit/Yoke");
  const Transform& grip = *a.GetTransform().Find("Cockpit/Yoke/RightGrip");
  const Transform& knob = *a.GetTransform().Find("Cockpit/Throttle/Knob");
  const Transform& left = *a.GetTransform().Find("Cockpit/LeftPedal");
  const Transform& right = *a.GetTransform().Find("Cockpit/RightPedal");
  // Copied by value before any input is given, as the references above follow the parts when they
  // move.
  const Vec3 yokeRest = yoke.LocalPosition(), leftRest = left.LocalPosition(), rightRest = right.LocalPosition();
  const Quat yokeTurn = yoke.LocalRotation();
  // Where the parts' shapes stand in the aircraft's frame (their meshes sit off their pivots).
  const auto inAircraft = [&](const Transform& part, Vec3 meshCentre) {
    return a.GetTransform().InverseTransformPoint(part.TransformPoint(meshCentre));
  };
  const Vec3 gripCentre{0.11f, 0.04f, 0}, knobCentre{0, 0.15f, 0};
  const Vec3 gripRest = inAircraft(grip, gripCentre), knobRest = inAircraft(knob, knobCentre);
  auto& lever = *panel.Obj_Throttel->GetComponent<Scrollbar>();

  // Pull back, roll right, right rudder, the lever full forward.
  input->SetAxis("Vertical", -1);
  input->SetAxis("Horizontal", 1);
  input->SetAxis("Yaw", 1);
  lever.SetValue(1);
  Frames(3);
  EXPECT_NEAR(yoke.LocalPosition().z - yokeRest.z, -0.08f, 1e-4f) << "pulled 8 cm back";
  // Angle has no sign and would accept a turn either way. The drop of the right grip below settles
  // the direction.
  EXPECT_NEAR(Angle(yokeTurn, yoke.LocalRotation()), 45, 0.01f);
  EXPECT_LT(inAircraft(grip, gripCentre).y, gripRest.y - 0.06f) << "turned right: the right grip goes down";
  // The knob's centre sits 0.15 m above its pivot, so a 40° tilt carries it about 0.096 m forward.
  EXPECT_NEAR(inAircraft(knob, knobCentre).z - knobRest.z, 0.15f * std::sin(40 * kDegToRad), 1e-3f)
      << "the knob tilted forward by 40°";
  EXPECT_NEAR(right.LocalPosition().z - rightRest.z, 0.08f, 1e-4f) << "right pedal forward";
  EXPECT_NEAR(left.LocalPosition().z - leftRest.z, -0.08f, 1e-4f) << "left pedal back";

  input->SetAxis("Vertical", 0);
  input->SetAxis("Horizontal", 0);
  input->SetAxis("Yaw", 0);
  lever.SetValue(0);
  Frames(3);
  // Exact equality holds because the offset is applied to the stored rest position and not added
  // up frame by frame. Values that pass through rotations get a small tolerance instead.
  EXPECT_EQ(yoke.LocalPosition(), yokeRest);
  EXPECT_NEAR(Angle(yokeTurn, yoke.LocalRotation()), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(inAircraft(knob, knobCentre), knobRest), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(inAircraft(grip, gripCentre), gripRest), 0, 1e-4f);
  EXPECT_EQ(left.LocalPosition(), leftRest);
  EXPECT_EQ(right.LocalPosition(), rightRest);

  // Full forward stick would otherwise shift the yoke off its rest position, so an unchanged
  // position shows that the input is ignored.
  a.EnableControl(false);  // the yoke moves only while the aircraft is controlled
  input->SetAxis("Vertical", 1);
  Frames(2);
  EXPECT_EQ(yoke.LocalPosition(), yokeRest);
}

}  // namespace
