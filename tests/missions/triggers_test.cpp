// The objective triggers met by the player's aeroplane in a running level (the trainer moved
// through props placed for the test, gravity off): rings and time rings, stars, checkpoints, the
// control point, destinations and mid stations; and the clock, the distance label and the ground
// check on their own.
#include <gtest/gtest.h>

#include <cmath>

#include "flight/arcade/aeroplane_user_control_4axis.h"
#include "flight/arcade/break_logic.h"
#include "flight/arcade/virtual_input.h"
#include "menus/ui_effects.h"
#include "missions/check_player_pos.h"
#include "missions/control_point.h"
#include "missions/destination_point_check.h"
#include "missions/game_manager.h"
#include "missions/mid_station_handler.h"
#include "missions/timer_script.h"
#include "missions/wheel_ground_check.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/presentation/animator.h"
#include "platform/presentation/minimap.h"
#include "platform/ui/text.h"
#include "sky_level.h"

using namespace platform;
using namespace testing_support;
using game::LevelManager;

namespace {

// The fixture starts the aeroplane at kSky, flying along +z at 60 m/s. A prop 100 m ahead is
// therefore reached after about 1.7 s, and 3 s of flight covers 180 m, well past it.
class Triggers : public SkyLevelTest {
 protected:
  /// A prop made from its template, `ahead` metres in front of the sky position.
  GameObject& Prop(const char* path, float ahead, Quat rotation = kIdentity) {
    // The offset is along the world's z axis from kSky, not from the aeroplane's nose, so a later
    // Place moves the aeroplane and leaves the props where they are.
    GameObject* o = world.Instantiate(*world.GetResources().Load(path), kSky + Vec3{0, 0, ahead}, rotation);
    EXPECT_TRUE(o) << path;
    return *o;
  }
  // Precondition: the path names an existing object that has a Text.
  const Text& Label(const char* path) const { return *world.Find(path)->GetComponent<Text>(); }
};

TEST_F(Triggers, ARingCountsOnceForBothBodyCollidersAndASecondPass) {
  GameObject& ring = Prop("Props/Collectable", 100);
  Seconds(3);
  EXPECT_EQ(run->CollectedRings, 1);
  EXPECT_FALSE(ring.ActiveSelf()) << "the ring goes";
  EXPECT_EQ(Label("Hud/Collectables/Count").text, "1/2");
  // Starts 200 m beyond the ring, facing back; at 60 m/s it is met after about 3.3 of the 6 s
  // flown below.
  Place(kSky + Vec3{0, 0, 300}, Euler(0, 180, 0), {0, 0, -60});  // and back through it
  // Collecting switched the ring off. It is switched on again so that the second pass has
  // something to meet and the unchanged count means something.
  ring.SetActive(true);
  Seconds(6);
  EXPECT_EQ(run->CollectedRings, 1);
}

TEST_F(Triggers, ATimeRingAddsExactlyThirtySecondsAndIsNoRing) {
  Prop("Props/Timer", 100);
  game::TimerScript& clock = *game::TimerScript::myScript;
  clock.Is_Stop = true;  // the clock held, so only the ring moves it
  const float before = clock.TimerTimeInSec;
  Seconds(3);
  // An exact comparison works because the clock is held: no frame time is mixed into the thirty
  // seconds.
  EXPECT_EQ(clock.TimerTimeInSec, before + 30);
  EXPECT_EQ(run->CollectedRings, 0);
  EXPECT_EQ(game::TextAnim::anima->CurrentState(), "Pop") << "the \"+30 s\" label pops up";
}

TEST_F(Triggers, WhatIsNotTheAeroplanesBodyPassesRingsStarsAndCheckpointsUnheard) {
  GameObject& ring = Prop("Props/Collectable", 100);
  Prop("Props/AirBallon", 100);
  // Parks the aeroplane 5 km to the side and at rest, which leaves the ball as the one body that
  // can reach the props.
  Place(kSky + Vec3{5000, 0, 0}, kIdentity, {0, 0, 0});
  GameObject& ball = world.CreateObject("Ball");
  // From 50 m the ball has 50 m to go and meets the props after about 0.8 s; in 2 s it flies 120 m
  // and is clear of them.
  ball.GetTransform().SetPosition(kSky + Vec3{0, 0, 50});
  ball.AddComponent<Rigidbody>().SetUseGravity(false);
  ball.AddComponent<SphereCollider>().SetRadius(3);
  ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 60});
  Seconds(2);
  EXPECT_EQ(run->CollectedRings, 0);
  EXPECT_TRUE(ring.ActiveSelf());
  EXPECT_EQ(LevelManager::checkPointScore, 0);
}

TEST_F(Triggers, ACheckpointMovesTheRespawnPoseThereWithTheAeroplanesOwnRotation) {
  const Quat heading = Euler(0, 25, 0);
  // Flying 25 degrees off the z axis drifts about 47 m sideways over the 100 m to the balloon, so
  // starting at x = -40 brings the aeroplane to within about 7 m of its centre line.
  Place(kSky + Vec3{-40, 0, 0}, heading, heading * Vec3{0, 0, 60});
  // Held as a Ref, not a plain reference, because the balloon is destroyed on contact and the loop
  // and the check below test for that.
  const Ref<GameObject> balloon = Prop("Props/AirBallon", 100);
  // Read now, since the trigger disappears together with the balloon.
  const Vec3 trigger = balloon->GetTransform().Find("Trigger")->Position();
  Quat atTheCheckpoint = kIdentity;
  // Stops at the frame in which the balloon goes, or after 180 frames, which is 3 s, if it is
  // never met.
  for (int i = 0; i < 180 && balloon; ++i) {
    // Taken before the frame runs, so after the loop it holds the rotation with which the
    // aeroplane entered the contact frame. The half degree allowed below covers any turn within
    // that frame.
    atTheCheckpoint = plane->GetTransform().Rotation();
    Frames(1);
  }
  EXPECT_FALSE(balloon) << "the balloon goes";
  EXPECT_EQ(LevelManager::checkPointScore, 1);
  EXPECT_EQ(run->SavePointPos->Position(), trigger) << "the checkpoint's position";
  EXPECT_LT(Angle(run->SavePointPos->Rotation(), atTheCheckpoint), 0.5f) << "the aeroplane's rotation, not the balloon's";
  // The balloon was placed unrotated and the aeroplane flies at 25 degrees, so an angle above 20
  // rules out the balloon's rotation.
  EXPECT_GT(Angle(run->SavePointPos->Rotation(), kIdentity), 20.0f);
}

TEST_F(Triggers, AStarIsCollectedOnceAndLeavesItsArrow) {
  GameObject& arrow = Prop("Props/glowingarrowgreen", 100);
  // Raised 8 m above the arrow's origin, so that the aeroplane's path meets the Star child.
  Place(kSky + Vec3{0, 8, 0}, kIdentity, {0, 0, 60});
  Seconds(3);
  EXPECT_EQ(run->CollectedStars, 1);
  EXPECT_FALSE(arrow.GetTransform().Find("Star")) << "the star goes";
  EXPECT_TRUE(arrow.ActiveInHierarchy()) << "the arrow stays";
}

TEST_F(Triggers, TheControlPointUnlocksTheTiltAndFreesTheAeroplane) {
  // Both locks are set by hand first, the static flag and the frozen rotation, so that the checks
  // at the end see a real change.
  game::ControlPoint::EnableControls = false;
  body->SetConstraints(RigidbodyConstraints::kFreezeRotation);
  Prop("Props/ControlPoint", 100, Euler(0, -90, 0));
  Seconds(3);
  EXPECT_TRUE(game::ControlPoint::EnableControls);
  EXPECT_TRUE(body->Constraints().None());
}

// Matches whole lines exactly; a longer line that merely contains the text is not counted.
int Count(const std::vector<std::string>& lines, const std::string& line) {
  return int(std::count(lines.begin(), lines.end(), line));
}

TEST_F(Triggers, ADestinationEnteredCompletesOnceAndGoesOffTheRadar) {
  GameObject& destination = Prop("Props/DestinationPoint", 300);
  auto& check = *destination.GetTransform().Find("Trigger")->GetGameObject().GetComponent<game::DestinationPointCheck>();
  // Selects completion on entering, and must be set before the aeroplane arrives, about 5 s into
  // the flight.
  check.CheckWithStay = false;
  Seconds(12);
  // The flag starts true and turns false on completion, so false here means done.
  EXPECT_FALSE(check.Is_OnlyOnce);
  EXPECT_FALSE(check.GetGameObject().GetComponent<MinimapMarker>()->Enabled());
  EXPECT_EQ(Count(world.GetLog().Lines(), "Level Checking From Here"), 1);
}

TEST_F(Triggers, AStayDestinationCompletesOnlyOnceTheAeroplaneHasStoppedInside) {
  plane->GetComponent<game::AeroplaneUserControl4Axis>()->SetEnabled(true);  // Move measures the speed
  // The control component is running again, so its vertical axis is set to 0 before the slow
  // approach.
  game::VirtualInput::SetAxis("Vertical", 0);
  Place(kSky, kIdentity, {0, 0, 5});
  GameObject& destination = Prop("Props/DestinationPoint", 100);
  destination.GetTransform().SetPosition(kSky + Vec3{0, -10, 100});
  auto& check = *destination.GetTransform().Find("Trigger")->GetGameObject().GetComponent<game::DestinationPointCheck>();
  // At 5 m/s the aeroplane covers about 20 m in this time, which already puts it inside the
  // trigger.
  Seconds(4);
  EXPECT_TRUE(check.Is_OnlyOnce) << "inside, but still rolling at 5 m/s";
  body->SetVelocity({0, 0, 0.5f});  // below 1 m/s counts as stopped
  Seconds(2);
  EXPECT_FALSE(check.Is_OnlyOnce);
  EXPECT_FALSE(check.GetGameObject().GetComponent<MinimapMarker>()->Enabled());
  EXPECT_EQ(Count(world.GetLog().Lines(), "Level Checking From Here"), 0) << "that line belongs to entering";
}

TEST_F(Triggers, AMidStationNamesTheNextStationAndLeavesTheRoute) {
  GameObject& station = Prop("Props/DestinationPoint", 300);
  auto& check = *station.GetTransform().Find("Trigger")->GetGameObject().GetComponent<game::DestinationPointCheck>();
  check.ISMidDestination = true;
  // The lookup by "Trigger" has to come before this renaming. The new name is what NextStation is
  // expected to receive.
  check.GetGameObject().SetName("Harbour");
  Seconds(12);
  EXPECT_EQ(game::MidStationHandler::NextStation, "Harbour");
  // The whole station is switched off, not just the trigger that was entered.
  EXPECT_FALSE(station.ActiveSelf());
}

TEST_F(Triggers, TheMidStationPanelNamesTheStationAndItsContinueReleasesTheAeroplane) {
  game::MidStationHandler::NextStation = "Harbour";
  // Puts the aeroplane into the stopped state directly, without flying to a station, so that the
  // panel's continue has brakes and a held body to release.
  run->ApplyBrakes = true;
  run->StopPlane();
  game::MidStationHandler::mee->OpenMidComplete();
  Frames(1);
  EXPECT_EQ(Label("Hud/MidStation/Panel/Next").text, "Next Destination is Harbour");
  EXPECT_TRUE(game::BreakLogic::myScript->Is_Breaks);
  PressBack();  // the panel's back action: continue
  EXPECT_FALSE(world.Find("Hud/MidStation/Panel"));
  EXPECT_TRUE(LevelManager::ISDestinTemp);
  EXPECT_TRUE(body->IsKinematic()) << "the bus intro runs first";
  Seconds(7.6);
  EXPECT_FALSE(body->IsKinematic()) << "released at the intro's end";
  EXPECT_FALSE(run->ApplyBrakes);
  EXPECT_FALSE(game::BreakLogic::myScript->Is_Breaks);
}

// The clock rounds up to whole seconds; 00:00 only once the time is out; red in the last 5 s. (At
// zero the time-out's offer stops it, so those cases come last.)
TEST_F(Triggers, TheClockShowsWholeSecondsRoundedUpAndTurnsRedAtTheEnd) {
  game::TimerScript& clock = *game::TimerScript::myScript;
  const float frame = 1.0f / 60;
  struct Case {
    float left;  // seconds left after one frame
    const char* shows;
    bool red;
  };
  // For example, 64.5 s rounds up to 65 and shows 01:05, and 0.001 s still shows 00:01. Both 5 and
  // 4.99 show 00:05, but just the second is red, so the colour follows the exact time and not the
  // rounded one.
  for (const Case c : {Case{6000, "100:00", false}, Case{65, "01:05", false}, Case{64.5f, "01:05", false},
                       Case{5, "00:05", false}, Case{4.99f, "00:05", true}, Case{0.2f, "00:01", true},
                       Case{0.001f, "00:01", true}, Case{0, "00:00", true}, Case{-0.4f, "00:00", true}}) {
    // The frame that follows takes 1/60 s off, so one frame is added here for the label to be
    // drawn at the time the case names.
    clock.TimerTimeInSec = c.left + frame;
    Frames(1);
    EXPECT_EQ(clock.Text_Time->text, c.shows) << c.left << " s left";
    // A green part of zero is what tells the red label from its normal colour.
    EXPECT_EQ(clock.Text_Time->color.g == 0, c.red) << c.left << " s left";
  }
}

TEST_F(Triggers, TheClockStopsForGoodWhenTheGameLeavesTheFlyingStateAndWaitsWhilePaused) {
  game::TimerScript& clock = *game::TimerScript::myScript;
  clock.TimerTimeInSec = 100;
  world.GetTime().SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(clock.TimerTimeInSec, 100) << "paused";
  world.GetTime().SetTimeScale(1);
  // Leaving AtInGame for a single frame is enough to set Is_Stop.
  game::GameManager::myScript->MyGameState = game::GameManager::GameState::AtLevelC;
  Frames(1);
  EXPECT_TRUE(clock.Is_Stop);
  // Going back to flying does not clear Is_Stop, so the thirty frames below leave the time at
  // exactly 100.
  game::GameManager::myScript->MyGameState = game::GameManager::GameState::AtInGame;
  Frames(30);
  EXPECT_EQ(clock.TimerTimeInSec, 100) << "stopped from then on";
}

// Needs no fixture, as Reading is a static function of the distance alone.
TEST(DistanceLabel, ShowsItsReadingFromAbout500MetresTo8Kilometres) {
  struct Case {
    float metres, reading;  // reading < 0: the label is empty
  };
  // The expected readings fit (metres - 500) / 5: 500.6 gives 0.12, 1000 gives 100 and 8000 gives
  // 1500. The upper end is included; half a metre more empties the label.
  for (const Case c : {Case{0, -1}, Case{500.4f, -1}, Case{500.6f, 0.12f}, Case{1000, 100}, Case{8000, 1500},
                       Case{8000.5f, -1}}) {
    const float r = game::CheckPlayerPos::Reading(c.metres);
    if (c.reading < 0) EXPECT_LT(r, 0) << c.metres << " m";
    else EXPECT_NEAR(r, c.reading, 1e-3f) << c.metres << " m";
  }
}

TEST_F(Triggers, ABalloonsDistanceLabelReadsTheAeroplanesDistance) {
  // At rest, so the distance stays at the 1000 m set below and the reading at (1000 - 500) / 5 =
  // 100.
  Place(kSky, kIdentity, {0, 0, 0});
  GameObject& balloon = Prop("Props/AirBallon", 1000);
  Frames(2);
  const Text& value = *balloon.GetTransform().Find("Distance/Value")->GetGameObject().GetComponent<Text>();
  EXPECT_EQ(value.text, "100");
  // 300 m is under the 500 m limit; the text must be cleared, not left at its last reading.
  balloon.GetTransform().SetPosition(kSky + Vec3{0, 0, 300});
  Frames(1);
  EXPECT_EQ(value.text, "") << "too near for a reading";
}

}  // namespace
