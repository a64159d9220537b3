/*
 * Checks when the steps of a component's coroutine resume and what ends them. The component
 * appends to a vector before each wait, so the vector's length tells how far a routine has come.
 * The tests advance the world by frames or seconds, at normal or zero time scale, and compare that
 * length with the scheduler's own view of what still runs.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

class Sequencer : public Component {
 public:
  std::vector<std::string> steps;
  RoutineId running;

  Routine Sequence() {
    steps.push_back("0");
    co_await WaitSeconds{0.5};
    steps.push_back("1");
    co_await NextFrame{};
    steps.push_back("2");
    co_await WaitRealSeconds{1.0};
    steps.push_back("3");
  }
  Routine Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await NextFrame{};
    }
  }
};

class Routines : public WorldTest {
 protected:
  Sequencer& s = world.CreateObject("S").AddComponent<Sequencer>();
};

TEST_F(Routines, StepsWaitInGameTimeAndRealTime) {
  s.StartRoutine(s.Sequence());
  EXPECT_EQ(s.steps, std::vector<std::string>{"0"});  // runs at once up to its first wait
  Frames(29);                                         // 0.483 s
  EXPECT_EQ(s.steps.size(), 1u);
  // The 30th frame brings the clock to 30 / 60 = 0.5 s and ends the first wait. NextFrame then
  // holds step "2" back for one more frame.
  Frames(1);
  EXPECT_EQ(s.steps.size(), 2u);
  Frames(1);
  EXPECT_EQ(s.steps.size(), 3u);
  world.GetTime().SetTimeScale(0);  // real-time waits go on while paused
  Seconds(1.0);
  EXPECT_EQ(s.steps.back(), "3");
  EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(Routines, GameTimeWaitsStandStillWhilePaused) {
  s.StartRoutine(s.Sequence());
  world.GetTime().SetTimeScale(0);
  Seconds(3.0);
  EXPECT_EQ(s.steps.size(), 1u);
}

TEST_F(Routines, StopEndsARoutineWhereItIs) {
  const RoutineId id = s.StartRoutine(s.Sequence());
  Seconds(0.5);
  s.StopRoutine(id);
  Seconds(2.0);
  // At 0.5 s the routine has logged "0" and "1" and waits on NextFrame; stopped there, it never
  // logs "2".
  EXPECT_EQ(s.steps.size(), 2u);
  EXPECT_FALSE(world.Routines().IsRunning(id));
}

TEST_F(Routines, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
  s.StartRoutine(s.Forever());
  Frames(3);
  const size_t ticks = s.steps.size();
  s.GetGameObject().SetActive(false);
  Frames(3);
  s.GetGameObject().SetActive(true);
  Frames(3);
  // Reactivating the object does not resume the routine, so it has to be started again below
  // before destruction can be tested.
  EXPECT_EQ(s.steps.size(), ticks);
  s.StartRoutine(s.Forever());
  world.DestroyImmediate(s.GetGameObject());
  Frames(2);
  EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

}  // namespace
