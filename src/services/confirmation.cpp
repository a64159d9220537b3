/*
 * Moves one set of dialogs through the values of `state`. A question goes from Request to Accept
 * or Close. A video wait begins in loading_video and ends through a flag consumed by LateUpdate,
 * through videoClosed, or through CancelVideo, which also tells the ad adapter to stop waiting.
 * Each exit from the wait zeroes `timer`, or the overlay would appear after the wait was over.
 */
#include "services/confirmation.h"

#include "platform/input/device_input.h"
#include "services/ad_controller.h"

namespace game {
namespace {

constexpr float kOverlayDelaySeconds = 0.1f;  // real time: a video that starts sooner shows no overlay

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void Confirmation::Start() {
  if (!me) {
    me = this;
    GetWorld().DontDestroyOnLoad(GetGameObject());
  } else if (me != this) {
    GetWorld().Destroy(GetGameObject());
  }
}

// The order matters: the back key acts on the state the player saw, then the overlay timer runs,
// then reported results override both. If a start and a failure are both pending, the failure is
// handled last and its dialog stays up.
void Confirmation::LateUpdate() {
  if (me != this) return;  // a later instance, going at the end of its first frame
  const DeviceInput* input = GetWorld().Get<DeviceInput>();
  if (input && input->BackKeyDown()) {
    switch (state) {
      case kYesNo: Close(); break;
      case kWaitingVideo: CancelVideo(); break;
      case kClosedEarly: CloseCancelded(); break;
      case kFailed: CloseFailed(); break;
      default: break;
    }
  }
  // The overlay is shown once, on the frame that crosses zero: with frames of 0.04 s, 0.1 falls to
  // 0.06, 0.02 and then -0.02, so the third frame shows it.
  if (timer > 0) {
    timer -= GetWorld().GetTime().UnscaledDeltaTime();
    if (timer <= 0) SetShown(loadingVideo, true);
  }
  if (vs) {
    vs = false;
    timer = 0;
    SetShown(loadingVideo, false);
    state = kNone;
  }
  if (vf) {
    vf = false;
    timer = 0;
    SetShown(loadingVideo, false);
    state = kFailed;
    SetShown(videoFailedDialog, true);
  }
}

void Confirmation::Request(std::string text, OnSuccess onSuccessHandler) {
  if (message) message->SetText(std::move(text));
  onSuccess = std::move(onSuccessHandler);
  SetShown(dialog, true);
  state = kYesNo;
}

// Closing comes first so that a question asked by the action keeps its dialog and its kYesNo
// state.
void Confirmation::Accept() {
  Close();
  const OnSuccess action = onSuccess;  // the action may ask a new question
  action();
}

void Confirmation::Close() {
  state = kNone;
  SetShown(dialog, false);
}

// The state changes at once although the overlay is delayed, so the back key can already cancel
// during that delay.
void Confirmation::loading_video() {
  timer = kOverlayDelaySeconds;
  state = kWaitingVideo;
}

// Changes the screen immediately, unlike videoStarted and videofailed, which wait for LateUpdate.
void Confirmation::videoClosed() {
  timer = 0;
  SetShown(loadingVideo, false);
  state = kClosedEarly;
  SetShown(videoClosedDialog, true);
}

void Confirmation::CancelVideo() {
  if (AdController* ads = AdController::_me.Get()) ads->Cancel();
  timer = 0;
  SetShown(loadingVideo, false);
  state = kNone;
}

void Confirmation::CloseCancelded() {
  state = kNone;
  SetShown(videoClosedDialog, false);
}

void Confirmation::CloseFailed() {
  state = kNone;
  SetShown(videoFailedDialog, false);
}

void Confirmation::describe(TypeInfo<Confirmation>& t) {
  t.Field("message", &Confirmation::message)
      .Field("dialog", &Confirmation::dialog)
      .Field("loadingVideo", &Confirmation::loadingVideo)
      .Field("videoFailedDialog", &Confirmation::videoFailedDialog)
      .Field("videoClosedDialog", &Confirmation::videoClosedDialog)
      .Method("Accept", &Confirmation::Accept)
      .Method("Close", &Confirmation::Close)
      .Method("loading_video", &Confirmation::loading_video)
      .Method("videoStarted", &Confirmation::videoStarted)
      .Method("videofailed", &Confirmation::videofailed)
      .Method("videoClosed", &Confirmation::videoClosed)
      .Method("CancelVideo", &Confirmation::CancelVideo)
      .Method("CloseCancelded", &Confirmation::CloseCancelded)
      .Method("CloseFailed", &Confirmation::CloseFailed);
}

}  // namespace game
