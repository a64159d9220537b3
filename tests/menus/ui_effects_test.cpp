/*
 * Exercises small visual and sound helpers on bare objects, without the menu scene: a tweened
 * swing or pulse, a scrolling texture, a one-time trigger for when a group of objects is hidden,
 * and a button's click sound. Each test builds its objects, lets frames or seconds of game time
 * pass, and compares the result with values worked out from that time. Only the button test loads
 * a scene, because the sound it listens for lives in the Launcher's SoundsManager.
 */
#include <gtest/gtest.h>

#include "menus/motion_effects.h"
#include "menus/sounds_manager.h"
#include "menus/ui_effects.h"
#include "platform/sound/audio_source.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/button.h"
#include "support/game_world.h"

using namespace platform;
using namespace game;
using namespace testing_support;

namespace {

class Effects : public GameWorldTest {
 protected:
  template <class T>
  T& Make(const char* name = "Effect") {
    GameObject& o = world.CreateObject(name);
    // The object is switched off before the component is added and is returned that way. The
    // caller sets the fields first and then activates it, so the effect starts with the values the
    // test chose.
    o.SetActive(false);
    T& c = o.AddComponent<T>();
    return c;
  }
  size_t TweensOn(const Component& c) { return world.Get<TweenService>()->CountOf(c.GetGameObject()); }
};

TEST_F(Effects, ScaleEffectSwingsWhenAskedToRotateEvenIfAlsoAskedToPulse) {
  ScaleEffect& both = Make<ScaleEffect>();
  both.Is_Rotate = both.Is_Scale = true;
  ScaleEffect& neither = Make<ScaleEffect>();
  ScaleEffect& pulse = Make<ScaleEffect>();
  pulse.Is_Scale = true;
  pulse._val = 1.2f;
  pulse._time = 0.5f;
  for (ScaleEffect* e : {&both, &neither, &pulse}) e->GetGameObject().SetActive(true);
  Frames(1);
  // One tween and not two, although both flags are set: rotation takes precedence and the pulse is
  // never started.
  EXPECT_EQ(TweensOn(both), 1u);
  EXPECT_EQ(TweensOn(neither), 0u);
  Seconds(0.5);
  // Sixty degrees in two seconds is 30 degrees a second, so half a second gives 15. In the same
  // half second the pulse completes its way to 1.2, and the next half brings it back to 1.
  EXPECT_NEAR(both.GetTransform().EulerAngles().y, 15.0f, 1.5f) << "2 s to 60°, linear";
  EXPECT_NEAR(pulse.GetTransform().LocalScale().x, 1.2f, 0.02f);
  Seconds(0.5);  // and back again: it loops
  EXPECT_NEAR(pulse.GetTransform().LocalScale().x, 1.0f, 0.02f);
  EXPECT_EQ(both.GetTransform().LocalScale().x, 1.0f) << "the swing does not also pulse";
}

TEST_F(Effects, ShiftTextureStepsGrowWithTheGameClockAndWrapOnce) {
  GameObject& o = world.CreateObject("Water");
  auto& renderer = o.AddComponent<MeshRenderer>();
  o.AddComponent<ShiftTexture>();
  float expected = 0;
  for (int frame = 1; frame <= 6; ++frame) {
    Frames(1, 0.5);
    // The amount added is the total game time times 0.2, not the frame's length, so the steps
    // grow: 0.1, 0.2, 0.3 at half-second frames, giving offsets 0.1, 0.3, 0.6. A single
    // subtraction of 1 follows when the sum reaches 1.
    expected += float(world.GetTime().Seconds()) * 0.2f;
    if (expected >= 1) expected -= 1;
    EXPECT_NEAR(renderer.textureOffset.x, expected, 1e-5f) << "frame " << frame;
  }
  // Steps reach 1 once the clock passes 5 s, and these frames take it to about 13 s. There a step
  // is 2.6, and taking off 1 still leaves 1.6 more each frame.
  Frames(40, 0.25);  // once a step reaches 1 the offset is no longer brought back below 1
  EXPECT_GE(renderer.textureOffset.x, 1.0f);
}

TEST_F(Effects, CheckIsOnFiresOnceAfterHalfASecondOfEverythingHidden) {
  GameObject& label = world.CreateObject("Label");
  auto& animator = label.AddComponent<Animator>();
  animator.SetController("Label");  // the shipped label controller has the integer "val"
  GameObject& page = world.CreateObject("Page");
  auto& check = world.CreateObject("Check").AddComponent<CheckIsOn>();
  check.lst = {&page};
  check.anim = &animator;
  Seconds(1.0);
  EXPECT_EQ(animator.GetInteger("val"), 0) << "the page is showing";
  page.SetActive(false);
  // The hidden time adds up across interruptions: 0.45 s here and 0.1 s later make 0.55 s, just
  // past the half second. The 0.3 s of showing in between neither counts nor resets it.
  Seconds(0.45);
  EXPECT_EQ(animator.GetInteger("val"), 0);
  page.SetActive(true);  // the timer keeps what it had
  Seconds(0.3);
  page.SetActive(false);
  Seconds(0.1);
  EXPECT_EQ(animator.GetInteger("val"), 1);
  // The animator's value is put back to 0 so that a second firing would be visible. A full second
  // hidden, twice what is needed, must leave it there.
  animator.SetInteger("val", 0);
  page.SetActive(true);
  page.SetActive(false);
  Seconds(1.0);
  EXPECT_EQ(animator.GetInteger("val"), 0) << "fired for good";
}

TEST_F(Effects, TapAddsTheButtonSoundToItsButton) {
  ASSERT_TRUE(world.Scenes().LoadImmediately("Launcher"));
  GameObject& o = world.CreateObject("Button");
  Button& button = o.AddComponent<Button>();
  o.AddComponent<Tap>();
  // One frame lets Tap start and attach itself to the button before the click.
  Frames(1);
  button.Click();
  EXPECT_TRUE(SoundsManager::myScript->Sound_Button->GetComponent<AudioSource>()->IsPlaying());
}

}  // namespace
