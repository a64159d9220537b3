// The orbit view: where it puts the main camera around the aircraft at the root of its hierarchy
// (the arcade aeroplane here, which the level end uses), what it hands over, and that it rests
// while inactive or without an aircraft.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "cameras/orbit_cam.h"
#include "flight/arcade/aeroplane_controller.h"
#include "platform/render/camera.h"
#include "support/game_world.h"

using namespace platform;
using namespace testing_support;
using game::OrbitCam;

namespace {

class OrbitView : public GameWorldTest {
 protected:
  OrbitView() {
    aircraft = &world.CreateObject("Aircraft");
    aircraft->AddComponent<game::AeroplaneController>();
    GameObject& viewObject = world.CreateObject("OrbitView", &world.CreateObject("Body", &aircraft->GetTransform()).GetTransform());
    settings = &viewObject.AddComponent<Camera>();
    settings->fieldOfView = 40;
    settings->nearClip = 0.7f;
    settings->farClip = 3000;
    view = &viewObject.AddComponent<OrbitCam>();
    GameObject& mainObject = world.CreateObject("Main Camera");
    mainObject.SetTag("MainCamera");
    main = &mainObject.AddComponent<Camera>();
    Frames(1);
  }
  Vec3 MainAt() const { return main->GetTransform().Position(); }

  GameObject* aircraft = nullptr;
  Camera* settings = nullptr;
  OrbitCam* view = nullptr;
  Camera* main = nullptr;
};

TEST_F(OrbitView, StandsBehindTheFlatHeadingUpAndToWorldXWhateverTheBankOrPitch) {
  EXPECT_EQ(OrbitCam::myScript.Get(), view);
  EXPECT_FALSE(settings->Enabled()) << "its own camera only holds the settings";
  EXPECT_EQ(view->TargetAeroplane.Get(), &aircraft->GetTransform());
  view->SetCameraActive(true);
  struct Case {
    Vec3 euler;     // the aircraft's attitude (degrees)
    Vec3 expected;  // the main camera's place (m), the aircraft at (100, 50, 200)
  };
  for (const Case c : {Case{{0, 0, 0}, {102, 52, 190}}, Case{{0, 0, 60}, {102, 52, 190}},
                       Case{{-30, 0, 0}, {102, 52, 190}}, Case{{0, 90, 0}, {92, 52, 200}}}) {
    aircraft->GetTransform().SetPositionAndRotation({100, 50, 200}, Euler(c.euler));
    Frames(1);
    EXPECT_LT(glm::length(MainAt() - c.expected), 1e-3f) << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
    EXPECT_GT(glm::dot(main->GetTransform().Forward(), glm::normalize(Vec3{100, 50, 200} - MainAt())), 0.9999f)
        << "looking at the aircraft";
  }
  EXPECT_EQ(main->fieldOfView, 40);
  EXPECT_EQ(main->nearClip, 0.7f);
  EXPECT_EQ(main->farClip, 3000);

  aircraft->GetTransform().SetRotation(Euler(-90, 0, 0));  // nose straight up: the last heading holds
  Frames(1);
  EXPECT_LT(glm::length(MainAt() - Vec3{92, 52, 200}), 1e-3f);

  view->CameraXOffset = 25;  // the offsets move it along world axes
  view->CameraYOffset = 50;
  Frames(1);
  EXPECT_LT(glm::length(MainAt() - Vec3{115, 100, 200}), 1e-3f);
}

TEST_F(OrbitView, RestsWhileInactiveAndWithoutAnAircraftAtItsRoot) {
  main->GetTransform().SetPosition({1, 2, 3});
  aircraft->GetTransform().SetPosition({500, 0, 0});
  Frames(2);
  EXPECT_EQ(MainAt(), Vec3(1, 2, 3)) << "inactive";
  view->SetCameraActive(true);
  view->SetCameraActive(false);
  Frames(1);
  EXPECT_EQ(MainAt(), Vec3(1, 2, 3));

  GameObject& loose = world.CreateObject("LooseView");
  auto& idle = loose.AddComponent<OrbitCam>();
  Frames(1);
  idle.SetCameraActive(true);
  Frames(1);
  EXPECT_EQ(MainAt(), Vec3(1, 2, 3));
  EXPECT_TRUE(world.GetLog().Contains("OrbitCam on \"LooseView\": no aircraft at the root of its hierarchy"));
}

}  // namespace
