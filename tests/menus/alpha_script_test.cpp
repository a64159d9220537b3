/*
 * Runs alpha fades frame by frame in a test world and reads the colours back. Each test sets a
 * target, a duration and a delay on an AlphaScript, asks for the fade with AlphFade or lets it
 * start by itself, then advances time and compares. The later tests drive several fades through
 * PlayArea_Tween and fade an object that is still hidden.
 */
#include <gtest/gtest.h>

#include "menus/alpha_script.h"
#include "menus/play_area_tween.h"
#include "support/game_world.h"

using namespace platform;
using namespace game;
using namespace testing_support;

namespace {

class Fades : public GameWorldTest {
 protected:
  Fades() : GameWorldTest() {}
  // An object with a text and/or an image at full alpha and a fade component.
  AlphaScript& Make(bool text, bool image, float target, float seconds, float delay) {
    // A fade needs no particular graphic: with text or image left out, the tests read only the
    // pointer, txt or img, that belongs to the one present.
    GameObject& o = world.CreateObject("Faded");
    if (text) o.AddComponent<Text>();
    if (image) o.AddComponent<Image>();
    AlphaScript& fade = o.AddComponent<AlphaScript>();
    fade.AlphaValue = target;
    fade.TimeInSec = seconds;
    fade.Delay = delay;
    return fade;
  }
};

TEST_F(Fades, TextAndImageFadeLinearlyAfterTheirDelayAndEndExactly) {
  AlphaScript& fade = Make(true, true, 0.0f, 1.0f, 0.5f);
  Frames(1);
  fade.AlphFade();
  Seconds(0.5);
  EXPECT_NEAR(fade.txt->color.a, 1.0f, 0.02f) << "still waiting for its delay";
  // One second after the request, half a second of the one-second fade has run, so alpha is 1 -
  // 0.5 = 0.5. The tolerance leaves room for a frame's step of about 0.017.
  Seconds(0.5);
  EXPECT_NEAR(fade.txt->color.a, 0.5f, 0.03f);
  EXPECT_NEAR(fade.img->color.a, 0.5f, 0.03f);
  Seconds(0.6);
  EXPECT_EQ(fade.txt->color.a, 0.0f);
  EXPECT_EQ(fade.img->color.a, 0.0f);
  EXPECT_TRUE(fade.GetGameObject().ActiveSelf());
  EXPECT_EQ(fade.txt->color.r, 1.0f) << "only the alpha changes";
}

TEST_F(Fades, AnImageFadeCanSwitchItsObjectOffAtTheEnd) {
  AlphaScript& fade = Make(false, true, 0.25f, 0.5f, 0.0f);
  // Switches off the whole object, not just the image, and does so at the end of the fade even
  // though the target here is 0.25 and not 0.
  fade.IsNeedImageFalse = true;
  Frames(1);
  fade.AlphFade();
  Seconds(0.4);
  EXPECT_TRUE(fade.GetGameObject().ActiveSelf());
  Seconds(0.2);
  EXPECT_FALSE(fade.GetGameObject().ActiveSelf());
  EXPECT_EQ(fade.img->color.a, 0.25f);
}

TEST_F(Fades, FadeOnStartAndTheNewerRequestWins) {
  AlphaScript& fade = Make(true, false, 0.0f, 1.0f, 0.0f);
  // Must be set before the first frame, which is when the fade starts by itself.
  fade.IsOnStart = true;
  Seconds(0.5);  // fading out on its own since the first frame
  EXPECT_LT(fade.txt->color.a, 0.7f);
  fade.AlphaValue = 1.0f;
  fade.TimeInSec = 0.2f;
  fade.AlphFade();
  // The first fade would have ended at 1 s. Waiting until 2 s proves it was dropped, since it
  // would otherwise have written 0 over the new value.
  Seconds(1.5);  // the earlier fade-out does not come back to finish at 0
  EXPECT_EQ(fade.txt->color.a, 1.0f);
}

TEST_F(Fades, GameplayControlsFadeTogether) {
  AlphaScript& a = Make(true, false, 1, 1, 0);
  AlphaScript& b = Make(false, true, 1, 1, 0);
  GameObject& hud = world.CreateObject("PlayArea");
  // Switched off before the component is added, so that the list is filled by the time creation
  // reads it.
  hud.SetActive(false);
  auto& controls = hud.AddComponent<PlayArea_Tween>();
  controls.PlayAreaObjs = {&a.GetGameObject(), &b.GetGameObject(), nullptr};
  hud.SetActive(true);  // creation collects the fade components
  // The null entry keeps its place as an empty slot, so asc matches PlayAreaObjs index by index,
  // and fading out and in has to pass over it.
  ASSERT_EQ(controls.asc.size(), 3u);
  EXPECT_FALSE(controls.asc[2]);
  controls.PlayArea_Out();
  Seconds(0.6);
  EXPECT_EQ(a.txt->color.a, 0.0f);
  EXPECT_EQ(b.img->color.a, 0.0f);
  // The controls replace the 1 s set in Make with their own 0.5 s, which is why waiting 0.6 s is
  // enough.
  EXPECT_EQ(a.TimeInSec, 0.5f);
  controls.PlayArea_In();
  Seconds(0.6);
  EXPECT_EQ(a.txt->color.a, 1.0f);
}

TEST_F(Fades, AWidgetHiddenSinceTheStartTakesItsFadeAndShowsAtThatAlpha) {
  // The throttle lever: its image at alpha 0 in the scene, hidden; faded in at START, shown later.
  GameObject& lever = world.CreateObject("Lever");
  lever.SetActive(false);
  Image& image = lever.AddComponent<Image>();
  image.color.a = 0;
  AlphaScript& fade = lever.AddComponent<AlphaScript>();
  Frames(1);
  fade.AlphaValue = 1;
  fade.TimeInSec = 0.5f;
  fade.AlphFade();
  Seconds(0.6);
  lever.SetActive(true);
  Frames(1);
  // A fade that began only on showing would stand near 0.03 after this one frame (1/60 s of 0.5
  // s), so the request must take effect while the object is hidden.
  EXPECT_EQ(image.color.a, 1.0f) << "shown at the alpha it was faded to, not left invisible";
}

}  // namespace
