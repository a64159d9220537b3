// The cameras that act on their own: the follow camera steered by swipes, the pointer turner,
// the cloud dome and the camera pivot.
#include <gtest/gtest.h>

#include "cameras/cam_orbit.h"
#include "cameras/camera_smooth_follow_with_rotation.h"
#include "cameras/canera_tumble.h"
#include "cameras/scs.h"
#include "platform/render/camera.h"
#include "support/game_world.h"

using namespace platform;
using namespace game;
using namespace testing_support;

namespace {

// Builds a 1000 × 800 screen, three start markers at x = 10, 20 and 30, and the object to be
// followed, 1 m above the origin. They exist before the camera component is added, and no frame
// has run when a test begins.
class FollowCamera : public GameWorldTest {
 protected:
  FollowCamera() {
    input->SetScreenSize(1000, 800);
    for (int k = 1; k <= 3; ++k)
      world.CreateObject("Pos" + std::to_string(k)).GetTransform().SetPosition({float(k) * 10, 20, -30});
    world.CreateObject("FreeHandDriverView").GetTransform().SetPosition({0, 1, 0});
    GameObject& eye = world.CreateObject("Eye");
    eye.AddComponent<Camera>();
    follow = &eye.AddComponent<CameraSmoothFollowWithRotation>();
  }
  /// One swipe step per physics step: a finger down at `from` on one step, moved by `by` on the next.
  void Swipe(Vec2 from, Vec2 by) {
    input->PressTouch(1, from);
    Step();
    input->MoveTouch(1, from + by);
    Step();
  }
  void Lift() {
    input->ReleaseTouch(1, {0, 0});
    Step();
    Step();
  }
  /// One frame of exactly one physics step.
  void Step() { Frames(1, 0.02); }

  CameraSmoothFollowWithRotation* follow = nullptr;
};

TEST_F(FollowCamera, ItSettlesAtTheThirdMarkerThenFollowsFreeHandDriverView) {
  // A frame of 1 ms shows the starting place before the camera has begun to follow. The target is
  // still unset here and has to be found by the end of the 0.35 s below.
  Frames(1, 0.001);
  EXPECT_EQ(follow->GetTransform().Position(), Vec3(30, 20, -30)) << "first at the third marker";
  EXPECT_FALSE(follow->target);
  EXPECT_EQ(follow->GetGameObject().GetComponent<Camera>()->CullDistance(9), 200);
  EXPECT_EQ(follow->GetGameObject().GetComponent<Camera>()->layerCullDistances[7], 0);
  Seconds(0.35, 0.02);
  ASSERT_TRUE(follow->target);
  EXPECT_EQ(follow->target->GetGameObject().Name(), "FreeHandDriverView");
  Seconds(5, 0.02);
  const Vec3 p = follow->GetTransform().Position();
  // The target stands at x = z = 0, so the length of the camera's own x and z is its level
  // distance. Height is checked apart: the target's 1 m plus 5.5.
  EXPECT_NEAR(glm::length(Vec2(p.x, p.z)), 15, 1.0f) << "about 15 m from the target";
  EXPECT_NEAR(p.y, 1 + 5.5f, 0.5f);
}

TEST_F(FollowCamera, ASwipeOf100PixelsTurnsIt9DegreesThenTheTurnFadesByATenthEachStep) {
  // Long enough for the target to have been taken up, so that the swipe acts on a camera already
  // following.
  Seconds(0.4, 0.02);
  const float before = follow->rotationOffSet.y;
  Swipe({500, 400}, {100, 0});
  // A drag to the right lowers the yaw, by 0.09 degrees a pixel: 100 pixels give 9.
  EXPECT_NEAR(follow->rotationOffSet.y, before - 9, 1e-3f);
  // Each step turns by 0.9 of the step before: 9 × 0.9 = 8.1, then 8.1 × 0.9 = 7.29, so 24.39
  // degrees with the swipe itself.
  Lift();  // two more steps of coasting: 8.1 and 7.29
  EXPECT_NEAR(follow->rotationOffSet.y, before - 9 - 8.1f - 7.29f, 1e-3f);
}

TEST_F(FollowCamera, SwipesBeginningAtTheEdgesDoNothingAndHeightStaysWithinZeroToTen) {
  Seconds(0.4, 0.02);
  // The box: x 100 … 888.9, y 100 … 720 on a 1000 × 800 screen, strictly inside.
  for (const Vec2 from : {Vec2{100, 400}, Vec2{90, 400}, Vec2{889, 400}, Vec2{500, 100}, Vec2{500, 720}, Vec2{500, 750}}) {
    const float yaw = follow->rotationOffSet.y;
    // The place where the finger goes down decides, not where it ends: from (100, 400) this drag
    // reaches (200, 500), well inside the box, and must still do nothing. Starts at x = 100, y =
    // 100 and y = 720 lie on the border itself and count as outside.
    Swipe(from, {100, 100});
    Lift();
    EXPECT_EQ(follow->rotationOffSet.y, yaw) << from.x << ", " << from.y;
  }
  // Both drags are far longer than the range needs, so the height has to stop exactly at its
  // limits. The coasting steps in Lift must not carry it past them either.
  Swipe({500, 400}, {0, -2000});  // far down: the camera rises
  Lift();
  EXPECT_EQ(follow->height, 10);
  Swipe({500, 200}, {0, 3000});
  Lift();
  EXPECT_EQ(follow->height, 0);
}

class PointerTurner : public GameWorldTest {};

// Each frame adds the angle between two directions from the screen's centre, the one to
// lastFramePos and the one to the pointer. The reference stays where the test put it and does not
// move on with the pointer, so a pointer at rest keeps turning the object.
TEST_F(PointerTurner, NoTurnOnTheReferenceDirectionHalfATurnEachFrameOppositeIt) {
  input->SetScreenSize(1281, 721);  // the centre is (640, 360), whole pixels
  GameObject& o = world.CreateObject("Turner");
  auto& orbit = o.AddComponent<CamOrbit>();
  orbit.lastFramePos = {740, 360};  // to the right of the centre
  input->SetPointer({900, 360}, false);
  // The pointer is 260 pixels from the centre and the reference 100, but both lie to the right:
  // only the direction counts, so three frames add nothing.
  Frames(3);
  EXPECT_NEAR(o.GetTransform().EulerAngles().y, 0, 1e-3f);
  input->SetPointer({640, 460}, false);  // a quarter turn counter-clockwise on the screen
  Frames(1);
  EXPECT_NEAR(o.GetTransform().EulerAngles().y, 90, 1e-3f);
  input->SetPointer({640, 260}, false);  // clockwise: the turn goes the other way
  // A quarter turn back from 90 gives 0. Measured from the pointer's last place it would have been
  // a half turn.
  Frames(1);
  EXPECT_NEAR(o.GetTransform().EulerAngles().y, 0, 1e-3f);
  input->SetPointer({400, 360}, false);
  Frames(1);
  EXPECT_NEAR(o.GetTransform().EulerAngles().y, 180, 1e-3f);
  Frames(1);
  // 180 + 180 is a full turn, which may read as just under 360 as well as 0; DeltaAngle accepts
  // both.
  EXPECT_NEAR(DeltaAngle(o.GetTransform().EulerAngles().y, 0), 0, 1e-3f) << "another 180 degrees";
}

class CloudDome : public GameWorldTest {};

TEST_F(CloudDome, ItSpinsAndFollowsThePlayerAtItsOwnHeightOrOnlySpinsWithoutOne) {
  GameObject& dome = world.CreateObject("Dome");
  dome.GetTransform().SetPosition({0, 800, 0});
  auto& clouds = dome.AddComponent<SCS>();
  clouds.CloudsSpeed = 6;
  Seconds(1);
  // The speed is in degrees per second: 6 for one second.
  EXPECT_NEAR(dome.GetTransform().EulerAngles().y, 6, 0.01f);
  EXPECT_EQ(dome.GetTransform().Position(), Vec3(0, 800, 0)) << "no player: it stays";
  GameObject& player = world.CreateObject("Player");
  player.GetTransform().SetPosition({120, 30, -40});
  clouds.Player = &player.GetTransform();
  Frames(1);
  // Only x and z come from the player; the dome keeps its 800 m, not the player's 30.
  EXPECT_EQ(dome.GetTransform().Position(), Vec3(120, 800, -40));
}

class CameraPivot : public GameWorldTest {};

TEST_F(CameraPivot, TheCameraGoesUnderANewPivotAtThePivotPoint) {
  GameObject& rig = world.CreateObject("Rig");
  GameObject& eye = world.CreateObject("Eye", &rig.GetTransform());
  eye.GetTransform().SetPosition({0, 5, -10});
  GameObject& point = world.CreateObject("Point");
  point.GetTransform().SetPosition({3, 0, 4});
  auto& tumble = eye.AddComponent<CaneraTumble>();
  // Without a pivot point the call only logs and leaves the camera under its old parent, so it can
  // be made again once the point is set.
  tumble.startCamFun();
  EXPECT_TRUE(world.GetLog().Contains("CaneraTumble on \"Rig/Eye\": no pivotPoint to turn the camera around"));
  EXPECT_EQ(eye.GetTransform().Parent(), &rig.GetTransform());
  tumble.pivotPoint = &point.GetTransform();
  tumble.startCamFun();
  ASSERT_TRUE(tumble.camParent);
  EXPECT_EQ(tumble.camParent->Name(), "camParent");
  EXPECT_EQ(eye.GetTransform().Parent(), &tumble.camParent->GetTransform());
  // The new pivot goes between the rig and the camera, so the camera still moves with the rig.
  EXPECT_EQ(tumble.camParent->GetTransform().Parent(), &rig.GetTransform());
  EXPECT_EQ(tumble.camParent->GetTransform().Position(), Vec3(3, 0, 4));
  // The move to the new parent keeps the world position: seen from the pivot at (3, 0, 4) the
  // camera is now at (-3, 5, -14).
  EXPECT_EQ(eye.GetTransform().Position(), Vec3(0, 5, -10)) << "the camera stays where it was";
}

}  // namespace
