/*
 * Offers each press of the back key to one taker in a fixed order: the video dialogs, an open Conf
 * dialog, the installed on_back action, and last the exit prompt. isNativeExtiOpened records
 * whether the prompt is up, so the same key opens and closes it.
 */
#include "menus/exit_pop_up.h"

#include "platform/input/device_input.h"
#include "platform/tween/tween.h"
#include "services/confirmation.h"

namespace game {

void ExitPopUp::Awake() {
  instance = this;
  if (ExitInNoNet) ExitInNoNet->SetActive(false);
}

void ExitPopUp::Update() {
  const DeviceInput* input = GetWorld().Get<DeviceInput>();
  if (!input || !input->BackKeyDown()) return;
  if (Confirmation::state != Confirmation::kNone) return;  // the video dialogs handle the key themselves
  if (Conf* dialog = Conf::open.Get()) {
    dialog->Canceled();
    return;
  }
  if (on_back) {
    // Assigning to on_back from inside the action would replace the very object being called; the
    // copy keeps it intact until it returns.
    const Conf::OnFinish action = on_back;  // the action may install the next one
    action();
    return;
  }
  if (isNativeExtiOpened) {
    NoClick();
    return;
  }
  OpenPrompt();
}

void ExitPopUp::OpenPrompt() {
  if (ExitInNoNet) ExitInNoNet->SetActive(true);
  if (PopUp) {
    // MoveFrom slides to the position it finds, so a slide cut short must be stopped and the panel
    // put back at its resting place first.
    Tween::Stop(PopUp);
    PopUp->GetTransform().SetLocalPosition({0, 0, 0});
    Tween::MoveFrom(PopUp, {{"x", -1000}, {"time", 0.4}, {"islocal", true}, {"easetype", "spring"}});
  }
  const std::pair<Ref<GameObject>, double> buttons[] = {{YesBtn, 0.4}, {NoBtn, 0.5}};
  // The same holds for ScaleFrom: full size is restored before the pop-in starts. Yes begins at
  // 0.4 s, as the panel's slide ends, and No 0.1 s later.
  for (const auto& [button, delay] : buttons) {
    if (!button) continue;
    Tween::Stop(button);
    button->GetTransform().SetLocalScale({1, 1, 1});
  }
  for (const auto& [button, delay] : buttons)
    if (button)
      Tween::ScaleFrom(button, {{"x", 0}, {"y", 0}, {"time", 0.5}, {"delay", delay}, {"easetype", "spring"}});
  isNativeExtiOpened = true;
}

// Only raises a request; the application's own loop has to act on it.
void ExitPopUp::YesClick() { GetWorld().App().quitRequested = true; }

void ExitPopUp::NoClick() {
  if (ExitInNoNet) ExitInNoNet->SetActive(false);
  isNativeExtiOpened = false;
}

void ExitPopUp::describe(TypeInfo<ExitPopUp>& t) {
  t.Field("ExitInNoNet", &ExitPopUp::ExitInNoNet)
      .Field("PopUp", &ExitPopUp::PopUp)
      .Field("YesBtn", &ExitPopUp::YesBtn)
      .Field("NoBtn", &ExitPopUp::NoBtn)
      .Method("YesClick", &ExitPopUp::YesClick)
      .Method("NoClick", &ExitPopUp::NoClick);
}

}  // namespace game
