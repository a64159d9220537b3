/*
 * Checks the way from the player's hands to the aeroplane. Tilt, lever and on-screen buttons write
 * axes and buttons that VirtualInput holds by name, and AeroplaneUserControl4Axis reads those
 * names during a step and passes roll, pitch, yaw, throttle and air brakes to the controller. The
 * registry is static, so a test can stand in for a control by writing its name directly. Steps(n)
 * drives the tests of the flying side, Frames(n) those of the tilt, the brakes and the rudder
 * slider. Several components need their fields set before they are enabled or get their first
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "flight/arcade/aeroplane_user_control_4axis.h"
#include "flight/arcade/break_logic.h"
#include "flight/arcade/button_handler.h"
#include "flight/arcade/input_axis_scrollbar.h"
#include "flight/arcade/rudder_controls.h"
#include "flight/arcade/tilt_input.h"
#include "flight_fixture.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"

using namespace platform;
using namespace testing_support;
using game::VirtualInput;

namespace {

class PilotInput : public FlightTest {
 protected:
  // The control goes on the aeroplane's own object, so the aeroplane has to exist first; from then
  // on each step flies it by whatever the registry holds.
  game::AeroplaneUserControl4Axis& Pilot(game::AeroplaneController& plane) {
    return plane.GetGameObject().AddComponent<game::AeroplaneUserControl4Axis>();
  }
};

TEST_F(PilotInput, TheRegistryCreatesNamesOnFirstUseAndKeepsTheFirstRegisteredAxis) {
  // Reading a name nobody has written gives the neutral value instead of failing, so a reader may
  // run before the control that writes the name.
  EXPECT_EQ(VirtualInput::GetAxis("Mouse X"), 0.0f);
  EXPECT_FALSE(VirtualInput::GetButton("Fire1"));
  VirtualInput::SetAxis("Vertical", 1.8f);
  EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 1.8f) << "stored as written, unclamped";
  VirtualInput::SetAxisNegative("Horizontal");
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f);

  // SetAxis above has already created an axis under this name, so this second one stays detached:
  // its 0.3 goes into its own object and readers keep getting 1.8.
  auto late = std::make_shared<game::VirtualAxis>("Vertical");
  EXPECT_FALSE(VirtualInput::RegisterVirtualAxis(late)) << "the name exists: ignored";
  late->Update(0.3f);
  EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 1.8f) << "nobody reads the late axis";
  late->Remove();  // removes whatever holds the name
  EXPECT_EQ(VirtualInput::FindAxis("Vertical"), nullptr);
  // With the name free, registration succeeds, and the 0.3 written while the axis was detached can
  // be read at once without another Update.
  EXPECT_TRUE(VirtualInput::RegisterVirtualAxis(late));
  EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.3f);

  // A null name is a caller's error, but an unknown one is not: a control may unregister without
  // first asking whether its name is still there.
  EXPECT_THROW(VirtualInput::UnRegisterVirtualAxis(nullptr), std::invalid_argument);
  EXPECT_NO_THROW(VirtualInput::UnRegisterVirtualAxis("Never registered"));

  // The caller supplies the frame numbers, and a release leaves the frame of the press in place,
  // so both can be read afterwards.
  VirtualInput::SetButtonDown("Fire1", 7);
  VirtualInput::SetButtonUp("Fire1", 9);
  EXPECT_FALSE(VirtualInput::GetButton("Fire1"));
  EXPECT_EQ(VirtualInput::Button("Fire1").lastPressedFrame, 7u);
  EXPECT_EQ(VirtualInput::Button("Fire1").lastReleasedFrame, 9u);
}

TEST_F(PilotInput, ReferencesLookNamesUpOnceAndFollowTheAxisThatHoldsTheName) {
  // The references are made before this test writes either name, so they must work whichever comes
  // first, reader or writer.
  const game::VirtualAxisRef vertical("Vertical");
  const game::VirtualButtonRef fire("Fire1");
  VirtualInput::SetAxis("Vertical", 0.4f);
  EXPECT_EQ(vertical.Get(), 0.4f);
  auto lever = std::make_shared<game::VirtualAxis>("Vertical");
  // The name has to be vacated first, since registering over an existing axis is refused. The
  // reference read 0.4 from the old axis and must now find the lever's.
  VirtualInput::UnRegisterVirtualAxis("Vertical");
  ASSERT_TRUE(VirtualInput::RegisterVirtualAxis(lever));
  lever->Update(0.9f);
  EXPECT_EQ(vertical.Get(), 0.9f) << "a new axis under the name is the one read";
  VirtualInput::SetButtonDown("Fire1", 3);
  EXPECT_TRUE(fire.Get().pressed);
  // Clearing empties the registry, but the test's own shared pointer keeps the lever's axis alive.
  // A reference still holding on to that axis would read 0.2 below instead of 0.
  VirtualInput::Clear();
  EXPECT_EQ(vertical.Get(), 0.0f);
  EXPECT_FALSE(fire.Get().pressed);
  lever->Update(0.2f);
  EXPECT_EQ(vertical.Get(), 0.0f) << "the removed axis is no longer read";
}

TEST_F(PilotInput, AxesAskForAnAttitudeAndTheDifferenceFliesTheAeroplane) {
  game::AeroplaneController& plane = Plane({0, 100, 0});
  Pilot(plane);
  // Mouse X asks for a bank and Mouse Y for a pitch angle, each as a share of 80°; Horizontal and
  // Vertical go to yaw and throttle without that scaling. At −1, Mouse Y asks for −80° = −1.396
  // rad, beyond the −1 that the controller is given.
  VirtualInput::SetAxis("Mouse X", 0.5f);
  VirtualInput::SetAxis("Mouse Y", -1);
  VirtualInput::SetAxis("Horizontal", 0.25f);
  VirtualInput::SetAxis("Vertical", 1.8f);
  VirtualInput::SetButtonDown("Fire1", 1);
  Steps(1);
  EXPECT_NEAR(plane.RollInput(), 0.698f, 1e-3f) << "0.5 × 80° = 0.698 rad asked of a level aeroplane";
  EXPECT_EQ(plane.PitchInput(), -1.0f) << "−80° is more than a radian away: clamped";
  EXPECT_EQ(plane.YawInput(), 0.25f);
  EXPECT_EQ(plane.ThrottleInput(), 1.0f) << "the lever's 1.8 acts as 1";
  EXPECT_TRUE(plane.AirBrakes());

  // Tilted already as asked: nothing left to correct.
  plane.GetTransform().SetRotation(Euler(0, 0, -40));
  // Centring the pitch leaves only the roll to judge. The −40° set about z is the very bank that
  // 0.5 on Mouse X asks for, so asked less actual comes to about 0; the tolerance allows for what
  // the aeroplane does during the two steps.
  VirtualInput::SetAxis("Mouse Y", 0);
  Steps(2);
  EXPECT_NEAR(plane.RollInput(), 0.0f, 0.02f);
}

TEST_F(PilotInput, TheAirBrakesAnswerTheDesktopKeyAsWellAsAnOnScreenButton) {
  game::AeroplaneController& plane = Plane({0, 100, 0});
  Pilot(plane);
  input->SetKey("B", true);  // content/input.json: Fire1
  Steps(2);
  EXPECT_TRUE(plane.AirBrakes()) << "held by the key";
  input->SetKey("B", false);
  Steps(2);
  EXPECT_FALSE(plane.AirBrakes()) << "let go with it";
  // The key is up by now, so this shows that either source is enough by itself.
  VirtualInput::SetButtonDown("Fire1", 1);
  Steps(1);
  EXPECT_TRUE(plane.AirBrakes()) << "an on-screen button holds them without the key";
}

TEST_F(PilotInput, HeightIsKeptBetweenOneAnd4250MetresWithTheVelocityUntouched) {
  game::AeroplaneController& plane = Plane({0, 5000, 0});
  Pilot(plane);
  Steps(1);
  EXPECT_FLOAT_EQ(plane.GetTransform().Position().y, 4250.0f);
  // The floor is applied before the body moves: 0.5 is lifted to 1, then one step of 0.02 s at −3
  // m/s takes it to 0.94. A step can therefore end below the floor, and the next one lifts it
  // again.
  plane.GetTransform().SetPosition({0, 0.5f, 0});
  Body(plane).SetVelocity({0, -3, 0});
  Steps(1);
  EXPECT_NEAR(plane.GetTransform().Position().y, 1.0f - 3 * 0.02f, 1e-4f) << "lifted to 1, then moved on";
  EXPECT_NEAR(Body(plane).Velocity().y, -3.0f, 1e-3f) << "only the speed's own drag";
}

TEST_F(PilotInput, DisabledItReadsNothingAndFliesNothing) {
  game::AeroplaneController& plane = Plane({0, 100, 0});
  auto& pilot = Pilot(plane);
  pilot.SetEnabled(false);
  // The lever is fully up throughout, so a throttle of 0 can only come from the control being
  // disabled. The axis acts as a rate: once enabled, 20 steps of 0.02 s at 0.3 per second bring
  // the throttle to 0.12.
  VirtualInput::SetAxis("Vertical", 1);
  Steps(20);
  EXPECT_EQ(plane.Throttle(), 0.0f);
  EXPECT_EQ(pilot.m_Throttle, 0.0f);
  pilot.SetEnabled(true);
  Steps(20);
  EXPECT_NEAR(plane.Throttle(), 20 * 0.02f * 0.3f, 1e-5f);
}

// One row is one device attitude in one flight situation, with the axis value it must give.
struct TiltCase {
  const char* name;
  game::TiltInput::AxisOptions around;
  // 999 is a marker and not an angle: it stands for a device that reports no acceleration at all.
  float degrees;         // device tilt about that axis
  bool controlsEnabled;  // the control point has been passed
  float speed, altitude; // of the player's aeroplane
  float expected;        // axis value
};

class Tilt : public PilotInput, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(Tilt, GatesAndScalesTheAxis) {
  const TiltCase& c = GetParam();
  Ground(0);
  // The controller's altitude is the pivot's height less 10, so the 10 added here makes it report
  // exactly the row's altitude.
  game::AeroplaneController& plane = Plane({0, c.altitude + 10, 0});
  Body(plane).SetVelocity({0, 0, c.speed});
  // Brings the controller's speed and altitude up to date with the velocity and position just set,
  // as the roll gate depends on both.
  plane.Move(0, 0.0001f, 0, 0, false);
  game::ControlPoint::EnableControls = c.controlsEnabled;
  auto& tilt = world.CreateObject("Tilt").AddComponent<game::TiltInput>();
  tilt.tiltAroundAxis = c.around;
  tilt.mapping.axisName = "Mouse X";
  tilt.SetEnabled(false);
  tilt.SetEnabled(true);  // registers the axis now that the name is set
  const float a = c.degrees * kDegToRad;
  const bool forward = c.around == game::TiltInput::AxisOptions::ForwardAxis;
  // The reading is the direction of gravity as the device feels it: (0, −1, 0) when level, with
  // part of it moving to x for a tilt about the forward axis and to z for one about the sideways
  // axis.
  input->SetAcceleration(c.degrees == 999 ? Vec3{0, 0, 0}
                                          : forward ? Vec3{std::sin(a), -std::cos(a), 0} : Vec3{0, -std::cos(a), std::sin(a)});
  Frames(1);
  EXPECT_NEAR(VirtualInput::GetAxis("Mouse X"), c.expected, 1e-4f);
}

using Around = game::TiltInput::AxisOptions;
// Full deflection comes at 25°, so −10° gives −10 / 25 = −0.4 and 50° is cut to 1. Beyond the
// control point, roll is free with a speed of 100 at altitude 0, and with an altitude just over
// 170 at speed 0, so either suffices. Pitch waits for the control point alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tilt,
    ::testing::Values(TiltCase{"RollSaturatesAt50Degrees", Around::ForwardAxis, 50, true, 100, 0, 1},
                      TiltCase{"RollScales", Around::ForwardAxis, -10, true, 100, 0, -0.4f},
                      TiltCase{"RollLockedAt99And170", Around::ForwardAxis, 10, true, 99, 170, 0},
                      TiltCase{"RollFreeAtAltitude170_01", Around::ForwardAxis, 10, true, 0, 170.01f, 0.4f},
                      TiltCase{"RollLockedBeforeTheControlPoint", Around::ForwardAxis, 10, false, 150, 500, 0},
                      TiltCase{"NoAccelerometerIsCentred", Around::ForwardAxis, 999, true, 150, 500, 0},
                      TiltCase{"PitchNeedsOnlyTheControlPoint", Around::SidewaysAxis, 10, true, 0, 0, 0.4f},
                      TiltCase{"PitchLockedBeforeTheControlPoint", Around::SidewaysAxis, 10, false, 150, 500, 0}),
    [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(PilotInput, TiltRegistersWhenEnabledAndWritesPointerCoordinatesInScreenWidths) {
  game::ControlPoint::EnableControls = true;
  VirtualInput::SetAxis("Mouse Y", 0.7f);  // read (and so created) before the tilt woke
  GameObject& o = world.CreateObject("Tilt");
  // An inactive object holds back the enabling, which is when the axis is registered, until the
  // fields below have been filled in.
  o.SetActive(false);
  auto& tilt = o.AddComponent<game::TiltInput>();
  tilt.tiltAroundAxis = game::TiltInput::AxisOptions::SidewaysAxis;
  tilt.mapping.axisName = "Mouse Y";
  tilt.centreAngleOffset = 5;
  o.SetActive(true);
  input->SetAcceleration({0, -1, 0});
  Frames(1);
  EXPECT_NEAR(tilt.m_SteerAxis->GetValue(), 0.2f, 1e-5f) << "5° of offset over 25°";
  EXPECT_EQ(VirtualInput::GetAxis("Mouse Y"), 0.7f) << "its own axis is not the registered one";
  // Unregistering goes by name, so the entry made by SetAxis disappears although the tilt's own
  // axis was never the registered one.
  o.SetActive(false);
  EXPECT_EQ(VirtualInput::FindAxis("Mouse Y"), nullptr) << "disabling unregisters the name";

  auto& pointer = world.CreateObject("Pointer").AddComponent<game::TiltInput>();
  pointer.mapping.type = game::TiltInput::MappingType::MousePositionZ;
  pointer.tiltAroundAxis = game::TiltInput::AxisOptions::SidewaysAxis;
  input->SetScreenSize(800, 480);
  // 12.5° is half of the 25° that give full deflection, hence an axis value of 0.5 and 0.5 × 800 =
  // 400.
  input->SetAcceleration({0, -std::cos(12.5f * kDegToRad), std::sin(12.5f * kDegToRad)});
  Frames(1);
  EXPECT_NEAR(VirtualInput::VirtualMousePosition().z, 400.0f, 0.05f) << "0.5 × the screen's width";
}

class Lever : public PilotInput {
 protected:
  // The scrollbar goes on first because the lever works with the one on its own object; the tests
  // fetch it from there too.
  game::InputAxisScrollbar& MakeLever() {
    GameObject& o = world.CreateObject("Lever");
    o.AddComponent<Scrollbar>();
    return o.AddComponent<game::InputAxisScrollbar>();
  }
};

TEST_F(Lever, MapsItsValueToAThrottleRateAndHoldsAtOneTenth) {
  // A leftover value is planted here so that the zero below proves a reset and not merely an
  // untouched axis.
  VirtualInput::SetAxis("Vertical", 2);
  game::InputAxisScrollbar& lever = MakeLever();
  EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f) << "reset at creation";
  // The axis is 2 × (value − 0.1): 0.35 gives 0.5 and 1 gives 1.8. The pilot treats anything above
  // 1 as 1, so the lever asks for the full rate from 0.6 upwards, and only below 0.1 does the
  // throttle fall.
  const std::pair<float, float> table[] = {{0, -0.2f}, {0.1f, 0}, {0.35f, 0.5f}, {0.6f, 1.0f}, {1, 1.8f}};
  for (const auto& [value, axis] : table) {
    lever.HandleInput(value);
    EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), axis, 1e-6f) << "lever at " << value;
  }

  game::AeroplaneController& plane = Plane({0, 100, 0});
  Pilot(plane);
  VirtualInput::SetAxis("Vertical", 1);
  Steps(50);
  const float held = plane.Throttle();
  lever.HandleInput(0.1f);
  Steps(100);
  EXPECT_EQ(plane.Throttle(), held) << "the throttle neither rises nor falls";

  Scrollbar& stick = *lever.GetGameObject().GetComponent<Scrollbar>();
  // The binding names its component and method as text, so renaming HandleInput breaks it without
  // a compile error. SetValue fires it; SetValueWithoutNotify would not.
  stick.onValueChanged.push_back(MethodBinding{lever.GetGameObject(), "InputAxisScrollbar", "HandleInput", {}, false});
  stick.SetValue(0.35f);
  EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), 0.5f, 1e-6f) << "through the lever's value-changed binding";
  // The axis keeps its last 0.5 and does not drop to zero, so the damage itself must deal with the
  // throttle elsewhere if it is to fall.
  lever.IsEngineDamaged = true;
  stick.SetValue(1);
  EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), 0.5f, 1e-6f) << "a damaged engine ignores the lever";
}

TEST_F(Lever, RaisingItHalfWayEndsTheTutorialsThrottleHint) {
  game::InputAxisScrollbar& lever = MakeLever();
  lever.HandleInput(0.7f);  // no tutorial: nothing to end
  GameObject& help = world.CreateObject("Help");
  auto& manager = help.AddComponent<game::HelpManager>();
  manager.HelpMObj = &world.CreateObject("Hint");
  manager.Throttle_Obj = &world.CreateObject("Arrow");
  // 0.49 and 0.5 lie on either side of the threshold, which itself counts as raised. The earlier
  // 0.7 came before there was a manager and is not remembered.
  lever.HandleInput(0.49f);
  EXPECT_TRUE(manager.HelpMObj->ActiveSelf());
  lever.HandleInput(0.5f);
  EXPECT_FALSE(manager.HelpMObj->ActiveSelf());
  EXPECT_FALSE(manager.Throttle_Obj->ActiveSelf());
}

class Brakes : public Lever {
 protected:
  // Two braked wheels on a body, the lever and the brake button.
  void SetUpBrakes() {
    GameObject& plane = world.CreateObject("Plane");
    // Without gravity the body stays put while frames pass, as there is no ground under it.
    plane.AddComponent<Rigidbody>().SetUseGravity(false);
    for (const char* name : {"LeftWheel", "RightWheel"}) {
      GameObject& w = world.CreateObject(name, &plane.GetTransform());
      wheels.push_back(&w.AddComponent<WheelCollider>());
      w.AddComponent<game::WheelBreakNew>().BrakeTorque = 1000;
    }
    lever = &MakeLever();
    GameObject& button = world.CreateObject("BrakeButton");
    face = &button.AddComponent<Image>();
    brakes = &button.AddComponent<game::BreakLogic>();
    brakes->Btn_Breaks = &button;
    brakes->Sprite_BreaksOn = "BrakeOn";
    brakes->Sprite_BreaksOff = "BrakeOff";
    brakes->ThrotleStickGo = lever;
    // The wheel brakes clear the shared pressed flag on their first frame, so that frame has to be
    // over before a test presses the button.
    Frames(1);
  }
  // Left wheel, then right; like the pointers below, these refer to components of the world's
  // objects and are empty until SetUpBrakes has run.
  std::vector<WheelCollider*> wheels;
  game::InputAxisScrollbar* lever = nullptr;
  Image* face = nullptr;
  game::BreakLogic* brakes = nullptr;
};

TEST_F(Brakes, TheButtonTogglesTheWheelBrakesAndHoldsTheLeverDown) {
  // The flag is static and outlives a level; it is raised here as if the last one had ended with
  // the brakes on.
  game::WheelBreakNew::Is_BreakPressing = true;
  SetUpBrakes();
  EXPECT_FALSE(game::WheelBreakNew::Is_BreakPressing) << "cleared on each wheel's first frame";
  Scrollbar& stick = *lever->GetGameObject().GetComponent<Scrollbar>();
  // No binding is attached in this fixture, so the stick's position and the axis are set
  // separately to imitate a player's drag.
  stick.SetValueWithoutNotify(1);
  lever->HandleInput(1);

  brakes->Call_Break();
  EXPECT_TRUE(brakes->Is_Breaks);
  EXPECT_EQ(face->sprite, "BrakeOn");
  EXPECT_TRUE(world.GetLog().Contains("Break Down"));
  // The button only changes flags and its face; the wheels take up their torque on the next frame.
  Frames(1);
  for (WheelCollider* w : wheels) EXPECT_EQ(w->BrakeTorque(), 1000.0f);
  EXPECT_EQ(stick.Value(), 0.0f);
  // A lever held at 0 maps to 2 × (0 − 0.1) = −0.2, so braking also winds the throttle down.
  EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), -0.2f, 1e-6f);
  stick.SetValueWithoutNotify(0.8f);  // the player pushes it up: back down next frame
  lever->HandleInput(0.8f);
  Frames(1);
  EXPECT_EQ(stick.Value(), 0.0f);
  EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), -0.2f, 1e-6f);

  brakes->Call_Break();
  EXPECT_FALSE(brakes->Is_Breaks);
  EXPECT_EQ(face->sprite, "BrakeOff");
  EXPECT_TRUE(world.GetLog().Contains("Break Up"));
  stick.SetValueWithoutNotify(0.8f);
  Frames(1);
  for (WheelCollider* w : wheels) EXPECT_EQ(w->BrakeTorque(), 0.0f);
  EXPECT_EQ(stick.Value(), 0.8f) << "free again";

  // Written directly by the level flow: neither the face nor the wheels change.
  brakes->Is_Breaks = true;
  // Is_Breaks alone holds the lever down, while the wheels follow Is_BreakPressing; Call_Break is
  // what keeps the two together.
  Frames(1);
  EXPECT_EQ(face->sprite, "BrakeOff");
  EXPECT_FALSE(game::WheelBreakNew::Is_BreakPressing);
  EXPECT_EQ(stick.Value(), 0.0f);
}

TEST_F(Brakes, WithoutWheelBrakesTheButtonDoesNothing) {
  GameObject& button = world.CreateObject("BrakeButton");
  auto& brakeButton = button.AddComponent<game::BreakLogic>();
  Frames(1);
  // There is no wheel brake in this world, so the press must leave the state as it was and log
  // nothing.
  brakeButton.Call_Break();
  EXPECT_FALSE(brakeButton.Is_Breaks);
  EXPECT_FALSE(world.GetLog().Contains("Break Down"));
  brakeButton.Is_Breaks = true;
  Frames(1);  // and no lever to hold down: nothing breaks
}

TEST_F(PilotInput, OnScreenButtonsDriveTheirVirtualButtonOrAxis) {
  auto& button = world.CreateObject("AirBrake").AddComponent<game::ButtonHandler>();
  button.Name = "Fire1";
  // Moves the frame count on from its start, so that an unset lastPressedFrame could not pass for
  // the current frame.
  Frames(3);
  button.SetDownState();
  EXPECT_TRUE(VirtualInput::GetButton("Fire1"));
  EXPECT_EQ(VirtualInput::Button("Fire1").lastPressedFrame, world.GetTime().FrameCount());
  button.SetUpState();
  EXPECT_FALSE(VirtualInput::GetButton("Fire1"));
  // The name is read at each call, so one handler can be turned from a button to an axis while
  // running.
  button.Name = "Horizontal";
  button.SetAxisPositiveState();
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 1.0f);
  button.SetAxisNegativeState();
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f);
  button.SetAxisNeutralState();
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(game::ButtonHandler::myScript.Get(), &button);
}

TEST_F(PilotInput, ARudderSliderReleasedAt1_8SpringsBackToTheCentreInAQuarterSecond) {
  GameObject& o = world.CreateObject("Rudder");
  auto& slider = o.AddComponent<Slider>();
  // The range 0 to 2 puts the centre at 1, and the rudder value is the slider's less that centre:
  // 1.8 − 1 = 0.8.
  slider.maxValue = 2;
  auto& rudder = o.AddComponent<game::RudderControls>();
  rudder.RudderSlider = &slider;
  rudder.Awake();  // the slider was set after creation
  EXPECT_EQ(slider.Value(), 1.0f);
  slider.SetValue(1.8f);
  Frames(1);
  EXPECT_NEAR(rudder.RudderValue, 0.8f, 1e-6f);
  EXPECT_TRUE(world.GetLog().Contains("Rudder Value : 0.8"));
  rudder.SliderUp();
  // Half of the quarter second covers half of the way from 1.8 to 1, which is 1.4. The next 0.15 s
  // passes the end, where the slider must stop at exactly 1.
  Seconds(0.125);
  EXPECT_NEAR(slider.Value(), 1.4f, 0.05f);
  Seconds(0.15);
  EXPECT_EQ(slider.Value(), 1.0f);
  // The rudder value is taken from the slider on a frame, so one more is run after it has come to
  // rest.
  Frames(1);
  EXPECT_EQ(rudder.RudderValue, 0.0f);
}

}  // namespace
