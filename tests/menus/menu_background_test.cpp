// The menu's 3D background and the hangar's aeroplanes: a template's look without its flight,
// and the menu aeroplane's start.
#include <gtest/gtest.h>

#include "flight/arcade/aeroplane_controller.h"
#include "menus/aeroplane_menu_start.h"
#include "menus/plane_model.h"
#include "menus/sounds_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/sound/audio_source.h"
#include "support/menu_scene.h"

using namespace platform;
using namespace game;
using namespace testing_support;

namespace {

class MenuBackground : public MenuSceneTest {};

// The display is built by PlaneModel alone from the template reference. The checks cover which
// parts appear, which flight components are left out, the colours and the turning propeller, and
// then what happens with no template at all.
TEST_F(MenuBackground, APlaneModelShowsTheTemplatesMeshesAndNothingThatFlies) {
  TemplateRef plane;
  plane.path = "Planes/6";
  plane.asset = world.GetResources().Load(plane.path);
  ASSERT_TRUE(plane);
  GameObject& spot = world.CreateObject("Spot");
  // The object stays inactive while the component is added and its fields are set, because
  // PlaneModel acts as soon as it is active. The "Empty" object below shows this: its complaint is
  // in the log without a frame having run.
  spot.SetActive(false);
  auto& display = spot.AddComponent<PlaneModel>();
  display.plane = plane;
  display.propellerSpeed = 360;
  spot.SetActive(true);
  ASSERT_TRUE(spot.GetTransform().Find("Model/Wing"));
  ASSERT_TRUE(spot.GetTransform().Find("Gear/NoseLeg/Wheel"));
  EXPECT_FALSE(spot.GetTransform().Find("Wheels")) << "only the parts asked for";
  EXPECT_EQ(spot.GetComponentsInChildren<MeshRenderer>(true).size(), 18u + 6u + 3u)
      << "the model's parts, the gear's and the hidden wreck's";
  // Passing true searches inactive children as well, so a flight component hidden under a
  // switched-off part would also be found.
  EXPECT_TRUE(spot.GetComponentsInChildren<Rigidbody>(true).empty());
  EXPECT_TRUE(spot.GetComponentsInChildren<AeroplaneController>(true).empty());
  EXPECT_TRUE(spot.GetComponentsInChildren<AudioSource>(true).empty());
  EXPECT_TRUE(spot.GetComponentsInChildren<WheelCollider>(true).empty());
  EXPECT_EQ(spot.GetTransform().Find("Model/Wing")->GetGameObject().GetComponent<MeshRenderer>()->color,
            (Color{0xd8 / 255.0f, 0x35 / 255.0f, 0x2a / 255.0f, 1})) << "the variant's own colours";
  EXPECT_FALSE(spot.GetTransform().Find("Model/PropellerBlur")->GetGameObject().GetComponent<MeshRenderer>()->Enabled());
  Seconds(0.25);
  // At 360 degrees a second, a quarter of a second turns the propeller 360 * 0.25 = 90 degrees.
  EXPECT_NEAR(spot.GetTransform().Find("Model/Propeller")->LocalEulerAngles().z, 90, 0.5f);

  GameObject& empty = world.CreateObject("Empty");
  empty.AddComponent<PlaneModel>();
  EXPECT_TRUE(world.GetLog().Contains("PlaneModel on \"Empty\": no aeroplane template (set \"plane\", e.g. \"Planes/1\")"));
}

TEST_F(MenuBackground, TheMenuAeroplaneStartsItsEngineAfterOneSecondAndSetsOffAfterSix) {
  ReturningPlayer(0);
  // The waits below add up from here: 0.5 s now, 1.1 s when the engine is heard, 5.6 s while still
  // parked, 6.1 s once under way and 8.1 s for the last look. Changing one wait moves every later
  // check against the one-second and six-second marks.
  OpenMenu(0.5);
  const AeroplaneMenu_start& start = *world.FindObjectOfType<AeroplaneMenu_start>();
  AudioSource& engine = *SoundsManager::myScript->Sound_TakeOff->GetComponent<AudioSource>();
  AudioSource& drone = *SoundsManager::myScript->Sound_InFlight->GetComponent<AudioSource>();
  AudioSource& tune = *SoundsManager::myScript->Sound_Menu->GetComponent<AudioSource>();
  EXPECT_TRUE(tune.IsPlaying()) << "the menu tune plays from the start";
  EXPECT_FALSE(engine.IsPlaying());
  Seconds(0.6);
  EXPECT_TRUE(engine.IsPlaying());
  // A copy of the position, so it stays the starting point for both the standstill check and the
  // distance rolled.
  const Vec3 parked = start.AeroplaneTweenObj->GetTransform().Position();
  Seconds(4.5);
  EXPECT_EQ(start.AeroplaneTweenObj->GetTransform().Position(), parked) << "still on the runway";
  EXPECT_FALSE(start.LookNow);
  Seconds(0.5);
  EXPECT_TRUE(start.LookNow);
  EXPECT_TRUE(drone.IsPlaying());
  EXPECT_TRUE(drone.loop);
  // By now the camera's parent object hangs under CamHomove, which must itself be active for the
  // camera below it to be found on screen.
  EXPECT_EQ(start.parentObj->GetTransform().Parent(), &start.CamHomove->GetTransform());
  EXPECT_TRUE(start.CamHomove->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(world.Find("Background/CameraPath/CameraRig/Cam3D"));
  Seconds(2);
  const Transform& plane = start.AeroplaneTweenObj->GetTransform();
  EXPECT_GT(plane.Position().z, parked.z + 80) << "rolling north";
  const Vec3 toPlane = glm::normalize(plane.Position() - start.parentObj->GetTransform().Position());
  // Both vectors have length one, so the dot product is the cosine of the angle between them;
  // 0.9999 allows about 0.8 degrees off the aeroplane.
  EXPECT_GT(glm::dot(start.parentObj->GetTransform().Forward(), toPlane), 0.9999f) << "the camera watches it";
}

}  // namespace
