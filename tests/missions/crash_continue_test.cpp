// Crashes, the continue offers, the HUD, pausing and the ways out of a level, in the gameplay
// scene. The trainer is put where a case needs it, 500 m up with gravity off, flying at a wall;
// the flows of tests/flows fly the same through the device.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "cameras/orbit_cam.h"
#include "flight/arcade/aeroplane_user_control_4axis.h"
#include "menus/exit_pop_up.h"
#include "menus/loading_manager.h"
#include "menus/menu_manager.h"
#include "missions/collision_checker.h"
#include "missions/game_manager.h"
#include "missions/ground_check.h"
#include "missions/help_manager.h"
#include "missions/pause_button.h"
#include "missions/pause_manager.h"
#include "missions/timer_script.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/presentation/trail_renderer.h"
#include "platform/render/camera.h"
#include "platform/settings/settings.h"
#include "platform/sound/audio_service.h"
#include "sky_level.h"

using namespace platform;
using namespace testing_support;
using game::GameManager;
using game::LevelManager;

namespace {

// Puts the aeroplane into a gameplay level, makes it hit a box or calls a manager directly, and
// checks the pages, static flags, clock and sound that follow. The crash cases share one path:
// impact, offer, then either a respawn or a decline that leads to the defeat page. Cases that loop
// or run two flows call SetUp again for a fresh start, because crashing, failing and pausing all
// leave state behind.
class Crashes : public SkyLevelTest {
 protected:
  void Fly(Vec3 at, float metresPerSecond) { Place(at, kIdentity, {0, 0, metresPerSecond}); }
  /// A box across the aeroplane's way, `ahead` metres in front of `from`.
  static constexpr int kRunwayLayer = 9;  // content/project.json

  // The box is 4 m thick and centred at `ahead`, so its near face stands 2 m closer: a wall at 60
  // is met at 58. The 60 m width and height leave room for drift on the way. The world owns the
  // object; the reference is there for callers that destroy it.
  GameObject& Wall(const char* tag, float ahead, Vec3 from = kSky, bool runwayLayer = false) {
    GameObject& wall = world.CreateObject("Wall");
    wall.SetTag(tag);
    if (runwayLayer) wall.SetLayer(kRunwayLayer);
    wall.GetTransform().SetPosition(from + Vec3{0, 0, ahead});
    wall.AddComponent<BoxCollider>().SetSize({60, 60, 4});
    return wall;
  }
  /// Flies into a wall and waits for the offer.
  void CrashAndWaitForTheOffer() {
    // Gives up after 120 frames, so a crash that never comes fails the asserts below rather than
    // hanging. A failed ASSERT leaves only this helper; the calling test carries on.
    Wall("Untagged", 60);
    for (int i = 0; i < 120 && !Shown("CrashOffer"); ++i) Frames(1);
    ASSERT_TRUE(game::GroundCheck::crashLife);
    ASSERT_TRUE(Shown("CrashOffer"));
  }
  // Find passes over inactive objects, so a page that exists but is switched off counts as not
  // shown.
  bool Shown(const std::string& path) const { return world.Find(path) != nullptr; }
  GameManager& Game() { return *GameManager::myScript; }
};

TEST_F(Crashes, TouchingAnythingSolidCrashesWhateverItsTagButRunwaysAndDecksCarryTheWheelsOnly) {
  struct Case {
    const char* tag;
    bool runwayLayer, crash;
  };
  // The tag alone spares nothing: "RunWay" off the runway layer still crashes. The one case that
  // survives is the deck box on that layer.
  for (const Case c : {Case{"Untagged", false, true}, Case{"Ground", false, true}, Case{"RunWay", false, true},
                       Case{"Player", false, true}, Case{"RunWayShip", true, false}}) {
    SetUp();
    GameObject& wall = Wall(c.tag, 40, kSky, c.runwayLayer);
    Seconds(1.2);
    EXPECT_EQ(game::GroundCheck::crashLife, c.crash) << c.tag << (c.runwayLayer ? " on the runway layer" : "");
    // A crash switches the physics simulation off, so the two checks expect opposite values of the
    // same flag.
    EXPECT_EQ(!world.Get<PhysicsWorld>()->SimulationEnabled(), c.crash) << c.tag;
    // Removed so that no later case can run into this box.
    world.DestroyImmediate(wall);
  }
}

TEST_F(Crashes, ACrashLeavesTheWreckWhereItHitOpensTheOfferAfterAThirdOfASecondAndHearsNoSecondImpact) {
  Wall("Untagged", 60);
  for (int i = 0; i < 120 && !game::GroundCheck::crashLife; ++i) Frames(1);
  ASSERT_TRUE(game::GroundCheck::crashLife);
  const Vec3 impact = plane->GetTransform().Position();
  // The expected pivot is 60 − 2 − 3.9 = 54.1 m past kSky, where 2 is half the wall's thickness.
  // The tolerance allows for contact being noticed only on a physics step, when the nose may
  // already be a little further on.
  EXPECT_NEAR(impact.z, kSky.z + 60 - 2 - 3.9f, 1.5f) << "the nose (3.9 m ahead of the pivot) at the wall";
  game::GroundCheck& wreck = *game::GroundCheck::myScript;
  EXPECT_TRUE(wreck.ModelBlast->ActiveSelf());
  EXPECT_EQ(Camera::Main(world)->farClip, game::GroundCheck::kCrashFarClip);

  // A second touch (the wing after the fuselage) changes nothing.
  plane->GetTransform().Find("CollisionBody")->GetGameObject().GetComponent<game::CollisionChecker>()->OnCollisionEnter({});
  EXPECT_EQ(plane->GetTransform().Position(), impact);

  // The two waits bracket the third of a second: nothing at 0.25 s, the offer open by 0.35 s.
  Seconds(0.25);
  EXPECT_FALSE(Shown("CrashOffer"));
  Seconds(0.1);
  ASSERT_TRUE(Shown("CrashOffer"));
  EXPECT_TRUE(LevelManager::Lfailed);
  EXPECT_TRUE(game::TimerScript::myScript->Is_Stop);
  EXPECT_TRUE(body->IsKinematic());
  ASSERT_TRUE(game::ExitPopUp::on_back) << "the back key declines";
  EXPECT_FALSE(Shown("TimeOffer"));
}

TEST_F(Crashes, AnOfferRunsItsFiveSecondsOutUnlessAVideoIsAskedForAndAClosedOneStillFails) {
  CrashAndWaitForTheOffer();
  Seconds(4.5);
  EXPECT_TRUE(Shown("CrashOffer"));
  // After 4.5 of 5 s a tenth of the ring is left; 0.03 of it is 0.15 s of slack for frame timing.
  EXPECT_NEAR(Game().myFUnImage->FillAmount(), 0.1f, 0.03f) << "the ring nearly empty";
  Seconds(0.6);
  EXPECT_FALSE(Shown("CrashOffer")) << "5 s: declined";
  EXPECT_EQ(Game().MyGameState, GameManager::GameState::AtLevelF);

  // The second flow needs a new level, since the first has already ended in AtLevelF.
  SetUp();
  CrashAndWaitForTheOffer();
  Game().WatchToContinue();  // the video button
  EXPECT_EQ(Game().timer, 0);
  Seconds(8);
  EXPECT_TRUE(Shown("CrashOffer")) << "asking for a video stops the 5 s";
  Game().On_BtnClick("Closecarshlife");  // the close button, the video not watched
  EXPECT_FALSE(Shown("CrashOffer"));
  EXPECT_EQ(Game().MyGameState, GameManager::GameState::AtLevelF);
  // The defeat page comes only after the one-second camera rise that follows a decline, hence a
  // little more than a second.
  Seconds(1.1);
  EXPECT_TRUE(Shown("DefeatPage"));
}

TEST_F(Crashes, ADeclineRaisesTheOrbitViewFiftyMetresInASecondThenTheDefeatPageOpensWithItsReason) {
  CrashAndWaitForTheOffer();
  PressBack();  // the back key declines
  EXPECT_EQ(Game().MyGameState, GameManager::GameState::AtLevelF);
  game::OrbitCam& orbit = *game::OrbitCam::myScript;
  EXPECT_TRUE(orbit.IsCameraActive());
  Seconds(0.5);
  // The offset climbs evenly from 2 to 50 m in one second, so halfway it is 2 + 24 = 26 m. The 2 m
  // tolerance is about 0.04 s of that climb.
  EXPECT_NEAR(orbit.CameraYOffset, 2 + 48 * 0.5f, 2.0f);
  EXPECT_NEAR(Camera::Main(world)->GetTransform().Position().y, plane->GetTransform().Position().y + orbit.CameraYOffset, 0.5f);
  // Brings the total to 1.05 s, just past the end of the rise.
  Seconds(0.55);
  EXPECT_FALSE(orbit.IsCameraActive());
  EXPECT_TRUE(Shown("DefeatPage"));
  EXPECT_EQ(world.Find("DefeatPage/Panel/Reason")->GetComponent<Text>()->text, "YOUR FLIGHT WAS CRASHED");
  EXPECT_TRUE(LevelManager::Lfailed) << "no landing can win it";
  // Called directly, as a landing would, to show that a failed level refuses completion.
  run->LevelComplete_Call();
  EXPECT_FALSE(Shown("VictoryPage"));
}

TEST_F(Crashes, ARespawnPutsTheWreckBackSoThatTheNextCrashShowsItAtTheNextImpact) {
  CrashAndWaitForTheOffer();
  // Called directly, so no video has to play for the respawn to happen.
  Game().After_CrashVideoSuccess();  // the reward of a watched video
  EXPECT_FALSE(game::GroundCheck::crashLife);
  EXPECT_TRUE(world.Get<PhysicsWorld>()->SimulationEnabled());
  EXPECT_EQ(Camera::Main(world)->farClip, game::GroundCheck::kFlyingFarClip);
  EXPECT_LT(glm::length(plane->GetTransform().Position() - run->SavePointPos->Position()), 0.01f);
  EXPECT_EQ(game::ExitPopUp::on_back ? 1 : 0, 1);
  PressBack();
  EXPECT_TRUE(Shown("Pause/PausePage")) << "flying again: back pauses";
  // Resumes at once. Left paused, the world would freeze a second later and the second flight
  // would never reach its wall.
  PressBack();

  // The first wall still stands ahead of kSky and is 60 m wide, so 3000 m to the side is well
  // clear of it.
  const Vec3 second = kSky + Vec3{3000, 0, 0};
  Fly(second, 60);
  body->SetUseGravity(false);
  Wall("Untagged", 60, second);
  // The nose has about 54 m to cover at 60 m/s, roughly 0.9 s, so the impact falls well inside
  // this wait.
  Seconds(1.5);
  ASSERT_TRUE(game::GroundCheck::crashLife);
  EXPECT_LT(glm::length(game::GroundCheck::myScript->ModelBlast->GetTransform().Position() - plane->GetTransform().Position()), 1)
      << "the wreck shows at this impact";
}

TEST_F(Crashes, NoLandingCompletesTheLevelWhileAnOfferIsOpen) {
  // With every ring collected, missing rings cannot be the reason the landing is refused; the open
  // offer must be.
  run->CollectedRings = LevelManager::TotalRings;
  Game().Call_AddLife();  // the clock out
  ASSERT_TRUE(Shown("TimeOffer"));
  run->LevelComplete_Call();
  EXPECT_EQ(Game().MyGameState, GameManager::GameState::AtInGame);
  EXPECT_FALSE(Shown("DefeatPage"));
}

TEST_F(Crashes, TheHudShowsTrailsFrom250MetresASecondAndEndsTheTiltHintAbove200Metres) {
  game::HelpManager& help = *game::HelpManager::myScript;
  help.On_Tilt();  // level 1 shows the tilt hint
  ASSERT_TRUE(Shown("Tutorial/HelpCanvas/TiltHint"));
  // Inactive objects are included so that both trails are found whatever state they start in.
  const auto trails = world.FindObjectsOfType<TrailRenderer>(/*includeInactive=*/true);
  ASSERT_EQ(trails.size(), 2u) << "the wing tips'";
  struct Case {
    float speed, height;  // m/s forward; m of the aeroplane over the sea (the farmland lies 20 m up)
    bool trails, tiltHint;
  };
  // The altitude reads from 10 m below the aeroplane (AeroplaneController).
  plane->GetComponent<game::AeroplaneUserControl4Axis>()->SetEnabled(true);  // the flight model measures
  // Each pair of cases straddles one limit. Speed goes from 249.5 to 250.5 at the same height.
  // Height goes from 230.5 to 231.5, which less 20 m of land and the 10 m offset reads 200.5, hint
  // kept, then 201.5, hint gone.
  for (const Case c : {Case{249.5f, 230.5f, false, true}, Case{250.5f, 230.5f, true, true},
                       Case{249.5f, 231.5f, false, false}}) {
    for (int i = 0; i < 3; ++i) {  // held there for a few frames, so that a physics step measures it
      // Position and velocity are set again before each frame, because the running flight model
      // would otherwise carry the aeroplane off the values under test.
      plane->GetTransform().SetPositionAndRotation({0, c.height, 3000}, kIdentity);
      body->SetVelocity({0, 0, c.speed});
      Frames(1);
    }
    // The panel drops the fraction: 249.5 shows as "249".
    EXPECT_EQ(world.Find("Hud/Panel_Speed/Value")->GetComponent<Text>()->text, std::to_string(int(c.speed)));
    for (const TrailRenderer* trail : trails) EXPECT_EQ(trail->Enabled(), c.trails) << c.speed << " m/s";
    EXPECT_EQ(Shown("Tutorial/HelpCanvas/TiltHint"), c.tiltHint) << c.height << " m";
  }
  // Left over from the last case: 231.5 − 20 − 10 = 201.5, cut to 201.
  EXPECT_EQ(world.Find("Hud/Panel_Altitude/Value")->GetComponent<Text>()->text, "201 ft");
}

TEST_F(Crashes, PausingFreezesTheWorldOnlyASecondLaterAndUnpausingBeforeNeverFreezes) {
  game::PauseManager& pause = *game::PauseManager::myScript;
  pause.Pause_In();
  EXPECT_TRUE(Shown("Pause/PausePage"));
  // The sound goes at once, although the world keeps moving for another second.
  EXPECT_EQ(world.Get<AudioService>()->ListenerVolume(), 0);
  Seconds(0.95);
  pause.Pause_Out();
  // Watching every frame well past the original deadline proves that the pending freeze was
  // cancelled, not merely late.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    ASSERT_EQ(world.GetTime().TimeScale(), 1);
  }
  pause.Pause_In();
  Seconds(1.05);
  EXPECT_EQ(world.GetTime().TimeScale(), 0);
  PressBack();  // the pause page's back key resumes
  EXPECT_EQ(world.GetTime().TimeScale(), 1);
  EXPECT_FALSE(Shown("Pause/PausePage"));
  EXPECT_EQ(world.Get<AudioService>()->ListenerVolume(), 1);
}

TEST_F(Crashes, ComingBackFromTheBackgroundPausesUnlessAPageHoldsTheGame) {
  struct Case {
    const char* page;  // shown while away (null: none)
    bool pauses;
  };
  for (const Case c : {Case{nullptr, true}, Case{"VictoryPage", false}, Case{"DefeatPage", false},
                       Case{"CrashOffer", false}, Case{"TimeOffer", false}}) {
    SetUp();
    GameObject* page = nullptr;
    // The pages are inactive here, so a lookup by path would miss them; the button's own list
    // holds them and also proves that it watches them.
    if (c.page)
      for (const auto& g : world.FindObjectsOfType<game::PauseButton>()[0]->g)
        if (g && g->Name() == c.page) page = g.Get();
    if (c.page) {
      ASSERT_TRUE(page) << c.page << " is one of the pages that hold the game";
    }
    if (page) page->SetActive(true);
    world.NotifyApplicationFocus(false);  // a lost focus counts as paused …
    EXPECT_FALSE(Shown("Pause/PausePage"));
    world.NotifyApplicationFocus(true);  // … and the way back pauses the game
    EXPECT_EQ(Shown("Pause/PausePage"), c.pauses) << (c.page ? c.page : "no page");
  }
}

// Runs in a bare world without a level, so the button has only what the test gives it and its page
// list stays empty.
class PauseButtonAlone : public GameWorldTest {};

TEST_F(PauseButtonAlone, WithNoPagesToWatchItAlwaysPausesAndOnlyOnTheWayBack) {
  GameObject& o = world.CreateObject("Pause");
  auto& pause = o.AddComponent<game::PauseManager>();
  GameObject& page = world.CreateObject("Page", &o.GetTransform());
  page.SetActive(false);
  pause.PausePage = &page;
  auto& button = o.AddComponent<game::PauseButton>();
  button.pm = &pause;
  // Only a change from paused to running opens the page, so a resume with no pause before it must
  // be ignored.
  world.NotifyApplicationPause(false);  // not paused before: no change
  EXPECT_FALSE(page.ActiveSelf());
  world.NotifyApplicationPause(true);
  EXPECT_FALSE(page.ActiveSelf()) << "going away";
  world.NotifyApplicationPause(false);
  EXPECT_TRUE(page.ActiveSelf()) << "back";
}

TEST_F(Crashes, EveryWayOutGoesThroughTheLoadingSceneToItsTarget) {
  struct Case {
    const char* way;
    const char* target;
  };
  // A "Pause." prefix sends the call to the pause manager, the rest go to the game manager.
  // Cutting 6 characters turns "Pause.Call_Home" into "Call_Home".
  for (const Case c : {Case{"Call_Home", "Menu"}, Case{"Call_HomeFromLC", "Menu"}, Case{"Call_Next", "Menu"},
                       Case{"Call_Retry", "GameplayEurope"}, Case{"Pause.Call_Home", "Menu"},
                       Case{"Pause.Call_Retry", "GameplayEurope"}}) {
    SetUp();
    // This static flag would keep the true left by the previous case and let the check below pass
    // by itself.
    game::MenuManager::ComingForUpgrade = false;
    game::PauseManager& pause = *game::PauseManager::myScript;
    const std::string way = c.way;
    if (way.starts_with("Pause.")) {
      pause.Pause_In();
      // Waits until the world is really frozen, so that the way out has a time scale of 0 to undo.
      Seconds(1.1);
      ASSERT_EQ(world.GetTime().TimeScale(), 0);
      pause.CallMethod(way.substr(6));
    } else {
      Game().CallMethod(way);
    }
    EXPECT_EQ(world.GetTime().TimeScale(), 1) << way << ": the world moves again";
    EXPECT_EQ(game::LoadingManager::SceneName, c.target) << way;
    EXPECT_TRUE(game::MenuManager::ComingForUpgrade) << way;
    if (way == "Call_HomeFromLC") {
      EXPECT_FALSE(game::ExitPopUp::on_back);
    }
    // The target is named at once, but the active scene changes only with the next frame, and then
    // to the loading scene, not the target.
    Frames(1);
    EXPECT_EQ(world.Scenes().Active().name, "Loading") << way;
  }
}

TEST_F(Crashes, HomeFromThePauseSetsTheSoundAsThePlayerStoredIt) {
  for (const char* sounds : {"true", "false"}) {
    SetUp();
    world.Get<Settings>()->SetString("Sounds", sounds);
    game::PauseManager& pause = *game::PauseManager::myScript;
    pause.Pause_In();
    pause.Call_Home();
    // Pausing has already muted the listener, so "true" must bring the volume back to 1 while
    // "false" must leave it at 0.
    EXPECT_EQ(world.Get<AudioService>()->ListenerVolume(), std::string(sounds) == "true" ? 1 : 0) << sounds;
    Frames(1);  // off to the loading scene
  }
}

}  // namespace
