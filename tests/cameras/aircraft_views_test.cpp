// The wing-based aircraft's views: exactly one active at a time as the camera button and the VIEW
// button cycle them, the scene's main camera taking each view's place, aim and lens; the tower
// view staying where it stood and zooming within its limits; the fly-by view placed when it comes
// on and again after its reset time; the cockpit view looked round by dragging over the scene
// (not over the cockpit panel's widgets), its gauges shown only there.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cameras/cockpit_cam.h"
#include "cameras/orbit_cam.h"
#include "cameras/tower_cam.h"
#include "cameras/velocity_cam.h"
#include "flight/wing/wing_fixture.h"
#include "platform/render/camera.h"
#include "support/finger.h"

using namespace platform;
using namespace testing_support;

namespace {

class AircraftViewsTest : public WingTest {
 protected:
  /// The trainer standing on flat ground with the cockpit panel and the scene's main camera.
  AircraftViewsTest() {
    Ground(0);
    GameObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    main = &eye.AddComponent<Camera>();
    panel = &Panel();
    aircraft = &Trainer({0, 1.6f, 0});
    Steps(25);
  }
  template <class View>
  View& ViewOf(const char* name) const {
    return *aircraft->GetTransform().Find(std::string("Views/") + name)->GetGameObject().GetComponent<View>();
  }
  std::vector<bool> Active() const {
    std::vector<bool> out;
    for (const auto& v : aircraft->AircraftCameras) out.push_back(v->IsCameraActive());
    return out;
  }
  void PressCameraKey() {
    input->SetKey("C", true);
    Steps(1);
    input->SetKey("C", false);
    Steps(1);
  }
  /// Whether the main camera stands where `view` puts it, aims as it does and has its lens.
  void ExpectMainCameraTakes(const Camera& view, Vec3 position, Quat rotation, const char* what) const {
    EXPECT_LT(glm::distance(main->GetTransform().Position(), position), 1e-3f) << what;
    EXPECT_LT(Angle(main->GetTransform().Rotation(), rotation), 0.01f) << what;
    EXPECT_EQ(main->fieldOfView, view.fieldOfView) << what;
    EXPECT_EQ(main->nearClip, view.nearClip) << what;
    EXPECT_EQ(main->farClip, view.farClip) << what;
    EXPECT_FALSE(view.Enabled()) << what << ": the view's own camera only holds settings";
  }

  Camera* main = nullptr;
  game::FS_Controls* panel = nullptr;
  game::Aircraft* aircraft = nullptr;
};

TEST_F(AircraftViewsTest, TheCameraButtonCyclesTheViewsOneAtATimeAndTheMainCameraTakesEach) {
  ASSERT_EQ(aircraft->AircraftCameras.size(), 4u);
  const GameObject& gauges = aircraft->GetTransform().Find("Instruments")->GetGameObject();
  auto& orbit = ViewOf<game::OrbitCam>("Orbit");
  auto& cockpit = ViewOf<game::CockpitCam>("Cockpit");
  auto& tower = ViewOf<game::TowerCam>("Tower");
  auto& flyBy = ViewOf<game::VelocityCam>("FlyBy");
  const auto lens = [](const Component& v) -> const Camera& { return *v.GetGameObject().GetComponent<Camera>(); };
  const Transform& plane = aircraft->GetTransform();
  const auto orbitPlace = [&] { return orbit.ViewPosition(plane.Position(), plane.Forward(), plane.Forward()); };

  EXPECT_EQ(Active(), (std::vector<bool>{true, false, false, false})) << "the orbit view first";
  ExpectMainCameraTakes(lens(orbit), orbitPlace(), LookRotation(plane.Position() - orbitPlace()), "orbit");
  EXPECT_GT(glm::dot(plane.Position() - main->GetTransform().Position(), plane.Forward()), 10.0f) << "behind the aircraft";
  EXPECT_FALSE(gauges.ActiveSelf()) << "no gauges outside";

  PressCameraKey();
  EXPECT_EQ(Active(), (std::vector<bool>{false, true, false, false}));
  ExpectMainCameraTakes(lens(cockpit), cockpit.GetTransform().Position(), cockpit.GetTransform().Rotation(), "cockpit");
  EXPECT_TRUE(gauges.ActiveSelf()) << "the gauges in the cockpit";

  PressCameraKey();
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, true, false}));
  ExpectMainCameraTakes(lens(tower), tower.GetTransform().Position(), tower.GetTransform().Rotation(), "tower");
  EXPECT_FALSE(gauges.ActiveSelf()) << "no gauges outside";

  // The VIEW button on the cockpit panel does the same.
  Finger finger(world, *input, [this](int n) { Steps(n); });
  ASSERT_TRUE(finger.Tap("CockpitPanel/Buttons/ViewButton"));
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, false, true}));
  ExpectMainCameraTakes(lens(flyBy), flyBy.CurrentPosition,
                        LookRotation(plane.Position() - flyBy.CurrentPosition), "fly-by");

  PressCameraKey();
  EXPECT_EQ(Active(), (std::vector<bool>{true, false, false, false})) << "round to the orbit view again";
}

TEST_F(AircraftViewsTest, TheTowerViewStaysWhereItStoodAimsAtTheAircraftAndZoomsWithinItsLimits) {
  auto& tower = ViewOf<game::TowerCam>("Tower");
  Camera& lens = *tower.GetGameObject().GetComponent<Camera>();
  const Vec3 stood = tower.IntitialWorldPosition;
  PressCameraKey();
  PressCameraKey();
  ASSERT_TRUE(tower.IsCameraActive());
  // The aircraft rolls 300 m down the field: the view stays and turns after it.
  Body(*aircraft).SetVelocity({0, 0, 30});
  Steps(10 * 50);
  ASSERT_GT(aircraft->GetTransform().Position().z, 200.0f);
  EXPECT_LT(glm::distance(tower.GetTransform().Position(), stood), 1e-3f);
  const Vec3 toAircraft = glm::normalize(aircraft->GetTransform().Position() - stood);
  EXPECT_GT(glm::dot(main->GetTransform().Forward(), toAircraft), 0.9999f);

  // Z zooms in (the axis "CameraZoom") down to MinFOV; X back out to MaxFOV.
  input->SetKey("Z", true);
  Steps(3 * 50);
  EXPECT_EQ(lens.fieldOfView, tower.MinFOV);
  EXPECT_EQ(main->fieldOfView, tower.MinFOV);
  input->SetKey("Z", false);
  input->SetKey("X", true);
  Steps(3 * 50);
  input->SetKey("X", false);
  EXPECT_EQ(lens.fieldOfView, tower.MaxFOV);

  // Without a zoom axis it never zooms but keeps its limits.
  tower.ZoomInputAxis.clear();
  lens.fieldOfView = 170;
  input->SetKey("Z", true);
  Steps(50);
  EXPECT_EQ(lens.fieldOfView, tower.MaxFOV);
}

TEST_F(AircraftViewsTest, TheFlyByViewIsPlacedWhenItComesOnDriftsAndJumpsAheadAfterItsResetTime) {
  auto& flyBy = ViewOf<game::VelocityCam>("FlyBy");
  Body(*aircraft).SetVelocity({0, 0, 30});
  Steps(5);
  const Vec3 velocity = Body(*aircraft).Velocity();
  for (int press = 0; press < 3; ++press) PressCameraKey();
  ASSERT_TRUE(flyBy.IsCameraActive());
  EXPECT_NEAR(flyBy.Velocity.z, velocity.z, 1.0f) << "the aircraft's horizontal velocity";
  EXPECT_EQ(flyBy.Velocity.y, 0.0f);
  const Vec3 placed = flyBy.CurrentPosition - flyBy.Velocity * flyBy.CurrentTime;
  EXPECT_LT(glm::distance(placed - aircraft->GetTransform().Position(), flyBy.StartOffset), 3.0f)
      << "placed at the offset from the aircraft";

  flyBy.SetCameraActive(true);  // already on: not placed again
  EXPECT_GT(flyBy.CurrentTime, 0.0f);
  const float time = flyBy.CurrentTime;
  Steps(50);
  EXPECT_NEAR(flyBy.CurrentTime, time + 1, 1e-4f);
  EXPECT_LT(glm::distance(flyBy.CurrentPosition, placed + flyBy.Velocity * flyBy.CurrentTime), 1e-3f) << "drifting";
  Steps(int((flyBy.ResetTimeSeconds - flyBy.CurrentTime) * 50) + 2);
  EXPECT_LT(flyBy.CurrentTime, 0.1f) << "placed again after " << flyBy.ResetTimeSeconds << " s";
  EXPECT_LT(glm::distance(flyBy.CurrentPosition - aircraft->GetTransform().Position(), flyBy.StartOffset), 3.0f);
}

TEST_F(AircraftViewsTest, TheCockpitViewIsLookedRoundByDraggingOverTheSceneAndKeepsItsLookWithTheAircraft) {
  auto& cockpit = ViewOf<game::CockpitCam>("Cockpit");
  PressCameraKey();
  ASSERT_TRUE(cockpit.IsCameraActive());
  const Transform& view = cockpit.GetTransform();
  const auto lookInAircraft = [&] { return aircraft->GetTransform().InverseTransformDirection(view.Forward()); };
  ASSERT_NEAR(lookInAircraft().z, 1, 1e-4f) << "ahead at the start";

  // A drag of 60 pixels right and 30 up over 30 frames (the sky, away from the widgets).
  Finger finger(world, *input, [this](int n) { Steps(n); });
  finger.Press({640, 600});
  for (int i = 1; i <= 30; ++i) finger.MoveTo({640 + 2.0f * i, 600 + 1.0f * i});
  finger.Lift();
  const float dt = float(kStep);
  EXPECT_NEAR(cockpit.yRotation, 60 * cockpit.LookXSpeed * dt, 1e-3f);
  EXPECT_NEAR(cockpit.xRotation, 30 * cockpit.LookYSpeed * dt, 1e-3f);
  const Vec3 look = lookInAircraft();
  EXPECT_GT(look.x, 0.15f) << "looking right";
  EXPECT_GT(look.y, 0.05f) << "and up";
  EXPECT_LT(Angle(main->GetTransform().Rotation(), view.Rotation()), 0.01f);

  // The finger up, the aircraft turned: the look stays the same in the aircraft's frame.
  aircraft->GetTransform().SetRotation(AngleAxis(40, axis::Up));
  Steps(5);
  EXPECT_LT(glm::distance(lookInAircraft(), look), 1e-4f);

  // A drag that begins on the throttle lever moves the lever, not the view.
  const float turned = cockpit.yRotation;
  const UiRect lever = finger.ScreenRect("CockpitPanel/ThrottleLever");
  ASSERT_GT(lever.Size().x, 0.0f);
  finger.Press(lever.Center());
  for (int i = 1; i <= 20; ++i) finger.MoveTo(lever.Center() + Vec2(3.0f * i, 4.0f * i));
  finger.Lift();
  EXPECT_EQ(cockpit.yRotation, turned);
  EXPECT_GT(panel->Value_Throttle, 0.1f) << "the lever moved";
}

TEST_F(AircraftViewsTest, AViewWithoutAnAircraftAtItsRootStaysIdle) {
  GameObject& stray = world.CreateObject("StrayTower");
  stray.GetTransform().SetPosition({500, 50, 500});
  stray.AddComponent<Camera>().SetEnabled(false);
  auto& view = stray.AddComponent<game::TowerCam>();
  PressCameraKey();  // the cockpit view
  Steps(1);
  view.SetCameraActive(true);
  Steps(5);
  const Transform& cockpit = *aircraft->GetTransform().Find("Views/Cockpit");
  EXPECT_LT(glm::distance(main->GetTransform().Position(), cockpit.Position()), 1e-3f)
      << "the main camera stays with the aircraft's view";
}

}  // namespace
