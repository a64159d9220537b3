// The wing-based aircraft's body: gathering its parts and enabling control, the camera views,
// the readouts in knots and feet, the centre of gravity, and the cockpit button panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight/wing/aircraft.h"
#include "flight/wing/center_of_gravity.h"
#include "flight/wing/engine.h"
#include "flight/wing/fs_controls.h"
#include "flight/wing/wheel_brake.h"
#include "missions/level_manager.h"
#include "flight/wing/wing.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "wing_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

// Shared by all tests in this file, so the AircraftTest constructor empties it before each one.
std::vector<std::string> events;  // camera switches and calls by name, in order

class SpyCamera : public game::AircraftCamera {
 public:
  void OnCameraEnabled() override { events.push_back(GetGameObject().Name() + " on"); }
  void OnCameraDisabled() override { events.push_back(GetGameObject().Name() + " off"); }
};

// Answers the panel's gear button by name, as the landing gear does.
class Undercarriage : public Component {
 public:
  void LandingGears() { events.push_back("LandingGears"); }
  // Lists the method under its name, which is how a call by name finds it.
  static void describe(TypeInfo<Undercarriage>& t) { t.Method("LandingGears", &Undercarriage::LandingGears); }
};

class AircraftTest : public WingTest {
 protected:
  AircraftTest() {
    events.clear();
    RegisterType<Undercarriage>("Undercarriage");
  }

  /// A bare aircraft at `position` without gravity: the root with its rigid body and Aircraft.
  game::Aircraft& Bare(Vec3 position = {0, 100, 0}) {
    GameObject& o = world.CreateObject("Aircraft");
    o.GetTransform().SetPosition(position);
    // Without gravity a body keeps the height and velocity a test gives it, so the readouts can be
    // checked against exact figures.
    o.AddComponent<Rigidbody>().SetUseGravity(false);
    return o.AddComponent<game::Aircraft>();
  }
  GameObject& Child(game::Aircraft& a, std::string name) { return world.CreateObject(std::move(name), &a.GetTransform()); }
  // One flag per view in the order of AircraftCameras, so a test can compare the whole set and
  // catch two views active at once.
  std::vector<bool> ActiveViews(const game::Aircraft& a) {
    std::vector<bool> out;
    for (const auto& c : a.AircraftCameras) out.push_back(c->IsCameraActive());
    return out;
  }
};

TEST_F(AircraftTest, FirstFrameGathersThePartsAndEnablesControlWithTheFirstView) {
  game::Aircraft& a = Bare();
  auto& wing = Child(a, "Wing").AddComponent<game::Wing>();
  GameObject& hidden = Child(a, "Stowed");
  // Switched off before the wing is added, so the wing is already inactive when the first frame
  // gathers the parts.
  hidden.SetActive(false);
  hidden.AddComponent<game::Wing>();  // inactive: not gathered
  for (const char* name : {"Orbit", "Tower", "Cockpit"}) Child(a, name).AddComponent<SpyCamera>();
  Frames(1);
  EXPECT_EQ(game::Aircraft::myScript.Get(), &a);
  EXPECT_TRUE(a.AircraftEnabled);
  // One entry: neither the stowed wing nor the three cameras count as attachments.
  ASSERT_EQ(a.AircraftAttachments.size(), 1u);
  EXPECT_TRUE(wing.Controllable);
  EXPECT_EQ(ActiveViews(a), (std::vector<bool>{true, false, false}));
  // The views that stay off get no call at all, so the list holds a single entry.
  EXPECT_EQ(events, (std::vector<std::string>{"Orbit on"}));

  // Withdraws control from the wing and switches off every view, but leaves AircraftEnabled as it
  // was.
  a.EnableControl(false);
  EXPECT_FALSE(wing.Controllable);
  EXPECT_EQ(ActiveViews(a), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(a.AircraftEnabled) << "nothing disables the aircraft again";
}

TEST_F(AircraftTest, WithoutEnablingAtStartTheUserInterfaceEnablesControl) {
  game::Aircraft& a = Bare();
  // Has to be set before the first frame, which is when the aircraft decides whether to enable
  // itself.
  a.AircraftEnabledAtStart = false;
  auto& wing = Child(a, "Wing").AddComponent<game::Wing>();
  Frames(1);
  EXPECT_FALSE(a.AircraftEnabled);
  EXPECT_FALSE(wing.Controllable);
  // Called by name, not through the class, as a user interface event would do it.
  a.CallMethod("AirCraftEnable");
  EXPECT_TRUE(a.AircraftEnabled);
  EXPECT_TRUE(wing.Controllable);
}

TEST_F(AircraftTest, TheCameraButtonCyclesTheViewsOneActiveAtATime) {
  game::Aircraft& a = Bare();
  a.ChangeCameraController.ButtonName = "Fire2";  // N
  for (const char* name : {"A", "B", "C"}) Child(a, name).AddComponent<SpyCamera>();
  Frames(1);
  // Drops the "A on" from the first frame, so the list below holds only what the presses cause.
  events.clear();
  // Four presses over three views: the third wraps round from C to A, and the fourth shows that
  // the cycle goes on from there.
  const std::vector<std::vector<bool>> expected = {{false, true, false}, {false, false, true}, {true, false, false},
                                                   {false, true, false}};
  for (const auto& views : expected) {
    input->SetKey("N", true);
    Frames(2);  // held over two frames: one press
    input->SetKey("N", false);
    // A frame with the key up, so the next pass of the loop counts as a new press.
    Frames(1);
    EXPECT_EQ(ActiveViews(a), views);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"A off", "B on", "B off", "C on", "C off", "A on", "A off", "B on"}))
      << "the old view goes off before the new one comes on";

  GameObject& panel = world.CreateObject("Panel");
  panel.AddComponent<game::FS_Controls>().Set_Cam(7);
  // The index was 1 after the fourth press. An index past the end is held at the last view, 2;
  // wrapping round would give 7 mod 3 = 1.
  EXPECT_EQ(a.CurrentCameraIndex, 2);
}

TEST_F(AircraftTest, ReadoutsInKnotsAndFeetPerMinute) {
  game::Aircraft& a = Bare();
  struct Label {
    const char* name;
    Text* text;
  } labels[] = {{"GUIAirspeed", nullptr}, {"GUIAltitude", nullptr}, {"GUIRateOfClimb", nullptr}};
  // The labels are made before the first frame under the names the aircraft's readouts use.
  for (Label& l : labels) l.text = &world.CreateObject(l.name).AddComponent<Text>();
  Frames(1);
  Body(a).SetVelocity({0, 5, std::sqrt(75.0f)});  // 10 m/s, climbing at 5 m/s
  Frames(1);
  // 10 m/s × 1.94 = 19.4 knots, shown as 19 because the readout drops the fraction. The climb is 5
  // m/s × 3.28 × 60 = 984 feet per minute.
  EXPECT_NEAR(a.GetAirspeedKnots(), 19.4f, 1e-4f);
  EXPECT_NEAR(a.GetRateOfClimbFPM(), 984.0f, 1e-3f);
  EXPECT_EQ(a.KnotValue, 19);
  EXPECT_EQ(labels[0].text->text, "Airspeed:19kts");
  EXPECT_EQ(labels[2].text->text, "RateOfClimb:984fpm");
  // Compared with the aircraft's own value and not a fixed number, since the climb moves the
  // height during the frame.
  EXPECT_EQ(labels[1].text->text, "Altitude:" + std::to_string(a.AltitudeValue) + "ft");

  Body(a).SetVelocity({0, -5, 0});
  Frames(1);
  EXPECT_EQ(labels[2].text->text, "RateOfClimb:-984fpm") << "truncated toward zero";
}

TEST_F(AircraftTest, AltitudeIsMeasuredAgainstTheLevelsStartPose) {
  game::Aircraft& a = Bare({0, 100, 0});
  Frames(1);
  GameObject& pose = world.CreateObject("StartPose");
  game::LevelManager& level = Level();
  level.pos = &pose;
  struct Case {
    float startHeight, expectedFeet;
    int expectedValue;
  };
  // With the start pose at 0 or -3 the height is measured from it plus 2.1 m: (100 + 2.1) × 3.28 =
  // 334.888 and (100 + 3 + 2.1) × 3.28 = 344.728. With it at 5 the plain height counts: 100 × 3.28
  // = 328. The whole-number value drops the fraction.
  for (const Case c : {Case{0, 334.888f, 334}, Case{5, 328, 328}, Case{-3, 344.728f, 344}}) {
    pose.GetTransform().SetLocalPosition({0, c.startHeight, 0});
    // Each pass starts from the same height at rest, so only the start pose differs between the
    // cases.
    Body(a).SetVelocity({0, 0, 0});
    a.GetTransform().SetPosition({0, 100, 0});
    Frames(1);
    EXPECT_NEAR(a.GetAltitude(), c.expectedFeet, 1e-3f) << "start pose at " << c.startHeight;
    EXPECT_EQ(a.AltitudeValue, c.expectedValue);
  }
  // Without a level run the aircraft's own first-frame height stands for the start pose.
  world.DestroyImmediate(level.GetGameObject());
  // The first frame saw this aircraft at 100 m, a start height above zero, so the plain height is
  // used as in the case of 5.
  EXPECT_NEAR(a.GetAltitude(), 328.0f, 1e-3f);
  game::Aircraft& onTheGround = Bare({50, 0, 0});
  Frames(1);
  // First seen at height 0, so the 2.1 m are added, as for a start pose at 0.
  EXPECT_NEAR(onTheGround.GetAltitude(), 2.1f * 3.28f, 1e-3f);

  // Places the aircraft at 12,345 ft. Both readouts give the whole altitude in their unit, 12.345
  // thousands and 123.45 hundreds, and not single digits of it.
  a.GetTransform().SetPosition({0, 12345 / 3.28f, 0});
  EXPECT_NEAR(a.GetAltitudeThousandsFeet(), 12.345f, 1e-3f);
  EXPECT_NEAR(a.GetAltitudeHundredsFeet(), 123.45f, 1e-2f);
}

TEST_F(AircraftTest, HeadingAndBankInDegreesAllTheWayRound) {
  game::Aircraft& a = Bare();
  // Angles are reported from 0° up to 360°, so a turn of -90° reads 270° and a roll of -10° reads
  // 350°.
  a.GetTransform().SetRotation(Euler(0, -90, 0));
  EXPECT_NEAR(a.GetHeadingDegrees(), 270.0f, 1e-3f);
  a.GetTransform().SetRotation(Euler(0, 0, -10));
  EXPECT_NEAR(a.GetBankDegrees(), 350.0f, 1e-3f);
}

TEST_F(AircraftTest, EngineRevolutionsByIndexClampedToTheEnginesThereAre) {
  game::Aircraft& a = Bare();
  EXPECT_EQ(a.GetEngineRPM(), 0.0f) << "no engines";
  auto& left = Child(a, "LeftEngine").AddComponent<game::Engine>();
  auto& right = Child(a, "RightEngine").AddComponent<game::Engine>();
  Frames(1);
  // Set after the frame that gathers the engines and read without another frame, so no engine
  // update can change the figures in between.
  left.CurrentRPM = 700;
  right.CurrentRPM = 2700;
  // Index 7 is held at the last engine and -2 at the first; without an argument the first engine
  // is read.
  EXPECT_EQ(a.GetEngineRPM(7), 2700.0f);
  EXPECT_EQ(a.GetEngineRPM(-2), 700.0f);
  EXPECT_EQ(a.GetEngineRPM(), 700.0f);
}

TEST_F(AircraftTest, TheCentreOfGravityMarkerPlacesTheCentreOfMassAndTheInertiaIsImposed) {
  game::Aircraft& a = Bare();
  a.OverrideInertiaTensor = true;
  a.InertiaTensor = {1800, 2700, 1300};
  a.RollwiseDamping = 1.5f;
  // Gives the body a shape of its own, with its middle at the origin, so the checks show that the
  // marker and the imposed inertia win over what the collider would give.
  Child(a, "Fuselage").AddComponent<BoxCollider>().SetSize({1, 1, 8});
  GameObject& marker = Child(a, "CenterOfGravity");
  marker.GetTransform().SetLocalPosition({0, -0.2f, 0.45f});
  marker.AddComponent<game::CenterOfGravity>();
  Frames(1);
  EXPECT_EQ(Body(a).CenterOfMass(), Vec3(0, -0.2f, 0.45f));
  EXPECT_EQ(Body(a).InertiaTensor(), Vec3(1800, 2700, 1300));
  // 1.5 was set above; the damping is held to at most 1.
  EXPECT_EQ(a.RollwiseDamping, 1.0f);
  marker.GetTransform().SetLocalPosition({0, -0.2f, 0.3f});  // load moved aft
  // The marker is read again in each frame, not only at the start, so a shift of load takes effect
  // on the next one.
  Frames(1);
  EXPECT_EQ(Body(a).CenterOfMass(), Vec3(0, -0.2f, 0.3f));
}

// Adds a cockpit panel with a gear and a brake button. Both use the same two sprite names, so Face
// tells pressed from released for either one.
class PanelTest : public AircraftTest {
 protected:
  PanelTest() {
    GameObject& o = world.CreateObject("Panel");
    panel = &o.AddComponent<game::FS_Controls>();
    // Pairs the address of each panel reference with a name, so the loop can fill the panel's own
    // fields.
    for (auto [button, name] : {std::pair{&panel->Btn_Gear, "Gear"}, std::pair{&panel->Btn_Breaks, "Brake"}}) {
      GameObject& b = world.CreateObject(name, &o.GetTransform());
      b.AddComponent<Image>().sprite = "button";
      *button = &b;
    }
    panel->Sprite_GearOn = panel->Sprite_BreaksOn = "button_pressed";
    panel->Sprite_GearOff = panel->Sprite_BreaksOff = "button";
  }
  const std::string& Face(const Ref<GameObject>& button) { return button->GetComponent<Image>()->sprite; }

  game::FS_Controls* panel = nullptr;
};

TEST_F(PanelTest, TheGearButtonWorksOnlyAboveTenFeet) {
  // 3.1 m × 3.28 = 10.17 ft, which reads 10. The height must read more than 10, so a press here
  // changes neither the state nor the gear.
  game::Aircraft& a = Bare({0, 3.1f, 0});  // 10.2 ft
  a.GetGameObject().AddComponent<Undercarriage>();
  Frames(1);
  ASSERT_EQ(a.AltitudeValue, 10);
  panel->Call_LandGears();
  EXPECT_FALSE(panel->Is_LandGears);
  EXPECT_TRUE(events.empty());

  a.GetTransform().SetPosition({0, 3.4f, 0});  // 11.2 ft
  Frames(1);
  ASSERT_EQ(a.AltitudeValue, 11);
  panel->Call_LandGears();
  EXPECT_TRUE(panel->Is_LandGears);
  EXPECT_EQ(Face(panel->Btn_Gear), "button_pressed");
  panel->Call_LandGears();
  EXPECT_FALSE(panel->Is_LandGears);
  EXPECT_EQ(Face(panel->Btn_Gear), "button");
  // Lowering and raising both go through the same call; the press refused at 10 ft added none.
  EXPECT_EQ(events, (std::vector<std::string>{"LandingGears", "LandingGears"}));
}

TEST_F(PanelTest, TheBrakeButtonSetsTheWheelBrakesWithItsFaceAndRemoveBreakReleasesThem) {
  game::Aircraft& a = Bare();
  std::vector<WheelCollider*> wheels;
  for (const char* name : {"LeftWheel", "RightWheel"}) {
    GameObject& w = Child(a, name);
    wheels.push_back(&w.AddComponent<WheelCollider>());
    w.AddComponent<game::WheelBrake>().BrakeTorque = 700;
  }
  // Runs a frame first, because the wheel brakes pass their torque to the wheels during it. True
  // only when both wheels carry the full 700.
  const auto braking = [&] {
    Frames(1);
    return wheels[0]->BrakeTorque() == 700 && wheels[1]->BrakeTorque() == 700;
  };
  Frames(1);
  panel->Call_Break();
  EXPECT_TRUE(panel->Is_Breaks);
  EXPECT_EQ(Face(panel->Btn_Breaks), "button_pressed");
  EXPECT_TRUE(world.GetLog().Contains("Break Down"));
  EXPECT_TRUE(braking());
  panel->Call_Break();
  EXPECT_FALSE(panel->Is_Breaks);
  EXPECT_EQ(Face(panel->Btn_Breaks), "button");
  // Counted, not just looked for, so that the release through Remove_Break further down can be
  // told from this one.
  EXPECT_EQ(world.GetLog().Count("Break Up"), 1u);
  EXPECT_FALSE(braking());
  EXPECT_EQ(wheels[0]->BrakeTorque(), 0.0f);

  panel->Call_Break();
  panel->Remove_Break();
  EXPECT_FALSE(panel->Is_Breaks) << "the button's state follows the brakes";
  EXPECT_EQ(Face(panel->Btn_Breaks), "button");
  EXPECT_EQ(world.GetLog().Count("Break Up"), 2u);
  EXPECT_FALSE(braking());
  // Call_Break toggles, so this press brakes only because Remove_Break also cleared the panel's
  // flag; with the flag still set it would be a second release.
  panel->Call_Break();
  EXPECT_TRUE(braking()) << "the next press brakes again";
}

TEST_F(PanelTest, TheThrottleFollowsTheLeverOnceTheLevelHasStarted) {
  GameObject& lever = world.CreateObject("Lever");
  auto& scrollbar = lever.AddComponent<Scrollbar>();
  panel->Obj_Throttel = &lever;
  scrollbar.SetValue(0.6f);
  Frames(1);
  EXPECT_FLOAT_EQ(panel->Value_Throttle, 0.6f) << "a free flight: no level run holds it";

  // From here on a level exists but has not started, so the panel keeps its last throttle of 0.6
  // although the lever stands at 0.9.
  game::LevelManager& level = Level();
  scrollbar.SetValue(0.9f);
  Frames(1);
  EXPECT_FLOAT_EQ(panel->Value_Throttle, 0.6f);
  level.Is_LevelStarted = true;
  Frames(1);
  EXPECT_FLOAT_EQ(panel->Value_Throttle, 0.9f);

  // The throttle object may carry a Slider in place of a Scrollbar; the panel reads whichever is
  // there. The level has started by now, so the new value comes through on the next frame.
  GameObject& slider = world.CreateObject("Slider");
  slider.AddComponent<Slider>().SetValue(0.25f);
  panel->Obj_Throttel = &slider;
  Frames(1);
  EXPECT_FLOAT_EQ(panel->Value_Throttle, 0.25f);
}

}  // namespace
