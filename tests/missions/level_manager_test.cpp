// The level run in the gameplay scene: what the first frame sets up, how START begins the level in
// training and outside it, which level set a country flies, the theme 2 presets, braking and the
// aeroplane's freeze and release, the back key's phases and a stored choice the scene cannot fly.
#include <gtest/gtest.h>

#include <fstream>

#include "cameras/auto_cam.h"
#include "flight/arcade/aeroplane_controller.h"
#include "flight/arcade/aeroplane_user_control_4axis.h"
#include "flight/arcade/break_logic.h"
#include "flight/arcade/input_axis_scrollbar.h"
#include "flight/arcade/virtual_input.h"
#include "flight/arcade/wheel_break_new.h"
#include "menus/exit_pop_up.h"
#include "missions/control_point.h"
#include "missions/game_manager.h"
#include "missions/level_full_data.h"
#include "missions/timer_script.h"
#include "missions/wheel_ground_check.h"
#include "platform/physics/rigidbody.h"
#include "platform/presentation/minimap.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "support/level_world.h"
#include "support/temp_content.h"

using namespace platform;
using namespace testing_support;
using game::LevelManager;

namespace {

// Follows one level run from the scene's first frame through START to flying, braking and the back
// key. Tests set a stored choice with EnterLevel, look at what the first frame prepared, and then
// press START, which builds the layout, sets the clock and enables the pilot. Several checks plant
// a wrong value in a static or a component first, because statics outlive a scene and only a
// changed value proves that the code under test has set it. The fixture also accepts another
// content folder, which lets a level be flown with a replaced layout.
class LevelRun : public LevelTest {
 protected:
  using LevelTest::LevelTest;
  // Valid once a level has been entered: when the stored level cannot be flown, MyPlayer is null
  // and must not be dereferenced.
  GameObject& Plane() const { return *LevelManager::MyPlayer; }
  const Text& Label(const char* path) const { return *world.Find(path)->GetComponent<Text>(); }
  game::TimerScript& Clock() const { return *game::TimerScript::myScript; }
  Rigidbody& Body() const { return *Plane().GetComponent<Rigidbody>(); }
};

TEST_F(LevelRun, TheFirstFrameStandsTheChosenAeroplaneOnTheStartPoseWithThePilotInputOff) {
  // Left over as if from an earlier, lost run. Both are statics, so the first frame has to reset
  // them.
  LevelManager::Lfailed = true;
  LevelManager::checkPointScore = 4;
  // The choice counts from 1 and the table from 0: 2 picks Flights[1].
  EnterLevel({.plane = 2});
  EXPECT_EQ(Plane().Name(), "Plane2(Clone)") << "a copy of Flights[Selected_Flight - 1]";
  EXPECT_EQ(&game::AeroplaneController::myScript->GetGameObject(), &Plane());
  EXPECT_FALSE(Plane().GetComponent<game::AeroplaneUserControl4Axis>()->Enabled());
  // Physics is already on, so the aeroplane really rests on its wheels and is not just held in
  // place.
  EXPECT_FALSE(Body().IsKinematic());
  const Transform& pose = run->pos->GetTransform();
  EXPECT_EQ(run->pos->Name(), "Pos1_1(Clone)");
  // Half a metre leaves room for the wheels settling in the first frames.
  EXPECT_LT(glm::length(Plane().GetTransform().Position() - pose.LocalPosition()), 0.5f) << "on the start pose";
  EXPECT_EQ(LevelManager::TotalRings, 2) << "TotalRingsInLevel[0] until the layout says";
  EXPECT_EQ(LevelManager::checkPointScore, 0);
  EXPECT_FALSE(LevelManager::Lfailed);
  EXPECT_FALSE(run->Is_LevelStarted);
  EXPECT_EQ(run->country_name, 1);
  EXPECT_EQ(run->child_name, 1);
  EXPECT_FALSE(world.Find("Hud/SkipButton")) << "the skip button is hidden at creation";

  // The start pose's POSMAKER: the control point 2150 m ahead and 47 m up, once; the marker goes.
  const Transform* point = run->pos->GetTransform().Find("ControlPoint");
  // The checks below dereference the point, so the test stops here when it is missing.
  ASSERT_TRUE(point);
  EXPECT_EQ(point->LocalPosition(), Vec3(0, 47, 2150));
  EXPECT_NEAR(point->LocalEulerAngles().y, 270, 1e-3f);
  EXPECT_FALSE(run->pos->GetComponent<MeshRenderer>()) << "the pose marker is taken away";
  EXPECT_FALSE(game::ControlPoint::EnableControls);

  // Long enough for thrust or a wrong start height to show as movement.
  Seconds(3);
  EXPECT_LT(glm::length(Body().Velocity()), 0.3f) << "standing still with the pilot input off";
  EXPECT_FALSE(run->Is_LevelStarted) << "the level waits for START";
}

// START in training and outside it: which layout comes, and whether the clock takes its time.
struct StartCase {
  int training;
  // The layout's object name, with the "(Clone)" that marks a copy.
  const char* layout;
  float clock;  // seconds on the clock just after START
};

// Gives gtest a readable parameter in its messages in place of raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << "Training " << c.training; }

class LevelStart : public LevelRun, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelStart, StartBuildsTheLayoutSetsTheClockAndHandsTheAeroplaneToThePilot) {
  const StartCase& c = GetParam();
  EnterLevel({.training = c.training});
  EXPECT_EQ(Label("TaskPopUp/Panel/Task").text.empty(), false);
  PressStart();
  ASSERT_TRUE(run->Is_LevelStarted);
  ASSERT_TRUE(run->_LFULLDATA);
  EXPECT_EQ(run->_LFULLDATA->GetGameObject().Name(), c.layout);
  // The tolerance is for the frames that have already run since START; the clock is counting down
  // by then.
  EXPECT_NEAR(Clock().TimerTimeInSec, c.clock, 0.1f);
  EXPECT_FALSE(Clock().Is_Stop);
  EXPECT_TRUE(Plane().GetComponent<game::AeroplaneUserControl4Axis>()->Enabled());
  EXPECT_TRUE(game::AutoCam::CanFollow);
  EXPECT_FALSE(world.Find("TaskPopUp/Panel")) << "the pop-up is gone";
  EXPECT_FALSE(world.Find("TaskPopUp/Panel/Btn_Start"));
  EXPECT_EQ(world.FindObjectOfType<Minimap>(true)->player.Get(), &Plane().GetTransform()) << "the radar, shown or not";
  EXPECT_EQ(world.Get<Settings>()->GetInt("playingLevel"), 1);
  EXPECT_EQ(LevelManager::TotalRings, 2);
  const Transform& pose = run->pos->GetTransform();
  // Compared exactly with the start pose: the respawn point has to be a copy of it, not the
  // aeroplane's slightly settled position.
  EXPECT_EQ(run->SavePointPos->Position(), pose.LocalPosition()) << "the first respawn pose: where flying began";
  EXPECT_EQ(run->SavePointPos->Rotation(), pose.LocalRotation());
  Seconds(2);
  // 2 s have passed; asking for 1.9 s allows for the frames at either end.
  EXPECT_LT(Clock().TimerTimeInSec, c.clock - 1.9f) << "the clock runs";
}

// 0 and 1 fly the training layout with its 300 s, while 3 and 5 fly the level's own with 420 s.
INSTANTIATE_TEST_SUITE_P(Training, LevelStart,
                         ::testing::Values(StartCase{0, "Training1(Clone)", 300}, StartCase{1, "Training1(Clone)", 300},
                                           StartCase{3, "Level1_1(Clone)", 420}, StartCase{5, "Level1_1(Clone)", 420}),
                         [](const auto& p) { return "Training" + std::to_string(p.param.training); });

// Ten countries fly five level sets: country c flies set c % 5 + 1.
TEST(LevelSets, CountriesFiveToNineShareTheSetsOfZeroToFour) {
  // The remainder wraps the second five round: 5 % 5 + 1 = 1 and 9 % 5 + 1 = 5, the same sets as
  // countries 0 and 4.
  for (const auto& [country, set] : {std::pair{0, 1}, {1, 2}, {4, 5}, {5, 1}, {6, 2}, {9, 5}})
    EXPECT_EQ(LevelManager::LevelSetOf(country), set) << "country " << country;
}

TEST_F(LevelRun, CountrySixFliesTheStartPoseOfSetOne) {
  // Countries count from 0, so 5 is the sixth.
  EnterLevel({.country = 5});
  EXPECT_EQ(run->country_name, 1);
  EXPECT_EQ(run->pos->Name(), "Pos1_1(Clone)");
}

// The content with level 1's layout replaced by one without rings.
struct NoRingsContent {
  // Copies the whole content first and then overwrites one layout, so that the scene still finds
  // everything else it loads.
  NoRingsContent() {
    std::filesystem::copy(GameContent(), files.Root(), std::filesystem::copy_options::recursive);
    // The layout holds a single time ring and no ordinary ones, which separates "has no rings that
    // count" from "is empty".
    files.Write("resources/Levels/1/1.json", R"({"object": {"name": "Empty", "components": [
        {"type": "LevelFullData", "LeveL_Time": 90}, {"type": "AddOns", "make": true,
         "ring2": [[0, 130, 2700]], "ring2_angle": [[0, 0, 0]]}]}})");
  }
  TempContent files;
};

// The order of the bases matters: they are built from left to right, so the folder is filled
// before LevelRun's constructor receives its path, and it is destroyed after the world that reads
// it. A data member of this class would be created too late.
class NoRings : public NoRingsContent, public LevelRun {
 protected:
  NoRings() : LevelRun(files.Root()) {}
};

TEST_F(NoRings, ALayoutWithoutRingsHidesTheRingCounterAndReplacesTheTablesCount) {
  EnterLevel();
  // Before START there is no layout yet, so the total comes from the scene's table.
  EXPECT_EQ(LevelManager::TotalRings, 2) << "the table's count first";
  PressStart();
  EXPECT_EQ(LevelManager::TotalRings, 0) << "the layout's count replaces it";
  EXPECT_EQ(run->_LFULLDATA->Level_Rings, 0) << "time rings do not count";
  EXPECT_FALSE(world.Find("Hud/Collectables")) << "the ring counter is hidden";
  EXPECT_NEAR(Clock().TimerTimeInSec, 90, 0.1f);
}

// Theme 2 presets by level number, asked of a running level: full throttle on 10, the engine
// failure on 7, nothing on others.
TEST_F(LevelRun, ThemeTwoPresetsFullThrottleOnLevelTenAndTheEngineFailureOnLevelSeven) {
  EnterLevel();
  Scrollbar& lever = *run->ThrottelObj->GetComponent<Scrollbar>();
  auto& axis = *run->ThrottelObj->GetComponent<game::InputAxisScrollbar>();
  // Looked up through the aeroplane's transform, which also reaches an inactive child; world.Find
  // would not.
  const GameObject& smoke = Plane().GetTransform().Find("Model/Smoke")->GetGameObject();
  // Theme and level are overwritten in the running level, so the presets can be asked for without
  // loading theme 2.
  run->Selected_Theme = 2;

  run->Selected_Level = 4;
  // A value that neither preset uses, so that an unwanted write on level 4 would show.
  game::VirtualInput::SetAxis("Vertical", 0.5f);
  run->AssignFlightValues2();
  EXPECT_EQ(game::VirtualInput::GetAxis("Vertical"), 0.5f) << "other levels: nothing";

  run->Selected_Level = 10;
  run->AssignFlightValues2();
  // The axis goes beyond the lever's range: the lever stops at 1, so the two values are checked
  // separately.
  EXPECT_EQ(game::VirtualInput::GetAxis("Vertical"), 2.0f) << "the axis at 2 …";
  EXPECT_EQ(lever.Value(), 1.0f) << "… while the lever shows 1";
  EXPECT_FALSE(axis.IsEngineDamaged);

  // The engine failure comes last, so that its damage flag cannot reach the full throttle checks
  // above.
  run->Selected_Level = 7;
  run->AssignFlightValues2();
  EXPECT_FLOAT_EQ(game::VirtualInput::GetAxis("Vertical"), 0.1f);
  EXPECT_FLOAT_EQ(lever.Value(), 0.1f);
  EXPECT_TRUE(axis.IsEngineDamaged);
  EXPECT_TRUE(smoke.ActiveSelf()) << "the player's aeroplane smokes";
  // Pulled after the failure has been set: normally the lever drives this axis, so the unchanged
  // 0.1 shows that it is cut off.
  lever.SetValue(1);
  EXPECT_FLOAT_EQ(game::VirtualInput::GetAxis("Vertical"), 0.1f) << "the damaged engine ignores the lever";
}

TEST_F(LevelRun, BrakingHoldsTheAeroplaneOnTheGroundAndStopAndStartFreezeAndReleaseIt) {
  EnterLevel();
  PressStart();
  // Constraints and ground contact are cleared first, so that the values found after one frame
  // must come from braking.
  Body().SetConstraints(RigidbodyConstraints::kNone);
  game::WheelGroundCheck::myScript->Is_OnGround = false;
  run->ApplyBrakes = true;
  Frames(1);
  EXPECT_TRUE(game::WheelBreakNew::Is_BreakPressing);
  EXPECT_TRUE(game::WheelGroundCheck::myScript->Is_OnGround) << "forced while braking";
  EXPECT_EQ(Body().Constraints(), run->RefRigidBody->Constraints());
  // Without this the comparison above would also hold if the reference body had no constraints at
  // all.
  EXPECT_FALSE(Body().Constraints().None());

  run->StopPlane();
  EXPECT_TRUE(Body().IsKinematic());
  // Set by hand so that StartPlane has a brake flag to clear; it must undo the freeze, the
  // constraints and both brake flags together, or the aeroplane would stay held.
  game::BreakLogic::myScript->Is_Breaks = true;
  run->StartPlane();
  EXPECT_FALSE(Body().IsKinematic());
  EXPECT_TRUE(Body().Constraints().None());
  EXPECT_FALSE(run->ApplyBrakes);
  EXPECT_FALSE(game::BreakLogic::myScript->Is_Breaks);
}

// The same key means three things in turn: START in the pop-up, skipping the intro, and the pause
// page once the level runs. The order of the presses is the test, and the exit prompt must stay
// closed throughout.
TEST_F(LevelRun, TheBackKeyStartsTheLevelFromThePopUpSkipsTheIntroAndThenOpensThePausePage) {
  EnterLevel();
  ASSERT_TRUE(game::ExitPopUp::on_back) << "the task pop-up's start";
  PressBack();
  EXPECT_FALSE(run->Is_LevelStarted) << "the bus intro runs";
  PressBack();  // skips it
  EXPECT_TRUE(run->Is_LevelStarted);
  EXPECT_FALSE(world.Find("TaskPopUp/Panel"));
  PressBack();
  EXPECT_TRUE(world.Find("Pause/PausePage"));
  EXPECT_FALSE(world.Find("ExitPopUp/ExitPrompt"));
}

TEST_F(LevelRun, AStoredLevelTheScenesTablesDoNotHoldStartsNothingAndSaysWhy) {
  // Levels count from 1 and the tables from 0, so level 0 would need the entry at -1.
  EnterLevel({.level = 0});  // a fresh install, opened without the menus
  EXPECT_FALSE(LevelManager::MyPlayer);
  bool said = false;
  // Searches for part of a line, so that text before or after it in the log does not matter.
  for (const std::string& line : world.GetLog().Lines())
    said |= line.find("level 0 has no entry in TotalRingsInLevel") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST_F(LevelRun, AMidStationOfAnEarlierRunDoesNotCarryOverToTheNextLoad) {
  EnterLevel();
  // A static, so loading the scene again does not clear it; the new run has to.
  LevelManager::ISDestinTemp = true;
  ASSERT_TRUE(world.Scenes().LoadImmediately("GameplayEurope"));
  Frames(2);
  EXPECT_FALSE(LevelManager::ISDestinTemp);
  PressStart();
  // Asks the singleton and not run, which was taken from the scene before the reload.
  EXPECT_TRUE(LevelManager::myScript->Is_LevelStarted) << "so START assigns the level";
}

}  // namespace
