/*
 * Presses the Back key in a test world and checks who answers it. A busy rewarded video swallows
 * the key, an open confirmation dialog is cancelled next, then an installed on_back action runs,
 * and only with none of these does the exit prompt toggle. The fixture builds the prompt and a
 * closed dialog by hand. The video state, the open dialog and the action are static, shared by the
 * code under test and the tests.
 */
#include <gtest/gtest.h>

#include "menus/exit_pop_up.h"
#include "progress/conf.h"
#include "services/confirmation.h"
#include "support/game_world.h"

using namespace platform;
using namespace game;
using namespace testing_support;

namespace {

class BackKey : public GameWorldTest {
 protected:
  BackKey() {
    prompt = &world.CreateObject("ExitPrompt");
    popUp = &world.CreateObject("PopUp", &prompt->GetTransform());
    yes = &world.CreateObject("Yes", &popUp->GetTransform());
    no = &world.CreateObject("No", &popUp->GetTransform());
    GameObject& dispatcher = world.CreateObject("ExitPopUp");
    // Kept off while its fields are wired, so that the component meets its prompt, panel and
    // buttons already set when it comes alive.
    dispatcher.SetActive(false);
    exit = &dispatcher.AddComponent<ExitPopUp>();
    exit->ExitInNoNet = prompt;
    exit->PopUp = popUp;
    exit->YesBtn = yes;
    exit->NoBtn = no;
    dispatcher.SetActive(true);
    dialog = &world.CreateObject("Dialog").AddComponent<Conf>();
    dialog->GetGameObject().SetActive(false);
    Frames(1);
  }

  // The world owns these objects; the fixture only points at them.
  GameObject *prompt, *popUp, *yes, *no;
  ExitPopUp* exit;
  Conf* dialog;
  int actions = 0;
};

TEST_F(BackKey, ThePromptStartsHiddenAndOpensAndClosesWithTheKey) {
  EXPECT_FALSE(prompt->ActiveSelf());
  PressBack();
  EXPECT_TRUE(prompt->ActiveSelf());
  EXPECT_TRUE(exit->isNativeExtiOpened);
  Seconds(1.2);  // the panel springs in from the left, the buttons grow back to full size
  EXPECT_NEAR(popUp->GetTransform().LocalPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(yes->GetTransform().LocalScale().x, 1.0f, 1e-3f);
  PressBack();
  EXPECT_FALSE(prompt->ActiveSelf());
  EXPECT_FALSE(exit->isNativeExtiOpened);
  PressBack();
  // The press before opened the prompt, so this shows the No button closing it as the key does.
  exit->NoClick();
  EXPECT_FALSE(prompt->ActiveSelf());
}

TEST_F(BackKey, PrecedenceBusyVideoThenDialogThenActionThenPrompt) {
  ExitPopUp::on_back = Conf::OnFinish(*exit, [this] { ++actions; });
  dialog->GetGameObject().SetActive(true);
  // Switching the dialog's object on is what registers it as the open one, and the key handling
  // depends on that.
  ASSERT_EQ(Conf::open.Get(), dialog);

  Confirmation::state = Confirmation::kWaitingVideo;  // a rewarded-video dialog is busy: nothing at all
  PressBack();
  EXPECT_TRUE(dialog->GetGameObject().ActiveSelf());
  EXPECT_EQ(actions, 0);

  Confirmation::state = Confirmation::kNone;  // an open confirmation is cancelled first, and only that
  PressBack();
  EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Conf::open);
  EXPECT_EQ(actions, 0);

  PressBack();  // then the installed action, never the prompt
  PressBack();
  // Two presses give two runs: an action stays installed after it has run.
  EXPECT_EQ(actions, 2);
  EXPECT_FALSE(prompt->ActiveSelf());

  ExitPopUp::on_back = nullptr;  // with none installed: the exit prompt
  PressBack();
  EXPECT_TRUE(prompt->ActiveSelf());
}

TEST_F(BackKey, AnActionMayInstallTheNextOneAndDiesWithItsOwner) {
  GameObject& page = world.CreateObject("Page");
  Component& owner = page.GetTransform();
  // The running action replaces on_back, the very slot it was called from, so the dispatcher must
  // cope with that. The first press adds 1 and the second adds 10, making 11; had the first action
  // stayed, the count would be 2.
  ExitPopUp::on_back = Conf::OnFinish(owner, [this, &owner] {
    ++actions;
    ExitPopUp::on_back = Conf::OnFinish(owner, [this] { actions += 10; });
  });
  PressBack();
  PressBack();
  EXPECT_EQ(actions, 11);
  // The action is tied to this page's transform, so destroying the page disables it although
  // on_back was never cleared. The count stays at 11 and the key falls through to the prompt.
  world.DestroyImmediate(page);  // e.g. the scene that installed it has gone
  PressBack();
  EXPECT_EQ(actions, 11);
  EXPECT_TRUE(prompt->ActiveSelf()) << "an action whose owner is gone counts as none";
}

TEST_F(BackKey, YesQuitsTheGame) {
  exit->YesClick();
  // Quitting is a request flag on the app, so the test can go on and read it.
  EXPECT_TRUE(world.App().quitRequested);
}

}  // namespace
