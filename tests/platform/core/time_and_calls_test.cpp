/*
 * Checks how the world's clock drives fixed steps and delayed calls, and how methods are called by
 * name. The fixture puts one recording component in the world; the tests queue calls on it,
 * advance frames, and read its counters and last value. Later tests reach the same methods
 * directly, through a message to the whole object and through a stored binding, and look in the
 * log for names or arguments that do not fit.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "probe.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

class TimeAndCalls : public WorldTest {
 protected:
  TimeAndCalls() {
    RegisterProbes();
    probe = &world.CreateObject("A").AddComponent<Probe>();
  }
  Probe* probe;
};

TEST_F(TimeAndCalls, TimeScaleZeroStopsFixedStepsScaledTimeAndDelayedCalls) {
  probe->Invoke("Ping", 0.5f);
  Frames(6);
  const int fixedBefore = probe->fixedUpdates;
  const double clockBefore = world.GetTime().Seconds();
  world.GetTime().SetTimeScale(0);
  Seconds(2.0);
  EXPECT_EQ(probe->fixedUpdates, fixedBefore);
  EXPECT_EQ(world.GetTime().Seconds(), clockBefore);
  EXPECT_EQ(world.GetTime().DeltaTime(), 0.0f);
  // The 0.1 s before the pause and the 2 s during it both count on the unscaled clock.
  EXPECT_GT(world.GetTime().UnscaledSeconds(), 2.0);
  EXPECT_EQ(probe->pings, 0);
  EXPECT_TRUE(probe->IsInvoking("Ping"));
  world.GetTime().SetTimeScale(1);
  // Six frames used up 0.1 s of the 0.5 s delay and the pause none of it, so 0.4 s remains and
  // half a second is enough.
  Seconds(0.5);
  EXPECT_EQ(probe->pings, 1);
  EXPECT_FALSE(probe->IsInvoking("Ping"));
}

TEST_F(TimeAndCalls, DelayedCallRunsAfterItsTimeAndNotInTheFrameItWasAsked) {
  probe->Invoke("Ping", 0.0f);
  EXPECT_EQ(probe->pings, 0);
  Frames(1);
  EXPECT_EQ(probe->pings, 1);
  probe->Invoke("Ping", 0.1f);
  Frames(5);  // 0.083 s
  EXPECT_EQ(probe->pings, 1);
  // Two more frames make 7 / 60 = 0.117 s, past the 0.1 s delay.
  Frames(2);
  EXPECT_EQ(probe->pings, 2);
}

TEST_F(TimeAndCalls, CancellingByNameOrAllStopsPendingCalls) {
  probe->Invoke("Ping", 0.1f);
  probe->Invoke("Ping", 0.2f);
  probe->CancelInvoke("Ping");
  EXPECT_FALSE(probe->IsInvoking("Ping"));
  probe->Invoke("Ping", 0.1f);
  probe->CancelInvoke();
  Seconds(1.0);
  EXPECT_EQ(probe->pings, 0);
}

TEST_F(TimeAndCalls, LongFramesCatchUpAtMostAThirdOfASecond) {
  world.Frame(5.0);
  EXPECT_NEAR(world.GetTime().DeltaTime(), 1.0 / 3.0, 1e-6);
  // 0.333 / 0.02 = 16.7, and only whole steps run, so there are 16.
  EXPECT_EQ(probe->fixedUpdates, 16);  // 0.333 s of 0.02 s steps
  EXPECT_NEAR(world.GetTime().UnscaledDeltaTime(), 5.0, 1e-6);
}

TEST_F(TimeAndCalls, CallsByNameCheckNamesAndArguments) {
  EXPECT_TRUE(probe->CallMethod("Take", 2.5f));
  EXPECT_FLOAT_EQ(probe->lastValue, 2.5f);
  EXPECT_TRUE(probe->CallMethod("Take", 3));  // an int fits a float parameter
  EXPECT_FLOAT_EQ(probe->lastValue, 3.0f);
  EXPECT_FALSE(probe->CallMethod("Take", "text"));
  EXPECT_FALSE(probe->CallMethod("Missing"));
  probe->Invoke("Missing", 1.0f);
  EXPECT_TRUE(world.GetLog().Contains("has no method \"Missing\""));
  EXPECT_TRUE(world.GetLog().Contains("Take takes a float, given a string"));
  // Invoke looks the method up when it is asked, so the unknown name was logged and never queued.
  EXPECT_EQ(world.Invokes().PendingCount(), 0u);
}

TEST_F(TimeAndCalls, SendMessageReachesEveryComponentWithTheMethod) {
  GameObject& o = probe->GetGameObject();
  Probe& second = o.AddComponent<Probe>();
  // Has no Ping, so the message must pass it by without a complaint.
  o.AddComponent<Quiet>();
  o.SendMessage("Ping");
  EXPECT_EQ(probe->pings, 1);
  EXPECT_EQ(second.pings, 1);
  o.SendMessage("Nobody");  // no receiver, no complaint
  EXPECT_FALSE(world.GetLog().Contains("Nobody"));
  // The last argument makes a receiver compulsory; the empty braces before it stand for no
  // argument.
  o.SendMessage("Nobody", {}, true);
  EXPECT_TRUE(world.GetLog().Contains("has no receiver"));
}

TEST_F(TimeAndCalls, BindingsPassTheirOwnArgumentOrTheCallers) {
  MethodBinding binding;
  binding.target = &probe->GetGameObject();
  binding.method = "Take";
  binding.Run(world.GetLog(), 0.25f);
  EXPECT_FLOAT_EQ(probe->lastValue, 0.25f);
  binding.arg = 7;
  // This flag decides which value is passed: with it set, the binding's own 7 wins over the
  // caller's 0.25.
  binding.hasArg = true;
  binding.Run(world.GetLog(), 0.25f);
  EXPECT_FLOAT_EQ(probe->lastValue, 7.0f);
  binding.target.Reset();
  binding.Run(world.GetLog());  // no target: nothing, quietly
}

}  // namespace
